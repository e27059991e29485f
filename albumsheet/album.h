#pragma once
// The album sheet: the four album tabs of the main window (pages 1 to 4) and
// the cover picture of page 0.

#include <QtGlobal>

class QWidget;
namespace ctl {
class Image;
}

// Puts album `num` (Album.Num) on the album tabs.
void ChargerAlbum(qint32 num);

// Fits the picture of the main window's work image ImageTemp into `cadre`:
// at its natural size, centred, while the magnifier Loops is up and the
// picture is smaller than the frame; otherwise stretched to the frame less a
// margin, keeping its proportions, centred. The picture stays hidden while a
// layout is in progress (RedimEnCours).
void AjusterPhoto(QWidget* cadre, ctl::Image* photo);
// The same fit for a dedication picture, always stretched.
void AjusterPhotoDedicace(QWidget* cadre, ctl::Image* photo);

// Lay one album tab out again.
void PlacerInfosAlbum();
void PlacerCaracteristiques();
void PlacerIntervenants();
void PlacerDedicace();

// Savers of the album save pair (ChampAlbum, ValeurAlbum); each empties the
// pair.
void EnregistrerAlbum();
void EnregistrerLAlbum();
void EnregistrerCote();
void EnregistrerIntervenant();

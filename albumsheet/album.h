#pragma once
// The album sheet: the four album tabs of the main window (pages 1 to 4) and
// the cover picture of page 0.
//
// Loading an album fills the tabs from the database; while a load runs
// (ChargementEnCours) the savers write nothing, so the events that filling a
// check box or a text box raises never store anything.

#include <QString>
#include <QVariant>
#include <QtGlobal>

class QWidget;
namespace ctl {
class Image;
}

// Puts album `num` (Album.Num) on the album tabs: every field, the gauges,
// the check boxes, the linked names, the price-quote and contributor lines,
// the information and characteristics layouts, and the pictures. The
// callers then lay out the contributors and dedication tabs.
void ChargerAlbum(qint32 num);

// Element 0 of Genre, Pays and Coll: the album's first linked entry.
void ChargerGenreAlbum(qint32 num);
void ChargerPaysAlbum(qint32 num);
void ChargerCollAlbum(qint32 num);

// Name lookups: `nom` receives the name when a row matches and keeps what
// the caller put there otherwise.
void NomSerie(qint32 cle, QString& nom);
void NomEmprunteur(qint32 cle, QString& nom);
// A person counts only with the role flag `role` ("Dessin", "Scena",
// "Color"); the name is "Prenom, Nom".
void NomAuteur(qint32 cle, const QString& role, QString& nom);
// The publisher `cle` (a number, or null for none) whose column `filtre`
// is not 0.
void NomEditeur(const QVariant& cle, const QString& filtre, QString& nom);

// Price-quote lines (Mois/Cotes) and contributor lines (NomI/ActI): one pair
// of buttons per stored row, then a blank line for a new one.
void ChargerCotesAlbum(qint32 num);
void ChargerIntervenants(qint32 num);
// Cover (the face that Cadre's tag names), dedication pictures, place, date
// and condition of the dedication.
void ChargerPhotosDedicace(qint32 num);

// Fits the picture of the main window's work image ImageTemp into `cadre`:
// at its natural size, centred, while the magnifier Loops is up and the
// picture is smaller than the frame; otherwise stretched to the frame less a
// margin, keeping its proportions, centred. The picture stays hidden while a
// layout is in progress (RedimEnCours).
void AjusterPhoto(QWidget* cadre, ctl::Image* photo);
// The same fit for a dedication picture lying in its frame: always
// stretched, placed inside the frame, always shown.
void AjusterPhotoDedicace(QWidget* cadre, ctl::Image* photo);

// Lay one album tab out again.
void PlacerInfosAlbum();
void PlacerCaracteristiques();
void PlacerIntervenants();
void PlacerDedicace();

// Savers of the album save pair (ChampAlbum, ValeurAlbum) for the album
// NumEnCours; each empties the pair.
void EnregistrerAlbum();        // a column of Album
void EnregistrerLAlbum();       // a column of LAlbums (title, dedication)
void EnregistrerCote();         // price-quote line IndexEnCours
void EnregistrerIntervenant();  // contributor line IndexEnCours

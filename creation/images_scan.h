#pragma once
// Picture work of the acquisition window, as plain values: the quarter
// turns computed pixel by pixel, the left-right and top-bottom mirrors, the
// work file temp.bmp, picture files, the fit of a picture into its frame and
// what the open and save dialogs are given. The window applies the results
// to its controls.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

namespace scan {

// The colour of a destination pixel that no source pixel reached.
inline const QColor CouleurEffacee = QColor(255, 255, 255);

// The angle of the quarter turns: 3.14 / 2 held as a single (a little less
// than the exact quarter turn). Positive turns left, anticlockwise on screen.
inline const float QuartDeTour = static_cast<float>(3.14 / 2);

// What a rotation reports while it works: a start, the fraction done at each
// step of its outer loop (0 at the first step, 1 at the last) and an end.
struct SuiviRotation {
    std::function<void()> debut;
    std::function<void(double)> etape;
    std::function<void()> fin;
};

// A surface of this size cleared to CouleurEffacee.
QImage SurfaceEffacee(QSize taille);

// Fills `destination` with `source` turned by `angle` (radians) about the
// centres of both surfaces: every destination pixel looks up the source pixel
// it comes from, four destination pixels per trigonometric evaluation. A
// lookup outside the source writes nothing, so the destination pixel keeps
// what it had; so do the pixels outside the square of offsets the loops
// cover. The message loop runs once per step of the outer loop.
void RotationImage(const QImage& source, QImage& destination, float angle,
                   const SuiviRotation& suivi = {});

// A quarter turn to the left or to the right: a cleared destination with the
// source's sides exchanged, filled by RotationImage.
QImage PivoterImage(const QImage& source, bool gauche, const SuiviRotation& suivi = {});

enum class Miroir { GaucheDroite, HautBas };
// The picture mirrored left-right or top-bottom, at the same size.
QImage RetournerImage(const QImage& source, Miroir sens);

// The work file of the transforms: temp.bmp in the data folder.
QString FichierTravail();
// Writes the picture to the work file as a Windows bitmap and reads it back;
// with `supprimer` the file is deleted afterwards. When the file cannot be
// written or read, the picture itself is returned, so a transform still
// gives its result.
QImage PasserParFichierTravail(const QImage& image, bool supprimer);

// Reads a picture file (bitmap, JPEG or icon); a null image when the file
// cannot be read as a picture.
QImage LireImage(const QString& chemin);
// Writes the picture as a Windows bitmap, whatever the name's extension. The
// file appears only once it is whole: on failure (an empty picture, a folder
// that cannot be written) false is returned and nothing is left behind.
bool EcrireBitmap(const QImage& image, const QString& chemin);

// Where the displayed picture goes inside its frame, in twips.
struct Placement {
    float gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    QRect arrondi() const;
};

// Margins of the fit of an opened or turned picture: 50 twips on its
// limiting side, whichever it is.
constexpr int MargeFichier = 50;
// Margins of the fit of a scanned picture: none on the height, 10 twips on
// the width.
constexpr int MargeScanHauteur = 0;
constexpr int MargeScanLargeur = 10;

// Fits a picture of w x h into the frame, keeping its proportions: a picture
// taller for its width than the frame gets the frame's height less
// `margeHauteur` (and the width that the full frame height gives it);
// otherwise it gets the frame's width less `margeLargeur`. The result is
// centred on the frame. Nothing for an empty picture or frame.
std::optional<Placement> PlacementDansCadre(double w, double h, const QRect& cadre,
                                            int margeHauteur, int margeLargeur);

// What a file dialog is given: title, filter ("Description|patterns"),
// first folder and proposed file name.
struct Dialogue {
    QString titre;
    QString filtre;
    QString dossier;
    QString nom;
};

// The open dialog: it starts from the last opened file (the picture's tag),
// or from the folder "image" of the data folder before any open.
Dialogue DialogueOuverture(const QString& tagPhoto);
// The save dialog: it proposes the name left by the last open or save; a name
// ending in lower-case "jpg" is proposed with "bmp" instead, under the bitmap
// filter only.
Dialogue DialogueSauvegarde(const QString& tagPhoto, const QString& nomDialogue);

}  // namespace scan

#pragma once
// The album pictures of a BDNet page: the cover and a second picture are
// downloaded from the shop, kept under images/ of the data folder with the
// album's title in their name, and their paths handed to the album creation.

#include <QImage>
#include <QList>
#include <QString>

#include "creation/bdnet_page.h"
#include "creation/telechargement.h"

namespace bdnet {

// One picture of the album: what to show, and the kept file that the album
// records. The path is "" when there is no usable picture (failed or empty
// download, not a JPEG, kept file not written).
struct Couverture {
    QImage image;
    QString chemin;
};

struct Couvertures {
    Couverture photo1;  // cover
    Couverture photo2;  // second picture
};

// The folder of the kept pictures, and its creation (an existing folder is
// no failure).
QString DossierImages();
bool CreerDossierImages();

// The shop's address (setting SiteBDNet) followed by "/img/couvpage", the
// code and ".jpg".
QString AdresseCouverture(const QString& code);
// The cover address with every "_cg.jpg" replaced by "_pg.jpg".
QString AdresseSecondeImage(const QString& adresseCouverture);

// The most bytes (UTF-8) of the title in a kept picture's name.
constexpr qsizetype LongueurNomFichier = 200;

// The title made fit for a file name: path separators and control
// characters become "_", runs of dots become one dot, a dot at the start
// becomes "_" (no hidden file), and the name is cut to LongueurNomFichier
// bytes.
QString NomFichierSur(const QString& titre);
// images/<title>_<numero>.jpg in the data folder.
QString CheminImageGardee(const QString& titre, int numero);

// The picture held by bytes when they are a JPEG picture; a null image
// otherwise.
QImage ImageJpeg(const QByteArray& octets);

// Fetches the pictures of every picture line of a reading, in order: each
// line's download replaces what the one before it gave. Each download is
// written to temp1.jpg (cover) or temp2.jpg (second picture) of the program
// folder, and a JPEG picture is also kept under images/. Nothing is reported:
// a picture that cannot be had leaves its path empty.
Couvertures RecupererCouvertures(const QList<DemandeCouvertures>& demandes,
                                 int delaiMs = DelaiTelechargementMs);

}  // namespace bdnet

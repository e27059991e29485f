/*
 * Carries out the acquisition window's picture work on QImage values: quarter turns, mirrors, the
 * temp.bmp round trip, bitmap reading and writing, the fit of a picture into its frame and the
 * parameters of the file dialogs. Every surface is first brought to 32-bit RGB, so pixels can be
 * read and written as QRgb through scan lines. PivoterImage builds a cleared destination with the
 * sides exchanged and hands it to RotationImage, which reports through the SuiviRotation
 * callbacks. PasserParFichierTravail chains EcrireBitmap and LireImage. The open and save dialogs
 * share dossierDepart for their first folder.
 */
#include "creation/images_scan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "core/dire.h"
#include "core/etat.h"
#include "stockage/texte.h"

namespace scan {

namespace {

// Every surface is worked on as 32-bit pixels.
QImage enPixels32(const QImage& image) {
    // Either way the result has four-byte pixels, which the QRgb casts in RotationImage rely on.
    if (image.format() == QImage::Format_RGB32) return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

// Nearest whole number, a half going to the even neighbour.
int entier(double v) {
    // For example 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(texte::ArrondiPair(v));
}

// Only the open filter lists *.jpg; the save filters leave it out.
QString filtreOuverture() {
    return Dire("Tous les fichiers images (*.bmp;*.jpg;*.wmf;*.ico)",
                "All picture files (*.bmp;*.jpg;*.wmf;*.ico)") +
           QStringLiteral("|*.bmp;*.jpg;*.wmf;*.ico");
}
QString filtreTous() {
    return Dire("Tous les fichiers images (*.bmp;*.wmf;*.ico)",
                "All picture files (*.bmp;*.wmf;*.ico)") +
           QStringLiteral("|*.bmp;*.wmf;*.ico");
}
QString filtreBitmap() {
    return Dire("Format Bitmap (*.bmp)", "Bitmap format (*.bmp)") + QStringLiteral("|*.bmp");
}

}  // namespace

QImage SurfaceEffacee(QSize taille) {
    // A negative side becomes 0, so (-5, 10) gives an image 0 wide and 10 high.
    QImage s(taille.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    s.fill(CouleurEffacee);
    return s;
}

void RotationImage(const QImage& source, QImage& destination, float angle,
                   const SuiviRotation& suivi) {
    const QImage s = enPixels32(source);
    destination = enPixels32(destination);
    const int ls = s.width(), hs = s.height();
    const int ld = destination.width(), hd = destination.height();
    const int cxS = ls / 2, cyS = hs / 2;
    const int cxD = ld / 2, cyD = hd / 2;
    // The loops cover offsets -m to m on both axes. For a 200 x 100 destination, cxD = 100, cyD =
    // 50 and m = 99: rows beyond cyD ± 50 fall outside and are skipped by ecrire, while column 0
    // (cxD - 100) is never reached and keeps its colour.
    const int m = std::max(cxD, cyD) - 1;

    // A read outside the source yields no colour.
    auto lire = [&](int x, int y) -> std::optional<QRgb> {
        if (x < 0 || y < 0 || x >= ls || y >= hs) return std::nullopt;
        return reinterpret_cast<const QRgb*>(s.constScanLine(y))[x];
    };
    // A write outside the destination has no effect.
    auto ecrire = [&](int x, int y, std::optional<QRgb> c) {
        if (!c || x < 0 || y < 0 || x >= ld || y >= hd) return;
        reinterpret_cast<QRgb*>(destination.scanLine(y))[x] = *c;
    };

    if (suivi.etape) suivi.etape(0);
    if (suivi.debut) suivi.debut();
    for (int X = 0; X <= m; ++X) {
        // With a single step (m = 0) the bar shows full.
        if (suivi.etape) suivi.etape(m > 0 ? static_cast<double>(X) / m : 1.0);
        for (int Y = 0; Y <= m; ++Y) {
            // X = 0 would divide by zero, so the offset's angle is taken as a quarter turn
            // directly.
            const float theta = X == 0 ? static_cast<float>(3.14159265359 / 2)
                                       : static_cast<float>(std::atan(static_cast<double>(Y) / X));
            const qint64 somme = static_cast<qint64>(X) * X + static_cast<qint64>(Y) * Y;
            // The offset (3, 4) gives r = 5.
            const int r = entier(std::sqrt(static_cast<double>(somme)));
            const float phi = theta + angle;
            const int dx = entier(r * std::cos(static_cast<double>(phi)));
            const int dy = entier(r * std::sin(static_cast<double>(phi)));
            // The four source offsets are (dx, dy) turned by 0, a half and both quarter turns,
            // matching the destination offsets (X, Y), (-X, -Y), (Y, -X) and (-Y, X).
            const auto p1 = lire(cxS + dx, cyS + dy);
            const auto p2 = lire(cxS - dx, cyS - dy);
            const auto p3 = lire(cxS + dy, cyS - dx);
            const auto p4 = lire(cxS - dy, cyS + dx);
            ecrire(cxD + X, cyD + Y, p1);
            ecrire(cxD - X, cyD - Y, p2);
            ecrire(cxD + Y, cyD - X, p3);
            ecrire(cxD - Y, cyD + X, p4);
        }
        // Pending events, user input included, are handled here while the destination is only
        // partly filled.
        QCoreApplication::processEvents();
    }
    if (suivi.fin) suivi.fin();
}

QImage PivoterImage(const QImage& source, bool gauche, const SuiviRotation& suivi) {
    // The destination has the source's sides exchanged.
    QImage destination = SurfaceEffacee(source.size().transposed());
    const float angle = gauche ? QuartDeTour : -QuartDeTour;
    RotationImage(source, destination, angle, suivi);
    return destination;
}

QImage RetournerImage(const QImage& source, Miroir sens) {
    return enPixels32(source).mirrored(sens == Miroir::GaucheDroite, sens == Miroir::HautBas);
}

QString FichierTravail() {
    return CheminDonnees(QStringLiteral("temp.bmp"));
}

QImage PasserParFichierTravail(const QImage& image, bool supprimer) {
    const QString travail = FichierTravail();
    QImage relue;
    // When the write fails, relue stays null and the picture given is returned.
    if (EcrireBitmap(image, travail)) relue = LireImage(travail);
    // The file is deleted even when it could not be read back.
    if (supprimer && QFileInfo::exists(travail)) QFile::remove(travail);
    if (relue.isNull()) return image;
    return enPixels32(relue);
}

QImage LireImage(const QString& chemin) {
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile()) return QImage();
    QImageReader lecteur(chemin);
    // A bitmap saved under a .jpg name is still read as a bitmap.
    lecteur.setDecideFormatFromContent(true);
    return lecteur.read();
}

bool EcrireBitmap(const QImage& image, const QString& chemin) {
    if (image.isNull() || chemin.isEmpty()) return false;
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!enPixels32(image).save(&f, "BMP")) {
        // Cancelling leaves any existing file at the path untouched.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QRect Placement::arrondi() const {
    return QRect(entier(gauche), entier(haut), entier(largeur), entier(hauteur));
}

std::optional<Placement> PlacementDansCadre(double w, double h, const QRect& cadre,
                                            int margeHauteur, int margeLargeur) {
    // The negated tests also reject NaN sizes.
    if (!(w > 0) || !(h > 0) || cadre.width() <= 0 || cadre.height() <= 0) return std::nullopt;
    const float ratio = static_cast<float>(static_cast<double>(cadre.height()) / cadre.width());
    Placement p;
    // A frame 1000 wide and 2000 high has ratio 2. A picture 100 x 300 (ratio 3) is limited by the
    // height: hauteur = 2000 - margeHauteur, largeur = 2000 * 100 / 300 = 666.67.
    if (ratio < h / w) {
        p.hauteur = static_cast<float>(cadre.height() - margeHauteur);
        p.largeur = static_cast<float>(cadre.height() * w / h);
    } else {
        p.largeur = static_cast<float>(cadre.width() - margeLargeur);
        p.hauteur = static_cast<float>(p.largeur * h / w);
    }
    // The difference to the nearest whole twip, halved without remainder.
    p.gauche = static_cast<float>(cadre.left() + entier(cadre.width() - p.largeur) / 2);
    p.haut = static_cast<float>(cadre.top() + entier(cadre.height() - p.hauteur) / 2);
    return p;
}

namespace {
QString dossierDepart(const QString& tagPhoto) {
    // A blank tag falls back; a non-blank tag is returned untrimmed.
    if (!texte::Trim(tagPhoto).isEmpty()) return tagPhoto;
    const QString image = CheminDonnees(QStringLiteral("image"));
    // Without its picture folder the dialog starts in the data folder.
    return QFileInfo(image).isDir() ? image : Etat().DossierDonnees;
}
}  // namespace

Dialogue DialogueOuverture(const QString& tagPhoto) {
    return {Dire("Ouvrir un fichier image", "Open a picture file"), filtreOuverture(),
            dossierDepart(tagPhoto), QString()};
}

Dialogue DialogueSauvegarde(const QString& tagPhoto, const QString& nomDialogue) {
    Dialogue d;
    d.nom = nomDialogue;
    // The match is case-sensitive, so "scan.JPG" keeps its name and gets the wider filter.
    if (nomDialogue.endsWith(QStringLiteral("jpg"), Qt::CaseSensitive)) {
        d.filtre = filtreBitmap();
        // "scan.jpg" becomes "scan.bmp".
        d.nom = nomDialogue.left(nomDialogue.size() - 3) + QStringLiteral("bmp");
    } else {
        d.filtre = filtreTous();
    }
    // The proposed name is a full path and decides the folder; without one
    // the dialog starts where the open dialog would, in a folder.
    if (!d.nom.isEmpty()) {
        // A relative name is resolved against the current directory.
        d.dossier = QFileInfo(d.nom).absolutePath();
    } else {
        d.dossier = dossierDepart(tagPhoto);
        const QFileInfo depart(d.dossier);
        // A tag naming a file starts the dialog in that file's folder.
        if (!depart.isDir()) d.dossier = depart.absolutePath();
    }
    return d;
}

}  // namespace scan

/*
 * Builds the shop's picture addresses and the file names under which pictures are kept, then
 * fetches the pictures. RecupererCouvertures turns each picture line's code into the cover address
 * and derives the second address from it. It hands both addresses to RecupererImage, which
 * downloads the bytes, writes the work file and decodes the bytes as a JPEG. A copy is kept under
 * images/ only when that decoding succeeds.
 */
#include "creation/bdnet_images.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

#include "core/etat.h"
#include "core/parametres.h"
#include "stockage/fichiers.h"

namespace bdnet {

QString DossierImages() {
    return CheminDonnees(QStringLiteral("images"));
}

bool CreerDossierImages() {
    return QDir().mkpath(DossierImages());
}

QString AdresseCouverture(const QString& code) {
    QString site = param::SiteBDNet();
    while (site.endsWith('/')) site.chop(1);
    return site + MarqueurImage + code + FinImage;
}

QString AdresseSecondeImage(const QString& adresseCouverture) {
    QString adresse = adresseCouverture;
    return adresse.replace(QStringLiteral("_cg.jpg"), QStringLiteral("_pg.jpg"), Qt::CaseSensitive);
}

QString NomFichierSur(const QString& titre) {
    QString nom;
    nom.reserve(titre.size());
    for (const QChar c : titre) {
        const bool interdit = c == '/' || c == '\\' || c.category() == QChar::Other_Control;
        nom += interdit ? QChar('_') : c;
    }
    static const QRegularExpression points(QStringLiteral("\\.{2,}"));
    nom.replace(points, QStringLiteral("."));
    // A name that starts with a dot would be a hidden file.
    if (nom.startsWith('.')) nom[0] = QChar('_');
    // File systems take names of 255 bytes: the title keeps at most
    // LongueurNomFichier bytes, cut between two characters.
    qsizetype octets = 0, fin = 0;
    while (fin < nom.size()) {
        // A surrogate pair is measured and kept as one character, so a character outside the basic
        // plane is never split. For example, "é" takes two bytes, so 100 of them fill the 200
        // bytes and a 101st is cut.
        const qsizetype unites = nom[fin].isHighSurrogate() && fin + 1 < nom.size() ? 2 : 1;
        const qsizetype taille = QStringView(nom).mid(fin, unites).toUtf8().size();
        if (octets + taille > LongueurNomFichier) break;
        octets += taille;
        fin += unites;
    }
    nom.truncate(fin);
    return nom;
}

QString CheminImageGardee(const QString& titre, int numero) {
    return QDir(DossierImages())
        .filePath(NomFichierSur(titre) + "_" + QString::number(numero) + ".jpg");
}

QImage ImageJpeg(const QByteArray& octets) {
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    lecteur.setDecideFormatFromContent(true);
    // A download that succeeded but holds something other than a JPEG, such as an HTML page, gives
    // a null image.
    if (lecteur.format() != "jpeg") return QImage();
    return lecteur.read();
}

namespace {

Couverture RecupererImage(const QString& adresse, const QString& fichierTravail,
                          const QString& cheminGarde, int delaiMs) {
    Couverture c;
    const Reponse r = Telecharger(QUrl(adresse), delaiMs);
    if (!r.reussi() || r.octets.isEmpty()) return c;
    EcrireFichierEntier(CheminDonnees(fichierTravail), r.octets);
    c.image = ImageJpeg(r.octets);
    // The kept copy is written only for a decodable JPEG; otherwise chemin stays empty, though the
    // work file was already written.
    if (!c.image.isNull() && EcrireFichierEntier(cheminGarde, r.octets)) c.chemin = cheminGarde;
    return c;
}

}  // namespace

Couvertures RecupererCouvertures(const QList<DemandeCouvertures>& demandes, int delaiMs) {
    Couvertures resultat;
    for (const DemandeCouvertures& d : demandes) {
        const QString couverture = AdresseCouverture(d.code);
        // Each line overwrites both pictures, so the last line decides, even a line whose code is
        // empty.
        resultat.photo1 =
            RecupererImage(couverture, "temp1.jpg", CheminImageGardee(d.titre, 1), delaiMs);
        resultat.photo2 = RecupererImage(AdresseSecondeImage(couverture), "temp2.jpg",
                                         CheminImageGardee(d.titre, 2), delaiMs);
    }
    return resultat;
}

}  // namespace bdnet

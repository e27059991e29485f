/*
 * Turns a BDNet album page address into the detail panel's values. AnalyserPage downloads the
 * page, keeps it as temp.txt, reads it with TraiterUnAlbum and fetches its pictures. RemplirFiche
 * then copies the reading into the panel's field slots. A failure stops before the reading and
 * leaves the panel's values at their defaults.
 */
#include "creation/bdnet_analyse.h"

#include <QDir>

#include "core/dire.h"
#include "core/etat.h"
#include "stockage/fichiers.h"
#include "stockage/texte.h"

namespace bdnet {

QString NettoyerTitre(const QString& titre) {
    QString t = titre;
    t.remove(QStringLiteral("Ils ont travaillé sur la Série Kadro"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return texte::Trim(t);
}

FicheAlbum RemplirFiche(const LectureAlbum& lecture, const Couvertures& couvertures) {
    FicheAlbum f;
    f.Dataa[FicheTitre] = NettoyerTitre(lecture.titre);
    f.Dataa[FicheNumero] = lecture.numero;
    f.Dataa[FicheSerie] = lecture.serie;
    f.Dataa[FicheDateParution] = lecture.dateParution;
    f.Dataa[FichePrix] = lecture.prix;
    f.Dataa[FicheGenre] = lecture.genre;
    f.Dataa[FicheDessinateur] = lecture.dessinateur;
    f.Dataa[FicheScenariste] = lecture.scenariste;
    f.Dataa[FicheEditeur] = lecture.editeur;
    // The reading's couleur is either "" or "Album en couleur". Upper-cased, the latter contains
    // "COULEUR", so any colour reading ticks the box.
    f.broche = lecture.type.toUpper().contains(MotBroche.toUpper());
    f.couleur = lecture.couleur.toUpper().contains(MotCouleur.toUpper());
    f.couvertures = couvertures;
    return f;
}

ResultatAnalyse AnalyserPage(const QUrl& adresse, int delaiMs) {
    ResultatAnalyse r;
    const Reponse page = Telecharger(adresse, delaiMs);
    if (!page.reussi()) {
        r.erreur = page.erreur;
        r.detail = page.detail;
        return r;
    }
    // The page is written before it is read, so an unwritable data folder ends the analysis before
    // any picture is downloaded.
    if (!EcrireFichierEntier(CheminDonnees("temp.txt"), page.octets)) {
        // The work file is the program's own: the user is told of the folder.
        r.erreur = Dire("Impossible d'écrire dans le dossier de données %1",
                        "Cannot write in the data folder %1")
                       .arg(QDir::toNativeSeparators(Etat().DossierDonnees));
        return r;
    }
    const LectureAlbum lecture = TraiterUnAlbum(page.octets);
    r.fiche = RemplirFiche(lecture, RecupererCouvertures(lecture.couvertures, delaiMs));
    return r;
}

}  // namespace bdnet

#pragma once
// The analysis behind the web import window's "Analyse" button, as plain
// values: the album page is downloaded and kept as temp.txt, read, its
// pictures fetched, and the detail panel's fields worked out. The window only
// applies the result to its controls.

#include <QString>
#include <QUrl>
#include <array>

#include "creation/bdnet_images.h"
#include "creation/bdnet_page.h"
#include "creation/telechargement.h"

namespace bdnet {

// Index of each field of the detail panel (Dataa(0) to Dataa(8)).
enum ChampFiche {
    FicheTitre = 0,
    FicheNumero = 1,
    FicheDateParution = 2,
    FicheSerie = 3,
    FicheGenre = 4,
    FicheDessinateur = 5,
    FicheScenariste = 6,
    FicheEditeur = 7,
    FichePrix = 8,
};

// What the detail panel shows after an analysis.
struct FicheAlbum {
    std::array<QString, 9> Dataa;
    bool broche = false;      // InfoSupp(0)
    bool couleur = false;     // InfoSupp(1)
    bool integrale = false;   // InfoSupp(2): every analysis starts it clear
    Couvertures couvertures;  // Photo1/Photo2 and their kept paths
};

// The title as the panel shows it: "Ils ont travaillé sur la Série Kadro"
// removed (ignoring case), "&nbsp;" turned into a blank, then trimmed.
QString NettoyerTitre(const QString& titre);

// The panel's fields from a reading and its pictures. The shop's words
// "Broché" and "Couleur" (MotBroche, MotCouleur) tick their boxes when the
// type, or the colour text, contains them, compared in upper case, in every
// interface language.
FicheAlbum RemplirFiche(const LectureAlbum& lecture, const Couvertures& couvertures);

struct ResultatAnalyse {
    QString erreur;  // the failure's description; "" when the analysis went through
    QString detail;  // the network layer's own words on it, if any
    FicheAlbum fiche;
    bool reussi() const { return erreur.isEmpty(); }
};

// Downloads an album page, writes it to temp.txt of the data folder, reads
// it, fetches its pictures and fills the fields. A failed page download or a
// temp.txt that cannot be written ends it with an error and an empty panel.
ResultatAnalyse AnalyserPage(const QUrl& adresse, int delaiMs = DelaiTelechargementMs);

}  // namespace bdnet

// The series page (page 5): genre, publisher, three ratings, the mark out
// of 20, two web links, the story and a comment.

#include "albumsheet/album.h"
#include "albumsheet/donnees.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/jauge.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "recordpages/commun.h"
#include "recordpages/fiches.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

using namespace pages;

namespace {
// A web address: http or https, whatever the letter case.
bool estAdresseWeb(const QString& t) {
    const QString debut = t.left(8).toLower();
    return debut.startsWith(QLatin1String("http://")) ||
           debut.startsWith(QLatin1String("https://"));
}
}  // namespace

void AfficherSerie(qint32 cle) {
    ui::Sablier sablier;
    Chargement chargement;
    std::optional<FicheSerie> fiche;
    // A failed read still fills the controls below, from a default-built FicheSerie.
    if (!Essayer([&] { fiche = LireFicheSerie(cle); })) fiche = FicheSerie{};
    if (fiche) {
        AfficherNote(Controle("NoteG"), fiche->noteG);
        AfficherNote(Controle("NoteD"), fiche->noteD);
        AfficherNote(Controle("NoteS"), fiche->noteS);
        SetLegende("SiteWeb(0)", fiche->siteWeb1);
        SetLegende("SiteWeb(1)", fiche->siteWeb2);
        RemplirBoite("Commentaire", fiche->commentaire);
        SetLegende("CoteSerie", fiche->cote);
        RemplirBoite("Histoire", fiche->histoire);
        SetPhotos(fiche->photo1, fiche->photo2);
    }
    // Without a record, genre and publisher 0 are looked up; a failed lookup leaves the name empty
    // before album::TexteValeur.
    const qint32 genre = fiche ? fiche->genre : 0;
    const qint32 editeur = fiche ? fiche->editeur : 0;

    QString nomGenre;
    Essayer([&] { LireNomGenre(genre, nomGenre); });
    SetLegende("NomGenre", album::TexteValeur(nomGenre));
    QString nomEditeur;
    Essayer([&] { LireNomEditeur(editeur, nomEditeur); });
    SetLegende("Editeur", album::TexteValeur(nomEditeur));

    // The layout runs after the controls are filled, and the front side is shown last.
    DisposerFicheSerie();
    AfficherRecto();
}

void DisposerFicheSerie() {
    // Colours the page's captions (the L names) and their value controls together.
    Colorer({"LNoteG", "LNoteD", "LNoteS", "LSiteWeb(0)", "LSiteWeb(1)", "LCommentaire",
             "LCoteSerie", "LHistoire", "LNomGenre", "LEditeur", "SiteWeb(0)", "SiteWeb(1)",
             "Commentaire", "CoteSerie", "CoteSerieSur20", "SerieSur20", "Histoire", "NomGenre",
             "Editeur"});
    Disposition disposition(4);
    // w0 bounds the captions and the wide values (links, story, comment); w1 bounds the
    // separators.
    const int w0 = ui::largeur(Element("Detail_Film", 0));
    const int w1 = ui::largeur(Element("Detail_Film", 1));
    auto c = [](const char* nom) { return Controle(QString::fromUtf8(nom)); };

    // The right-hand column starts after the left-hand values; each caption
    // takes the room of its column (ui::ajusterLegende).
    const int colonne = 100 + 2500 + 500;
    // The right limit of every caption; with w0 = 9000, captions end at 8500 and links are 8400
    // wide (w0 - 500 - 100).
    const int bord = w0 - 500;
    auto seule = [bord](QWidget* l, int haut) { placerLegendes(haut, {{l, 100, bord}}); };

    // Genre and publisher share the first row at top 200; the returned bottom puts Separateur(4)
    // 500 below it.
    const int bas = placerRangee({100, colonne, bord}, 200, {c("LNomGenre"), c("NomGenre"), 2500},
                                 {c("LEditeur"), c("Editeur")});
    Poser(c("Separateur(4)"), 100, bas + 500, w1 - 500 - 100);
    // Each caption sits 500 below the control above it, and its control 100 below the caption.
    seule(c("LNoteG"), Bas(c("Separateur(4)")) + 500);
    Poser(c("NoteG"), 100, Bas(c("LNoteG")) + 100);
    // The script rating stands beside the drawing rating.
    placerLegendes(Bas(c("NoteG")) + 500,
                   {{c("LNoteD"), 100, colonne - 500}, {c("LNoteS"), colonne, bord}});
    Poser(c("NoteD"), 100, Bas(c("LNoteD")) + 100);
    // The script rating lines up with its caption in the right-hand column, level with the drawing
    // rating.
    Poser(c("NoteS"), ui::gauche(c("LNoteS")), Bas(c("LNoteD")) + 100);
    seule(c("LCoteSerie"), Bas(c("NoteS")) + 500);
    Poser(c("CoteSerie"), 100, Bas(c("LCoteSerie")) + 100, 1500);
    // The "/20" label is placed 100 above the mark box's bottom, at its caption's left edge.
    Poser(c("CoteSerieSur20"), ui::gauche(c("LCoteSerie")), Bas(c("CoteSerie")) - 100);
    Poser(c("Separateur(5)"), 100, Bas(c("CoteSerieSur20")) + 500, w1 - 500 - 100);
    seule(c("LSiteWeb(0)"), Bas(c("Separateur(5)")) + 500);
    Poser(c("SiteWeb(0)"), 100, Bas(c("LSiteWeb(0)")) + 100, w0 - 500 - 100);
    seule(c("LSiteWeb(1)"), Bas(c("SiteWeb(0)")) + 500);
    Poser(c("SiteWeb(1)"), 100, Bas(c("LSiteWeb(1)")) + 100, w0 - 500 - 100);
    Poser(c("Separateur(6)"), 100, Bas(c("SiteWeb(1)")) + 500, w1 - 500 - 100);
    seule(c("LHistoire"), Bas(c("Separateur(6)")) + 500);
    Poser(c("Histoire"), 100, Bas(c("LHistoire")) + 100, w0 - 500, 3500);
    seule(c("LCommentaire"), Bas(c("Histoire")) + 500);
    Poser(c("Commentaire"), 100, Bas(c("LCommentaire")) + 100, w0 - 500, 3000);
    // Commentaire is the page's last control.
    disposition.finir(c("Commentaire"));
}

void EnregistrerChampSerie() {
    EtatProgramme& e = Etat();
    // Both pending values are cleared before the loading test, so a change made while loading is
    // dropped, not kept for the next call.
    const QString champ = std::exchange(e.ChampSerie, QString());
    const QString valeur = std::exchange(e.ValeurSerie, QString());
    if (EnChargement()) return;

    // A branch that sets nothing (bad address, non-numeric mark, other field) leaves a
    // default-built Ecriture for Enregistrer.
    Ecriture w;
    if (champ == "SiteWeb(0)" || champ == "SiteWeb(1)") {
        const QString adresse = texte::Trim(valeur);
        // SiteWeb(0) is stored in column SiteWeb1, SiteWeb(1) in SiteWeb2.
        const QString colonne = champ == "SiteWeb(0)" ? "SiteWeb1" : "SiteWeb2";
        if (estAdresseWeb(adresse)) {
            w = {colonne, adresse, {{champ, adresse}}};
        } else if (adresse.isEmpty()) {
            // A cleared link stores an empty string, and its control gets ChampVide().
            w = {colonne, QString(), {{champ, ChampVide()}}};
        }
    } else if (champ == "NoteG" || champ == "NoteD" || champ == "NoteS") {
        // A rating is stored from the control's tag, not from its text.
        w = {champ, ui::tag(Controle(champ))};
    } else if (champ == "Histoire" || champ == "Commentaire") {
        w = {champ, TexteBoite(champ)};
    } else if (champ == "CoteSerie") {
        // "15" is stored in column cote; a non-numeric mark is not.
        if (texte::EstNumerique(valeur)) w = {"cote", valeur, {{champ, valeur}}};
    } else if (champ == "NomGenre" || champ == "Editeur") {
        // A cleared genre or publisher stores 0, the number the display side looks up for a
        // missing record.
        w = {champ == "NomGenre" ? "NGenre" : "NEditeur",
             valeur.isEmpty() ? QVariant(0) : QVariant(valeur)};
    } else if (champ == "Nom") {
        w = {"Nom", valeur};
    }
    // The write goes to the Serie row keyed by NSerie.
    Enregistrer("Serie", "NSerie", w);
}

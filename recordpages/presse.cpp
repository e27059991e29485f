// The press page (page 9): issue number and title of a comics-press title,
// purchase date and price, publisher, periodicity, legal deposit, bound
// volume, special issue and a comment.

#include <array>

#include "core/base.h"
#include "core/etat.h"
#include "platform/interaction/sablier.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "recordpages/commun.h"
#include "recordpages/fiches.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

using namespace pages;

namespace {
// The periodicity texts, by CodeParution 0 to 7.
QString texteParution(int code) {
    return code >= 0 && code <= 7 ? Texte(76 + code) : QString();
}

// The list entry of a title: " 12 - Pilote".
QString entreePresse(const QString& numero, const QString& nom) {
    return " " + texte::Trim(numero) + " - " + texte::Trim(nom);
}
}  // namespace

void AfficherPresse(qint32 cle) {
    ui::Sablier sablier;
    Chargement chargement;
    // The page fills the right pane beside the page buttons.
    QWidget* page = Element("Detail_Film", 9);
    QWidget* barre = Controle("BarreVert");
    const int largeur = ui::largeur(Controle("Droit")) - ui::largeur(barre);
    if (page && ui::largeur(page) != largeur) {
        ui::setLargeur(page, largeur);
        ui::setGauche(page, ui::largeur(barre));
        ui::setGauche(Element("Btn_Detail_Film", 9), ui::gauche(Element("Btn_Detail_Film", 1)));
        QWidget* zone = Element("SSScroll", 8);
        ui::setLargeur(zone, ui::largeur(page) - 80);
        ui::setHauteur(zone, ui::hauteur(page) - 350);
    }

    std::optional<FichePresse> fiche;
    if (!Essayer([&] { fiche = LireFichePresse(cle); })) fiche = FichePresse{};
    if (fiche) {
        SetLegende("NumP", fiche->numero);
        SetLegende("NomP", fiche->nom);
        SetLegende("DAP", fiche->dateAchat);
        SetLegende("PrixAP", fiche->prix);
        SetLegende("DepotLP", fiche->depot);
        SetLegende("ParutionP", fiche->parution ? texteParution(*fiche->parution) : QString());
        if (fiche->reliure) CocherCase("ReliureP", *fiche->reliure);
        if (fiche->horsSerie) CocherCase("HSP", *fiche->horsSerie);
        RemplirBoite("CommP", fiche->commentaire);
        SetPhotos(fiche->photo1, fiche->photo2);
    }
    const qint32 editeur = fiche ? fiche->editeur : 0;

    QString nomEditeur = ChampVide();
    Essayer([&] { LireNomEditeur(editeur, nomEditeur); });
    SetLegende("EditeurP", nomEditeur);

    DisposerFichePresse();
    AfficherRecto();
}

void DisposerFichePresse() {
    Colorer({"LNumP", "LNomP", "LDAP", "lPrixAP", "LDepotLP", "LParutionP", "LEditeurP", "ReliureP",
             "HSP", "LCommP", "NumP", "NomP", "DAP", "PrixAP", "DepotLP", "ParutionP", "EditeurP",
             "CommP"});

    Disposition disposition(8);
    const int w = ui::largeur(Element("Detail_Film", 9));
    constexpr int G = 500, M = 500;
    auto c = [](const char* nom) { return Controle(QString::fromUtf8(nom)); };
    auto jusquAuBord = [w](QWidget* x) { ui::setLargeur(x, w - ui::gauche(x) - M); };

    // Each caption takes the room of its column (ui::ajusterLegende).
    const int bord = w - M;
    auto seule = [bord](QWidget* l, int haut) { placerLegendes(haut, {{l, 100, bord}}); };

    // The number's column is as wide as its caption.
    const int numero = 100 + ui::largeur(c("LNumP"));
    placerLegendes(200, {{c("LNumP"), 100, numero}, {c("LNomP"), numero + G, bord}});
    Poser(c("NumP"), 100, Bas(c("LNumP")) + 100, ui::largeur(c("LNumP")));
    Poser(c("NomP"), ui::gauche(c("LNomP")), ui::haut(c("NumP")));
    jusquAuBord(c("NomP"));
    Poser(c("Separateur(10)"), 100, Bas(c("NomP")) + G, w - M - 100);
    // Two columns from here: the left-hand values 3500 wide; a row whose
    // caption or value needs more room stands one pair under the other.
    const Colonnes valeurs{100, 100 + 3500 + G, bord, G, G};
    int bas = placerRangee(valeurs, Bas(c("Separateur(10)")) + G, {c("LDAP"), c("DAP"), 3500},
                           {c("lPrixAP"), c("PrixAP")});
    Poser(c("Separateur(11)"), 100, bas + G, w - M - 100);
    seule(c("LEditeurP"), Bas(c("Separateur(11)")) + G);
    Poser(c("EditeurP"), 100, Bas(c("LEditeurP")) + 100, w - ui::gauche(c("LEditeurP")) - M);
    bas = placerRangee(valeurs, Bas(c("EditeurP")) + G, {c("LParutionP"), c("ParutionP"), 3500},
                       {c("LDepotLP"), c("DepotLP")});
    // The two boxes in two columns, the right one nearer when its caption
    // needs the room.
    QWidget* reliure = c("ReliureP");
    QWidget* hs = c("HSP");
    const int cases = ui::colonneLegendes({reliure}, {hs}, 100, valeurs.colonne, bord, G);
    bas = placerRangee({100, cases, bord, G, G}, bas + G, {reliure, nullptr, 0, -1, 3500},
                       {hs, nullptr, 0, -1, Legende::kSaPlace});
    seule(c("LCommP"), bas + G);
    Poser(c("CommP"), 100, Bas(c("LCommP")) + 100);
    jusquAuBord(c("CommP"));
    ui::setHauteur(c("CommP"), 2500);
    disposition.finir(c("CommP"));
}

void EnregistrerChampPresse() {
    EtatProgramme& e = Etat();
    const QString champ = std::exchange(e.ChampPresse, QString());
    const QString valeur = std::exchange(e.ValeurPresse, QString());
    if (EnChargement()) return;

    Ecriture w;
    w.liste = e.FicheListeHaute ? QStringLiteral("Liste") : QStringLiteral("ListeExL");
    if (champ == "NumP") {
        if (texte::EstNumerique(valeur)) {
            // The issue number is read from the start of the text, with "."
            // as the decimal point.
            w.colonne = "NPresseKadro";
            w.valeur = texte::Val(valeur);
            w.legendes = {{"NumP", valeur}};
            w.texteListe = entreePresse(valeur, Legende("NomP"));
        }
    } else if (champ == "NomP") {
        if (!texte::EstVide(valeur)) {
            w.colonne = "Nom";
            w.valeur = valeur;
            w.legendes = {{"NomP", valeur}};
            w.texteListe = entreePresse(Legende("NumP"), valeur);
        }
    } else if (champ == "DepotLP") {
        w.colonne = "DepotLegale";
        w.valeur = valeur;
        w.legendes = {{"DepotLP", texte::EstVide(valeur) ? ChampVide() : valeur}};
    } else if (champ == "DAP") {
        // The calendar confirmed without a day leaves the placeholder: the
        // stored date stays. The clear command empties the caption first.
        const QString date = Legende("DAP");
        if (date != ChampVide()) {
            w.colonne = "DAchat";
            w.valeur = date;
        }
    } else if (champ == "PrixAP") {
        if (texte::EstVide(valeur)) {
            w.colonne = "PrixA";
            w.valeur = valeur;
            w.legendes = {{"PrixAP", ChampVide()}};
        } else if (texte::EstNumerique(valeur)) {
            w.colonne = "PrixA";
            w.valeur = valeur;
            w.legendes = {{"PrixAP", valeur}};
        }
    } else if (champ == "CommP") {
        w.colonne = "Comm";
        w.valeur = TexteBoite("CommP");
    } else if (champ == "HSP" || champ == "ReliureP") {
        w.colonne = champ == "HSP" ? "HS" : "Reliure";
        w.valeur = valeur;
    } else if (champ == "ParutionP") {
        // A title stored without periodicity starts its cycle at the first.
        bool ok = false;
        int code = texte::Trim(valeur).toInt(&ok);
        if (!ok || code < 0 || code > 7) {
            code = 0;
            w.legendes = {{"ParutionP", texteParution(0)}};
        }
        w.colonne = "Parution";
        w.valeur = code;
    } else if (champ == "EditeurP") {
        w.colonne = "NEdit";
        w.valeur = valeur.isEmpty() ? QVariant(0) : QVariant(valeur);
    }
    Enregistrer("PresseKadro", "NPressKadro", w);
}

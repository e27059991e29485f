// The ex-libris page (page 8): an art print with its series, artist,
// bookshop, purchase date and price, its kind, dedication, signature and a
// comment.

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
#include "platform/elements.h"
#include "platform/interaction/sablier.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "recordpages/commun.h"
#include "recordpages/fiches.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

using namespace pages;

void AfficherExLibris(qint32 cle) {
    ui::Sablier sablier;
    Chargement chargement;
    QWidget* page = Element("Detail_Film", 8);
    QWidget* zone = Element("SSScroll", 7);
    if (page && zone && ui::largeur(zone) != ui::largeur(page) - 80) {
        ui::setLargeur(zone, ui::largeur(page) - 80);
        ui::setHauteur(zone, ui::hauteur(page) - 350);
    }

    std::optional<FicheExLibris> fiche;
    if (!Essayer([&] { fiche = LireFicheExLibris(cle); })) fiche = FicheExLibris{};
    if (fiche) {
        SetLegende("DescriptionX", fiche->description);
        SetLegende("DAX", fiche->dateAchat);
        SetLegende("PrixAX", fiche->prix);
        if (fiche->dedicace) CocherCase("DedicaceX", *fiche->dedicace != 0);
        if (fiche->signe) CocherCase("SigneX", *fiche->signe != 0);
        if (fiche->type) ChoisirOption("TypeExlibris", *fiche->type);
        RemplirBoite("CommX", fiche->commentaire);
        SetPhotos(fiche->photo1, fiche->photo2);
    }
    const qint32 serie = fiche ? fiche->serie : 0;
    const qint32 dessinateur = fiche ? fiche->dessinateur : 0;
    const qint32 librairie = fiche ? fiche->librairie : 0;

    QString nomSerie = ChampVide();
    NomSerie(serie, nomSerie);
    SetLegende("SerieX", nomSerie);
    QString nomDessinateur = ChampVide();
    Essayer([&] { LireNomDessinateur(dessinateur, nomDessinateur); });
    SetLegende("DessinX", nomDessinateur);
    QString nomLibrairie = ChampVide();
    Essayer([&] { LireNomLibrairie(librairie, nomLibrairie); });
    SetLegende("Librairie", nomLibrairie);

    DisposerFicheExLibris();
    AfficherRecto();
}

void DisposerFicheExLibris() {
    Colorer({"LSerieX", "LDessinX", "LDescriptionX", "LLibrairie", "LCommX", "LDAX", "LPrixAX",
             "DedicaceX", "SigneX"});
    if (QWidget* f = Fenetre()) {
        for (int i : ui::indicesElements(f, QStringLiteral("TypeExlibris"))) {
            QWidget* option = Element(QStringLiteral("TypeExlibris"), i);
            Colorer(option);
            ui::setLargeur(option, 3500);
        }
    }
    Colorer({"SerieX", "DessinX", "DescriptionX", "Librairie", "CommX", "DAX", "PrixAX"});

    Disposition disposition(7);
    const int w = ui::largeur(Element("Detail_Film", 8));
    auto c = [](const char* nom) { return Controle(QString::fromUtf8(nom)); };
    auto t = [](int i) { return Element(QStringLiteral("TypeExlibris"), i); };

    // Two columns: the left-hand values 2500 wide, the right-hand ones from
    // 3100 to the page's margin, each caption over its value; a row whose
    // caption or value needs more room than its column stands one pair
    // under the other, each taking the page's width (ui::placerRangee).
    const int bord = w - 500;
    const Colonnes valeurs{100, 100 + 2500 + 500, bord};
    int bas = placerRangee(valeurs, 200, {c("LDescriptionX"), c("DescriptionX"), 2500},
                           {c("LLibrairie"), c("Librairie")});
    bas = placerRangee(valeurs, bas + 500, {c("LSerieX"), c("SerieX"), 2500},
                       {c("LDessinX"), c("DessinX")});
    Poser(c("Separateur(12)"), 100, bas + 500, w - 500 - 100);
    bas = placerRangee(valeurs, Bas(c("Separateur(12)")) + 500, {c("LDAX"), c("DAX"), 2500},
                       {c("LPrixAX"), c("PrixAX")});
    Poser(c("Separateur(13)"), 100, bas + 500, w - 500 - 100);
    // The kinds in four rows of two, then the two boxes: the right-hand
    // column 500 after the left-hand one's width, nearer when its captions
    // need the room, one under the other when they cannot stand side by side.
    QWidget* dedicace = c("DedicaceX");
    QWidget* signe = c("SigneX");
    const Colonnes cases{
        100,
        ui::colonneLegendes({t(0), t(2), t(4), t(6), dedicace}, {t(1), t(3), t(5), t(7), signe},
                            100, 100 + ui::largeur(t(1)) + 500, bord, 500),
        bord};
    bas = Bas(c("Separateur(13)"));
    for (const auto& [gauche, droite] : {std::pair{t(0), t(1)}, std::pair{t(2), t(3)},
                                         std::pair{t(4), t(5)}, std::pair{t(6), t(7)}})
        bas = placerRangee(cases, bas + 500, {gauche, nullptr, 0, -1, 3500},
                           {droite, nullptr, 0, -1, 3500});
    bas = placerRangee(cases, bas + 500, {dedicace, nullptr, 0, -1, 3500},
                       {signe, nullptr, 0, -1, Legende::kSaPlace});
    placerRangee(valeurs, bas + 500, {c("LCommX"), c("CommX")});
    ui::setHauteur(c("CommX"), 2500);
    disposition.finir(c("CommX"));
}

void EnregistrerChampExLibris() {
    EtatProgramme& e = Etat();
    const QString champ = std::exchange(e.ChampExLibris, QString());
    const QString valeur = std::exchange(e.ValeurExLibris, QString());
    if (EnChargement()) return;

    Ecriture w;
    if (champ == "DAX") {
        // The calendar confirmed without a day leaves the placeholder: the
        // stored date stays. The clear command empties the caption first.
        const QString date = Legende("DAX");
        if (date != ChampVide()) w = {"DAchat", date};
    } else if (champ == "Librairie" || champ == "SerieX" || champ == "DessinX") {
        const QString colonne = champ == "Librairie" ? "NLibrairie"
                                : champ == "SerieX"  ? "NSerie"
                                                     : "NDessin";
        w = {colonne, valeur.isEmpty() ? QVariant(0) : QVariant(valeur)};
    } else if (champ == "DescriptionX") {
        if (texte::EstVide(valeur))
            w = {"Nom", valeur, {{"DescriptionX", ChampVide()}}};
        else
            w = {"Nom", valeur, {{"DescriptionX", valeur}}, valeur};
    } else if (champ == "PrixAX") {
        if (texte::EstVide(valeur))
            w = {"PrixA", valeur, {{"PrixAX", ChampVide()}}};
        else if (texte::EstNumerique(valeur))
            w = {"PrixA", valeur, {{"PrixAX", valeur}}};
    } else if (champ == "CommX") {
        w = {"Comm", TexteBoite("CommX")};
    } else if (champ == "Nom") {
        w = {"Nom", valeur};
    } else if (champ == "TypeExlibris") {
        w = {"TypeExlibris", valeur};
    } else if (champ == "DedicaceX") {
        w = {"Dedicace", ValeurCase("DedicaceX")};
    } else if (champ == "SigneX") {
        w = {"Signe", ValeurCase("SigneX")};
    }
    Enregistrer("ExLibris", "NExLibris", w);
}

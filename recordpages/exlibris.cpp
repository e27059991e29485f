// The ex-libris page (page 8): an art print with its series, artist,
// bookshop, purchase date and price, its kind, dedication, signature and a
// comment.

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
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
    auto jusquAuBord = [w](QWidget* x) { ui::setLargeur(x, w - ui::gauche(x) - 500); };

    Poser(c("LDescriptionX"), 100, 200);
    Poser(c("DescriptionX"), 100, Bas(c("LDescriptionX")) + 100, 2500);
    Poser(c("LLibrairie"), ui::gauche(c("LDescriptionX")) + 2500 + 500, 200);
    Poser(c("Librairie"), ui::gauche(c("LLibrairie")), Bas(c("LLibrairie")) + 100);
    jusquAuBord(c("Librairie"));
    Poser(c("LSerieX"), 100, Bas(c("DescriptionX")) + 500);
    Poser(c("SerieX"), 100, Bas(c("LSerieX")) + 100, 2500);
    Poser(c("LDessinX"), Droite(c("SerieX")) + 500, ui::haut(c("LSerieX")));
    Poser(c("DessinX"), ui::gauche(c("LDessinX")), ui::haut(c("SerieX")));
    jusquAuBord(c("DessinX"));
    Poser(c("Separateur(12)"), 100, Bas(c("DessinX")) + 500, w - 500 - 100);
    Poser(c("LDAX"), 100, Bas(c("Separateur(12)")) + 500);
    Poser(c("DAX"), 100, Bas(c("LDAX")) + 100, 2500);
    Poser(c("LPrixAX"), Droite(c("DAX")) + 500, ui::haut(c("LDAX")));
    Poser(c("PrixAX"), ui::gauche(c("LPrixAX")), ui::haut(c("DAX")));
    jusquAuBord(c("PrixAX"));
    Poser(c("Separateur(13)"), 100, Bas(c("PrixAX")) + 500, w - 500 - 100);
    // The kinds in four rows of two.
    Poser(t(0), 100, Bas(c("Separateur(13)")) + 500);
    Poser(t(1), ui::gauche(t(0)) + ui::largeur(t(1)) + 500, ui::haut(t(0)));
    Poser(t(2), 100, Bas(t(0)) + 500);
    Poser(t(3), ui::gauche(t(1)), ui::haut(t(2)));
    Poser(t(4), 100, Bas(t(3)) + 500);
    Poser(t(5), ui::gauche(t(3)), ui::haut(t(4)));
    Poser(t(6), 100, Bas(t(5)) + 500);
    Poser(t(7), ui::gauche(t(5)), ui::haut(t(6)));
    Poser(c("DedicaceX"), 100, Bas(t(7)) + 500, 3500);
    Poser(c("SigneX"), Droite(c("DedicaceX")) + 500, ui::haut(c("DedicaceX")));
    jusquAuBord(c("SigneX"));
    Poser(c("LCommX"), 100, Bas(c("SigneX")) + 500);
    Poser(c("CommX"), 100, Bas(c("LCommX")) + 100);
    jusquAuBord(c("CommX"));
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

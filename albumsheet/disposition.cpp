// Layouts of the four album tabs. Each one stacks its rows from the top of
// its scroll area, sizes the values to the page width W (never past what
// shows of the scrolled page: poser) and sets the scroll extent to the
// bottom of its last control + 400. All measures are twips.

#include <algorithm>
#include <initializer_list>

#include "albumsheet/album.h"
#include "albumsheet/feuille.h"
#include "core/etat.h"
#include "platform/controles/bouton.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/interaction/sablier.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "platform/rangees.h"
#include "stockage/texte.h"

using namespace album;

namespace {

constexpr int kMargeDroite = 500;
constexpr int kEcartRangee = 500;
constexpr int kHauteurLibelle = 285;      // a label's height by design
constexpr int kHauteurMaxLibelle = 3000;  // the most a label that wraps takes
// The columns of the characteristics, which the contributors line up on:
// the left-hand values' width and where the right-hand ones start.
constexpr int kLargeurGauche = 3000;
constexpr int kColonneDroite = 100 + kLargeurGauche + 400;

QWidget* c(const char* nom) {
    return controle(QString::fromLatin1(nom));
}

ctl::Defilement* zone(int i) {
    return element<ctl::Defilement>(QStringLiteral("SSScroll"), i);
}

int largeurPage(int page) {
    QWidget* p = element<QWidget>(QStringLiteral("Detail_Film"), page);
    return p ? ui::largeur(p) : 0;
}

// The tabs' labels size themselves to their caption, so that a longer text
// (another language, a larger font) is never clipped and the columns that
// follow a label's width move with it: as wide as their text on one line,
// as tall as their font, and, wider than the page from their left, on
// more lines (ui::ajusterLegende).
void ajusterLibelle(QWidget* l, int W) {
    if (qobject_cast<ctl::Etiquette*>(l))
        ui::ajusterLegende(l, QSize(0, kHauteurLibelle), W - kMargeDroite - ui::gauche(l),
                           kHauteurMaxLibelle);
    else if (l)  // a check box keeps its own width where there is room
        ui::ajusterLegende(l, W - kMargeDroite - ui::gauche(l), kHauteurMaxLibelle);
}

void ajusterLibelles(std::initializer_list<const char*> noms, int W) {
    for (const char* nom : noms) {
        QWidget* l = controle(QString::fromLatin1(nom));
        if (!l) continue;
        ui::setGauche(l, 100);
        ajusterLibelle(l, W);
    }
}

// A label placed where its column starts, sized for the room left there.
void poserLibelle(QWidget* l, int gauche, int haut, int W) {
    poser(l, gauche, haut);
    ajusterLibelle(l, W);
}

int basDe(const QWidget* a, const QWidget* b) {
    return std::max(bas(a), bas(b));
}

void masquer(ctl::Defilement* s) {
    if (!s) return;
    s->hide();
    s->setEtendueHauteur(400);
}

void terminer(ctl::Defilement* s, int bas) {
    if (!s) return;
    s->setEtendueHauteur(static_cast<int>(texte::ArrondiPair(bas + 400.0)));
    s->show();
}

void terminer(ctl::Defilement* s, const QWidget* dernier) {
    if (!s) return;
    if (dernier) terminer(s, bas(dernier));
    s->show();
}

// A label's value goes 100 under it, at its Left.
void sous(QWidget* valeur, const QWidget* libelle, int largeur) {
    poser(valeur, ui::gauche(libelle), bas(libelle) + 100, largeur);
}

// The elements 1 and up of an array, each 100 under the one above, at
// Left 100 and the given width, made visible. Returns the last element.
QWidget* empiler(const QString& nom, int largeur) {
    QWidget* dessus = element<QWidget>(nom, 0);
    const int n = nombre(nom);
    for (int i = 1; i < n; ++i) {
        QWidget* e = element<QWidget>(nom, i);
        if (!e) continue;
        poser(e, 100, bas(dessus) + 100, largeur);
        e->show();
        dessus = e;
    }
    return dessus;
}

}  // namespace

void PlacerInfosAlbum() {
    ui::Sablier sablier;
    ctl::Defilement* s = zone(0);
    masquer(s);
    const int W = largeurPage(0);
    ajusterLibelles({"LNumKadro", "LSerie", "LNbPage", "LISBN", "LISSN", "LGenre", "LColl", "LHist",
                     "LInfos", "LPays"},
                    W);

    QWidget* lNum = c("LNumKadro");
    QWidget* num = c("NumKadro");
    QWidget* lSerie = c("LSerie");
    QWidget* serie = c("Serie");
    poser(lNum, 100, 100);
    sous(num, lNum, 1500);
    poserLibelle(lSerie, droite(lNum) + 400 + ui::largeur(lSerie) + 100, ui::haut(lNum), W);
    sous(serie, lSerie, W - kMargeDroite - ui::gauche(lSerie));

    QWidget* lPages = c("LNbPage");
    QWidget* pages = c("NbPage");
    QWidget* lIsbn = c("LISBN");
    QWidget* isbn = c("ISBN");
    poser(lPages, 100, bas(serie) + 100 + kEcartRangee);
    poserLibelle(lIsbn, ui::gauche(lSerie), ui::haut(lPages), W);
    poser(pages, ui::gauche(lPages), basDe(lPages, lIsbn) + 100, ui::largeur(lPages));
    poser(isbn, ui::gauche(lIsbn), ui::haut(pages), W - kMargeDroite - ui::gauche(lIsbn));

    QWidget* lIssn = c("LISSN");
    QWidget* issn = c("ISSN");
    poser(lIssn, 100, bas(pages) + 100 + kEcartRangee);
    sous(issn, lIssn, W - kMargeDroite - ui::gauche(lIssn));

    QWidget* dessus = issn;
    for (const char* tableau : {"Genre", "Coll"}) {
        const QString nom = QString::fromLatin1(tableau);
        QWidget* libelle = controle("L" + nom);
        poser(libelle, 100, bas(dessus) + 100 + kEcartRangee);
        sous(element<QWidget>(nom, 0), libelle, W - kMargeDroite);
        dessus = empiler(nom, W - kMargeDroite);
    }

    QWidget* lHist = c("LHist");
    QWidget* hist = c("Hist");
    poser(lHist, 100, bas(dessus) + 100 + kEcartRangee);
    if (hist) ui::placer(hist, 100, bas(lHist) + 100, W - kMargeDroite, 4000);
    QWidget* lInfos = c("LInfos");
    QWidget* infos = c("Infos");
    poser(lInfos, 100, bas(hist) + 100 + kEcartRangee);
    if (infos) ui::placer(infos, 100, bas(lInfos) + 100, W - kMargeDroite, 2000);

    QWidget* lPays = c("LPays");
    poser(lPays, 100, bas(infos) + 100 + kEcartRangee);
    sous(element<QWidget>(QStringLiteral("Pays"), 0), lPays, W - kMargeDroite);
    terminer(s, empiler(QStringLiteral("Pays"), W - kMargeDroite));
}

void PlacerCaracteristiques() {
    ui::Sablier sablier;
    ctl::Defilement* s = zone(1);
    masquer(s);
    const int W = largeurPage(1);
    ajusterLibelles({"LEtat", "LMois"}, W);
    auto separateur = [W](int i, int dessus) {
        QWidget* sep = element<QWidget>(QStringLiteral("Separateur"), i);
        poser(sep, 100, dessus + kEcartRangee, W - kMargeDroite - 100);
        return sep;
    };
    // Rows of two values: the left one 3000 wide, the right-hand caption
    // 400 after it, its value under it to the end of the row; the values
    // under the taller caption. A row whose caption or value needs more
    // room stands one pair under the other (ui::placerRangee).
    const ui::Colonnes colonnes{100, kColonneDroite, W - kMargeDroite, 400, kEcartRangee, 100};
    auto rangee = [&](const char* l1, const char* v1, const char* l2, const char* v2, int haut) {
        return ui::placerRangee(colonnes, haut, {c(l1), c(v1), kLargeurGauche, -1, 0},
                                {c(l2), c(v2), 0, -1, 0});
    };

    QWidget* lEtat = c("LEtat");
    QWidget* etat = c("Etat");
    poser(lEtat, 100, 200);
    poser(etat, 100, bas(lEtat) + 100);

    int dessus = rangee("LDepotLegale", "DepotLegale", "LDateParu", "Dateparu", bas(etat) + 400);
    dessus = rangee("LCouleur", "Couleur", "LFormat", "Format", dessus + kEcartRangee);
    QWidget* sep0 = separateur(0, dessus);
    dessus = rangee("LDPret", "DPret", "LNPret", "NPret", bas(sep0) + kEcartRangee);
    QWidget* sep1 = separateur(1, dessus);
    dessus = rangee("LDA", "DA", "LPrixA", "PrixA", bas(sep1) + kEcartRangee);

    // The quotes: a month and its value on each line, in the two columns.
    QWidget* lMois = c("LMois");
    QWidget* lCotes = c("LCotes");
    poser(lMois, 100, dessus + kEcartRangee);
    poserLibelle(lCotes, kColonneDroite, dessus + kEcartRangee, W);
    QWidget* mois0 = element<QWidget>(QStringLiteral("Mois"), 0);
    QWidget* cotes0 = element<QWidget>(QStringLiteral("Cotes"), 0);
    poser(mois0, ui::gauche(lMois), basDe(lMois, lCotes) + 100, kLargeurGauche);
    poser(cotes0, ui::gauche(lCotes), ui::haut(mois0), W - kMargeDroite - kColonneDroite);
    const int n = nombre(QStringLiteral("Mois"));
    QWidget* ligne = mois0;
    QWidget* dernier = cotes0;
    for (int i = 1; i < n; ++i) {
        QWidget* m = element<QWidget>(QStringLiteral("Mois"), i);
        QWidget* v = element<QWidget>(QStringLiteral("Cotes"), i);
        poser(m, ui::gauche(lMois), bas(ligne) + 100, kLargeurGauche);
        poser(v, ui::gauche(lCotes), ui::haut(m), ui::largeur(cotes0));
        if (m) ligne = m;
        if (v) dernier = v;
    }

    QWidget* sep2 = separateur(2, bas(dernier));
    QWidget* lim = c("LSerieLim");
    QWidget* ori = c("LEditionOri");
    QWidget* integ = c("LIntegral");
    QWidget* broche = c("LBrochee");
    QWidget* hs = c("LHorsSerie");
    QWidget* coffret = c("LCoffret");
    // The boxes in two columns, the right one 1500 after the left one; nearer
    // when its captions need the room, not over the left one's; one under
    // the other when the two columns cannot stand side by side.
    int besoinGauche = 0;
    for (QWidget* w : {lim, integ, hs}) besoinGauche = std::max(besoinGauche, ui::besoinLargeur(w));
    const int limite = W - kMargeDroite;
    const int colonne =
        ui::colonneLegendes({lim, integ, hs}, {ori, broche, coffret}, 100,
                            100 + std::max(ui::largeur(lim), besoinGauche) + 1500, limite, 300);
    const ui::Colonnes cases{100, colonne, limite, 300, kEcartRangee, 0};
    dessus = bas(sep2);
    for (const auto& [g, d] :
         {std::pair{lim, ori}, std::pair{integ, broche}, std::pair{hs, coffret}})
        dessus = ui::placerRangee(cases, dessus + kEcartRangee, {g}, {d});
    terminer(s, dessus);
}

void PlacerIntervenants() {
    ui::Sablier sablier;
    ctl::Defilement* s = zone(2);
    const int W = largeurPage(0);
    ajusterLibelles({"LScena", "LDessin", "LColor", "LEdit", "LNomI"}, W);

    // Each value beside its label, 80 higher, to the end of the row, in one
    // column 500 after the scenario writer's label; further right where
    // another label needs the room, 100 before its value; under its label,
    // as on the other tabs, when the labels would take more than half the
    // row. A value longer than its room is shortened, its whole text as
    // its tooltip. The next label goes 600 under the row.
    const int bord = W - kMargeDroite;
    QWidget* lScena = c("LScena");
    const int colonne = ui::colonneValeurs({lScena, c("LDessin"), c("LColor"), c("LEdit")},
                                           ui::largeur(lScena) + 500, (bord - 100) / 2, 100);
    const ui::Colonnes rangees{100, 0, bord, 500, kEcartRangee, 100, 80};
    int haut = 200;  // the label's
    for (const char* nom : {"Scena", "Dessin", "Color", "Edit"}) {
        ui::Paire p{controle("L" + QString::fromLatin1(nom)), c(nom), 0, 0, 0};
        p.aCote = colonne;
        haut = ui::placerRangee(rangees, haut - (colonne ? 80 : 0), p) + 600;
    }

    QWidget* sep = element<QWidget>(QStringLiteral("Separateur"), 3);
    poser(sep, 100, haut, largeurPage(1) - kMargeDroite - 100);
    QWidget* lNom = c("LNomI");
    QWidget* lAct = c("LActI");
    poser(lNom, 100, bas(sep) + kEcartRangee);
    QWidget* nom0 = element<QWidget>(QStringLiteral("NomI"), 0);
    QWidget* act0 = element<QWidget>(QStringLiteral("ActI"), 0);
    poser(nom0, ui::gauche(lNom), bas(lNom) + 100, kLargeurGauche);
    poserLibelle(lAct, kColonneDroite, ui::haut(lNom), W);
    poser(nom0, ui::gauche(nom0), basDe(lNom, lAct) + 100);
    poser(act0, ui::gauche(lAct), ui::haut(nom0));
    poser(act0, ui::gauche(act0), ui::haut(act0), W - kMargeDroite - ui::gauche(act0));

    // Every line takes the widths of line 0, so that lines loaded before a
    // change of the page width line up with it.
    const int n = nombre(QStringLiteral("ActI"));
    QWidget* nomDessus = nom0;
    QWidget* actDessus = act0;
    for (int i = 1; i < n; ++i) {
        auto* nomI = element<ctl::Bouton>(QStringLiteral("NomI"), i);
        auto* actI = element<ctl::Bouton>(QStringLiteral("ActI"), i);
        if (!nomI || !actI) continue;
        poser(nomI, ui::gauche(nomDessus), ui::haut(nomDessus) + ui::hauteur(nomI) + 100,
              ui::largeur(nom0));
        poser(actI, ui::gauche(actDessus), ui::haut(actDessus) + ui::hauteur(actI) + 100,
              ui::largeur(act0));
        nomI->setValeur(false);
        actI->setValeur(false);
        nomI->show();
        actI->show();
        nomDessus = nomI;
        actDessus = actI;
    }
    terminer(s, actDessus);
}

void PlacerDedicace() {
    ui::Sablier sablier;
    ctl::Defilement* s = zone(3);
    masquer(s);
    QWidget* f0 = element<QWidget>(QStringLiteral("FDedicace"), 0);
    QWidget* f1 = element<QWidget>(QStringLiteral("FDedicace"), 1);
    if (s && f0) {
        const int ecart =
            static_cast<int>(texte::ArrondiPair(ui::largeur(s) - 2.0 * ui::largeur(f0)) / 3);
        poser(f0, ecart, ui::haut(f0));
        poser(f1, 2 * ui::gauche(f0) + ui::largeur(f0), ui::haut(f1));
    }
    // 100 from each side of the page; poser keeps them inside what shows.
    const int largeur = largeurPage(0) - 2 * 100;
    ajusterLibelles({"LEtatD", "LLieuD", "LDateD"}, largeurPage(0));
    QWidget* lEtat = c("LEtatD");
    QWidget* etat = c("EtatD");
    QWidget* lLieu = c("LLieuD");
    QWidget* lieu = c("LieuD");
    QWidget* lDate = c("LDateD");
    QWidget* date = c("DateD");
    poser(lEtat, 100, bas(f0) + 500);
    poser(etat, 100, bas(lEtat) + 100);
    poser(lLieu, 100, bas(etat) + 500);
    poser(lieu, 100, bas(lLieu) + 100, largeur);
    poser(lDate, 100, bas(lieu) + 500);
    poser(date, 100, bas(lDate) + 100, largeur);
    terminer(s, date);
}

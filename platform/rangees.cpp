#include "platform/rangees.h"

#include <algorithm>

#include "platform/legendes.h"
#include "platform/placement.h"

namespace ui {

namespace {

constexpr int kHauteurMaxLegende = 3000;  // the most a caption that wraps takes

int bas(const QWidget* w) {
    return haut(w) + hauteur(w);
}

// The bottom of a pair: its value's, or its caption's when it has none.
int bas(const Paire& p) {
    return p.valeur ? bas(p.valeur) : p.legende ? bas(p.legende) : 0;
}

// Whether a caption shows whole on one line of `place` (a check box or an
// option, which does not wrap, with its mark).
bool legendeTient(const QWidget* l, int place) {
    return !l || besoinLargeur(l) <= place;
}

bool valeurTient(const Paire& p, int largeur) {
    if (!p.valeur) return true;
    return (p.besoin >= 0 ? p.besoin : besoinValeur(p.valeur)) <= largeur;
}

// The value of `p` placed under its caption, `largeur` wide.
void placerValeur(const Paire& p, int gauche, int haut, int largeur) {
    if (!p.valeur) return;
    placer(p.valeur, gauche, haut, largeur, p.hauteur ? p.hauteur(largeur) : hauteur(p.valeur));
}

// A pair alone on its row, from `haut`; returns its bottom.
int placerSeule(const Colonnes& c, int haut, const Paire& p) {
    placerLegendes(haut, {{p.legende, c.gauche, c.bord, p.largeurLegende}});
    placerValeur(p, c.gauche, (p.legende ? bas(p.legende) : haut) + c.sousLegende,
                 c.bord - c.gauche);
    return bas(p);
}

// The width of a pair's value beside another: its own, or up to `droite`.
int largeurACote(const Paire& p, int gauche, int droite) {
    return p.largeur > 0 ? p.largeur : droite - gauche;
}

// Whether the two pairs stand side by side (placerRangee).
bool surDeuxColonnes(const Colonnes& c, const Paire& premiere, const Paire& seconde) {
    if (!seconde.legende && !seconde.valeur) return false;
    if (c.colonne <= 0) return false;
    const int finPremiere = c.colonne - c.ecartColonnes;
    return legendeTient(premiere.legende, finPremiere - c.gauche) &&
           legendeTient(seconde.legende, c.bord - c.colonne) &&
           valeurTient(premiere, largeurACote(premiere, c.gauche, finPremiere)) &&
           valeurTient(seconde, largeurACote(seconde, c.colonne, c.bord));
}

}  // namespace

void placerLegendes(int haut, std::initializer_list<Legende> legendes) {
    int hauteur = 0;
    for (const Legende& l : legendes) {
        if (!l.w) continue;
        const int base = l.largeur == Legende::kSaPlace ? l.droite - l.gauche : l.largeur;
        placer(l.w, l.gauche, haut, base >= 0 ? base : largeur(l.w), ui::hauteur(l.w));
        if (base >= 0)
            ajusterLegende(l.w, QSize(base, hauteurBase(l.w)), l.droite - l.gauche,
                           kHauteurMaxLegende);
        else
            ajusterLegende(l.w, l.droite - l.gauche, kHauteurMaxLegende);
        hauteur = std::max(hauteur, ui::hauteur(l.w));
    }
    for (const Legende& l : legendes) grandir(l.w, hauteur);
}

int placerRangee(const Colonnes& c, int haut, const Paire& premiere, const Paire& seconde) {
    if (!seconde.legende && !seconde.valeur) return placerSeule(c, haut, premiere);
    if (!surDeuxColonnes(c, premiere, seconde)) {
        const int milieu = placerSeule(c, haut, premiere);
        return placerSeule(c, milieu + c.ecartRangees, seconde);
    }
    const int finPremiere = c.colonne - c.ecartColonnes;
    placerLegendes(haut, {{premiere.legende, c.gauche, finPremiere, premiere.largeurLegende},
                          {seconde.legende, c.colonne, c.bord, seconde.largeurLegende}});
    // Under the taller caption: placerLegendes made them as tall.
    const int sous = std::max(premiere.legende ? bas(premiere.legende) : haut,
                              seconde.legende ? bas(seconde.legende) : haut) +
                     c.sousLegende;
    placerValeur(premiere, c.gauche, sous, largeurACote(premiere, c.gauche, finPremiere));
    placerValeur(seconde, c.colonne, sous, largeurACote(seconde, c.colonne, c.bord));
    return std::max(bas(premiere), bas(seconde));
}

}  // namespace ui

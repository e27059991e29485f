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

// The bottom of a pair: its value's or its caption's, the lower.
int bas(const Paire& p) {
    return std::max(p.valeur ? bas(p.valeur) : 0, p.legende ? bas(p.legende) : 0);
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

// The room of a pair: from `gauche` to `droite`, alone on its row or beside
// another pair (where its value may have a width of its own).
struct Place {
    int gauche;
    int droite;
    bool seule;
};

// The value's width in its room: its own beside another pair, else the
// room's, less its caption's beside it.
int largeurValeur(const Paire& p, const Place& r, bool aCote) {
    if (!r.seule && p.largeur > 0) return p.largeur;
    return r.droite - r.gauche - (aCote ? p.aCote : 0);
}

// Whether the value of `p` stands beside its caption in its room.
bool tientACote(const Paire& p, const Place& r) {
    return p.aCote > 0 && legendeTient(p.legende, p.aCote) &&
           valeurTient(p, largeurValeur(p, r, true));
}

// Whether `p` fits its room with its value under its caption.
bool tientDessous(const Paire& p, const Place& r) {
    return legendeTient(p.legende, r.droite - r.gauche) &&
           valeurTient(p, largeurValeur(p, r, false));
}

// The caption of `p` in its room: up to its value beside it.
Legende legende(const Paire& p, const Place& r, bool aCote) {
    return {p.legende, r.gauche, aCote ? r.gauche + p.aCote : r.droite, p.largeurLegende};
}

// The value of `p` in its room from `haut`.
void placerValeur(const Paire& p, const Place& r, bool aCote, int haut) {
    if (!p.valeur) return;
    const int largeur = largeurValeur(p, r, aCote);
    placer(p.valeur, r.gauche + (aCote ? p.aCote : 0), haut, largeur,
           p.hauteur ? p.hauteur(largeur) : hauteur(p.valeur));
}

// Where the values of a row stand: beside their captions at the row's top,
// or under the taller caption (placerLegendes made them as tall).
int hautValeurs(const Colonnes& c, int haut, const Paire& p, bool aCote) {
    if (aCote) return haut;
    return (p.legende ? bas(p.legende) : haut) + c.sousLegende;
}

// A pair alone on its row, from `haut`; returns its bottom.
int placerSeule(const Colonnes& c, int haut, const Paire& p) {
    const Place r{c.gauche, c.bord, true};
    const bool aCote = tientACote(p, r);
    placerLegendes(haut + (aCote ? c.leveeACote : 0), {legende(p, r, aCote)});
    placerValeur(p, r, aCote, hautValeurs(c, haut, p, aCote));
    return bas(p);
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
    const Place r1{c.gauche, c.colonne - c.ecartColonnes, false};
    const Place r2{c.colonne, c.bord, false};
    const bool deux = c.colonne > 0;
    const bool aCote = deux && tientACote(premiere, r1) && tientACote(seconde, r2);
    if (!aCote && !(deux && tientDessous(premiere, r1) && tientDessous(seconde, r2))) {
        const int milieu = placerSeule(c, haut, premiere);
        return placerSeule(c, milieu + c.ecartRangees, seconde);
    }
    placerLegendes(haut + (aCote ? c.leveeACote : 0),
                   {legende(premiere, r1, aCote), legende(seconde, r2, aCote)});
    const int valeurs =
        std::max(hautValeurs(c, haut, premiere, aCote), hautValeurs(c, haut, seconde, aCote));
    placerValeur(premiere, r1, aCote, valeurs);
    placerValeur(seconde, r2, aCote, valeurs);
    return std::max(bas(premiere), bas(seconde));
}

int colonneValeurs(std::initializer_list<const QWidget*> legendes, int voulue, int limite,
                   int ecart) {
    int colonne = voulue;
    for (const QWidget* l : legendes)
        if (l) colonne = std::max(colonne, besoinLargeur(l) + ecart);
    return colonne <= limite ? colonne : 0;
}

}  // namespace ui

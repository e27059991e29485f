#pragma once
// The rows of a page that follow the font: captions, each with the value it
// names under it (or beside it, in one column for the rows of a page), two
// to a row while both have the room they need, one under the other when
// they have not. The record pages, the album sheet, quick creation's detail
// and the web import's fields lay their rows out with it; a row is placed
// from the bottom of the one above, so that a taller text moves what
// follows.
//
// All measures are twips.

#include <functional>
#include <initializer_list>

class QWidget;

namespace ui {

// A caption of a row: the label, check box or option, where it starts, the
// right edge of the room it may take and its least width.
struct Legende {
    // The width the caption was made with (its first fitting's).
    static constexpr int kPropre = -1;
    // The whole room it has, up to `droite`.
    static constexpr int kSaPlace = -2;

    QWidget* w = nullptr;
    int gauche = 0;
    int droite = 0;
    int largeur = kPropre;  // kPropre, kSaPlace, or a width (0: its text's)
};

// Places the captions of a row at `haut`: each as wide as its text needs on
// one line, from its least width up to the right edge of its room, on more
// lines beyond that (a check box or an option is shortened instead, its
// whole text as its tooltip: ui::ajusterLegende); then each takes the height
// of the row's tallest, so that what stands under one of them stands under
// all.
void placerLegendes(int haut, std::initializer_list<Legende> legendes);

// A caption and the value under it; a check box or an option is a caption
// alone (no value).
struct Paire {
    QWidget* legende = nullptr;
    QWidget* valeur = nullptr;
    // Beside another pair, the value's width (0: up to its column's edge);
    // alone on its row it takes the whole row.
    int largeur = 0;
    // The width the value needs to show what it holds (the widest of the
    // values it will show); -1: what it shows now, a value button's text
    // (nothing for the empty-field placeholder).
    int besoin = -1;
    // The caption's least width (Legende::largeur).
    int largeurLegende = Legende::kPropre;
    // The value's height at a width (a box of text whose lines wrap); none:
    // the value keeps its height.
    std::function<int(int largeur)> hauteur = {};
    // Where the value stands beside its caption: its room from the pair's
    // left, its caption's and the gap after it (ui::colonneValeurs gives the
    // rows of a page one); 0: under its caption. A caption that does not
    // show whole on one line in that room, or a value that then lacks its
    // width, has its value under it.
    int aCote = 0;
};

// Where the rows of a page stand.
struct Colonnes {
    int gauche = 100;  // the left edge of the rows
    // Where the second pair of a row starts; 0: never beside the first
    // (ui::colonneLegendes gives 0 to captions that cannot stand so).
    int colonne = 0;
    int bord = 0;             // the right edge of the rows
    int ecartColonnes = 500;  // the least room from a first pair to the second column
    int ecartRangees = 500;   // from a pair to the one placed under it
    int sousLegende = 100;    // from a caption to its value
    // Beside its caption, how much higher than the caption a value stands
    // (a field or a value button is taller than its caption's line).
    int leveeACote = 0;
};

// Places a row of one or two pairs from `haut`: the second at `colonne`,
// beside the first, while each caption fits its column on one line (a
// check box or an option: its text whole) and each value its width;
// otherwise the second goes under the first, each on a row of its own,
// its caption and its value taking the whole row. The values of two pairs
// side by side stand level, under the taller caption; beside their
// captions when both pairs have them so (Paire::aCote), at `haut`, the
// captions `leveeACote` lower. Returns the bottom of what it placed.
int placerRangee(const Colonnes& c, int haut, const Paire& premiere, const Paire& seconde = {});

// Where the values of rows that stand beside their captions start, one
// column for them all, as their room from the rows' left (Paire::aCote): at
// `voulue` while every caption of `legendes` shows whole on one line `ecart`
// before it, further right when one needs the room; 0 when that is beyond
// `limite` (the values would lack theirs): they then stand under their
// captions.
int colonneValeurs(std::initializer_list<const QWidget*> legendes, int voulue, int limite,
                   int ecart);

}  // namespace ui

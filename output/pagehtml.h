#pragma once
// Reading of an HTML page made of full-width tables, as the statistics page
// is written: what a browser shows of it, as a list of bands from top to
// bottom. A band is one row of a table that holds no other table (its cells
// side by side on the row's background), or a run of text outside any
// table. Tables that hold tables only frame them and give no band.
//
// The reader knows the markup such pages use: table (bgcolor, border), tr
// (bgcolor, align), td and th (width in percent, align), div and p (align),
// center, font (color, size, face), b and strong, br, the body's bgcolor
// and background picture; other tags are passed over and their text kept;
// title, head, script and style hold no shown text. Character references
// (&lt; &#321; &#x20AC; ...) are read; blanks run together as a browser
// runs them. Colours are read the way browsers read old colour attributes
// ("0" is black).

#include <QRgb>
#include <QString>
#include <QStringView>
#include <vector>

struct PageHtml {
    // The look of a cell's text. Size is the HTML font size 1 to 7 (3 is the
    // normal size).
    struct Style {
        QRgb couleur = 0xFF000000;
        int taille = 3;
        bool gras = false;
        QString police;  // the face list as written, "" for the view's own
        bool operator==(const Style&) const = default;
    };
    enum class Alignement : quint8 { Gauche, Centre, Droite };
    struct Cellule {
        qsizetype debut = 0;  // the text, in `textes`
        qsizetype longueur = 0;
        quint8 largeur = 0;  // percent of the row; 0: a share of what the others leave
        quint8 style = 0;    // index in `styles`
        Alignement alignement = Alignement::Gauche;
    };
    struct Bande {
        QRgb fond = 0;  // transparent (alpha 0): the page's background shows
        bool bordure = false;
        qsizetype premiere = 0;  // its cells, in `cellules`
        qsizetype nombre = 0;
    };

    QRgb fond = 0xFFFFFFFF;  // body bgcolor
    QString image;           // body background picture, as written
    std::vector<Bande> bandes;
    std::vector<Cellule> cellules;
    std::vector<Style> styles;
    // Every cell's text, one after the other (a line break inside a cell
    // is "\n").
    QString textes;

    QStringView texte(const Cellule& c) const {
        return QStringView(textes).mid(c.debut, c.longueur);
    }
    // The page as text: one line per band, its cells' texts between tabs.
    QString texteBrut() const;
};

PageHtml LirePageHtml(QStringView html);

// An HTML colour attribute as browsers read it; an invalid colour (alpha 0)
// for "" and "transparent".
QRgb CouleurHtml(QStringView valeur);

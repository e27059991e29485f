#pragma once
// The user's text colour and font (section Color of the settings), copied
// onto lists and controls, and the colour of the highlighted list item.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
namespace ctl {
class ListeRapport;
}

struct Apparence {
    qint64 couleur = 0;  // Windows RGB
    bool gras = false;
    bool italique = false;
    int taille = 10;
    QString police = QStringLiteral("Verdana");
};

// Contrast ratio of two colours, from 1 (the same lightness) to 21 (black on
// white), as readability guidelines measure it.
double Contraste(const QColor& a, const QColor& b);
// The base of a text box for a text colour: white, or black when the text
// reads better on black. Text on it has a contrast of 4.5 or more.
QColor FondLisible(const QColor& texte);

// Reads the stored settings (absent keys give their defaults).
Apparence LireApparence();
// Blue for a red text colour, red otherwise.
QColor CouleurSelectionPour(qint64 couleur);
// `base` with the chosen font applied.
QFont PoliceApparence(const QFont& base, const Apparence& a);

// Text colour and font of a report list; the item whose index (from 1) the
// text `indexMarque` holds keeps the highlight colour. Sets CouleurSelection.
void AppliquerCouleurListe(ctl::ListeRapport* liste, const QString& indexMarque);

// The 1-based position of a list's highlighted item, kept in its tag; 0 when
// none.
int IndexSurligne(const ctl::ListeRapport* liste);
// Highlights item `i` (bold, in CouleurSelection); the item highlighted
// before goes back to the list's colour; the tag takes the new position.
void Surligner(ctl::ListeRapport* liste, int i);
// Text colour and font of any control; a text box's base follows the text
// colour (FondLisible). Sets CouleurSelection.
void AppliquerCouleurControle(QWidget* controle);
// The same with the settings already read, for a window's many controls.
void AppliquerCouleurControle(QWidget* controle, const Apparence& a);
// The main window: its title, its three lists (keeping their highlighted
// items) and the labels and values of the album sheet.
void AppliquerCouleursPrincipal();

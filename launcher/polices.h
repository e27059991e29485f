#pragma once
// The text appearance the user chooses for the whole program (section Color
// of the settings): font name, size, bold, italic and text colour.

#include <QString>
#include <QStringList>

namespace polices {

struct Choix {
    QString police = QStringLiteral("Verdana");
    double taille = 10;
    bool gras = false;
    bool italique = false;
    qint64 couleur = 0;  // Windows RGB
};

// The sizes offered, in this order: "08" to "20".
const QStringList& Tailles();

// The stored choice; absent keys give their defaults. Only "Vrai" sets bold
// or italic; a colour or size text that is not a number gives 0 or 10.
Choix LireChoix();

// The size row (from 1) of a size: the row whose value is the size's whole
// part; 0 when none is.
int LigneTaille(double taille);

// A size as stored: the shortest decimal text, with the user's decimal
// separator ("10", "10,5").
QString TexteTaille(double taille);

// Writes Forecolor, FontBold, FontItalic, FontSize and FontName in this
// order and derives CouleurSelection from the colour.
void EnregistrerChoix(const Choix& c);

}  // namespace polices

#pragma once
// The measure of text as the controls lay it out, in a given font: how wide
// one line is and how tall, how many lines a box of text wraps it to, and
// how wide a field must be to show a value whole. Each counts the ink of the
// letters where a font draws beyond its advance or its line (a slanted
// font's last letters, accents over capitals, descenders), so that what is
// measured to fit is not cut.

#include <QString>

class QComboBox;
class QFont;
class QFontMetrics;
class QLineEdit;
class QAbstractScrollArea;
class QPlainTextEdit;

namespace ui {

// The width in pixels one line of text takes as laid out, the ink of its
// letters included.
int largeurLigne(const QFontMetrics& m, const QString& ligne);

// The height in pixels of one line of `police` with its ink whole: the
// accents over capitals and the descenders.
int hauteurLigne(const QFont& police);
// The height in twips a box of several lines takes to show `lignes` lines
// of its font whole, without scrolling: its frame and its margins included.
int hauteurBoite(const QAbstractScrollArea* b, int lignes);
// The lines a box of text `largeur` twips wide lays `texte` out on, where
// its lines wrap as the box wraps them.
int lignesBoite(const QPlainTextEdit* b, const QString& texte, int largeur);

// The width in twips a one-line field needs to show `texte` whole in its
// font: the widest value of its kind.
int largeurLisible(const QLineEdit* champ, const QString& texte);
// The same for a combo box whose text is typed.
int largeurLisible(const QComboBox* champ, const QString& texte);
// The same for a box of text: `texte` on one line of it.
int largeurLisible(const QPlainTextEdit* boite, const QString& texte);

}  // namespace ui

#pragma once
// Text helpers shared by every module: number text, numeric tests,
// rounding, trimming, and the Windows-1252 codec of the language files.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

namespace texte {

// Decimal text of a number with one leading blank when it is 0 or more
// ("12" gives " 12", -3 gives "-3"). List keys and key texts use it.
QString Str(qint64 n);

// True when the whole text (blanks around it allowed) reads as a number:
// an optional sign, digits with at most one decimal point or comma, and an
// optional exponent. Empty and blank-only texts are not numeric.
bool EstNumerique(const QString& s);

// The number held by a text that EstNumerique accepts.
std::optional<double> EnNombre(const QString& s);

// Leading number of a text, reading from the start and stopping at the
// first character that cannot continue it; 0 when there is none.
double Val(const QString& s);

// Nearest whole number, a half going to the even neighbour. Defined for
// every value: one beyond the 64-bit range gives the nearest end of it, NaN
// gives 0 (callers that need a narrower range check the result).
qint64 ArrondiPair(double v);

// The whole part of `v` (towards zero) when it lies in [min, max]; nothing
// for a value outside it, an infinity or NaN.
std::optional<qint64> PartieEntiere(double v, qint64 min, qint64 max);

// Removes the blanks (spaces only) at both ends.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

// True for null-like texts: empty or made of blanks only.
bool EstVide(const QString& s);

// The text in canonical composition (NFC), in time that grows with its
// length alone, also for a letter followed by a great many accents.
QString Composee(const QString& s);

// Windows-1252 codec. Undefined bytes decode to the same code point.
QString DepuisWindows1252(const QByteArray& bytes);
// The text in canonical composition (an accent written apart from its
// letter joins it), then characters outside Windows-1252 become "?".
QByteArray VersWindows1252(const QString& s);

// Appends a text to `out` in Windows-1252, in canonical composition as
// above. With `html`, the markup characters (& < > " ') are written as
// entities and the characters the code page lacks as character references;
// without, those characters become "?".
void AjouterWindows1252(std::string& out, QStringView s, bool html);

// Splits a text at CR LF, a lone CR or a lone LF. A final line end does not
// make an extra empty line.
QStringList Lignes(const QString& s);

}  // namespace texte

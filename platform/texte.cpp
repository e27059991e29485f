#include "platform/texte.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace texte {

QString Str(qint64 n) {
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

namespace {

// Scans a number at the start of s (after leading blanks). Returns the number
// of characters consumed (0 when no digit was read) and the value.
int scanNumber(const QString& s, int start, bool allowComma, double* value) {
    int i = start;
    const int n = s.size();
    QString buf;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') buf += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        buf += s[i++];
        ++digits;
    }
    if (i < n && (s[i] == '.' || (allowComma && s[i] == ','))) {
        int j = i + 1;
        QString frac;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) frac += s[j++];
        if (digits > 0 || !frac.isEmpty()) {
            buf += '.';
            buf += frac;
            digits += frac.size();
            i = j;
        }
    }
    if (digits == 0) return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        QString exp = "e";
        if (j < n && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        int ed = 0;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            exp += s[j++];
            ++ed;
        }
        if (ed > 0) {
            buf += exp;
            i = j;
        }
    }
    if (value) *value = buf.toDouble();
    return i - start;
}

}  // namespace

std::optional<double> EnNombre(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return std::nullopt;
    double v = 0;
    const int used = scanNumber(t, 0, true, &v);
    if (used == 0 || used != t.size()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool EstNumerique(const QString& s) {
    return EnNombre(s).has_value();
}

double Val(const QString& s) {
    int i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    double v = 0;
    return scanNumber(s, i, false, &v) > 0 ? v : 0.0;
}

qint64 ArrondiPair(double v) {
    // nearbyint rounds half to even under the default rounding mode. The
    // range is checked on the double: converting one the 64-bit type cannot
    // hold is undefined.
    const double r = std::nearbyint(v);
    if (std::isnan(r)) return 0;
    if (r >= 0x1p63) return std::numeric_limits<qint64>::max();
    if (r < -0x1p63) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

std::optional<qint64> PartieEntiere(double v, qint64 min, qint64 max) {
    const double t = std::trunc(v);
    // Compared as doubles, whose every whole value below 2^63 converts.
    if (!(t >= -0x1p63 && t < 0x1p63)) return std::nullopt;
    const qint64 n = static_cast<qint64>(t);
    if (n < min || n > max) return std::nullopt;
    return n;
}

QString LTrim(const QString& s) {
    int i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    int j = s.size();
    while (j > 0 && s[j - 1] == ' ') --j;
    return s.left(j);
}

QString Trim(const QString& s) {
    return LTrim(RTrim(s));
}

bool EstVide(const QString& s) {
    return Trim(s).isEmpty();
}

namespace {
// Code points of bytes 0x80..0x9F; 0 marks an undefined byte.
const char16_t kHaut[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QString DepuisWindows1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        *o++ = b >= 0x80 && b <= 0x9F && kHaut[b - 0x80] != 0 ? QChar(kHaut[b - 0x80]) : QChar(b);
    }
    return out;
}

namespace {

// True when the text may hold a letter and its accents written apart: a
// character from the combining accents up.
bool peutSeComposer(QStringView s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x300) return true;
    return false;
}

// Runs longer than this of characters that attach to the one before (the
// accents, of a non-zero combining class) are put in order before Qt sees
// them.
constexpr qsizetype kLongueSuite = 32;

bool longueSuiteDAccents(QStringView s) {
    qsizetype suite = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t cp = s[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(s[i], s[i + 1]), ++i;
        suite = QChar::combiningClass(cp) != 0 ? suite + 1 : 0;
        if (suite > kLongueSuite) return true;
    }
    return false;
}

}  // namespace

QString Composee(const QString& s) {
    // Qt orders the accents of a letter by exchanging neighbours, in time
    // that grows with the square of their number: a name of a million
    // accents of two kinds takes half an hour. Such runs are decomposed
    // and ordered here by a stable sort (as the canonical order asks), so
    // that Qt finds them in order and only composes.
    if (!longueSuiteDAccents(s)) return s.normalized(QString::NormalizationForm_C);
    std::u32string decomposee;
    decomposee.reserve(s.size());
    for (const char32_t cp : s.toStdU32String()) {
        if (QChar::decompositionTag(cp) != QChar::Canonical) {
            decomposee += cp;
            continue;
        }
        decomposee +=
            QString::fromUcs4(&cp, 1).normalized(QString::NormalizationForm_D).toStdU32String();
    }
    const auto classe = [](char32_t a, char32_t b) {
        return QChar::combiningClass(a) < QChar::combiningClass(b);
    };
    for (auto i = decomposee.begin(); i != decomposee.end();) {
        if (QChar::combiningClass(*i) == 0) {
            ++i;
            continue;
        }
        auto fin = std::find_if(i, decomposee.end(),
                                [](char32_t cp) { return QChar::combiningClass(cp) == 0; });
        std::stable_sort(i, fin, classe);
        i = fin;
    }
    // Back to UTF-16 by hand: QString::fromStdU32String would take a
    // leading U+FEFF for a byte-order mark and drop it.
    QString ordonnee;
    ordonnee.reserve(static_cast<qsizetype>(decomposee.size()));
    for (const char32_t cp : decomposee) {
        if (QChar::requiresSurrogates(cp)) {
            ordonnee += QChar(QChar::highSurrogate(cp));
            ordonnee += QChar(QChar::lowSurrogate(cp));
        } else {
            ordonnee += QChar(static_cast<char16_t>(cp));
        }
    }
    return ordonnee.normalized(QString::NormalizationForm_C);
}

QByteArray VersWindows1252(const QString& texte) {
    const QString s = peutSeComposer(texte) ? Composee(texte) : texte;
    QByteArray out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        // A character of two UTF-16 units is one character: one "?".
        if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i)
            if (kHaut[i] == u) found = i;
        if (found < 0 && u >= 0x80 && u <= 0x9F && kHaut[u - 0x80] == 0) found = u - 0x80;
        out += found >= 0 ? static_cast<char>(0x80 + found) : '?';
    }
    return out;
}

namespace {

void ajouterWindows1252(std::string& out, QStringView s, bool html) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80) {
            if (html) {
                switch (u) {
                    case '&':
                        out += "&amp;";
                        continue;
                    case '<':
                        out += "&lt;";
                        continue;
                    case '>':
                        out += "&gt;";
                        continue;
                    case '"':
                        out += "&quot;";
                        continue;
                    case '\'':
                        out += "&#39;";
                        continue;
                    default:
                        break;
                }
            }
            out += static_cast<char>(u);
            continue;
        }
        if (u >= 0xA0 && u <= 0xFF) {
            out += static_cast<char>(u);
            continue;
        }
        const QByteArray code = VersWindows1252(QString(QChar(u)));
        const bool paire = QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate();
        if (code != "?") {
            out += code.toStdString();
        } else if (paire) {
            // One character of two UTF-16 units: one reference, or one "?".
            if (html)
                out += "&#" + std::to_string(QChar::surrogateToUcs4(u, s[i + 1].unicode())) + ';';
            else
                out += '?';
            ++i;
        } else if (!html || QChar::isSurrogate(u)) {
            out += '?';
        } else {
            out += "&#" + std::to_string(static_cast<int>(u)) + ';';
        }
    }
}

}  // namespace

void AjouterWindows1252(std::string& out, QStringView s, bool html) {
    // Composed first: a letter written with its accent apart ("e" and a
    // combining acute) is the letter of the code page ("é").
    if (peutSeComposer(s))
        ajouterWindows1252(out, Composee(s.toString()), html);
    else
        ajouterWindows1252(out, s, html);
}

QStringList Lignes(const QString& s) {
    QStringList lines;
    const qsizetype n = s.size();
    const QChar* d = s.constData();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (c != u'\r' && c != u'\n') continue;
        lines << s.mid(debut, i - debut);
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n') ++i;
        debut = i + 1;
    }
    if (debut < n) lines << s.mid(debut);
    return lines;
}

}  // namespace texte

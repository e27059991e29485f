#include "stockage/texte.h"

#include <unicode/normalizer2.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

// The characters Qt's Unicode tables know, for ICU: by their age when this
// build names Qt's version, else asked of Qt one by one.
const icu::UnicodeSet* caracteresDeQt() {
    const char* version = nullptr;
    switch (QChar::currentUnicodeVersion()) {
        case QChar::Unicode_12_0:
            version = "12.0";
            break;
        case QChar::Unicode_12_1:
            version = "12.1";
            break;
        case QChar::Unicode_13_0:
            version = "13.0";
            break;
        case QChar::Unicode_14_0:
            version = "14.0";
            break;
        default:
            break;
    }
    UErrorCode e = U_ZERO_ERROR;
    auto* connus =
        version ? new icu::UnicodeSet(
                      icu::UnicodeString::fromUTF8(std::string("[:age=") + version + ":]"), e)
                : new icu::UnicodeSet;
    if (U_FAILURE(e)) {
        delete connus;
        return nullptr;
    }
    if (!version) {
        char32_t debut = 0;
        bool dedans = false;
        for (char32_t cp = 0; cp <= 0x110000; ++cp) {
            const bool connu =
                cp < 0x110000 && QChar::unicodeVersion(cp) != QChar::Unicode_Unassigned;
            if (connu == dedans) continue;
            if (connu)
                debut = cp;
            else
                connus->add(static_cast<UChar32>(debut), static_cast<UChar32>(cp - 1));
            dedans = connu;
        }
    }
    connus->freeze();
    return connus;
}

// ICU's canonical composition over the characters that Qt's Unicode tables
// know: one they do not know yet (of a later Unicode version than the keys'
// folding records) stays as it is and parts the text around it, as in Qt's
// own composition, so that a text composes as it did when a file's keys were
// written.
struct Normaliseur {
    const icu::Normalizer2* nfc = nullptr;  // filtered by `connus`
    const icu::Normalizer2* nfd = nullptr;  // ICU's own, for one character
    const icu::UnicodeSet* connus = nullptr;

    // The combining class of a character (0 for one Qt does not know).
    uint8_t classe(UChar32 cp) const {
        return connus->contains(cp) ? nfd->getCombiningClass(cp) : 0;
    }
    // Appends the canonical decomposition of a character.
    void decomposer(UChar32 cp, icu::UnicodeString& dec, icu::UnicodeString& out) const {
        if (connus->contains(cp) && nfd->getDecomposition(cp, dec))
            out.append(dec);
        else
            out.append(cp);
    }
};

const Normaliseur* normaliseur() {
    static const Normaliseur* const n = []() -> const Normaliseur* {
        UErrorCode e = U_ZERO_ERROR;
        const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(e);
        const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(e);
        if (U_FAILURE(e) || !nfc || !nfd) return nullptr;
        const icu::UnicodeSet* connus = caracteresDeQt();
        if (!connus) return nullptr;
        return new Normaliseur{new icu::FilteredNormalizer2(*nfc, *connus), nfd, connus};
    }();
    return n;
}

// ICU orders the accents of a letter by inserting each in place, in time
// that grows with the square of their number once their classes alternate:
// a letter followed by a million accents of two kinds (or by half a million
// U+0F73, which decomposes into two accents) would take hours. Runs of the
// decomposed text longer than this are put in order here by a stable sort,
// as the canonical order asks, so that ICU finds them in order and composes.
constexpr int kLongueSuite = 32;

bool longueSuiteDAccents(const Normaliseur& n, const icu::UnicodeString& s) {
    int suite = 0;
    icu::UnicodeString dec, un;
    for (int32_t i = 0; i < s.length();) {
        const UChar32 cp = s.char32At(i);
        i += U16_LENGTH(cp);
        un.remove();
        n.decomposer(cp, dec, un);
        for (int32_t j = 0; j < un.length();) {
            const UChar32 x = un.char32At(j);
            j += U16_LENGTH(x);
            suite = n.classe(x) != 0 ? suite + 1 : 0;
            if (suite > kLongueSuite) return true;
        }
    }
    return false;
}

// The text decomposed, each run of accents in canonical order.
icu::UnicodeString ordonnee(const Normaliseur& n, const icu::UnicodeString& s) {
    icu::UnicodeString decomposee, dec;
    for (int32_t i = 0; i < s.length();) {
        const UChar32 cp = s.char32At(i);
        i += U16_LENGTH(cp);
        n.decomposer(cp, dec, decomposee);
    }
    struct Car {
        UChar32 cp;
        uint8_t classe;
    };
    std::vector<Car> cars;
    cars.reserve(static_cast<size_t>(decomposee.length()));
    for (int32_t i = 0; i < decomposee.length();) {
        const UChar32 cp = decomposee.char32At(i);
        i += U16_LENGTH(cp);
        cars.push_back({cp, n.classe(cp)});
    }
    for (auto debut = cars.begin(); debut != cars.end();) {
        if (debut->classe == 0) {
            ++debut;
            continue;
        }
        const auto fin =
            std::find_if(debut, cars.end(), [](const Car& c) { return c.classe == 0; });
        std::stable_sort(debut, fin,
                         [](const Car& a, const Car& b) { return a.classe < b.classe; });
        debut = fin;
    }
    icu::UnicodeString r;
    for (const Car& c : cars) r.append(c.cp);
    return r;
}

}  // namespace

QString Composee(const QString& s) {
    // Below the combining accents every text is composed already.
    if (!peutSeComposer(s)) return s;
    const Normaliseur* n = normaliseur();
    if (!n || s.size() > std::numeric_limits<int32_t>::max())
        return s.normalized(QString::NormalizationForm_C);
    UErrorCode e = U_ZERO_ERROR;
    // The text read where it lies; what is composed already is kept as it is.
    const icu::UnicodeString texte(false, reinterpret_cast<const UChar*>(s.utf16()),
                                   static_cast<int32_t>(s.size()));
    const int32_t compose = n->nfc->spanQuickCheckYes(texte, e);
    if (U_SUCCESS(e) && compose == texte.length()) return s;
    icu::UnicodeString r(texte, 0, compose);
    if (U_SUCCESS(e)) {
        const icu::UnicodeString reste = texte.tempSubString(compose);
        if (longueSuiteDAccents(*n, reste))
            n->nfc->normalizeSecondAndAppend(r, ordonnee(*n, reste), e);
        else
            n->nfc->normalizeSecondAndAppend(r, reste, e);
    }
    if (U_FAILURE(e)) return s.normalized(QString::NormalizationForm_C);
    return QString(reinterpret_cast<const QChar*>(r.getBuffer()), r.length());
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

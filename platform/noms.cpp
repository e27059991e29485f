#include "platform/noms.h"

#include <array>
#include <string>
#include <utility>

namespace dao {

namespace {

// Letters that no decomposition takes to a plain letter, spelled as French
// readers order them.
const char* lettreEpelee(char32_t cp) {
    switch (cp) {
        case 0xDF:
            return "ss";  // ß
        case 0xE6:
            return "ae";  // æ
        case 0x153:
            return "oe";  // œ
        case 0xF0:
            return "d";  // ð
        case 0x111:
            return "d";  // đ
        case 0xF8:
            return "o";  // ø
        case 0x127:
            return "h";  // ħ
        case 0x131:
            return "i";  // dotless i
        case 0x142:
            return "l";  // ł
        case 0x167:
            return "t";  // ŧ
        case 0xFE:
            return "th";  // þ
        case 0x14B:
            return "n";  // ŋ
        case 0x138:
            return "q";  // ĸ
        case 0x192:
            return "f";  // ƒ
        case 0x180:
            return "b";  // ƀ
        case 0x1B6:
            return "z";  // ƶ
        case 0x1E5:
            return "g";  // ǥ
        case 0x268:
            return "i";  // ɨ
        case 0x289:
            return "u";  // ʉ
        default:
            return nullptr;
    }
}

bool estApostrophe(char32_t cp) {
    return cp == 0x2019 || cp == 0x2018 || cp == 0x02BC || cp == 0x02BB || cp == 0x2032 ||
           cp == 0x00B4 || cp == 0xFF07 || cp == 0x201B;
}

// One pass of the order folding over a text already in case-folded form,
// blanks at its ends kept.
QString plierSansBords(const QString& s) {
    const QString kd = s.normalized(QString::NormalizationForm_KD);
    std::u32string r;
    r.reserve(static_cast<size_t>(kd.size()));
    for (const char32_t cp : kd.toStdU32String()) {
        switch (QChar::category(cp)) {
            case QChar::Mark_NonSpacing:
            case QChar::Mark_Enclosing:
            case QChar::Other_Format:
                continue;  // accents and invisible characters go
            case QChar::Other_Control:
                if (cp == '\t' || cp == '\n' || cp == '\r' || cp == '\v' || cp == '\f') r += U' ';
                continue;
            default:
                break;
        }
        if (estApostrophe(cp)) {
            r += U'\'';
            continue;
        }
        const char32_t bas = QChar::toCaseFolded(cp);
        if (const char* e = lettreEpelee(bas)) {
            for (; *e; ++e) r += static_cast<char32_t>(*e);
            continue;
        }
        r += bas;
    }
    return QString::fromStdU32String(r);
}

// The order folding of a folded text, to its fixed point: folding it again
// changes nothing.
QString plierJusquauBout(QString f) {
    for (int i = 0; i < 4; ++i) {
        QString g = plierSansBords(f);
        if (g == f) break;
        f = std::move(g);
    }
    return f;
}

// The folding is done character by character; for the characters of the
// Latin blocks, the most frequent in names, each one's is kept in a table.
constexpr char16_t kFinLatin = 0x250;
const std::array<QString, kFinLatin>& plisLatins() {
    static const std::array<QString, kFinLatin> t = [] {
        std::array<QString, kFinLatin> a;
        for (char16_t cp = 0; cp < kFinLatin; ++cp) a[cp] = plierJusquauBout(QString(QChar(cp)));
        return a;
    }();
    return t;
}

bool toutAscii(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x80 || c.unicode() < 0x20) return false;
    return true;
}

}  // namespace

QString CasseNom(const QString& texte) {
    if (toutAscii(texte)) return texte.toLower();
    // Below the combining accents every character is composed already, and
    // folding its case keeps it so.
    bool compose = true;
    for (const QChar c : texte)
        if (c.unicode() >= 0x300) {
            compose = false;
            break;
        }
    if (compose) return texte.toCaseFolded();
    return texte.normalized(QString::NormalizationForm_C)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_C);
}

QString FormeNom(const QString& nom) {
    return CasseNom(nom.trimmed());
}

bool MemeNom(const QString& a, const QString& b) {
    return FormeNom(a) == FormeNom(b);
}

QString PliNom(const QString& nom) {
    const QString f = FormeNom(nom);
    if (toutAscii(f)) return f;
    bool latin = true;
    for (const QChar c : f)
        if (c.unicode() >= kFinLatin) {
            latin = false;
            break;
        }
    if (!latin) return plierJusquauBout(f).trimmed();
    const auto& plis = plisLatins();
    QString r;
    r.reserve(f.size() + 4);
    for (const QChar c : f) r += plis[c.unicode()];
    return r.trimmed();
}

QString CleNom(const QString& nom) {
    return PliNom(nom) + QChar(SeparateurCle) + nom;
}

QString ColonneCle(const QString& colonne) {
    return colonne + QStringLiteral("Tri");
}

QString VersionUnicode() {
    switch (QChar::currentUnicodeVersion()) {
        case QChar::Unicode_12_0:
            return QStringLiteral("12.0");
        case QChar::Unicode_12_1:
            return QStringLiteral("12.1");
        case QChar::Unicode_13_0:
            return QStringLiteral("13.0");
        case QChar::Unicode_14_0:
            return QStringLiteral("14.0");
        default:
            // A later Qt: its own number of the version tells it apart.
            return QStringLiteral("qt%1").arg(static_cast<int>(QChar::currentUnicodeVersion()));
    }
}

}  // namespace dao

#include "stockage/noms.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stockage/texte.h"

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

// The folding works in three levels, as the French reference collation
// does: the letters (and the signs) first, then their accents, then their
// case and form. Each level is a text whose character codes sort in that
// order; CleNom puts the three one after another.

// Signs (punctuation and symbols) sort before digits and letters, in the
// order of the French reference collation; the kinds of dash, of apostrophe
// and of quotation mark each sort as one sign (their kind counts only
// between names equal otherwise). A sign folds to kSigne and the character
// of its rank; a sign not listed here, to kSigne, kSigneInconnu and itself.
constexpr char16_t kSigne = u'!';
constexpr char16_t kRangSigne = 0x100;
constexpr char16_t kSigneInconnu = 0x7FF;
const char16_t kSignes[] =
    u"_-,;\u204F:!\u00A1?\u00BF\u203D.\u2055\u2056\u2058\u2059\u205A\u205B\u205C\u205D"
    u"\u205E'\"()[]{}\u2045\u2046\u2016\u00A7\u00B6\u204B@*\u204E\u2051/\\&\u204A#%\u2030"
    u"\u2031\u2020\u2021\u2022\u2023\u2027\u2043\u204C\u204D\u2035\u2038\u203B\u203F\u2054"
    u"\u2040\u2050\u2041\u2042`^\u00B0\u00A9\u00AE+\u00B1\u00F7\u00D7<=>\u00AC|\u00A6~\u2052"
    u"\u2044\u00A4\u00A2$\u00A3\u00A5\u20A0\u20A1\u20A2\u20A3\u20A4\u20A5\u20A6\u20A7\u20A9"
    u"\u20AA\u20AB\u20AC\u20AD\u20AE\u20AF\u20B0\u20B1\u20B2\u20B3\u20B4\u20B5\u20B6\u20B7"
    u"\u20B8\u20B9\u20BA\u20BB\u20BC\u20BD\u20BE\u20BF\u20C0";

bool estApostrophe(char32_t cp) {
    return cp == '\'' || cp == 0x2019 || cp == 0x2018 || cp == 0x201A || cp == 0x02BC ||
           cp == 0x02BB || cp == 0x2032 || cp == 0x00B4 || cp == 0xFF07 || cp == 0x201B;
}

bool estGuillemet(char32_t cp) {
    return cp == '"' || cp == 0xAB || cp == 0xBB || (cp >= 0x201C && cp <= 0x201F) ||
           cp == 0x2039 || cp == 0x203A || cp == 0x2E42 || (cp >= 0x301D && cp <= 0x301F) ||
           cp == 0xFF02;
}

bool estTiret(char32_t cp) {
    return QChar::category(cp) == QChar::Punctuation_Dash || cp == 0x2053 || cp == 0x2212;
}

bool estSigne(char32_t cp) {
    const QChar::Category c = QChar::category(cp);
    return (c >= QChar::Punctuation_Connector && c <= QChar::Symbol_Other) || estApostrophe(cp);
}

// The sign as it sorts: its rank, or nothing for a sign not listed.
std::optional<char16_t> rangSigne(char32_t cp) {
    if (estTiret(cp)) cp = '-';
    if (estApostrophe(cp)) cp = '\'';
    if (estGuillemet(cp)) cp = '"';
    for (size_t i = 0; kSignes[i]; ++i)
        if (kSignes[i] == cp) return static_cast<char16_t>(kRangSigne + i);
    return std::nullopt;
}

// Accents in the order of the French reference collation (its second
// level): an accent sorts by its place here; one not listed after these.
const char16_t kAccents[] =
    u"\u034F\u0332\u0313\u0343\u0314\u0301\u0341\u0300\u0340\u0306\u0302\u030C\u030A\u0342"
    u"\u0308\u0344\u030B\u0303\u0307\u0338\u0327\u0328\u0304\u030D\u030E\u0312\u0315\u031A"
    u"\u033D\u033E\u033F\u0346\u034A\u034B\u034C\u0350\u0351\u0352\u0357\u035B\u035D\u035E"
    u"\u0316\u0317\u0318\u0319\u031C\u031D\u031E\u031F\u0320\u0329\u032A\u032B\u032C\u032F"
    u"\u0333\u033A\u033B\u033C\u0347\u0348\u0349\u034D\u034E\u0353\u0354\u0355\u0356\u0359"
    u"\u035A\u035C\u035F\u0362\u0336\u0337\u0335\u0305\u0309\u030F\u0310\u0311\u031B\u0321"
    u"\u0322\u0323\u0324\u0325\u0326\u032D\u032E\u0330\u0331\u0334\u0339\u0345\u0358\u0360"
    u"\u0361\u0363\u0368\u0369\u0364\u036A\u0365\u036B\u0366\u036C\u036D\u0367\u036E\u036F";
// The second level of a letter: its accents, then the end of the letter
// (below every accent). A spelled letter ("œ", "ø") sorts after the same
// letters written plainly.
constexpr char16_t kFinLettre = u'!';
constexpr char16_t kLettreEpelee = 0x2FF;
// The middle dot ("l·l") sorts as an accent of the letter before it.
constexpr char32_t kPointMedian = 0xB7;
constexpr char16_t kPoidsPointMedian = 0x2FE;

char16_t poidsAccent(char32_t cp) {
    for (size_t i = 0; kAccents[i]; ++i)
        if (kAccents[i] == cp) return static_cast<char16_t>(0x100 + i);
    return cp < 0xD800 ? static_cast<char16_t>(cp) : char16_t(0xD7FF);
}

// The third level of a character: case and form (a ligature, a superscript,
// a wide form, another kind of dash or apostrophe).
constexpr char16_t kMinuscule = u'0', kVariante = u'1', kMajuscule = u'2',
                   kMajusculeVariante = u'3';

// The folding of one character of a name: the first level of the
// character in its case-folded form (p), and from the character itself the
// second level of each character of p (s: its accents and kFinLettre) and
// the third (t: one character each). Accents that come before any letter
// of the character (a combining accent written alone) belong to the letter
// before it (avant).
struct Unite {
    QString p, s, t, avant;
    // Plain levels: no accent, small letters.
    bool sSimple = true, tSimple = true;
};

// The first level of one character already case-folded.
void premierNiveau(char32_t cp, QString& p) {
    const QString kd = QString::fromUcs4(&cp, 1).normalized(QString::NormalizationForm_KD);
    for (const char32_t x : kd.toStdU32String()) {
        switch (QChar::category(x)) {
            case QChar::Mark_NonSpacing:
            case QChar::Mark_Enclosing:
            case QChar::Other_Format:
                continue;  // accents and invisible characters
            case QChar::Other_Control:
                if (x == '\t' || x == '\n' || x == '\r' || x == '\v' || x == '\f') p += u' ';
                continue;
            case QChar::Punctuation_Other:
                if (x == kPointMedian) continue;  // as an accent of the letter before it
                break;
            case QChar::Separator_Space:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                p += u' ';
                continue;
            case QChar::Number_DecimalDigit:
                if (QChar::digitValue(x) >= 0) {
                    p += QChar(u'0' + QChar::digitValue(x));
                    continue;
                }
                break;
            default:
                break;
        }
        if (estSigne(x)) {
            p += kSigne;
            if (const auto rang = rangSigne(x)) {
                p += QChar(*rang);
            } else {
                p += QChar(kSigneInconnu);
                p += QString::fromUcs4(&x, 1);
            }
            continue;
        }
        const char32_t bas = QChar::toCaseFolded(x);
        if (const char* e = lettreEpelee(bas)) {
            p += QLatin1String(e);
            continue;
        }
        p += QString::fromUcs4(&bas, 1);
    }
}

Unite calculerUnite(char32_t cp) {
    Unite u;
    const QString seul = QString::fromUcs4(&cp, 1);
    for (const char32_t x : seul.toCaseFolded().toStdU32String()) premierNiveau(x, u.p);
    // The second and third levels, from the character as written.
    const QString kd = seul.normalized(QString::NormalizationForm_KD);
    const bool variante = kd != seul.normalized(QString::NormalizationForm_D) ||
                          lettreEpelee(QChar::toCaseFolded(cp)) != nullptr;
    QString p;
    for (const char32_t x : kd.toStdU32String()) {
        const QChar::Category c = QChar::category(x);
        if (c == QChar::Mark_NonSpacing || c == QChar::Mark_Enclosing || x == kPointMedian) {
            QString& cible = u.s.isEmpty() ? u.avant : u.s;
            cible.insert(u.s.isEmpty() ? cible.size() : cible.size() - 1,
                         QChar(x == kPointMedian ? kPoidsPointMedian : poidsAccent(x)));
            continue;
        }
        const qsizetype avant = p.size();
        premierNiveau(QChar::toCaseFolded(x), p);
        const bool majuscule = QChar::isUpper(x) || QChar::isTitleCase(x);
        const bool autreSigne = estSigne(x) &&
                                (estTiret(x) || estApostrophe(x) || estGuillemet(x)) && x != '-' &&
                                x != '\'' && x != '"';
        const bool epelee = lettreEpelee(QChar::toCaseFolded(x)) != nullptr;
        for (qsizetype i = avant; i < p.size(); ++i) {
            // A spelled letter differs from the letters spelled by the
            // second level ("oe", then "œ").
            const bool secondaire = epelee && i == avant;
            u.s += secondaire ? QString(QChar(kLettreEpelee)) + QChar(kFinLettre)
                              : QString(QChar(kFinLettre));
            const bool v = (variante && !epelee) || autreSigne;
            u.t += majuscule ? (v ? kMajusculeVariante : kMajuscule) : (v ? kVariante : kMinuscule);
        }
    }
    // The character as written folds otherwise than its case-folded form
    // (seldom): its levels beyond the first are left plain.
    if (p != u.p) {
        u.s = QString(u.p.size(), QChar(kFinLettre));
        u.t = QString(u.p.size(), QChar(kMinuscule));
        u.avant.clear();
    }
    u.sSimple = u.s == QString(u.p.size(), QChar(kFinLettre));
    u.tSimple = u.t == QString(u.p.size(), QChar(kMinuscule));
    return u;
}

// The characters most frequent in names (the Latin blocks, the general
// punctuation and the currency signs) are folded once, into a table.
bool dansLaTable(char32_t cp) {
    return cp < 0x250 || (cp >= 0x2000 && cp < 0x20D0);
}
size_t indexTable(char32_t cp) {
    return cp < 0x250 ? cp : 0x250 + (cp - 0x2000);
}
const std::vector<Unite>& table() {
    static const std::vector<Unite> t = [] {
        std::vector<Unite> v(0x250 + 0xD0);
        for (char32_t cp = 0; cp < 0x250; ++cp) v[indexTable(cp)] = calculerUnite(cp);
        for (char32_t cp = 0x2000; cp < 0x20D0; ++cp) v[indexTable(cp)] = calculerUnite(cp);
        return v;
    }();
    return t;
}

// A character of none of the kinds whose folding calculerUnite works out,
// told from Qt's tables alone: a letter, a syllable, an ideograph, a spacing
// mark or a number of no decomposition, or a code point of no use yet; not
// an apostrophe.
bool simple(char32_t cp) {
    switch (QChar::category(cp)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_SpacingCombining:
        case QChar::Number_Letter:
        case QChar::Number_Other:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return QChar::decompositionTag(cp) == QChar::NoDecomposition && !estApostrophe(cp);
        default:
            return false;
    }
}

// The folding of most characters of the world's scripts outside the table
// (letters, syllables, ideographs of no decomposition, but for the letters
// spelled otherwise): the first level is the character case-folded, alone;
// no accent; its case as written. Gives the case-folded character (which
// calculerUnite would find, in far less time), or 0 for a character whose
// folding must be computed.
char32_t plie(char32_t cp) {
    if (dansLaTable(cp) || QChar::isSurrogate(cp) || !simple(cp)) return 0;
    const char32_t f = QChar::toCaseFolded(cp);
    if (f != cp && (dansLaTable(f) || QChar::toCaseFolded(f) != f || !simple(f))) return 0;
    return lettreEpelee(f) ? 0 : f;
}

// The folding of one character as niveaux reads it: its levels where they
// are kept, valid until the next character's is asked for.
struct VueUnite {
    QStringView p, s, t, avant;
    bool sSimple, tSimple;
};

VueUnite vue(const Unite& u) {
    return {u.p, u.s, u.t, u.avant, u.sSimple, u.tSimple};
}

// The foldings of a thread's characters outside the table whose folding is
// not plain, each computed once and kept close together: a name of a
// million characters that mixes thousands of kinds of them in no order
// reads them from a few hundred kilobytes, not from as many scattered
// strings. Kept while they are fewer than such characters (so that a name
// that mixes them all computes each once).
class Plis {
  public:
    VueUnite unite(char32_t cp) {
        std::vector<qint32>& page = pages_[cp >> 8];
        if (page.empty()) page.assign(256, -1);
        qint32& i = page[cp & 0xFF];
        if (i < 0) {
            if (plis_.size() >= 65536) {
                vider();
                return unite(cp);
            }
            i = static_cast<qint32>(plis_.size());
            plis_.push_back(garder(calculerUnite(cp)));
        }
        const Pli& f = plis_[static_cast<size_t>(i)];
        const QChar* d = reinterpret_cast<const QChar*>(textes_.data()) + f.debut;
        return {QStringView(d, f.p),
                QStringView(d + f.p, f.s),
                QStringView(d + f.p + f.s, f.t),
                QStringView(d + f.p + f.s + f.t, f.avant),
                f.sSimple,
                f.tSimple};
    }

  private:
    // A folding's levels, one after another in textes_ from debut.
    struct Pli {
        quint32 debut;
        quint16 p, s, t, avant;
        bool sSimple, tSimple;
    };
    Pli garder(const Unite& u) {
        Pli f{static_cast<quint32>(textes_.size()),
              static_cast<quint16>(u.p.size()),
              static_cast<quint16>(u.s.size()),
              static_cast<quint16>(u.t.size()),
              static_cast<quint16>(u.avant.size()),
              u.sSimple,
              u.tSimple};
        for (const QString* x : {&u.p, &u.s, &u.t, &u.avant})
            textes_.insert(textes_.end(), x->utf16(), x->utf16() + x->size());
        return f;
    }
    void vider() {
        for (auto& page : pages_) std::vector<qint32>().swap(page);
        plis_.clear();
        textes_.clear();
    }
    std::vector<std::vector<qint32>> pages_ = std::vector<std::vector<qint32>>(0x1100);
    std::vector<Pli> plis_;
    std::vector<char16_t> textes_;
};

// The folding of one character: from the table, or computed once in each
// thread for the others.
VueUnite unite(char32_t cp) {
    if (dansLaTable(cp)) return vue(table()[indexTable(cp)]);
    thread_local Plis autres;
    return autres.unite(cp);
}

// Appends `cp` (one or two UTF-16 units) to `s`; returns its units.
qsizetype ajouter(QString& s, char32_t cp) {
    if (QChar::requiresSurrogates(cp)) {
        s += QChar(QChar::highSurrogate(cp));
        s += QChar(QChar::lowSurrogate(cp));
        return 2;
    }
    s += QChar(static_cast<char16_t>(cp));
    return 1;
}

// The first level of one character, appended to `p`.
void ajouterPremier(QString& p, char32_t cp) {
    if (const char32_t f = plie(cp))
        ajouter(p, f);
    else
        p += unite(cp).p;
}

// The three levels of a name, blanks at both ends removed. Names equal by
// MemeNom have the same first level.
struct Niveaux {
    QString p, s, t;
};

// `suivants`: the second and third levels too, else the first alone.
Niveaux niveaux(const QString& nom, bool suivants) {
    const QChar* lettres = nom.constData();
    qsizetype debutNom = 0, finNom = nom.size();
    while (debutNom < finNom && lettres[debutNom].isSpace()) ++debutNom;
    while (finNom > debutNom && lettres[finNom - 1].isSpace()) --finNom;
    Niveaux n;
    n.p.reserve(finNom - debutNom + 4);
    // Plain groups of the second level (a letter without accents) and plain
    // weights of the third (a small letter) are written only once a weight
    // that counts follows them: at the end, they say nothing more than their
    // absence.
    qsizetype sEnAttente = 0, tEnAttente = 0;
    const auto ecrireS = [&] {
        n.s.resize(n.s.size() + sEnAttente, QChar(kFinLettre));
        sEnAttente = 0;
    };
    const auto ecrireT = [&] {
        n.t.resize(n.t.size() + tEnAttente, QChar(kMinuscule));
        tEnAttente = 0;
    };
    bool toutDansLaTable = true;
    const char16_t* d = reinterpret_cast<const char16_t*>(nom.utf16());
    for (qsizetype i = debutNom; i < finNom; ++i) {
        char32_t cp = d[i];
        // Letters, digits and blanks of ASCII, the most frequent.
        if ((cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9') || cp == ' ') {
            n.p += QChar(cp);
            ++sEnAttente;
            ++tEnAttente;
            continue;
        }
        if (cp >= 'A' && cp <= 'Z') {
            n.p += QChar(cp + 0x20);
            ++sEnAttente;
            if (suivants) {
                ecrireT();
                n.t += kMajuscule;
            }
            continue;
        }
        if (QChar::isHighSurrogate(cp) && i + 1 < finNom && QChar::isLowSurrogate(d[i + 1]))
            cp = QChar::surrogateToUcs4(static_cast<char16_t>(cp), d[++i]);
        if (!dansLaTable(cp)) toutDansLaTable = false;
        if (const char32_t f = plie(cp)) {
            // Its levels as calculerUnite gives them: one plain accent group
            // and one weight of case for each unit of the first level.
            const qsizetype unites = ajouter(n.p, f);
            if (!suivants) continue;
            sEnAttente += unites;
            if (QChar::isUpper(cp) || QChar::isTitleCase(cp)) {
                ecrireT();
                n.t.resize(n.t.size() + unites, QChar(kMajuscule));
            } else {
                tEnAttente += unites;
            }
            continue;
        }
        const VueUnite u = unite(cp);
        n.p += u.p;
        if (!suivants) continue;
        if (!u.avant.isEmpty()) {
            // Accents of the letter before, inside its group.
            if (sEnAttente > 0) {
                --sEnAttente;
                ecrireS();
                n.s += u.avant;
                n.s += kFinLettre;
            } else if (!n.s.isEmpty()) {
                n.s.insert(n.s.size() - 1, u.avant);
            }
        }
        if (u.sSimple) {
            sEnAttente += u.p.size();
        } else {
            ecrireS();
            n.s += u.s;
        }
        if (u.tSimple) {
            tEnAttente += u.p.size();
        } else {
            ecrireT();
            n.t += u.t;
        }
    }
    if (!toutDansLaTable) {
        // The first level is that of the compared form, so that names equal
        // by MemeNom fold alike; the others, from the name as written, stay
        // only when they describe the same letters.
        QString p;
        p.reserve(n.p.size());
        for (const char32_t cp : FormeNom(nom).toStdU32String()) ajouterPremier(p, cp);
        if (p != n.p) {
            n.p = p;
            n.s.clear();
            n.t.clear();
            sEnAttente = tEnAttente = p.size();
        }
    }
    // Blanks at both ends of the first level go, with their other levels.
    if (n.p.startsWith(u' ') || n.p.endsWith(u' ')) {
        qsizetype debut = 0, fin = n.p.size();
        while (debut < fin && n.p[debut] == u' ') ++debut;
        while (fin > debut && n.p[fin - 1] == u' ') --fin;
        if (suivants) {
            ecrireS();
            ecrireT();
            // The second level holds one kFinLettre per character of the first.
            qsizetype sDebut = 0, sFin = n.s.size(), k = 0;
            for (qsizetype i = 0; i < n.s.size(); ++i) {
                if (n.s[i] != kFinLettre) continue;
                ++k;
                if (k == debut) sDebut = i + 1;
                if (k == fin) {
                    sFin = i + 1;
                    break;
                }
            }
            if (fin == debut) sFin = sDebut;
            n.s = n.s.mid(sDebut, sFin - sDebut);
            n.t = n.t.mid(debut, fin - debut);
        }
        n.p = n.p.mid(debut, fin - debut);
    }
    // Plain weights at the end say nothing more than their absence.
    while (n.s.endsWith(QChar(kFinLettre))) n.s.chop(1);
    while (n.t.endsWith(QChar(kMinuscule))) n.t.chop(1);
    return n;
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
    return texte::Composee(texte::Composee(texte).toCaseFolded());
}

QString FormeNom(const QString& nom) {
    return CasseNom(nom.trimmed());
}

bool MemeNom(const QString& a, const QString& b) {
    return FormeNom(a) == FormeNom(b);
}

QString PliNom(const QString& nom) {
    return niveaux(nom, false).p;
}

QString CleNom(const QString& nom) {
    const Niveaux n = niveaux(nom, true);
    QString cle;
    cle.reserve(n.p.size() + n.s.size() + n.t.size() + 3 + nom.size());
    cle += n.p;
    cle += QChar(SeparateurNiveaux);
    cle += n.s;
    cle += QChar(SeparateurNiveaux);
    cle += n.t;
    cle += QChar(SeparateurCle);
    cle += nom;
    return cle;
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

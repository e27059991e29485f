/*
 * Reads an HTML page into a PageHtml: page background colour and picture, a list of bands (rows),
 * each made of consecutive cells, the cell texts joined in one string, and a table of distinct
 * styles. Lecteur walks the text once, keeping a stack of open elements that carries the current
 * state (style, alignment, bold depth) and a stack of open tables. Text goes to the open cell of
 * the innermost table or to a paragraph run outside cells. Closing a row, cell or paragraph turns
 * that text into cells and bands, and a row that holds a nested table gives no band of its own.
 * CouleurHtml reads colour attributes, and texteBrut writes the bands back as tab- and
 * newline-separated text.
 */
#include "output/pagehtml.h"

#include <QColor>
#include <QHash>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "stockage/texte.h"

namespace {

using Alignement = PageHtml::Alignement;
using Style = PageHtml::Style;

// Only the five HTML space characters count as blanks; a no-break space from "&nbsp;" is kept as a
// character.
bool estBlanc(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f';
}

// ASCII letters only; any other character comes back unchanged.
char16_t minuscule(char16_t c) {
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}

// Tag and attribute names, written in ASCII, compared as HTML does: case
// aside.
bool memeNom(QStringView a, const char* b) {
    qsizetype i = 0;
    for (; i < a.size(); ++i)
        if (!b[i] || minuscule(a[i].unicode()) != char16_t(b[i])) return false;
    // True only when b ends exactly where a does: "TD" matches "td", but "t" and "tdx" do not. b
    // must already be lower case, since only a is lowered.
    return !b[i];
}

// A whole number written in decimal, an optional sign before it; nothing
// when the text holds anything else.
std::optional<int> entier(QStringView t) {
    t = t.trimmed();
    qsizetype i = 0;
    bool negatif = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negatif = t[i++] == u'-';
    // A lone sign or empty text gives nothing; more than nine digits are refused, so v never
    // overflows an int (at most 999999999). " -12 " gives -12.
    if (i == t.size() || t.size() - i > 9) return std::nullopt;
    int v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negatif ? -v : v;
}

// -1 when c is no hexadecimal digit.
int chiffreHexa(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = minuscule(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The tags the reader acts on.
enum class Balise {
    // Any tag not in the table below: skipped, its text kept.
    Autre,
    Table,
    Tr,
    Td,
    Font,
    B,
    Strong,
    Div,
    P,
    Center,
    Br,
    Body,
    Title,
    Head,
    Script,
    Style,
};

// "th" is read exactly as "td"; a name not listed gives Autre.
Balise genreBalise(QStringView nom) {
    static const struct {
        const char* nom;
        Balise balise;
    } kBalises[] = {
        {"td", Balise::Td},         {"tr", Balise::Tr},         {"font", Balise::Font},
        {"b", Balise::B},           {"table", Balise::Table},   {"div", Balise::Div},
        {"p", Balise::P},           {"br", Balise::Br},         {"th", Balise::Td},
        {"strong", Balise::Strong}, {"center", Balise::Center}, {"body", Balise::Body},
        {"title", Balise::Title},   {"head", Balise::Head},     {"script", Balise::Script},
        {"style", Balise::Style},
    };
    for (const auto& b : kBalises)
        if (memeNom(nom, b.nom)) return b.balise;
    return Balise::Autre;
}

// The character a reference names, or 0 when it names none the reader knows.
char32_t entiteNommee(QStringView nom) {
    static const QHash<QString, char32_t> kNoms = {
        {"lt", '<'},      {"gt", '>'},      {"amp", '&'},     {"quot", '"'},
        {"apos", '\''},   {"nbsp", 0xA0},   {"copy", 0xA9},   {"reg", 0xAE},
        {"eacute", 0xE9}, {"egrave", 0xE8}, {"agrave", 0xE0}, {"ccedil", 0xE7},
        {"euro", 0x20AC}, {"laquo", 0xAB},  {"raquo", 0xBB},  {"ecirc", 0xEA},
    };
    // An unknown name gives 0, which makes reference leave the "&" as written.
    return kNoms.value(nom.toString(), 0);
}

// Decodes the character reference at `i` (on "&") into `c` and returns its
// length; 0 when the text there is no reference, and "&" stays as written.
qsizetype reference(QStringView s, qsizetype i, char32_t& c) {
    qsizetype j = i + 1;
    if (j < s.size() && s[j] == u'#') {
        ++j;
        int base = 10;
        // Numeric form: "&#65;" or "&#x41;" both give "A", and the semicolon is optional.
        if (j < s.size() && (s[j] == u'x' || s[j] == u'X')) {
            base = 16;
            ++j;
        }
        const qsizetype debut = j;
        char32_t v = 0;
        // At most eight digits are read, so v fits in char32_t even for eight hex digits; further
        // digits stay as text.
        while (j < s.size() && j - debut < 8) {
            const char16_t u = s[j].unicode();
            // Setting bit 0x20 lowers ASCII letters, so "A" to "F" are read as hex digits too.
            const char16_t bas = u | 0x20;
            const int d = u >= '0' && u <= '9'                     ? u - '0'
                          : base == 16 && bas >= 'a' && bas <= 'f' ? bas - 'a' + 10
                                                                   : -1;
            if (d < 0) break;
            v = v * base + d;
            ++j;
        }
        // "&#;" or "&#x;" holds no digit: not a reference.
        if (j == debut) return 0;
        if (j < s.size() && s[j] == u';') ++j;
        if (v >= 0x80 && v <= 0x9F)  // as browsers read them: the Windows code page
            v = texte::DepuisWindows1252(QByteArray(1, char(v))).at(0).unicode();
        // Zero, values past the last code point and surrogates all become U+FFFD.
        c = v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF) ? 0xFFFD : v;
        return j - i;
    }
    const qsizetype debut = j;
    while (j < s.size() && j - debut < 8 && s[j].unicode() < 0x80 && s[j].isLetterOrNumber()) ++j;
    if (j == debut || j >= s.size() || s[j] != u';') return 0;
    c = entiteNommee(s.mid(debut, j - debut));
    return c ? j + 1 - i : 0;
}

QString decoder(QStringView s) {
    // Used on attribute values; text without "&" is returned as is.
    if (!s.contains(u'&')) return s.toString();
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = 0;
        const qsizetype n = s[i] == u'&' ? reference(s, i, c) : 0;
        if (n == 0) {
            r += s[i];
            continue;
        }
        // fromUcs4 gives one or two UTF-16 units.
        r += QStringView(QChar::fromUcs4(c));
        // The loop adds the last one: "&amp;x" jumps from the "&" to the "x".
        i += n - 1;
    }
    return r;
}

struct Attribut {
    QStringView nom, valeur;
};

// The attributes of a start tag (at most a handful are kept).
struct Attributs {
    // Attributes past the twelfth are read but dropped; valeur returns the first of several with
    // the same name.
    std::array<Attribut, 12> liste;
    size_t nombre = 0;
    std::optional<QStringView> valeur(const char* nom) const {
        for (size_t i = 0; i < nombre; ++i)
            if (memeNom(liste[i].nom, nom)) return liste[i].valeur;
        return std::nullopt;
    }
};

// "justify" is read as left; any unknown value keeps defaut.
Alignement alignement(QStringView v, Alignement defaut) {
    v = v.trimmed();
    if (memeNom(v, "center") || memeNom(v, "middle")) return Alignement::Centre;
    if (memeNom(v, "right")) return Alignement::Droite;
    if (memeNom(v, "left") || memeNom(v, "justify")) return Alignement::Gauche;
    return defaut;
}

// What applies to text inside an element.
struct Etat {
    Style style;
    Alignement alignement = Alignement::Gauche;
    // Depth of nested b and strong; text is bold while it is above 0.
    int gras = 0;
};

struct Element {
    Balise balise;
    Etat etat;
};

// A cell (or a run of text outside any cell) being read.
struct Texte {
    QString texte;
    // Runs of blanks become one space, put only before a character that follows text on the same
    // line, so leading blanks and blanks after a line break vanish.
    bool blanc = false;  // blanks met since the last character
    // Set by the first character; style and alignment are taken then and later changes in the same
    // run are not shown.
    bool commence = false;
    Style style;
    Alignement alignement = Alignement::Gauche;
    // Width in percent, 0 to 100; 0 when the cell gave none.
    quint8 largeur = 0;

    void ajouter(char32_t c, const Etat& e) {
        if (!commence) {
            commence = true;
            style = e.style;
            style.gras = e.gras > 0;
            alignement = e.alignement;
        }
        if (blanc && !texte.isEmpty() && !texte.endsWith(u'\n')) texte += u' ';
        blanc = false;
        // A character outside the BMP is added as a surrogate pair.
        if (c < 0x10000)
            texte += QChar(char16_t(c));
        else
            texte += QStringView(QChar::fromUcs4(c));
    }
    void sautDeLigne() {
        texte += u'\n';
        blanc = false;
    }
    bool vide() const { return texte.isEmpty(); }
};

struct TableOuverte {
    // An alpha of 0 means no colour.
    QRgb fond = 0;  // its background as shown: its own, or that of what holds it
    bool bordure = false;
    // Closing the table cuts the stack back to this index, removing the table element and all it
    // holds.
    size_t element = 0;  // its place in the element stack
    bool ligne = false;  // a row is open
    // 0 when the row gave no colour or "transparent"; fondLigne then falls back to the table's.
    QRgb fondLigne = 0;
    Alignement alignementLigne = Alignement::Gauche;
    bool alignementDonne = false;
    bool conteneur = false;  // the row holds a table
    bool cellule = false;    // a cell is open
    std::vector<Texte> cellules;
};

class Lecteur {
  public:
    explicit Lecteur(QStringView html) : h_(html) {}

    // The base element with the default state sits at index 0 and is never removed, since every
    // cut of the stack keeps index 0. Tables still open at the end are closed and the last
    // paragraph flushed. page_ is moved out, so lire is called once per reader.
    PageHtml lire() {
        pile_.push_back({Balise::Autre, Etat{}});
        qsizetype i = 0;
        const qsizetype n = h_.size();
        while (i < n) {
            const QChar c = h_[i];
            if (c == u'<') {
                i = balise(i);
                continue;
            }
            if (c == u'&') {
                char32_t r = 0;
                // An "&" that starts no reference falls through and is written as a character.
                const qsizetype k = reference(h_, i, r);
                if (k > 0) {
                    caractere(r);
                    i += k;
                    continue;
                }
            }
            if (estBlanc(c))
                blanc();
            else
                caractere(c.unicode());
            ++i;
        }
        while (!tables_.empty()) fermerTable();
        finParagraphe();
        return std::move(page_);
    }

  private:
    // A view: the HTML text must outlive the reader, since attribute names and values are views
    // into it.
    QStringView h_;
    PageHtml page_;
    std::vector<Element> pile_;
    std::vector<TableOuverte> tables_;
    Texte paragraphe_;  // text outside any cell
    // A counter: raised by each title or head pushed and lowered for each one removed from the
    // stack, so nested ones stay silent until all are closed.
    int muet_ = 0;      // inside title or head
    // Index of the style found last, tried first by indexStyle.
    size_t dernierStyle_ = 0;

    const Etat& etat() const { return pile_.back().etat; }

    // The cell text goes to, or the text outside any cell.
    Texte& cible() {
        // Text goes to a cell only while one is open in the innermost table; text between cells of
        // a table goes to the paragraph run.
        if (!tables_.empty()) {
            TableOuverte& t = tables_.back();
            if (t.cellule && !t.cellules.empty()) return t.cellules.back();
        }
        return paragraphe_;
    }

    void caractere(char32_t c) {
        if (muet_) return;
        cible().ajouter(c, etat());
    }
    void blanc() {
        if (muet_) return;
        cible().blanc = true;
    }

    // Reads the tag at `i` (on "<"); returns the position after it.
    qsizetype balise(qsizetype i) {
        const qsizetype n = h_.size();
        // A comment is skipped up to "-->"; one with no end runs to the end of the page.
        if (i + 3 < n && h_[i + 1] == u'!' && h_[i + 2] == u'-' && h_[i + 3] == u'-') {
            const qsizetype f = h_.indexOf(u"-->", i + 4);
            return f < 0 ? n : f + 3;
        }
        qsizetype j = i + 1;
        const bool fermante = j < n && h_[j] == u'/';
        if (fermante) ++j;
        const qsizetype debutNom = j;
        while (j < n && (h_[j].isLetterOrNumber() || h_[j] == u'!' || h_[j] == u'?')) ++j;
        // "a < b": a "<" not followed by a letter, digit, "!" or "?".
        if (j == debutNom) {
            // Not a tag: the "<" is text.
            caractere('<');
            return i + 1;
        }
        const QStringView nom = h_.mid(debutNom, j - debutNom);
        Attributs a;
        bool fini = false;
        while (j < n && !fini) {
            while (j < n && (estBlanc(h_[j]) || h_[j] == u'/')) ++j;
            if (j >= n) break;
            if (h_[j] == u'>') {
                fini = true;
                ++j;
                break;
            }
            const qsizetype d = j;
            while (j < n && !estBlanc(h_[j]) && h_[j] != u'=' && h_[j] != u'>' && h_[j] != u'/')
                ++j;
            // Only "=" can stop the name at once; it is then taken as a one-character name and
            // stepped over, so the loop always moves on.
            Attribut at{h_.mid(d, std::max<qsizetype>(j - d, 1)), {}};
            if (j == d) ++j;  // a lone character
            while (j < n && estBlanc(h_[j])) ++j;
            if (j < n && h_[j] == u'=') {
                ++j;
                while (j < n && estBlanc(h_[j])) ++j;
                // A quoted value runs to the same quote; with none, it takes the rest of the page.
                if (j < n && (h_[j] == u'\'' || h_[j] == u'"')) {
                    const QChar q = h_[j];
                    const qsizetype f = h_.indexOf(q, j + 1);
                    const qsizetype e = f < 0 ? n : f;
                    at.valeur = h_.mid(j + 1, e - j - 1);
                    j = f < 0 ? n : f + 1;
                } else {
                    const qsizetype v = j;
                    while (j < n && !estBlanc(h_[j]) && h_[j] != u'>') ++j;
                    at.valeur = h_.mid(v, j - v);
                }
            }
            if (a.nombre < a.liste.size()) a.liste[a.nombre++] = at;
        }
        const Balise b = genreBalise(nom);
        // For script or style the end tag is matched case aside and must not go on with a letter
        // or digit ("</scripts" does not end it); with no end tag the rest of the page is skipped.
        if (!fermante && (b == Balise::Script || b == Balise::Style)) {
            // Raw text up to its end tag: nothing in it is markup or shown.
            for (qsizetype f = h_.indexOf(u"</", j); f >= 0; f = h_.indexOf(u"</", f + 2)) {
                const qsizetype k = f + 2 + nom.size();
                if (k <= n &&
                    memeNom(h_.mid(f + 2, nom.size()), b == Balise::Script ? "script" : "style") &&
                    (k == n || !h_[k].isLetterOrNumber())) {
                    const qsizetype fin = h_.indexOf(u'>', k);
                    return fin < 0 ? n : fin + 1;
                }
            }
            return n;
        }
        if (fermante)
            fermer(b);
        else
            ouvrir(b, a);
        // j is past the ">", or at the end when the tag was not finished.
        return j;
    }

    void ouvrir(Balise b, const Attributs& a) {
        // Elements that change the state push a copy, and text inside uses it until the element is
        // popped.
        Etat e = etat();
        switch (b) {
            case Balise::Title:
            case Balise::Head:
                ++muet_;
                // Pushed so that its end tag, or a cut of the stack, lowers muet_.
                pile_.push_back({b, e});
                return;
            case Balise::Script:
            case Balise::Style:
                return;  // read with their tag
            case Balise::Body:
                if (auto v = a.valeur("bgcolor")) {
                    const QRgb c = CouleurHtml(*v);
                    // An empty or transparent colour keeps the previous background.
                    if (qAlpha(c)) page_.fond = c;
                }
                if (auto v = a.valeur("background")) page_.image = decoder(*v);
                return;
            case Balise::Br:
                if (!muet_) cible().sautDeLigne();
                return;
            case Balise::Table:
                ouvrirTable(a);
                return;
            case Balise::Tr:
                ouvrirLigne(a);
                return;
            case Balise::Td:
                ouvrirCellule(a);
                return;
            case Balise::Font: {
                if (auto v = a.valeur("color")) {
                    const QRgb c = CouleurHtml(*v);
                    if (qAlpha(c)) e.style.couleur = c;
                }
                if (auto v = a.valeur("size")) {
                    if (const std::optional<int> x = entier(*v)) {
                        const QStringView t = v->trimmed();
                        const bool relatif = t.startsWith(u'+') || t.startsWith(u'-');
                        // A signed size counts from 3: "+2" gives 5, "-5" gives 1 after clamping,
                        // "9" gives 7.
                        e.style.taille = std::clamp(relatif ? 3 + *x : *x, 1, 7);
                    }
                }
                if (auto v = a.valeur("face")) e.style.police = decoder(*v);
                break;
            }
            case Balise::B:
            case Balise::Strong:
                ++e.gras;
                break;
            case Balise::Div:
            case Balise::P:
            case Balise::Center:
                // Text before and after a div, p or center lands on separate bands.
                finParagraphe();
                if (b == Balise::Center)
                    e.alignement = Alignement::Centre;
                else if (auto v = a.valeur("align"))
                    e.alignement = alignement(*v, e.alignement);
                break;
            case Balise::Autre:
                // Never pushed, so its end tag finds nothing to close.
                return;  // passed over; its text is kept
        }
        pile_.push_back({b, e});
    }

    void fermer(Balise b) {
        switch (b) {
            case Balise::Table:
                if (!tables_.empty()) fermerTable();
                return;
            case Balise::Tr:
                if (!tables_.empty() && tables_.back().ligne) fermerLigne();
                return;
            case Balise::Td:
                if (!tables_.empty() && tables_.back().cellule) fermerCellule();
                return;
            case Balise::Div:
            case Balise::P:
            case Balise::Center:
                finParagraphe();
                break;
            case Balise::Body:
                return;
            default:
                break;
        }
        // Closes the nearest element of that kind inside the current table
        // and what is open within it.
        const size_t plancher = tables_.empty() ? 1 : tables_.back().element + 1;
        for (size_t k = pile_.size(); k-- > plancher;) {
            if (pile_[k].balise != b) continue;
            for (size_t x = k; x < pile_.size(); ++x)
                if (pile_[x].balise == Balise::Title || pile_[x].balise == Balise::Head) --muet_;
            pile_.resize(k);
            return;
        }
    }

    void ouvrirTable(const Attributs& a) {
        finParagraphe();
        QRgb fond = 0;
        if (!tables_.empty()) {
            TableOuverte& t = tables_.back();
            // The row that holds a table frames it and is no band itself;
            // what was written in its cell so far is shown on its own.
            if (!t.ligne) ouvrirLigneImplicite();
            if (!t.cellule) ouvrirCelluleImplicite();
            t.conteneur = true;
            fond = fondLigne(t);
            // Every cell written so far in that row, including the one holding the table, becomes
            // a band of its own on the row's background.
            for (Texte& x : t.cellules) vider(x, fond);
        }
        TableOuverte t;
        // The nested table shows the holding row's background unless it gives its own.
        t.fond = fond;
        if (auto v = a.valeur("bgcolor")) {
            const QRgb c = CouleurHtml(*v);
            if (qAlpha(c)) t.fond = c;
        }
        // Only a positive whole number draws borders; "border" with no number does not.
        if (auto v = a.valeur("border")) t.bordure = entier(*v).value_or(0) > 0;
        Etat e = etat();
        // Alignment inherited from outside the table does not reach its cells.
        e.alignement = Alignement::Gauche;
        pile_.push_back({Balise::Table, e});
        t.element = pile_.size() - 1;
        tables_.push_back(std::move(t));
    }

    void fermerTable() {
        TableOuverte& t = tables_.back();
        if (t.ligne) fermerLigne();
        finParagraphe();
        for (size_t x = t.element; x < pile_.size(); ++x)
            if (pile_[x].balise == Balise::Title || pile_[x].balise == Balise::Head) --muet_;
        pile_.resize(t.element);
        tables_.pop_back();
        // The holding cell's run starts afresh, aligned as the cell element now on top of the
        // stack.
        if (!tables_.empty() && tables_.back().cellule) {
            // Back in the cell that holds the table.
            tables_.back().cellules.back() = Texte{};
            tables_.back().cellules.back().alignement = etat().alignement;
        }
    }

    static QRgb fondLigne(const TableOuverte& t) {
        // The row's colour when it has one, else the table's.
        return qAlpha(t.fondLigne) ? t.fondLigne : t.fond;
    }

    void ouvrirLigne(const Attributs& a) {
        // A row closes any row still open in the same table.
        if (tables_.empty()) return;  // a row outside any table is not one
        TableOuverte& t = tables_.back();
        if (t.ligne) fermerLigne();
        finParagraphe();
        t.ligne = true;
        t.conteneur = false;
        t.fondLigne = 0;
        if (auto v = a.valeur("bgcolor")) t.fondLigne = CouleurHtml(*v);
        t.alignementDonne = false;
        if (auto v = a.valeur("align")) {
            t.alignementLigne = alignement(*v, Alignement::Gauche);
            t.alignementDonne = true;
        }
        // Formatting opened in the previous row is dropped; the new row starts from the state of
        // the table element.
        pile_.resize(t.element + 1);
        pile_.push_back({Balise::Tr, pile_.back().etat});
    }
    void ouvrirLigneImplicite() { ouvrirLigne(Attributs{}); }

    void fermerLigne() {
        TableOuverte& t = tables_.back();
        if (t.cellule) fermerCellule();
        finParagraphe();
        // A row that held a table, or had no cell, adds no band; otherwise its cells become one
        // band, in order.
        if (!t.conteneur && !t.cellules.empty()) {
            PageHtml::Bande b;
            b.fond = fondLigne(t);
            b.bordure = t.bordure;
            // The band's cells are contiguous in page_.cellules, starting here.
            b.premiere = qsizetype(page_.cellules.size());
            b.nombre = qsizetype(t.cellules.size());
            for (Texte& x : t.cellules) ajouterCellule(x);
            page_.bandes.push_back(b);
        }
        t.cellules.clear();
        t.ligne = false;
        t.conteneur = false;
        pile_.resize(t.element + 1);
    }

    void ouvrirCellule(const Attributs& a) {
        if (tables_.empty()) return;
        TableOuverte& t = tables_.back();
        if (!t.ligne) ouvrirLigneImplicite();
        if (t.cellule) fermerCellule();
        finParagraphe();
        Etat e = pile_.back().etat;
        // Alignment priority: the cell's align, then the row's, then what was inherited.
        if (t.alignementDonne) e.alignement = t.alignementLigne;
        if (auto v = a.valeur("align")) e.alignement = alignement(*v, e.alignement);
        Texte c;
        c.alignement = e.alignement;
        if (auto v = a.valeur("width")) {
            const QStringView w = v->trimmed();
            // Only percent widths are kept: "50%" gives 50, "150%" gives 100, a pixel width "200"
            // gives 0.
            if (w.endsWith(u'%'))
                c.largeur = quint8(std::clamp(entier(w.chopped(1)).value_or(0), 0, 100));
        }
        t.cellules.push_back(std::move(c));
        t.cellule = true;
        pile_.push_back({Balise::Td, e});
    }
    void ouvrirCelluleImplicite() { ouvrirCellule(Attributs{}); }

    void fermerCellule() {
        TableOuverte& t = tables_.back();
        // The cell's text stays in t.cellules until its row closes.
        t.cellule = false;
        // A cell that held a table: what follows the table in it is shown on
        // its own.
        if (t.conteneur) vider(t.cellules.back(), fondLigne(t));
        // Removes the nearest td element above the table element and all opened after it.
        for (size_t k = pile_.size(); k-- > t.element + 1;)
            if (pile_[k].balise == Balise::Td) {
                for (size_t x = k; x < pile_.size(); ++x)
                    if (pile_[x].balise == Balise::Title || pile_[x].balise == Balise::Head)
                        --muet_;
                pile_.resize(k);
                break;
            }
    }

    // Shows a run of text on a band of its own and empties it.
    void vider(Texte& x, QRgb fond) {
        if (!x.vide()) {
            PageHtml::Bande b;
            b.fond = fond;
            b.premiere = qsizetype(page_.cellules.size());
            b.nombre = 1;
            x.largeur = 0;
            ajouterCellule(x);
            page_.bandes.push_back(b);
        }
        x = Texte{};
    }

    void finParagraphe() {
        if (paragraphe_.vide() && !paragraphe_.commence) return;
        // Inside a table the run takes the current row's background (or the table's).
        vider(paragraphe_, tables_.empty() ? 0 : fondLigne(tables_.back()));
    }

    void ajouterCellule(Texte& x) {
        PageHtml::Cellule c;
        while (x.texte.endsWith(u'\n')) x.texte.chop(1);
        c.debut = page_.textes.size();
        c.longueur = x.texte.size();
        page_.textes += x.texte;
        c.largeur = x.largeur;
        c.alignement = x.alignement;
        // A cell where no character was written gets the default style.
        c.style = quint8(indexStyle(x.commence ? x.style : Style{}));
        page_.cellules.push_back(c);
    }

    // The last style found is tried first, then a linear scan. At most 255 styles are kept so an
    // index fits in quint8; past that, a new style is given index 0, the first style stored.
    size_t indexStyle(const Style& s) {
        if (dernierStyle_ < page_.styles.size() && page_.styles[dernierStyle_] == s)
            return dernierStyle_;
        for (size_t k = 0; k < page_.styles.size(); ++k)
            if (page_.styles[k] == s) return dernierStyle_ = k;
        if (page_.styles.size() >= 255) return 0;
        page_.styles.push_back(s);
        return dernierStyle_ = page_.styles.size() - 1;
    }
};

}  // namespace

// Returns 0 (alpha 0) only for empty text or "transparent"; every other value gives an opaque
// colour. Six-digit "#rrggbb" is read directly, colour names and "#rgb" through QColor, anything
// else by the old rules.
QRgb CouleurHtml(QStringView valeur) {
    QStringView v = valeur.trimmed();
    if (v.isEmpty() || memeNom(v, "transparent")) return 0;
    if (v.size() == 7 && v[0] == u'#') {
        QRgb x = 0;
        qsizetype i = 1;
        for (; i < 7 && chiffreHexa(v[i].unicode()) >= 0; ++i)
            x = x * 16 + chiffreHexa(v[i].unicode());
        // i reaches 7 only when all six characters are hexadecimal digits.
        if (i == 7) return 0xFF000000 | x;
    }
    const QString s = v.toString();
    if (!s.startsWith(u'#') && QColor::isValidColorName(s)) return QColor::fromString(s).rgb();
    if (s.size() == 4 && s.startsWith(u'#')) {
        bool ok = false;
        // "#rgb" goes to QColor only when its three characters are hexadecimal; otherwise it falls
        // to the old rules.
        s.mid(1).toInt(&ok, 16);
        if (ok) return QColor::fromString(s).rgb();
    }
    // The old rules: every character that is no hexadecimal digit counts as
    // "0", the text is cut in three equal parts and each part keeps its
    // first two significant digits.
    QString h = s.left(128);
    if (h.startsWith(u'#')) h.remove(0, 1);
    for (QChar& c : h)
        if (!std::isxdigit(c.unicode() < 0x80 ? c.unicode() : 'g')) c = u'0';
    while (h.isEmpty() || h.size() % 3) h += u'0';
    qsizetype n = h.size() / 3;
    QString p[3] = {h.mid(0, n), h.mid(n, n), h.mid(2 * n, n)};
    // Parts longer than eight keep their last eight characters.
    if (n > 8)
        for (QString& x : p) x = x.right(8);
    n = p[0].size();
    // Leading zeros common to all three parts are dropped while parts are longer than two:
    // "#01a02b03c" gives "1a", "2b", "3c".
    while (n > 2 && p[0][0] == u'0' && p[1][0] == u'0' && p[2][0] == u'0') {
        for (QString& x : p) x.remove(0, 1);
        --n;
    }
    if (n > 2)
        for (QString& x : p) x.truncate(2);
    return qRgb(p[0].toInt(nullptr, 16), p[1].toInt(nullptr, 16), p[2].toInt(nullptr, 16));
}

PageHtml LirePageHtml(QStringView html) {
    // A reader is used for one page only.
    return Lecteur(html).lire();
}

QString PageHtml::texteBrut() const {
    // A tab between cells and a line break after every band, the last one included.
    QString r;
    for (const Bande& b : bandes) {
        for (qsizetype k = 0; k < b.nombre; ++k) {
            if (k) r += u'\t';
            r += texte(cellules[size_t(b.premiere + k)]);
        }
        r += u'\n';
    }
    return r;
}

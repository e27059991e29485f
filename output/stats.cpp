/*
 * Builds the statistics page. CalculerStatistiques opens the collection and, inside one
 * transaction, deletes orphan link rows, counts the albums and reads six sections of entries with
 * their link counts. PageStatistiques turns those figures and the T_Libelle texts into a byte page
 * of nested tables in the Windows code page. EcrireStatistiques chains the two steps and writes
 * the result to CheminStatistiques. The Stats window runs this on load and on Statistiques, then
 * points its VuePageStats at the file. Traduire must fill T_Libelle before construirePage, because
 * every label of the page comes from it.
 */
#include "output/stats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <string>

#include "core/base.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "mainwindow/fenetres.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "stockage/dao.h"
#include "stockage/fichiers.h"
#include "stockage/texte.h"

namespace {

// ---------------------------------------------------------------------------
// The collection.

struct Lien {
    const char* table;   // link table
    const char* cle;     // its entry key column
    const char* entite;  // entry table
    const char* cleEntite;
};

// The link tables, in the order they are cleaned.
constexpr Lien kLiens[] = {
    {"AuteursAlbums", "NAuteur", "Auteurs", "NAuteur"},
    {"CollAlbums", "NColl", "Coll", "NColl"},
    {"EditeurAlbums", "NEdit", "Editeur", "NEdit"},
    {"GenreAlbums", "NGenre", "Genre", "NGenre"},
    {"SerieAlbums", "NSerie", "Serie", "NSerie"},
};

struct Section {
    const char* entite;  // entry table
    const char* cle;     // its key, also the key column of the link table
    const char* role;    // role flag of persons and of their links ("" for none)
    const char* liens;   // link table
    int titre;           // T_Libelle of the section title
    int enTete;          // T_Libelle of the name heading
};

// titre takes T_Libelle 1 to 6 and enTete 7 and 9 to 13; slot 8 heads the count column of every
// section. The two Auteurs rows differ only by role, and the same role column filters both the
// persons and their links.
constexpr Section kSections[NombreSectionsStats] = {
    {"Serie", "NSerie", "", "SerieAlbums", 1, 7},
    {"Auteurs", "NAuteur", "Dessin", "AuteursAlbums", 2, 9},
    {"Auteurs", "NAuteur", "Scena", "AuteursAlbums", 3, 10},
    {"Genre", "NGenre", "", "GenreAlbums", 4, 11},
    {"Editeur", "NEdit", "", "EditeurAlbums", 5, 12},
    {"Coll", "NColl", "", "CollAlbums", 6, 13},
};

// Deletes the link rows whose entry or whose album title row is missing.
qint64 nettoyerLiens(dao::Database& db) {
    qint64 n = 0;
    for (const Lien& l : kLiens) {
        const QString t = QString::fromLatin1(l.table);
        // For CollAlbums this runs "DELETE FROM CollAlbums WHERE NOT EXISTS (SELECT 1 FROM Coll e
        // WHERE e.NColl = CollAlbums.NColl) OR NOT EXISTS (SELECT 1 FROM LAlbums a WHERE a.NAlbum
        // = CollAlbums.NAlbum)". n adds up what each execute returns.
        n += db.execute("DELETE FROM " + t + " WHERE NOT EXISTS (SELECT 1 FROM " + l.entite +
                        " e WHERE e." + l.cleEntite + " = " + t + "." + l.cle +
                        ") OR NOT EXISTS (SELECT 1 FROM LAlbums a WHERE a.NAlbum = " + t +
                        ".NAlbum)");
    }
    return n;
}

SectionStats lireSection(dao::Database& db, const Section& s) {
    const QString cle = QString::fromLatin1(s.cle);
    const QString role = QString::fromLatin1(s.role);
    SectionStats r;
    QString compte =
        "SELECT count(*) FROM " + QString::fromLatin1(s.entite) + " WHERE " + cle + " > 0";
    if (!role.isEmpty()) compte += " AND " + role + " = -1";
    r.nombre = db.scalar(compte).toLongLong();

    // Every entry with its number of links, in name order.
    QString sql = "SELECT e." + cle + ", e.Nom, (SELECT count(*) FROM " +
                  QString::fromLatin1(s.liens) + " l WHERE l." + cle + " = e." + cle;
    if (!role.isEmpty()) sql += " AND l." + role + " = -1";
    sql += ") FROM " + QString::fromLatin1(s.entite) + " e";
    if (!role.isEmpty()) sql += " WHERE e." + role + " = -1";
    sql += " ORDER BY e.NomTri, e.Nom, e." + cle;
    dao::Recordset rs = db.openRecordset(sql);
    // Column 0, the key, is selected but not read; the name is column 1 and the link count column
    // 2.
    for (; !rs.eof(); rs.moveNext()) r.entrees.push_back({rs.texte(1), rs.entier(2)});
    return r;
}

// ---------------------------------------------------------------------------
// The page.

constexpr char kBanniere[] =
    "<table width='100%' border='01' cellpadding='0' cellspacing='0' ><tr bgcolor='#006FCC' "
    "><td><div align='center'><b><font color='#FFFFFF' size='3' face='Arial, Helvetica, "
    "sans-serif'>    <p>Statistiques ...</p></font></b></div></td></tr></table>";
constexpr char kEspace[] = "<table width='100%' border='0'><tr>&nbsp;</tr></table>";
// Written only between sections, never before the first: it closes the tables left open by the
// previous section, then adds an empty paragraph.
constexpr char kSeparateur[] = "</table></table><p></p>";
// The table, row and cell opened here stay open around the section's rows; kLigne4 closes only the
// table kLigne2 opens.
constexpr char kLigne1[] =
    "<table width='100%' border='0' cellpadding='0' cellspacing='0' ><tr bgcolor='#3399CC' "
    "valign='top' align='center'><td>";
constexpr char kLigne2[] =
    "<table width='100%' border='0' cellpadding='0' cellspacing='0' ><tr "
    "bgcolor='#FFFFCC'><td><div align='center'><b><font color='#000000' size='2' face='Arial, "
    "Helvetica, sans-serif'>";
constexpr char kLigne4[] = "</font></b></div></td></tr></table>";
constexpr char kFinCellule[] = "</font></b></td>";
constexpr char kFinRangee[] = "</font></b></td></tr></table>";
constexpr char kFermeture[] = "</td></tr></table></HTML>";
constexpr char kFinLigne[] = "\r\n";

// A text of the interface in the Windows code page.
void ajouterTexte(std::string& out, const QString& s) {
    texte::AjouterWindows1252(out, s, false);
}

// A text of the collection or the settings: markup characters as entities,
// characters the code page lacks as character references.
void ajouterEchappe(std::string& out, const QString& s) {
    texte::AjouterWindows1252(out, s, true);
}

void finLigne(std::string& out) {
    out += kFinLigne;
}

void ligne(std::string& out, const char* fixe) {
    out += fixe;
    finLigne(out);
}

// Lines 6 to 15: one row of four cells. The name comes escaped or not.
void rangee(std::string& out, const char* fond, const char* couleur, const QString& nom,
            bool nomEchappe, const QString& compte, const QString& part) {
    // Each row is a table of its own with four cells: a 2% spacer, the name at 58%, then the count
    // and the share at 20% each. Every value stands on its own line.
    const std::string c = couleur;
    const std::string cellule =
        "<td width='20%'><b><font color='" + c + "' size='2' face='Arial, Helvetica, sans-serif'>";
    out += std::string("<table width='100%' border='0' cellpadding='0' cellspacing='0' bgcolor='") +
           fond + "'><tr> ";
    finLigne(out);
    out += "<td width='2%'><div align='left'><b></b></div></td><td width='58%'><b><font color='" +
           c + "' size='2' face='Arial, Helvetica, sans-serif'>";
    finLigne(out);
    // The head row passes an interface label unescaped, and the entry rows pass collection names
    // escaped.
    if (nomEchappe)
        ajouterEchappe(out, nom);
    else
        ajouterTexte(out, nom);
    finLigne(out);
    ligne(out, kFinCellule);
    out += cellule;
    finLigne(out);
    ajouterTexte(out, compte);
    finLigne(out);
    ligne(out, kFinCellule);
    out += cellule;
    finLigne(out);
    ajouterTexte(out, part);
    finLigne(out);
    ligne(out, kFinRangee);
}

}  // namespace

LibellesStats LibellesStatistiques() {
    static const int kTextes[NombreLibellesStats] = {276, 277, 278, 279, 280, 281, 282, 291,
                                                     292, 293, 294, 295, 55,  109, 54};
    LibellesStats l;
    // Slot i is Texte(kTextes[i]), so the order of kTextes fixes what each T_Libelle index used by
    // kSections and PageStatistiques holds.
    for (int i = 0; i < NombreLibellesStats; ++i) l[static_cast<size_t>(i)] = Texte(kTextes[i]);
    return l;
}

DonneesStatistiques CalculerStatistiques() {
    DonneesStatistiques s;
    dao::Database db = OuvrirBase();
    {
        dao::Transaction unite(db);
        s.liensSupprimes = nettoyerLiens(db);
        // The total counts Album rows, while the clean-up checks links against LAlbums.
        s.totalAlbums = db.scalar("SELECT count(*) FROM Album WHERE Num > 0").toLongLong();
        for (int i = 0; i < NombreSectionsStats; ++i)
            s.sections[static_cast<size_t>(i)] = lireSection(db, kSections[i]);
        unite.commit();
    }
    db.close();
    return s;
}

QString TextePart(qint64 albums, qint64 total) {
    if (total == 0) return QString();
    // Hundredths, rounded half up, in whole numbers.
    const bool negatif = (albums < 0) != (total < 0);
    const qint64 a = albums < 0 ? -albums : albums;
    const qint64 t = total < 0 ? -total : total;
    // This is floor(a × 10000 / t + 1/2) in whole numbers. For 1 of 3 it gives 20003 / 6 = 3333,
    // shown as "33.33"; for 1 of 20000, an exact half hundredth, 40000 / 40000 = 1, shown as
    // "0.01". The minus sign is dropped when the share rounds to 0.
    const qint64 centiemes = (a * 20000 + t) / (2 * t);
    const QString decimales = QString::number(centiemes % 100).rightJustified(2, '0');
    return (negatif && centiemes ? QStringLiteral("-") : QString()) +
           QString::number(centiemes / 100) + QLocale().decimalPoint() + decimales;
}

QByteArray PageStatistiques(const DonneesStatistiques& s, const LibellesStats& libelles,
                            const QString& fond) {
    std::string out;
    out += "<HTML><HEAD><title>";
    ajouterTexte(out, TitreProduit + ", " + libelles[0]);
    out += "</title></HEAD><body bgcolor='#6699CC' background='";
    ajouterEchappe(out, fond);
    out += "'>";
    finLigne(out);
    ligne(out, kBanniere);
    ligne(out, kEspace);

    // With 250 albums this is "% /250 " followed by T_Libelle 14.
    const QString enTetePart = "% /" + texte::Str(s.totalAlbums) + " " + libelles[14];
    for (int i = 0; i < NombreSectionsStats; ++i) {
        const Section& def = kSections[i];
        const SectionStats& sec = s.sections[static_cast<size_t>(i)];
        if (i > 0) ligne(out, kSeparateur);
        ligne(out, kLigne1);
        ligne(out, kLigne2);
        ajouterTexte(out,
                     libelles[static_cast<size_t>(def.titre)] + " : " + texte::Str(sec.nombre));
        finLigne(out);
        ligne(out, kLigne4);
        finLigne(out);  // line 5, empty
        rangee(out, "#66CCFF", "#330099", libelles[static_cast<size_t>(def.enTete)], false,
               libelles[8], enTetePart);
        if (s.totalAlbums == 0) continue;
        int rang = 0;
        for (const EntreeStats& e : sec.entrees) {
            // Rows alternate white and grey, starting white. The colour "0" reads as black, as
            // PageHtml reads old colour attributes.
            rangee(out, rang % 2 == 0 ? "#FFFFFF" : "#CCCCCC", "0", e.nom, true,
                   texte::Str(e.albums), TextePart(e.albums, s.totalAlbums) + " %  ");
            ++rang;
        }
    }
    ligne(out, kFermeture);
    // The string already holds code page bytes, which are taken over as they are.
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

QString CheminStatistiques() {
    return CheminDonnees(QStringLiteral("Stats/Statistiques.htm"));
}

bool EcrireStatistiques(const LibellesStats& libelles) {
    // Only dao::Erreur is caught: a collection that cannot be read gives false before any file is
    // touched. The write result comes from EcrireFichierEntier after the Stats folder is made.
    const QString fond = param::FondScreen();
    DonneesStatistiques s;
    try {
        s = CalculerStatistiques();
    } catch (const dao::Erreur&) {
        return false;
    }
    const QByteArray page = PageStatistiques(s, libelles, fond);
    const QString chemin = CheminStatistiques();
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    return EcrireFichierEntier(chemin, page);
}

// ---------------------------------------------------------------------------
// The window.

namespace {

FenetreDialogue::Description descriptionStats() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Stats");
    d.code = 5;
    d.image = images::Cadre::GrandEcran;
    d.largeur = 11400;
    d.hauteur = 8400;
    d.texteTitre = 263;
    d.retour = FenetreDialogue::Retour::Lanceur;
    d.cacheLanceur = true;
    return d;
}

}  // namespace

Stats::Stats() : FenetreDialogue(descriptionStats()) {
    QWidget* z = zone();
    WebBrowser1 = new VuePageStats(z);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // The view fills the dialog's zone, keeping a margin of 60 on every side.
    ui::placer(WebBrowser1, 60, 60, ui::largeur(z) - 120, ui::hauteur(z) - 120);
}

void Stats::Traduire() {
    FenetreDialogue::Traduire();
    T_Libelle = LibellesStatistiques();
    WebBrowser1->setToolTip(Texte(283));
}

QWidget* Stats::premierChamp() const {
    return WebBrowser1;
}

void Stats::Form_Load() {
    // The page is built under the default pointer.
    ui::sablier(false);
    construirePage();
}

void Stats::Statistiques() {
    // Loading runs Form_Load, which builds the page itself, hence the return to avoid building it
    // twice.
    if (!charge()) {
        charger();
        return;
    }
    construirePage();
}

void Stats::construirePage() {
    if (!EcrireStatistiques(T_Libelle)) {
        // No page of an earlier run is shown as if it were this one's.
        WebBrowser1->clear();
        return;
    }
    const QUrl page = QUrl::fromLocalFile(CheminStatistiques());
    // The page is always rewritten to the same path, so a view already showing it reads it again
    // with reload.
    if (WebBrowser1->source() == page)
        WebBrowser1->reload();
    else
        WebBrowser1->setSource(page);
}

void EnregistrerFenetreStats() {
    fenetres::enregistrer(QStringLiteral("Stats"), [] { return new Stats; });
}

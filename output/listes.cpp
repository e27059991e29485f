/*
 * Writes the collection list as an HTML page or a Windows-1252 text file. ecrireListe opens the
 * collection under one read transaction. A Redacteur then reads every album and the name tables
 * its ticked fields need, and walks the albums in title order or the series in name order. For
 * each album it turns every ticked field into a Valeur, and every Valeur into lines. Lines gather
 * in out_ and reach a SortieListe sink in pieces of about 1 MiB, with a progress call before each
 * album or series. EditerListe streams the pieces into a QSaveFile; ChargementAlbums and
 * ChargementSeries join them into one QByteArray.
 */
#include "output/listes.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QVariant>
#include <string>
#include <string_view>
#include <vector>

#include "core/base.h"
#include "core/etat.h"
#include "core/ouvrir.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {

// ---------------------------------------------------------------------------
// The fields, in the order they are written (which is not the order of the
// boxes).

struct DefinitionChamp {
    int boite;            // Sel(boite)
    int libelle;          // T_Libelle element of the label
    const char* espace;   // after the label in the text file
    const char* finHtml;  // after the label in the HTML page
};

// Field numbers start at 1, so arrays of NombreChamps + 1 elements are indexed by field number,
// with element 0 unused.
constexpr int ChampNumero = 1, ChampQualite = 2, ChampSerie = 3, ChampScenariste = 4,
              ChampDessinateur = 5, ChampColoriste = 6, ChampEditeur = 7, ChampIsbn = 8,
              ChampDepot = 9, ChampCollection = 10, ChampParution = 11, ChampIntegrale = 12,
              ChampCouleur = 13, ChampHorsSerie = 14, ChampSerieLimitee = 15, ChampReliure = 16,
              ChampEdition = 17, ChampFormat = 18, ChampCoffret = 19, ChampResume = 20;
// Example: field ChampSerie (3) is element 2, {0, 9, ...}. That is box 0 and label 9, the same
// label the dialog shows on box 0. The HTML ending drops the spacer's trailing blank on fields 14
// to 17 and 19.
constexpr int NombreChamps = 20;

// Element n - 1 describes field n: {box, label, text spacer, HTML ending}.
constexpr DefinitionChamp kChamps[NombreChamps] = {
    {2, 2, "    : ", "    : "},
    {1, 3, "     : ", "     : "},
    {0, 9, "       : ", "       : "},
    {3, 11, "  : ", "  : "},
    {4, 12, " : ", " : "},
    {5, 13, "   : ", "   : "},
    {7, 14, "     : ", "     : "},
    {6, 15, "        : ", "        : "},
    {11, 16, " : ", " : "},
    {9, 17, "  : ", "  : "},
    {12, 18, "    : ", "    : "},
    {17, 19, "   : ", "   : "},
    {10, 23, "     : ", "     : "},
    {14, 26, "  : ", "  :"},
    {15, 27, ": ", ":"},
    {18, 28, "     : ", "     :"},
    {16, 31, "     : ", "     :"},
    {13, 37, "      : ", "      : "},
    {19, 38, "     : ", "     :"},
    {8, 39, "      : ", "      : "},
};

// The T_Libelle elements used as words.
constexpr int LibQualiteMauvaise = 4, LibQualiteMoyenne = 5, LibQualitePassable = 6,
              LibQualiteExcellente = 7, LibQualiteTresMauvaise = 8, LibOui = 20, LibNon = 21,
              LibInfographie = 22, LibCouleur = 23, LibNoirEtBlanc = 24, LibBrochee = 29,
              LibCartonnee = 30, LibOriginale = 32, LibFormatNormal = 33, LibGrandFormat = 34,
              LibFormatItalienne = 35, LibAutreFormat = 36, LibTotalAlbums = 40,
              LibTotalSeries = 41;

// ---------------------------------------------------------------------------
// Fixed lines.

constexpr char kPolice[] = "<font face='Verdana, Arial, Helvetica, sans-serif' size='2'>";
// Each HTML field paragraph is written as kOuvertureParagraphe, the label, kMilieuParagraphe, the
// value and kFermetureParagraphe, each on its own line.
constexpr char kOuvertureParagraphe[] =
    "<p><font face='Verdana, Arial, Helvetica, sans-serif' size='2'><b><font color='#3333CC'>";
constexpr char kMilieuParagraphe[] = "</font></b> <font color='#000000'>";
constexpr char kFermetureParagraphe[] = "</font></font></p>";
constexpr char kCellule[] = "<td width='35%' valign='top' align='left'>";
// Written in place of an empty value in the HTML page. The text file writes the label alone
// instead.
constexpr char kMarqueVide[] = " &lt;N&eacute;ant&gt;";
// Every line, in both formats, ends with CR LF.
constexpr char kFinLigne[] = "\r\n";

// Receives the bytes of the file, piece after piece.
using SortieListe = std::function<void(const char* octets, qsizetype taille)>;

// ---------------------------------------------------------------------------
// Encoding.

std::string encoder(const QString& s) {
    // Encodes into a fresh string with the flag false. Lines of collection text pass html_ through
    // ligneBase instead.
    std::string b;
    texte::AjouterWindows1252(b, s, false);
    return b;
}

// A value counts as empty when it is null or holds only blanks.
bool estVide(const QVariant& v) {
    return v.isNull() || texte::EstVide(v.toString());
}

// ---------------------------------------------------------------------------
// What the collection holds, read once per list.

struct FicheAlbum {
    // Key columns are normalized by cle to qint64 or null. The flag columns are integers read with
    // entier, where -1 counts as yes.
    QVariant numero, qualite, isbn, histoire, couverture, depot, parution, couleur, editeur, serie,
        dessinateur, scenariste, coloriste;
    qint64 broche = 0, integrale = 0, serieLimitee = 0, editionOriginale = 0, horsSerie = 0,
           coffret = 0;
};

// An LAlbums row: the title and the front-cover picture of an album.
struct LigneTitre {
    QVariant num, titre, photo;
};

using Noms = QHash<qint64, QString>;

// Normalizes a key to qint64 so hash lookups match whatever type the column held. Null stays null,
// so a missing key stays distinct from key 0.
QVariant cle(const QVariant& v) {
    return v.isNull() ? QVariant() : QVariant(v.toLongLong());
}

Noms lireNoms(dao::Database& db, const QString& sql) {
    Noms noms;
    dao::Recordset rs = db.openRecordset(sql);
    // Rows with a null key are skipped. A repeated key keeps the last row, since QHash::insert
    // replaces the earlier one.
    for (; !rs.eof(); rs.moveNext())
        if (!rs.field(0).isNull()) noms.insert(rs.field(0).toLongLong(), rs.texte(1));
    return noms;
}

// Person text: first name, ", ", family name; the family name alone when the
// first name is empty.
Noms lirePersonnes(dao::Database& db) {
    Noms noms;
    dao::Recordset rs = db.openRecordset("SELECT NAuteur, Nom, Prenom FROM Auteurs");
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.field(0).isNull()) continue;
        const QVariant prenom = rs.field(2);
        // First name A and family name B give "A, B". A blank or null first name gives "B".
        noms.insert(rs.field(0).toLongLong(),
                    estVide(prenom) ? rs.texte(1) : prenom.toString() + ", " + rs.texte(1));
    }
    return noms;
}

QHash<qint64, FicheAlbum> lireAlbums(dao::Database& db) {
    QHash<qint64, FicheAlbum> fiches;
    dao::Recordset rs = db.openRecordset(
        "SELECT Num, NAlbum, QualKadro, ISBN, Histoire, NCouverture, DepotL, Dateparu, Couleur, "
        "NEdit, NumSerie, NDessin, NScen, NColor, Broche, Integrale, SerieLim, EDitOrig, "
        "HSerie, Coffret FROM Album");
    fiches.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        FicheAlbum f;
        f.numero = rs.field(1);
        f.qualite = cle(rs.field(2));
        f.isbn = rs.field(3);
        f.histoire = rs.field(4);
        f.couverture = cle(rs.field(5));
        f.depot = rs.field(6);
        f.parution = rs.field(7);
        f.couleur = cle(rs.field(8));
        f.editeur = cle(rs.field(9));
        f.serie = cle(rs.field(10));
        f.dessinateur = cle(rs.field(11));
        f.scenariste = cle(rs.field(12));
        f.coloriste = cle(rs.field(13));
        f.broche = rs.entier(14);
        f.integrale = rs.entier(15);
        f.serieLimitee = rs.entier(16);
        f.editionOriginale = rs.entier(17);
        f.horsSerie = rs.entier(18);
        f.coffret = rs.entier(19);
        // Keyed by Num, the key that LAlbums and SerieAlbums rows are looked up by. A repeated Num
        // keeps the last row.
        fiches.insert(rs.field(0).toLongLong(), f);
    }
    return fiches;
}

// Every LAlbums row in title order.
std::vector<LigneTitre> lireTitres(dao::Database& db) {
    std::vector<LigneTitre> titres;
    dao::Recordset rs = db.openRecordset(
        "SELECT NAlbum, TAlbum, Photo1 FROM LAlbums ORDER BY TAlbumTri, TAlbum, rowid");
    titres.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) titres.push_back({cle(rs.field(0)), rs.field(1), rs.field(2)});
    return titres;
}

qint64 compter(dao::Database& db, const QString& table) {
    // Feeds the footer with the whole table's row count, whether or not each row was written.
    return db.scalar("SELECT count(*) FROM " + table).toLongLong();
}

// ---------------------------------------------------------------------------
// The writer.

// How a field is written for one album.
enum class Genre {
    Rien,        // nothing at all
    Texte,       // a text of the collection
    Mot,         // a word, written after a blank in the HTML page
    MotSeul,     // a word standing alone
    Vide,        // the empty value
    LigneVide,   // label with an empty value line (album without series)
    SansValeur,  // HTML label without value line; no text line
};

struct Valeur {
    Genre genre = Genre::Rien;
    QString texte;
};

class Redacteur {
  public:
    Redacteur(dao::Database& db, const ChampsListe& champs, FormatListe format, bool parSerie,
              SortieListe sortie)
        : db_(db),
          html_(format != FormatListe::Texte),
          parSerie_(parSerie),
          sortie_(std::move(sortie)) {
        // A piece is flushed only at a line end once kMorceau bytes are reached, so the extra 64
        // KiB leaves room for the line that crosses the mark.
        out_.reserve(kMorceau + 65536);
        const auto libelles = LibellesListe();
        for (int k = 0; k < NombreLibellesListe; ++k) {
            libelles_[k] = libelles[k];
            libellesOctets_[k] = encoder(libelles[k]);
        }
        for (int n = 1; n <= NombreChamps; ++n) {
            const DefinitionChamp& d = kChamps[n - 1];
            // A field is written only when its box is ticked. The series field is left out of the
            // series list, where the series name heads each group instead.
            coche_[n] = champs[d.boite] && !(parSerie && n == ChampSerie);
            // Label bytes are built once per list: the encoded label followed by the text spacer
            // or the HTML ending.
            etiquette_[n] = libellesOctets_[d.libelle] + (html_ ? d.finHtml : d.espace);
        }
        imageVide_ = QDir::toNativeSeparators(CheminInstallation("images/No Photo.jpg"));
        fiches_ = lireAlbums(db);
        // Name tables are read only for ticked fields that use them; an unticked field never looks
        // one up.
        if (coche_[ChampSerie]) series_ = lireNoms(db, "SELECT NSerie, Nom FROM Serie");
        if (coche_[ChampScenariste] || coche_[ChampDessinateur] || coche_[ChampColoriste])
            personnes_ = lirePersonnes(db);
        if (coche_[ChampEditeur]) editeurs_ = lireNoms(db, "SELECT NEdit, Nom FROM Editeur");
        if (coche_[ChampCollection]) {
            collections_ = lireNoms(db, "SELECT NColl, Nom FROM Coll");
            // The first link row of an album names its collection.
            dao::Recordset rs =
                db.openRecordset("SELECT NAlbum, NColl FROM CollAlbums ORDER BY rowid");
            // Rows come in rowid order and only the first per album is kept. An album linked to
            // collections 4 and then 9 is listed under 4.
            for (; !rs.eof(); rs.moveNext())
                if (!rs.field(0).isNull() && !collectionAlbum_.contains(rs.entier(0)))
                    collectionAlbum_.insert(rs.entier(0), cle(rs.field(1)));
        }
    }

    void listeAlbums(const ProgressionListe& progression) {
        const qint64 total = compter(db_, "Album");
        std::vector<std::pair<const LigneTitre*, const FicheAlbum*>> albums;
        const std::vector<LigneTitre> titres = lireTitres(db_);
        // Rows without a key, or whose key finds no album, are skipped. Every other LAlbums row is
        // written, so an album with two title rows appears twice, once under each title. The
        // pointers stay valid because neither titres nor fiches_ changes while they are used.
        for (const LigneTitre& t : titres) {
            if (t.num.isNull()) continue;
            const auto it = fiches_.constFind(t.num.toLongLong());
            if (it != fiches_.constEnd()) albums.emplace_back(&t, &*it);
        }
        if (html_) {
            enteteHtml();
        } else {
            ligne(libellesOctets_[1]);
            ligne("***********");
            ligne("");
        }
        const size_t n = albums.size();
        for (size_t i = 0; i < n; ++i) {
            // Progress is reported before each album as i / n × 100. With 4 albums the calls are
            // 0, 25, 50 and 75. With none, no call is made and nothing divides by zero.
            if (progression) progression(static_cast<double>(i) / static_cast<double>(n) * 100);
            album(*albums[i].first, *albums[i].second, nullptr);
        }
        pied(LibTotalAlbums, total);
        vider();
    }

    void listeSeries(const ProgressionListe& progression) {
        const qint64 total = compter(db_, "Serie");
        // The first LAlbums row of each album in title order.
        const std::vector<LigneTitre> lignes = lireTitres(db_);
        QHash<qint64, const LigneTitre*> titres;
        titres.reserve(static_cast<qsizetype>(lignes.size()));
        // Only the first title row of an album counts here, so each linked album is written once
        // for each of its series links.
        for (const LigneTitre& t : lignes)
            if (!t.num.isNull() && !titres.contains(t.num.toLongLong()))
                titres.insert(t.num.toLongLong(), &t);
        // The albums of each series in the order of their sort key.
        QHash<qint64, std::vector<qint64>> liens;
        {
            // Links with a null side are dropped. Each series keeps its albums in NumeroAlbum2
            // order, with ties broken by rowid.
            dao::Recordset rs = db_.openRecordset(
                "SELECT NSerie, NAlbum FROM SerieAlbums ORDER BY NSerie, NumeroAlbum2, rowid");
            for (; !rs.eof(); rs.moveNext())
                if (!rs.field(0).isNull() && !rs.field(1).isNull())
                    liens[rs.entier(0)].push_back(rs.entier(1));
        }
        struct LigneSerie {
            qint64 num;
            QVariant nom;
        };
        std::vector<LigneSerie> series;
        {
            dao::Recordset rs =
                db_.openRecordset("SELECT NSerie, Nom FROM Serie ORDER BY NomTri, Nom, NSerie");
            series.reserve(rs.recordCount());
            for (; !rs.eof(); rs.moveNext()) series.push_back({rs.entier(0), rs.field(1)});
        }
        if (html_) enteteHtml();
        const size_t n = series.size();
        for (size_t i = 0; i < n; ++i) {
            if (progression) progression(static_cast<double>(i) / static_cast<double>(n) * 100);
            const LigneSerie& s = series[i];
            // A null name becomes an empty string. The same text is passed to album for the HTML
            // heading above each title.
            const QString nom = s.nom.isNull() ? QString() : s.nom.toString();
            // The text file writes a heading for every series, even one without albums. The HTML
            // page writes nothing for such a series.
            if (!html_) {
                ligne("");
                ligne("***********");
                ligne(libellesOctets_[LibTotalSeries]);
                ligne("***********");
                ligneBase(nom);
                ligne("");
            }
            const auto it = liens.constFind(s.num);
            if (it == liens.constEnd()) continue;
            for (const qint64 num : *it) {
                const auto titre = titres.constFind(num);
                const auto fiche = fiches_.constFind(num);
                // A linked album that lacks a title row or an Album row is skipped.
                if (titre == titres.constEnd() || fiche == fiches_.constEnd()) continue;
                album(**titre, *fiche, &nom);
            }
        }
        pied(LibTotalSeries, total);
        vider();
    }

  private:
    // --- output

    // The file is handed on in pieces of about this size.
    static constexpr size_t kMorceau = 1 << 20;

    void vider() {
        // Hands the buffered bytes to the sink and empties the buffer. With nothing buffered, the
        // sink is not called.
        if (!out_.empty()) sortie_(out_.data(), static_cast<qsizetype>(out_.size()));
        out_.clear();
    }
    void finLigne() {
        out_ += kFinLigne;
        // The size is checked only here, so pieces end on a line boundary, and every piece but the
        // last holds at least kMorceau bytes.
        if (out_.size() >= kMorceau) vider();
    }
    void ligne(std::string_view octets) {
        out_ += octets;
        finLigne();
    }
    // A line holding a text of the collection.
    void ligneBase(const QString& s) {
        // Collection text passes html_ to the encoder, while labels and words go through encoder
        // with false.
        texte::AjouterWindows1252(out_, s, html_);
        finLigne();
    }
    void ligneBase(const QVariant& v) { ligneBase(v.isNull() ? QString() : v.toString()); }

    void enteteHtml() {
        out_ += "<HTML><HEAD><TITLE>";
        out_ += libellesOctets_[0];
        // The page title is label 0, which LibellesListe ends with a blank, followed by the
        // product title.
        out_ += encoder(TitreProduit);
        ligne("</TITLE>");
        ligne(
            "<body leftmargin='0' topmargin='0' marginwidth='0' marginheight='0' "
            "bgcolor='#FFFFFF'>");
        ligne(" <table width='100%' border='0' cellspacing='0' cellpadding='0'>");
    }

    void pied(int libelle, qint64 total) {
        // The total is formatted with texte::Str and encoded like any other text.
        const std::string nombre = encoder(texte::Str(total));
        if (html_) {
            ligne(" <tr>");
            ligne(
                "<td colspan='3'> <div align='Center'><font face='Verdana, Arial, Helvetica, "
                "sans-serif' size='2'><b><font color='#3333CC'>");
            ligne(libellesOctets_[libelle] + " : ");
            ligne(" </font></b> <font color='#000000'>");
            ligne(nombre);
            ligne(" </font></font></div></td>");
            ligne(" </tr>");
            ligne(" </table>");
            ligne("</HTML>");
        } else {
            ligne("");
            ligne("*******************************");
            ligne(libellesOctets_[libelle] + " : " + nombre);
            ligne("*******************************");
        }
    }

    // --- values

    Valeur texteBase(const QVariant& v) const {
        // Null or blank values become Vide, so the label is still written, followed by the empty
        // marker in HTML.
        if (estVide(v)) return {Genre::Vide, {}};
        return {Genre::Texte, v.toString()};
    }
    Valeur mot(int libelle, const QString& suite = QString()) const {
        return {Genre::Mot, libelles_[libelle] + suite};
    }
    Valeur motSeul(int libelle) const { return {Genre::MotSeul, libelles_[libelle]}; }
    // -1 is yes; any other value, 0 and 1 included, is no.
    Valeur ouiNon(qint64 v) const { return mot(v == -1 ? LibOui : LibNon); }
    // A looked-up name: nothing when the key finds no row.
    Valeur nom(const Noms& noms, const QVariant& cle) const {
        // Every caller tests the key for null before calling, so only real keys are looked up
        // here.
        const auto it = noms.constFind(cle.toLongLong());
        if (it == noms.constEnd()) return {};
        return texteBase(*it);
    }

    Valeur valeur(int champ, qint64 num, const FicheAlbum& a) const {
        switch (champ) {
            case ChampNumero:
                return texteBase(a.numero);
            case ChampQualite:
                // Codes 2 to 5 have their own words. Null, read as 0, and any other code give the
                // very-bad word: 4 gives LibQualitePassable, while 7 gives LibQualiteTresMauvaise.
                switch (a.qualite.isNull() ? 0 : a.qualite.toLongLong()) {
                    case 2:
                        return mot(LibQualiteMauvaise);
                    case 3:
                        return mot(LibQualiteMoyenne);
                    case 4:
                        return mot(LibQualitePassable);
                    case 5:
                        return mot(LibQualiteExcellente);
                    default:
                        return mot(LibQualiteTresMauvaise);
                }
            case ChampSerie:
                // A null key is handled differently by each field. No series gives a label with an
                // empty line. No scenarist gives Vide. No artist, colourist or publisher gives
                // Rien, so the field is left out. A key with no name row gives Rien, except for
                // the publisher and the collection, which turn it into Vide.
                if (a.serie.isNull()) return {Genre::LigneVide, {}};
                return nom(series_, a.serie);
            case ChampScenariste:
                if (a.scenariste.isNull()) return {Genre::Vide, {}};
                return nom(personnes_, a.scenariste);
            case ChampDessinateur:
                if (a.dessinateur.isNull()) return {};
                return nom(personnes_, a.dessinateur);
            case ChampColoriste:
                if (a.coloriste.isNull()) return {};
                return nom(personnes_, a.coloriste);
            case ChampEditeur: {
                if (a.editeur.isNull()) return {};
                const Valeur v = nom(editeurs_, a.editeur);
                return v.genre == Genre::Rien ? Valeur{Genre::Vide, {}} : v;
            }
            case ChampIsbn:
                return texteBase(a.isbn);
            case ChampDepot:
                return texteBase(a.depot);
            case ChampCollection: {
                const auto lien = collectionAlbum_.constFind(num);
                if (lien == collectionAlbum_.constEnd() || lien->isNull()) return {Genre::Vide, {}};
                const Valeur v = nom(collections_, *lien);
                return v.genre == Genre::Rien ? Valeur{Genre::Vide, {}} : v;
            }
            case ChampParution:
                return texteBase(a.parution);
            case ChampIntegrale:
                return ouiNon(a.integrale);
            case ChampCouleur:
                // A code outside the table has no word: the value is empty.
                switch (a.couleur.isNull() ? -1 : a.couleur.toLongLong()) {
                    case 0:
                    case 3:
                        return motSeul(LibInfographie);
                    case 1:
                        return motSeul(LibCouleur);
                    case 2:
                        return motSeul(LibNoirEtBlanc);
                    default:
                        return {Genre::Vide, {}};
                }
            case ChampHorsSerie:
                return ouiNon(a.horsSerie);
            case ChampSerieLimitee:
                return ouiNon(a.serieLimitee);
            case ChampReliure:
                // The brochée word carries two trailing blanks. Any broche value other than -1
                // counts as cartonnée.
                return a.broche == -1 ? mot(LibBrochee, "  ") : mot(LibCartonnee);
            case ChampEdition:
                // A non-original edition gives SansValeur: the text file leaves the field out, and
                // the HTML page writes its label with no value.
                return a.editionOriginale == -1 ? mot(LibOriginale) : Valeur{Genre::SansValeur, {}};
            case ChampFormat:
                // Null reads as 0, which, like any code outside 1 to 3, gives the other-format
                // word.
                switch (a.couverture.isNull() ? 0 : a.couverture.toLongLong()) {
                    case 1:
                        return motSeul(LibFormatNormal);
                    case 2:
                        return motSeul(LibGrandFormat);
                    case 3:
                        return motSeul(LibFormatItalienne);
                    default:
                        return motSeul(LibAutreFormat);
                }
            case ChampCoffret:
                return ouiNon(a.coffret);
            case ChampResume:
                return texteBase(a.histoire);
        }
        return {};
    }

    // --- one album

    void album(const LigneTitre& t, const FicheAlbum& a, const QString* nomSerie) {
        const qint64 num = t.num.toLongLong();
        // Indexed by field number. Element 0 and the unticked fields stay Rien.
        std::array<Valeur, NombreChamps + 1> v;
        for (int n = 1; n <= NombreChamps; ++n)
            if (coche_[n]) v[n] = valeur(n, num, a);
        if (html_)
            albumHtml(t, v, nomSerie);
        else
            albumTexte(t, v);
    }

    // The title line comes first. Each field then takes one line: its label followed by the value,
    // or the label alone for Vide and LigneVide.
    void albumTexte(const LigneTitre& t, const std::array<Valeur, NombreChamps + 1>& v) {
        ligneBase(t.titre);
        for (int n = 1; n <= NombreChamps; ++n) {
            switch (v[n].genre) {
                case Genre::Rien:
                case Genre::SansValeur:
                    continue;
                case Genre::Texte:
                case Genre::Mot:
                case Genre::MotSeul:
                    out_ += etiquette_[n];
                    ligneBase(v[n].texte);
                    break;
                case Genre::Vide:
                case Genre::LigneVide:
                    ligne(etiquette_[n]);
                    break;
            }
            // Reached only when the résumé was written, because Rien and SansValeur continue past
            // this line.
            if (n == ChampResume) ligne("");
        }
        ligne("");
        ligne("**************************************************");
        ligne("");
    }

    void valeurHtml(const Valeur& v) {
        switch (v.genre) {
            case Genre::Rien:
            case Genre::SansValeur:
                return;
            case Genre::Texte:
                ligneBase(v.texte);
                return;
            case Genre::Mot:
                // A Mot gets one leading blank in HTML; a MotSeul gets none.
                out_ += ' ';
                ligne(encoder(v.texte));
                return;
            case Genre::MotSeul:
                ligne(encoder(v.texte));
                return;
            case Genre::Vide:
                ligne(kMarqueVide);
                return;
            case Genre::LigneVide:
                ligne("");
                return;
        }
    }

    void paragraphe(int n, const Valeur& v) {
        ligne(kOuvertureParagraphe);
        // Only fields 1 to 3 reach here as Rien. Their paragraph is then written without label or
        // value.
        if (v.genre != Genre::Rien) ligne(etiquette_[n]);
        ligne(kMilieuParagraphe);
        valeurHtml(v);
        // The box field closes its paragraph with an extra line break.
        ligne(n == ChampCoffret ? "</font></font></p><br>" : kFermetureParagraphe);
    }

    void albumHtml(const LigneTitre& t, const std::array<Valeur, NombreChamps + 1>& v,
                   const QString* nomSerie) {
        // First cell: the title (under its series in the series list) and the picture.
        ligne("<tr>");
        ligne("<td width='30%' valign='top' align='center'>");
        // In the series list, the series name stands above the album title, inside the same
        // paragraph.
        if (nomSerie) {
            ligne(
                "<p><font face='Verdana, Arial, Helvetica, sans-serif' size='2'><font "
                "color='#FFFFFF'><b><font color='#0'>");
            ligne("<blockquote>");
            ligneBase(*nomSerie);
            ligne("<br>");
            ligne(
                "<font face='Verdana, Arial, Helvetica, sans-serif' size='2'><font "
                "color='#FFFFFF'><b><font color='#CC0000'>");
        } else {
            ligne(
                "<p><font face='Verdana, Arial, Helvetica, sans-serif' size='2'><font "
                "color='#FFFFFF'><b><font color='#CC0000'>");
            ligne("<blockquote>");
        }
        ligneBase(t.titre);
        ligne("</blockquote>");
        ligne("</font></b></font></font></p>");
        // The picture path is written between line breaks inside the src quotes. A blank path
        // gives the No Photo image.
        out_ += "<p><img src=\"";
        out_ += kFinLigne;
        texte::AjouterWindows1252(out_, estVide(t.photo) ? imageVide_ : t.photo.toString(), true);
        out_ += '"';
        out_ += kFinLigne;
        ligne(" width='150' height='210'></p>");
        ligne(" </td>");

        // Second cell: fields 1 to 9; the first three always leave their paragraph.
        ligne(kCellule);
        for (int n = ChampNumero; n <= ChampDepot; ++n) {
            if (n == ChampSerie && parSerie_) continue;
            // Fields 1 to 3 always get a paragraph, even when unticked, so the cell keeps its
            // shape. Fields 4 to 9 get one only when they hold a value. The series field is
            // skipped entirely in the series list.
            if (n <= ChampSerie || v[n].genre != Genre::Rien) paragraphe(n, v[n]);
        }
        ligne("<p>&nbsp;</p>");
        ligne("</td>");

        // Third cell, only when one of fields 10 to 19 is written.
        bool cellule = false;
        // The third cell opens at the first written field of 10 to 19. With none, no third cell is
        // written.
        for (int n = ChampCollection; n <= ChampCoffret; ++n) {
            if (v[n].genre == Genre::Rien) continue;
            if (!cellule) ligne(kCellule);
            cellule = true;
            paragraphe(n, v[n]);
        }

        ligne("</tr>");
        ligne("<tr>");
        out_ += "<td colspan='3'>";
        out_ += kPolice;
        ligne("</font></td>");
        ligne("</tr>");

        // The résumé takes a full-width row of its own, ended by a horizontal rule.
        if (coche_[ChampResume]) {
            ligne(" <tr>");
            out_ += "<td colspan='3'><blockquote>";
            out_ += kPolice;
            ligne("<b><font color='#3333CC'>");
            ligne(etiquette_[ChampResume]);
            ligne(" </font></b> <font color='#000000'>");
            valeurHtml(v[ChampResume]);
            ligne("<hr>");
            ligne(" </font></font></blockquote></td>");
            ligne(" </tr>        ");
        }
    }

    dao::Database& db_;
    const bool html_;
    const bool parSerie_;
    std::array<QString, NombreLibellesListe> libelles_;
    std::array<std::string, NombreLibellesListe> libellesOctets_;
    // Indexed by field number, 1 to 20.
    std::array<bool, NombreChamps + 1> coche_{};
    std::array<std::string, NombreChamps + 1> etiquette_;
    QString imageVide_;
    QHash<qint64, FicheAlbum> fiches_;
    Noms series_, personnes_, editeurs_, collections_;
    QHash<qint64, QVariant> collectionAlbum_;
    const SortieListe sortie_;
    // Pending bytes, handed to sortie_ by vider.
    std::string out_;
};

// Writes a list, handing the file on in pieces. Every read of the collection
// is done before the first piece.
void ecrireListe(const ChampsListe& champs, FormatListe format, const ProgressionListe& progression,
                 bool parSerie, SortieListe sortie) {
    dao::Database db = OuvrirBase();
    // One consistent state of the collection.
    dao::Transaction lecture(db, dao::Transaction::Acces::Lecture);
    Redacteur r(db, champs, format, parSerie, std::move(sortie));
    if (parSerie)
        r.listeSeries(progression);
    else
        r.listeAlbums(progression);
}

QByteArray contenuListe(const ChampsListe& champs, FormatListe format,
                        const ProgressionListe& progression, bool parSerie) {
    // Pieces are kept apart and joined once, after a single reservation of their summed size. A
    // 1048600-byte piece and a 300-byte piece give one 1048900-byte allocation.
    std::vector<QByteArray> morceaux;
    qsizetype total = 0;
    ecrireListe(champs, format, progression, parSerie, [&](const char* octets, qsizetype taille) {
        morceaux.emplace_back(octets, taille);
        total += taille;
    });
    QByteArray contenu;
    contenu.reserve(total);
    for (const QByteArray& m : morceaux) contenu += m;
    return contenu;
}

}  // namespace

QString LegendeProgression(double pourcent) {
    // A non-negative value gets a leading blank, and up to 15 significant digits are shown: 12.5
    // gives " 12.5%", and 100 / 3 gives " 33.3333333333333%".
    return (pourcent >= 0 ? " " : "") + QString::number(pourcent, 'g', 15) + "%";
}

std::array<QString, NombreLibellesListe> LibellesListe() {
    // Element k holds text kTextes[k]; -1 leaves it empty.
    static constexpr int kTextes[NombreLibellesListe] = {
        177, 178, 179, 180, 181, 182, 183, 184, 185, 148, -1,  25,  24,  110,
        27,  127, 119, 109, 186, 18,  187, 188, 44,  17,  43,  -1,  95,  190,
        156, 107, 191, 192, 193, 48,  45,  46,  47,  194, 195, 124, 196, 197};
    std::array<QString, NombreLibellesListe> t;
    for (int k = 0; k < NombreLibellesListe; ++k)
        if (kTextes[k] >= 0) t[k] = Texte(kTextes[k]);
    // Element 0 ends with a blank, so the HTML title reads as the label, a blank, then the product
    // title.
    t[0] += ' ';
    return t;
}

QByteArray ChargementAlbums(const ChampsListe& champs, FormatListe format,
                            const ProgressionListe& progression) {
    // The whole list in title order, gathered in memory rather than written to a file.
    return contenuListe(champs, format, progression, false);
}

QByteArray ChargementSeries(const ChampsListe& champs, FormatListe format,
                            const ProgressionListe& progression) {
    return contenuListe(champs, format, progression, true);
}

QString CheminListe(FormatListe format) {
    // Each format has one fixed file name, so every write replaces the previous list of that
    // format.
    return CheminDonnees(format == FormatListe::Texte ? "liste.txt" : "liste.htm");
}

bool EditerListe(const ChoixListe& choix, const ProgressionListe& progression) {
    const QString chemin = CheminListe(choix.format);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old list in place.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) return false;
    try {
        ecrireListe(choix.champs, choix.format, progression, choix.ordre == OrdreListe::ParSerie,
                    [&](const char* octets, qsizetype taille) { fichier.write(octets, taille); });
    } catch (const dao::Erreur&) {
        return false;  // the previous file stays as it was
    }
    // The list is opened with its default program only after a successful commit.
    if (!fichier.commit()) return false;
    OuvrirFichier(chemin);
    return true;
}

/*
 * Gives each field code of the detail pages its picker (list, list maintenance or date), the
 * lookup table behind it and the branch that saves the chosen value, and reads and writes the
 * entries of those tables. OuvertureDuChamp and TableMaintenance pick the mode and table.
 * CleDuChamp reads the key a record holds. CleDeLEntree, EcrireEntree and SupprimerEntree write
 * the list, and EntreeUtilisee tells whether an entry is still referenced. BrancheDuChamp returns
 * the saving rules. LireDate and TexteDate convert dates between captions and QDate. Each database
 * call opens its own connection through OuvrirBase, and the only shared state is the constant
 * tables built once.
 */
#include "mainwindow/choix.h"

#include <QDate>
#include <QLocale>
#include <limits>

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/tables.h"
#include "recordpages/pages.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {

// Builds a TableEntrees from Latin-1 literals; personne marks a list whose text is split into name
// parts, and role names the flag column set to -1 when a person is used.
TableEntrees table(const char* t, const char* cle, bool personne = false, const char* role = "") {
    return TableEntrees{QString::fromLatin1(t), QString::fromLatin1(cle), personne,
                        QString::fromLatin1(role)};
}

// The comparison ignores case, so the "genre" table that TableMaintenance gives still matches the
// "Genre" row of EntreeUtilisee.
bool memeTable(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- Opening --------------------------------------------------------------

OuvertureChoix OuvertureDuChamp(const QString& c) {
    using S = SourceValeur;
    // A list opening; controle stays empty for codes whose value comes from the current value
    // instead of a control's caption.
    auto liste = [](const char* t, S s, const char* controle = "") {
        return OuvertureChoix{ModeChoix::Liste, QString::fromLatin1(t), s,
                              QString::fromLatin1(controle)};
    };
    // A maintenance opening names no control and reads the selection of the list unless told
    // otherwise, as "LLPresseKadro" is.
    auto maintenance = [](const char* t, S s = S::SelectionListe) {
        return OuvertureChoix{ModeChoix::Maintenance, QString::fromLatin1(t), s, QString()};
    };
    // Codes are compared exactly and case-sensitively; the first matching test wins.
    if (c == "Serie") return liste("Serie", S::Legende, "Serie");
    if (c == "SerieX") return liste("Serie", S::Legende, "SerieX");
    if (c == "Edit") return liste("Editeur", S::ValeurEnCours);
    if (c == "Editeur") return liste("Editeur", S::Legende, "Editeur");
    if (c == "EditeurP") return liste("Editeur", S::Legende, "EditeurP");
    if (c == "Genre") return liste("genre", S::ValeurEnCours);
    if (c == "NomGenre") return liste("genre", S::Legende, "NomGenre");
    if (c == "Pays" || c == "PaysN") return liste("Pays", S::ValeurEnCours);
    if (c == "PaysE") return liste("Pays", S::Legende, "PaysE");
    if (c == "Coll") return liste("Coll", S::ValeurEnCours);
    if (c == "Dessin" || c == "Scena" || c == "Color" || c == "DessinX")
        return liste("Auteurs", S::ValeurEnCours);
    if (c == "ActI") return liste("Metier", S::ValeurEnCours);
    if (c == "NomI") return liste("Inter", S::ValeurEnCours);
    if (c == "NPret") return liste("Pret", S::Legende, "NPret");
    if (c == "Librairie") return liste("Librairie", S::Legende, "Librairie");
    if (c == "LSerie") return maintenance("Serie");
    if (c == "LDessin" || c == "LScena" || c == "LColor") return maintenance("Auteurs");
    if (c == "LexLibris") return maintenance("ExLibris");
    if (c == "LPresseKadro") return maintenance("PresseKadro");
    if (c == "LLPresseKadro") return maintenance("PresseKadro", S::SelectionPresse);
    if (c == "LEditeur") return maintenance("Editeur");
    if (c == "LColl") return maintenance("Coll");
    // Every date code opens the date picker with no table.
    if (c == "Naiss" || c == "DAP" || c == "DAX" || c == "DateD" || c == "DA" || c == "Mois" ||
        c == "DateParu" || c == "DPret")
        return OuvertureChoix{ModeChoix::Date, QString(), S::ValeurEnCours, QString()};
    // Any other code gets a default-built OuvertureChoix.
    return OuvertureChoix{};
}

// ---- Lookup-list maintenance ----------------------------------------------

std::optional<TableEntrees> TableMaintenance(const QString& c) {
    // The picking codes and their "L" maintenance codes share one table, so editing the list from
    // either place writes the same rows.
    if (c == "LSerie" || c == "Serie" || c == "SerieX") return table("Serie", "NSerie");
    if (c == "LDessin" || c == "Dessin" || c == "DessinX")
        return table("Auteurs", "NAuteur", true, "Dessin");
    if (c == "LScena" || c == "Scena") return table("Auteurs", "NAuteur", true, "Scena");
    if (c == "LColor" || c == "Color") return table("Auteurs", "NAuteur", true, "Color");
    if (c == "LexLibris") return table("ExLibris", "NExLibris");
    if (c == "LPresseKadro" || c == "LLPresseKadro") return table("PresseKadro", "NPressKadro");
    if (c == "LEditeur" || c == "Edit" || c == "Editeur" || c == "EditeurP")
        return table("Editeur", "NEdit");
    if (c == "LColl" || c == "Coll") return table("Coll", "NColl");
    if (c == "Genre" || c == "NomGenre") return table("genre", "NGenre");
    if (c == "Pays" || c == "PaysN" || c == "PaysE") return table("Pays", "NPays");
    // Participants are a person list with no role column, so using one sets no flag.
    if (c == "NomI") return table("Inter", "NInter", true);
    if (c == "ActI") return table("Metier", "NMetier");
    if (c == "NPret") return table("Pret", "NPret");
    if (c == "Librairie") return table("Librairie", "NLibrairie");
    // Codes without a list, such as the date codes, give no table.
    return std::nullopt;
}

// Tells whether key cle of table t is referenced by any column listed for that table; a table that
// is not listed gives false without opening the database.
bool EntreeUtilisee(const QString& t, qint32 cle) {
    struct Reference {
        const char* table;
        const char* colonne;
    };
    struct Renvois {
        const char* table;
        std::initializer_list<Reference> references;
    };
    // For each lookup table, every table and column that holds its keys.
    static const Renvois kRenvois[] = {
        {"Serie", {{"SerieAlbums", "NSerie"}, {"Album", "NumSerie"}, {"ExLibris", "NSerie"}}},
        {"Auteurs",
         {{"AuteursAlbums", "NAuteur"},
          {"Album", "NDessin"},
          {"Album", "NScen"},
          {"Album", "NColor"},
          {"ExLibris", "NDessin"}}},
        {"Editeur",
         {{"EditeurAlbums", "NEdit"},
          {"Album", "NEdit"},
          {"Serie", "NEditeur"},
          {"PresseKadro", "NEdit"}}},
        {"Coll", {{"CollAlbums", "NColl"}}},
        {"Genre", {{"GenreAlbums", "NGenre"}, {"Album", "NGenre"}, {"Serie", "NGenre"}}},
        {"Pays",
         {{"PaysAlbum", "NPays"}, {"Album", "NPays"}, {"Auteurs", "NPays"}, {"Editeur", "NPays"}}},
        {"Inter", {{"InterMetier", "NInter"}}},
        {"Metier", {{"InterMetier", "NMetier"}}},
        {"Pret", {{"Album", "NPret"}}},
        {"Librairie", {{"ExLibris", "NLibrairie"}}},
    };
    for (const Renvois& r : kRenvois) {
        if (!memeTable(t, r.table)) continue;
        // The database is opened only once the table has matched.
        dao::Database db = OuvrirBase();
        for (const Reference& ref : r.references) {
            // Table and column names come only from the constant list above; the key is bound as a
            // parameter.
            const QVariant n = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                             .arg(QLatin1String(ref.table))
                                             .arg(QLatin1String(ref.colonne)),
                                         {cle});
            // Stops at the first reference found, so later columns are not counted.
            if (n.toLongLong() > 0) return true;
        }
    }
    return false;
}

// Reads the key that field champ currently holds in record fiche, using the query of the matching
// code.
std::optional<qint32> CleDuChamp(const QString& champ, qint32 fiche) {
    struct Champ {
        const char* code;
        const char* requete;
    };
    static const Champ kChamps[] = {
        {"Serie", "SELECT NumSerie FROM Album WHERE Num = ?"},
        {"Edit", "SELECT NEdit FROM Album WHERE Num = ?"},
        {"Dessin", "SELECT NDessin FROM Album WHERE Num = ?"},
        {"Scena", "SELECT NScen FROM Album WHERE Num = ?"},
        {"Color", "SELECT NColor FROM Album WHERE Num = ?"},
        {"NPret", "SELECT NPret FROM Album WHERE Num = ?"},
        // The album sheet shows the first link of each list.
        {"Genre", "SELECT NGenre FROM GenreAlbums WHERE NAlbum = ? ORDER BY NGenre LIMIT 1"},
        {"Pays", "SELECT NPays FROM PaysAlbum WHERE NAlbum = ? ORDER BY NPays LIMIT 1"},
        {"Coll", "SELECT NColl FROM CollAlbums WHERE NAlbum = ? ORDER BY NColl LIMIT 1"},
        {"SerieX", "SELECT NSerie FROM ExLibris WHERE NExLibris = ?"},
        {"DessinX", "SELECT NDessin FROM ExLibris WHERE NExLibris = ?"},
        {"Librairie", "SELECT NLibrairie FROM ExLibris WHERE NExLibris = ?"},
        {"EditeurP", "SELECT NEdit FROM PresseKadro WHERE NPressKadro = ?"},
        {"PaysN", "SELECT NPays FROM Auteurs WHERE NAuteur = ?"},
        {"Editeur", "SELECT NEditeur FROM Serie WHERE NSerie = ?"},
        {"NomGenre", "SELECT NGenre FROM Serie WHERE NSerie = ?"},
        {"PaysE", "SELECT NPays FROM Editeur WHERE NEdit = ?"},
    };
    for (const Champ& c : kChamps) {
        if (champ != QLatin1String(c.code)) continue;
        dao::Database db = OuvrirBase();
        const QVariant v = db.scalar(QString::fromLatin1(c.requete), {fiche});
        bool ok = false;
        const qint64 cle = v.toLongLong(&ok);
        // A missing row, NULL, non-number, zero, negative value or value above the qint32 range
        // all give nullopt; a stored 0 therefore reads as no key.
        if (v.isNull() || !ok || cle <= 0 || cle > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return static_cast<qint32>(cle);
    }
    // Unknown codes give nullopt without opening the database.
    return std::nullopt;
}

// Splits at the first comma, trimming both parts: "Remi, Georges" gives "Remi" and "Georges"; "a,
// b, c" gives "a" and "b, c". Without a comma the first part is empty and the whole trimmed text
// is the second.
NomPersonne DecouperPersonne(const QString& texte) {
    const int virgule = texte.indexOf(',');
    if (virgule < 0) return {QString(), texte::Trim(texte)};
    return {texte::Trim(texte.left(virgule)), texte::Trim(texte.mid(virgule + 1))};
}

namespace {

// Adds a person the way album creation does: the names, the role flag of
// the list, a blank in every other text column.
qint32 ajouterPersonne(dao::Database& db, const TableEntrees& t, const NomPersonne& p) {
    // The new key comes from nouvelleCle for the table's key column.
    const qint32 cle = db.nouvelleCle(t.table, t.cle);
    // An empty first name is stored as a single blank, as the update in EcrireEntree also does.
    const QString prenom = p.prenom.isEmpty() ? QStringLiteral(" ") : p.prenom;
    if (memeTable(t.table, "Auteurs")) {
        // Exactly one of the three role columns gets -1 when t.role names it; with no role all
        // three are 0, and NPays starts at 0.
        db.execute(
            "INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color, SurNom, DateNaiss, "
            "LieuNaiss, web1, web2, Photo1, Photo2, Commentaire, NPays) "
            "VALUES (?, ?, ?, ?, ?, ?, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0)",
            {cle, p.nom, prenom, t.role == "Dessin" ? -1 : 0, t.role == "Scena" ? -1 : 0,
             t.role == "Color" ? -1 : 0});
    } else {
        // Other person tables get only the key and the two names.
        db.execute("INSERT INTO " + t.table + " (" + t.cle + ", Nom, Prenom) VALUES (?, ?, ?)",
                   {cle, p.nom, prenom});
    }
    return cle;
}

void donnerRole(dao::Database& db, const TableEntrees& t, qint32 cle) {
    // Lists without a role, such as participants or ex-libris artists, are left unchanged.
    if (t.role.isEmpty()) return;
    db.execute("UPDATE " + t.table + " SET " + t.role + " = -1 WHERE " + t.cle + " = ?", {cle});
}

}  // namespace

// Returns a key only when a person row is inserted; renaming an existing person returns nullopt.
// Lists that are not person lists return whatever ModifierEntree gives.
std::optional<qint32> EcrireEntree(const TableEntrees& t, qint32 cle, const QString& texte) {
    if (!t.personne) return ModifierEntree(t.table, cle, 1, t.cle, texte);
    const NomPersonne p = DecouperPersonne(texte);
    dao::Database db = OuvrirBase();
    // The existence check and the update or insert run in one transaction, committed once both are
    // done.
    dao::Transaction unite(db);
    std::optional<qint32> nouvelle;
    const bool existe =
        db.scalar("SELECT count(*) FROM " + t.table + " WHERE " + t.cle + " = ?", {cle})
            .toLongLong() > 0;
    if (existe) {
        db.execute("UPDATE " + t.table + " SET Nom = ?, Prenom = ? WHERE " + t.cle + " = ?",
                   {p.nom, p.prenom.isEmpty() ? QStringLiteral(" ") : p.prenom, cle});
        // A renamed person also gains the role of the list being edited.
        donnerRole(db, t, cle);
    } else {
        nouvelle = ajouterPersonne(db, t, p);
    }
    unite.commit();
    return nouvelle;
}

// Removal goes through the same ModifierEntree call, with an empty text.
void SupprimerEntree(const TableEntrees& t, qint32 cle) {
    ModifierEntree(t.table, cle, 1, t.cle, QString());
}

// Turns a typed caption into a key, creating the entry when needed; an empty caption gives nullopt
// and writes nothing.
std::optional<qint32> CleDeLEntree(const TableEntrees& t, const QString& texte,
                                   std::optional<qint32> choisie) {
    if (texte::EstVide(texte)) return std::nullopt;
    dao::Database db = OuvrirBase();
    dao::Transaction unite(db);
    std::optional<qint32> cle;
    // The entry picked in the list, when it is still there.
    if (choisie &&
        db.scalar("SELECT count(*) FROM " + t.table + " WHERE " + t.cle + " = ?", {*choisie})
                .toLongLong() > 0)
        cle = *choisie;
    if (t.personne) {
        // A person not picked is searched by the typed text; one found or picked gains the list's
        // role, otherwise a new person is added.
        if (!cle) cle = TrouverPersonneTexte(db, t.table, t.cle, texte);
        if (cle) {
            donnerRole(db, t, *cle);
        } else {
            cle = ajouterPersonne(db, t, DecouperPersonne(texte));
        }
    } else if (!cle) {
        // Other lists match the trimmed name and, failing that, insert a row holding only the key
        // and the name.
        const QString nom = texte::Trim(texte);
        cle = TrouverNom(db, t.table, t.cle, nom);
        if (!cle) {
            cle = db.nouvelleCle(t.table, t.cle);
            db.execute("INSERT INTO " + t.table + " (" + t.cle + ", Nom) VALUES (?, ?)",
                       {*cle, nom});
        }
    }
    unite.commit();
    return cle;
}

// ---- Saving the chosen value ----------------------------------------------

const BrancheValider* BrancheDuChamp(const QString& champ) {
    using V = BrancheValider::Valeur;
    // The table is built once on first use and never changed afterwards, so the pointers returned
    // below stay valid.
    static const std::vector<BrancheValider> kBranches = [] {
        std::vector<BrancheValider> b;
        // A line branch saves a typed value from an element of a control array, with no pair set.
        auto ligne = [&](const char* code, void (*saver)(), bool date) {
            BrancheValider r;
            r.code = QString::fromLatin1(code);
            r.controle = r.code;
            r.element = true;
            r.date = date;
            r.valeur = V::Saisie;
            r.enregistrer = saver;
            b.push_back(r);
        };
        // The control name can differ from the code, as "DateParu" reads control "Dateparu"; brute
        // marks branches that keep the caption as it stands.
        auto dateSeule = [&](const char* code, const char* controle, Paire p, void (*saver)(),
                             bool brute) {
            BrancheValider r;
            r.code = QString::fromLatin1(code);
            r.controle = QString::fromLatin1(controle);
            r.date = true;
            r.legendeBrute = brute;
            r.paire = p;
            r.enregistrer = saver;
            b.push_back(r);
        };
        // A lookup branch saves a key: p is the record pair to save, pv the pair the key value
        // goes into, lien the link table, and rechargement a number that is -1 for most codes.
        auto recherche = [&](const char* code, bool element, Paire p, Paire pv,
                             const std::optional<TableEntrees>& t, const char* lien,
                             void (*saver)(), int rechargement) {
            BrancheValider r;
            r.code = QString::fromLatin1(code);
            r.controle = r.code;
            r.element = element;
            r.paire = p;
            r.valeur = V::Cle;
            r.paireValeur = pv;
            r.recherche = t;
            r.lien = QString::fromLatin1(lien);
            r.enregistrer = saver;
            r.rechargement = rechargement;
            b.push_back(r);
        };
        const Paire A = Paire::Album;
        ligne("Cotes", EnregistrerCote, false);
        ligne("Mois", EnregistrerCote, true);
        ligne("ActI", EnregistrerIntervenant, false);
        ligne("NomI", EnregistrerIntervenant, false);
        dateSeule("DateD", "DateD", A, EnregistrerLAlbum, false);
        recherche("NPret", false, A, A, table("Pret", "NPret"), "", EnregistrerAlbum, -1);
        recherche("Pays", true, A, A, table("Pays", "NPays"), "PaysAlbum", EnregistrerAlbum, -1);
        dateSeule("DateParu", "Dateparu", A, EnregistrerAlbum, false);
        dateSeule("DPret", "DPret", A, EnregistrerAlbum, false);
        dateSeule("DA", "DA", A, EnregistrerAlbum, false);
        recherche("Genre", true, A, A, table("genre", "NGenre"), "GenreAlbums", EnregistrerAlbum,
                  -1);
        recherche("Coll", true, A, A, table("Coll", "NColl"), "CollAlbums", nullptr, -1);
        const Paire X = Paire::ExLibris;
        recherche("Librairie", false, X, X, table("Librairie", "NLibrairie"), "",
                  EnregistrerChampExLibris, -1);
        // An ex-libris artist is any person: picking one gives no role.
        recherche("DessinX", false, X, X, table("Auteurs", "NAuteur", true), "",
                  EnregistrerChampExLibris, -1);
        recherche("SerieX", false, X, X, table("Serie", "NSerie"), "", EnregistrerChampExLibris,
                  -1);
        dateSeule("DAX", "DAX", X, EnregistrerChampExLibris, false);
        recherche("EditeurP", false, Paire::Presse, Paire::Presse, table("Editeur", "NEdit"), "",
                  EnregistrerChampPresse, -1);
        dateSeule("Naiss", "Naiss", Paire::Auteur, EnregistrerChampAuteur, true);
        dateSeule("DAP", "DAP", Paire::Presse, EnregistrerChampPresse, true);
        recherche("PaysN", false, Paire::Auteur, Paire::Auteur, table("Pays", "NPays"), "",
                  EnregistrerChampAuteur, -1);
        recherche("Editeur", false, Paire::Serie, Paire::Serie, table("Editeur", "NEdit"), "",
                  EnregistrerChampSerie, -1);
        recherche("NomGenre", false, Paire::Serie, Paire::Serie, table("genre", "NGenre"), "",
                  EnregistrerChampSerie, -1);
        recherche("Serie", false, A, A, table("Serie", "NSerie"), "SerieAlbums", EnregistrerAlbum,
                  1);
        recherche("Edit", false, A, A, table("Editeur", "NEdit"), "EditeurAlbums", EnregistrerAlbum,
                  7);
        // The publisher's saver reads the country key from the album pair.
        recherche("PaysE", false, Paire::Editeur, A, table("Pays", "NPays"), "",
                  EnregistrerChampEditeur, -1);
        recherche("Scena", false, A, A, table("Auteurs", "NAuteur", true, "Scena"), "AuteursAlbums",
                  EnregistrerAlbum, 3);
        recherche("Color", false, A, A, table("Auteurs", "NAuteur", true, "Color"), "AuteursAlbums",
                  EnregistrerAlbum, 4);
        recherche("Dessin", false, A, A, table("Auteurs", "NAuteur", true, "Dessin"),
                  "AuteursAlbums", EnregistrerAlbum, 2);
        return b;
    }();
    // The search is linear, and codes must match exactly; an unknown code gives nullptr.
    for (const BrancheValider& b : kBranches)
        if (b.code == champ) return &b;
    return nullptr;
}

// ---- Dates ----------------------------------------------------------------

std::optional<QDate> LireDate(const QString& legende, const QLocale& langue) {
    // simplified trims and collapses inner whitespace, so "  3   mars 2001 " is read as "3 mars
    // 2001".
    const QString t = legende.simplified();
    if (t.isEmpty()) return std::nullopt;
    // The formats are tried in order and the first valid date wins; the locale's own formats come
    // before the fixed numeric ones, so the locale decides how an ambiguous "03/04/2001" reads.
    const QStringList formats = {QStringLiteral("dd MMMM yyyy"),
                                 QStringLiteral("d MMMM yyyy"),
                                 QStringLiteral("dd MMM yyyy"),
                                 QStringLiteral("d MMM yyyy"),
                                 langue.dateFormat(QLocale::LongFormat),
                                 langue.dateFormat(QLocale::ShortFormat),
                                 QStringLiteral("dd/MM/yyyy"),
                                 QStringLiteral("d/M/yyyy"),
                                 QStringLiteral("dd.MM.yyyy"),
                                 QStringLiteral("dd-MM-yyyy"),
                                 QStringLiteral("yyyy-MM-dd")};
    for (const QString& f : formats) {
        const QDate d = langue.toDate(t, f);
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

QString TexteDate(const QDate& jour, const QLocale& langue) {
    // Writes the first format LireDate tries, so a written date such as "05 mars 2001" in a French
    // locale reads back unchanged.
    return langue.toString(jour, QStringLiteral("dd MMMM yyyy"));
}

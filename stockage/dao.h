#pragma once
// A small record-oriented database layer over SQLite.
//
// Every database operation of the program opens the file, works through
// recordsets and closes it again. A recordset is read in full when it is
// opened; rows of a single-table "SELECT * FROM table ..." recordset can be
// edited, added and deleted through it (a hidden rowid identifies the row,
// so link tables without a key of their own are editable too).
//
// Engine behaviours the program relies on:
//  - Yes/No columns (declared YESNO) hold -1 for true and 0 for false; any
//    non-zero value written becomes -1, and the words true/false in SQL text
//    mean -1/0.
//  - A value that a number column cannot hold is refused with dao::Erreur and
//    the column keeps its value.
//  - Text columns compare with SQLite's own NOCASE, as any other tool of
//    the file does. Names are ordered and found through a companion key
//    column: a column "XTri" beside a column "X" holds CleNom(X) (ordering
//    by the key puts "Étoile" between "Espace" and "Fable"); lignesDuNom()
//    finds a name by the rule of MemeNom (stockage/noms.h). Every write
//    through this layer keeps the key right; after another program changed
//    the file (or at the first open in this process), the keys that do not
//    name their row's name are put right when the file is opened
//    (stockage/clesnoms.h).
//  - Values reach SQL only as bound parameters ("?" in the SQL text).
//  - Each connection keeps up to 64 MB of pages in memory while it is open,
//    enough for a list of a large collection read in name order.
//
// Opening a file that is already open in this process shares the open
// connection, so an operation that calls another one works in the same
// connection and the same transaction. The last connection stays idle
// between operations, holding no lock, and serves the next operation when
// the file is exactly as it was left.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "stockage/noms.h"

namespace dao {

class Erreur : public std::runtime_error {
  public:
    explicit Erreur(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), code_(code) {}
    int code() const { return code_; }
    QString message() const { return QString::fromStdString(what()); }

  private:
    int code_;
};

// The code of the error raised by a table with no key left to give: in
// SQLite's "full" family (13), told apart from a full disk.
constexpr int ErreurPlusDeCle = 13 | 0x10000;

// True when the error comes from the file rather than from a value: the file
// missing, unreadable, damaged, locked by another program or full, or a table
// with no key left to give.
bool EstDefautBase(const Erreur& e);

// True when the error comes from the data folder's disk rather than from
// the file's content: full, read-only, unreadable, out of memory, or held
// by another program (a table with no key left is not one).
bool EstDefautDuDossier(const Erreur& e);

// Texte and Memo compare without regard to case and accents; Code is a text
// compared character code by character code (sort keys).
enum class TypeColonne { Entier, OuiNon, Texte, Memo, Code, Autre };

// The Yes/No value stored for a truth value.
inline int OuiNon(bool v) {
    return v ? -1 : 0;
}

struct Connexion;

class Recordset {
  public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    int recordCount() const;
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void moveLast();

    int fieldCount() const;
    QString fieldName(int pos) const;
    bool hasField(const QString& name) const;
    // The value of the current row; a null QVariant for SQL NULL.
    QVariant field(const QString& name) const;
    QVariant field(int pos) const;
    // Convenience readers: null gives "" and 0.
    QString texte(const QString& name) const;
    QString texte(int pos) const;
    qint64 entier(const QString& name) const;
    qint64 entier(int pos) const;

    // Row changes. Only a recordset of one table can change rows.
    bool editable() const;
    void addNew();
    void edit();
    void setField(const QString& name, const QVariant& value);
    void setField(int pos, const QVariant& value);
    void update();
    void remove();  // deletes the current row
    // Makes the row last added or changed the current row.
    void moveToLastModified();

    void close();

  private:
    friend class Database;
    struct Donnees;
    std::unique_ptr<Donnees> d;
    void exiger(bool condition, const char* quoi) const;
    int colonne(const QString& name) const;
};

// One row of a query read row by row (Database::parcourir); it is valid only
// inside the call that receives it.
class Ligne {
  public:
    int fieldCount() const;
    // Position of a column by name (any letter case), -1 when absent.
    int position(const QString& name) const;
    // The value; a null QVariant for SQL NULL.
    QVariant field(int pos) const;
    bool estNul(int pos) const;
    // Convenience readers: null gives "" and 0.
    QString texte(int pos) const;
    qint64 entier(int pos) const;

  private:
    friend class Database;
    void exigerColonne(int pos) const;
    explicit Ligne(void* instruction) : st_(instruction) {}
    void* st_;
};

class Database {
  public:
    enum class Mode { LectureEcriture, Lecture };

    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    // Opens an existing database file. Throws Erreur when the file is
    // missing, cannot be opened or is not a database.
    static Database open(const QString& path, Mode mode = Mode::LectureEcriture);

    bool isOpen() const;
    QString path() const;

    // The readers below (openRecordset, scalar, parcourir) keep the name keys
    // as execute does when their statement writes (INSERT ... RETURNING).
    Recordset openRecordset(const QString& sql, const QVariantList& params = {});
    // Runs a statement; returns the number of rows it changed.
    qint64 execute(const QString& sql, const QVariantList& params = {});
    // First column of the first row, null when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs a query and hands each row to `ligne` as it is read, keeping
    // none: long lists read once into plain values. `ligne` must not use
    // the database.
    void parcourir(const QString& sql, const QVariantList& params,
                   const std::function<void(const Ligne&)>& ligne);

    // The rows of `table` whose name column `colonne` (one with a key
    // column) is the name `nom` by the rule of MemeNom, found through the
    // key: for each, the values of `colonnes`, in the order `ordre` (SQL).
    std::vector<QVariantList> lignesDuNom(const QString& table, const QString& colonne,
                                          const QString& nom, const QStringList& colonnes,
                                          const QString& ordre);

    // Computes again the name keys of the file, whoever wrote the names:
    // every key when `toutes`, else those that do not name their row's name.
    void recalculerCles(bool toutes);

    // Largest key of the table plus 1; 1 when the table is empty.
    qint32 nouvelleCle(const QString& table, const QString& keyColumn);

    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);
    // Appends a column, of a kind or as declared ("TEXT COLLATE NOCASE");
    // throws when it exists already.
    void addColumn(const QString& table, const QString& column, TypeColonne type);
    void addColumn(const QString& table, const QString& column, const QString& declaration);

    void close();

  private:
    friend class Transaction;
    friend void copierBase(Database& source, const QString& cible);
    std::shared_ptr<Connexion> c;
};

// A unit of work: everything done in the connection between its creation
// and commit() is kept, or undone when it is destroyed without commit().
// Units nest: an inner unit that is undone takes back only its own work.
//
// The outermost unit is SQLite's transaction. A unit that writes takes the
// file's write lock when it begins, waiting for another program's short lock
// as every statement does; a unit that only reads (Acces::Lecture) sees one
// state of the file throughout. When SQLite takes a unit back whole (a full
// disk, an input-output error), every later statement of it and its commit()
// fail with that first cause, so nothing of it runs outside the unit.
class Transaction {
  public:
    enum class Acces { Ecriture, Lecture };
    explicit Transaction(Database& db, Acces acces = Acces::Ecriture);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    std::shared_ptr<Connexion> c;
    QString nom;
    bool fini = false;
};

// Copies the whole database open in `source` into a new file `cible`
// through SQLite's online backup: what the file's journal or write-ahead log
// holds is included, and nothing past its last page is copied. A file at
// `cible` is replaced, but an empty one (reserved for the copy) is written
// into as it is. Throws Erreur (with SQLite's code) when the copy fails,
// leaving no file at `cible`.
void copierBase(Database& source, const QString& cible);

// A name of a table, column or trigger between double quotes (those inside
// doubled), for SQL text: any name a file holds.
QString citer(const QString& ident);

// Table and column names go into SQL text: this refuses (throws Erreur)
// anything but a plain name of letters, digits and underscores, and returns
// the name as it stands.
const QString& exigerIdentifiant(const QString& nom);

// Number of database connections in use in this process (for tests).
int connexionsOuvertes();

// Closes the idle connection and forgets how every file was left, as a new
// run of the program (for tests).
void OublierConnexions();

// How this process last left the file at `chemin` (its size, time, inode and
// change counter, and the folding of its name keys), as a text to keep
// between runs; "" when it has not opened it yet.
QString EtatConnuDuFichier(const QString& chemin);
// Takes such texts from an earlier run, one a line: a file found exactly as
// its line describes, by a run of the same folding, was written by nobody
// since, and its name keys are not looked at again at its first opening.
// Lines of other files, of another folding, or damaged, are ignored.
void ReconnaitreEtatDuFichier(const QString& chemin, const QString& etats);

// Waits for another program's lock. All the waits of one user action share
// an allowance of about 3 s, counted from the first: once it is spent, a
// statement that meets a lock fails at once (SQLITE_BUSY), so the action
// says what stops it after one wait, however many steps it has. This starts
// the allowance of the next action (the program calls it at each key or
// click, and at start-up).
void NouvelleAction();

// Who is told the triggers another program had put on the program's tables
// that an opening took away (stockage/clesnoms.h): the file's path and the
// triggers' names. Nobody by default.
void SurDeclencheursOtes(std::function<void(const QString& chemin, const QStringList& noms)> f);

// Closes the connection that the last operation left idle for the next one
// (it holds no lock; the file may be read, copied or replaced meanwhile).
void fermerConnexionEnReserve();

}  // namespace dao

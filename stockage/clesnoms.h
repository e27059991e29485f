#pragma once
// The upkeep of the name keys of one connection (inside the database layer).
//
// A table with names has, beside each name column "X", a key column "XTri"
// that holds CleNom(X): lists are ordered and names found through it.
//
// The invariant kept here: after every statement of the program and at
// every opening, each key is the key of its row's name, or the operation that
// could not check it compares by the rule.
//
// The tables with keys are those of the program's form (stockage/format/forme.h):
// another program's table that happens to have a column "XTri" beside a
// column "X" is none of the program's business.
//
// How it is kept:
//  - Before the first write of a connection (preparer) the tables with keys
//    are known (again after a statement that makes, changes or drops a
//    table, and after a unit of work taken back), and SQLite reports every
//    row that a statement adds or changes in them; once the statement is
//    done, the rows whose keys are not the keys of their names get them
//    (verifier). Which statements report is told by SQLite itself while it
//    prepares them (its authorizer), for the statement and the triggers it
//    runs: one that changes no name or key column and adds no row to such a
//    table reports nothing; every added row is checked, since SQLite does
//    not say which columns it is given (whoever computed its keys). A kept
//    statement that SQLite prepares again by itself (the form changed)
//    reports everything.
//  - At an opening after another program may have written the file, the
//    triggers it put on the program's tables are taken away (they would
//    write a key again after the program's own), said once through
//    SurDeclencheursOtes; the program's own are known by their names and
//    the form the file says it has, whatever their text (another form of
//    the program may write them otherwise). Then every key that does not
//    name its row's name is computed again (reparer). When that cannot run
//    (another program holds the file, without waiting for it there), the
//    keys are doubtful (douteuses): the operation's first unit of work that
//    writes, which holds the write lock, runs the check (debutUnite), and
//    until it has, names are looked up by comparing the rows' names by the
//    rule, not through their keys (lignesDuNom).
//  - Another program's commit while the program has the file open (between
//    an opening and a unit of work, say) is told by SQLite's count of other
//    connections' commits: the next unit of work that writes runs the check
//    first. A lookup outside such a unit may not find a name another program
//    wrote a moment before; it never finds a row of another name, since
//    every row found is compared by the rule.
//  - The file records which folding wrote its keys (table ClesNoms: the
//    revision of the folding and the Unicode version, see RevisionPli): keys
//    of another folding are all computed again once, at the check of the
//    opening. How a run left the file is trusted by the next run only with
//    the same folding (identitePli).
//  - A unit of work taken back takes back the rows written in it: what was
//    to be checked is forgotten, and the tables are looked at again.

#include <sqlite3.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace dao {

struct Connexion;

// A table with name key columns: each name column beside its key column;
// the first key leads the table's name index.
struct TableCles {
    QString table;
    QByteArray nomSqlite;                     // as SQLite names it in its change reports
    QList<QPair<QString, QString>> colonnes;  // (name, key)
    QString verification;                     // puts the keys of one row (rowid ?) right
};

class EntretienCles {
  public:
    EntretienCles() = default;
    EntretienCles(const EntretienCles&) = delete;
    EntretienCles& operator=(const EntretienCles&) = delete;

    // The SQL function cle_nom(text) in a new connection.
    static void installer(sqlite3* db);
    // The folding of this program's keys, as a text: revision and Unicode
    // version, "2 14.0".
    static QString identitePli();

    // Before a statement that may write runs through the connection.
    void preparer(Connexion& c);
    // The file's form may have changed: the tables are looked at again
    // before the next write.
    void oublierTables() { pretes_ = false; }
    // The open unit of work was taken back: with the form it may have
    // changed (the file's count of its changes goes back too, so the
    // tables known by that count are read again).
    void abandonner() {
        pretes_ = false;
        formeDouteuse_ = true;
        aVerifier_.clear();
    }

    // While SQLite prepares a statement: what it writes is noted, so that a
    // statement that writes no name is known as such (debut, then fin).
    void debutPreparation();
    void finPreparation(sqlite3_stmt* st);
    // The connection's statements are finalized.
    void oublierInstructions();

    // Before a prepared statement runs: whether its rows are to be checked,
    // and whether it changes the file's form (the tables are looked at again
    // before the next statement).
    void lancer(sqlite3_stmt* st) {
        ecritNoms_ = !sansNoms_.contains(st);
        if (changentForme_.contains(st)) formeChangee_ = true;
    }
    // Before a statement run from its text alone: its rows are checked.
    void lancerTexte() { ecritNoms_ = true; }

    // Gives the rows written by the statement just done the keys of their
    // names.
    void verifier(Connexion& c);
    // Keys that are not those of their row's name (another program wrote
    // the name, or a key of its own, or none); or, when `toutes` or when
    // another folding wrote the keys, every key. One unit of work.
    void reparer(Connexion& c, bool toutes);

    // The keys are known right as the file is now: another program's
    // commit after this is told by SQLite's count of them.
    void noterVersion(Connexion& c);
    // The outermost unit of work begins, holding the write lock (`ecriture`)
    // or not: doubtful keys, and those another program wrote since they
    // were known right, are checked in it when it writes.
    void debutUnite(Connexion& c, bool ecriture);
    // The outermost unit ends, kept or taken back: keys checked in a unit
    // taken back are doubtful again, and the triggers taken away in it are
    // back.
    void finUnite(const Connexion& c, bool gardee);

    // Rows written whose keys are still to be checked.
    bool enSuspens() const { return !aVerifier_.empty(); }
    // Keys another program may have written are not checked yet.
    bool douteuses() const { return douteuses_; }
    void setDouteuses(bool d) { douteuses_ = d; }

  private:
    static int noterEcritures(void* p, int action, const char* a, const char* b, const char*,
                              const char*);
    static void notifierEcriture(void* p, int op, const char* base, const char* table,
                                 sqlite3_int64 rowid);

    // The tables with key columns (known once per schema), and whether the
    // connection reports its writes.
    bool pretes_ = false;
    std::shared_ptr<const std::vector<TableCles>> tables_;
    bool autorisation_ = false;  // noterEcritures is the connection's authorizer
    // Rows written since the last check (table index, rowid), and whether a
    // check is running (its own writes are not reported).
    std::vector<std::pair<int, qint64>> aVerifier_;
    bool enVerification_ = false;
    bool douteuses_ = false;
    bool repareesDansUnite_ = false;  // checked by the open unit of work
    qint64 versionDonnees_ = -1;      // SQLite's count of other commits, then
    // Triggers of another program taken away by the open unit of work, to
    // be said once it is kept.
    QStringList otesEnSuspens_;
    // Statements known, from what SQLite reported while it prepared them,
    // not to write a name or its key (a row added to a table with names, or
    // a name or key column changed, by the statement or a trigger it runs):
    // the rows they write need no check. ecritNoms_: the statement running
    // now may write one.
    QSet<sqlite3_stmt*> sansNoms_;
    bool ecritNoms_ = true;
    // Set while a statement is prepared: it writes a name or a key.
    bool nomsVus_ = false;
    bool enPreparation_ = false;
    // Statements that make, change or drop a table (SQLite says so while it
    // prepares them); formeVue_ is set while one is prepared. formeChangee_:
    // one ran (or SQLite prepared one again by itself as it ran), so a table
    // with keys made inside an operation is watched from the next
    // statement. formeDouteuse_: the tables known by the file's count of
    // form changes are read again (a unit taken back reuses its numbers).
    QSet<sqlite3_stmt*> changentForme_;
    bool formeVue_ = false;
    bool formeChangee_ = false;
    bool formeDouteuse_ = false;
    // The prepared checks of each table with names, for tables_.
    std::vector<sqlite3_stmt*> verifications_;
    const void* verificationsPour_ = nullptr;
};

}  // namespace dao

#include "platform/clesnoms.h"

#include <sys/stat.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>
#include <map>

#include "platform/connexion.h"
#include "platform/noms.h"

namespace dao {

namespace {

// cle_nom(x): the stored key of a name.
void fonctionCleNom(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QString nom;
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        const auto* p = sqlite3_value_text(argv[0]);
        const int n = sqlite3_value_bytes(argv[0]);
        nom = texteUtf8(reinterpret_cast<const char*>(p), n);
    }
    const QByteArray cle = CleNom(nom).toUtf8();
    sqlite3_result_text(ctx, cle.constData(), static_cast<int>(cle.size()), SQLITE_TRANSIENT);
}

// "k1 = cle_nom(c1), k2 = cle_nom(c2)" and "k1 IS NOT cle_nom(c1) OR ...".
QString affectations(const TableCles& t) {
    QStringList r;
    for (const auto& [col, cle] : t.colonnes) r << citer(cle) + " = cle_nom(" + citer(col) + ")";
    return r.join(", ");
}

// True for a row whose keys do not all name their names: a name written
// without its key, or changed since. SQLite's own functions tell it, so the
// test costs little on the many rows whose keys are right.
QString perimees(const TableCles& t) {
    QStringList r;
    for (const auto& [col, cle] : t.colonnes) {
        const QString k = citer(cle);
        r << k + " IS NULL OR instr(" + k + ", char(9)) = 0 OR substr(" + k + ", instr(" + k +
                 ", char(9)) + 1) IS NOT coalesce(" + citer(col) + ", '') COLLATE BINARY";
    }
    return r.join(" OR ");
}

// The tables with name keys of a file, by its path, inode and schema
// version: the file's form changes seldom, connections open often.
std::shared_ptr<const std::vector<TableCles>> decouvrirTables(Connexion& c) {
    struct Connue {
        qint64 version = -1, inode = -1;
        std::shared_ptr<const std::vector<TableCles>> tables;
    };
    static std::map<QString, Connue> connues;
    sqlite3_stmt* v = c.preparer("PRAGMA schema_version");
    const qint64 version = sqlite3_step(v) == SQLITE_ROW ? sqlite3_column_int64(v, 0) : -2;
    c.vider(v);
    struct stat e {};
    const qint64 inode =
        ::stat(QFile::encodeName(c.chemin).constData(), &e) == 0 ? qint64(e.st_ino) : -2;
    Connue& k = connues[c.chemin];
    if (k.tables && k.version == version && k.inode == inode) return k.tables;
    auto tables = std::make_shared<std::vector<TableCles>>();
    // Every column of every table, in one pass: a column "XTri" beside a
    // column "X" is the key of that name ("NomTri" first: it leads the
    // table's name index).
    sqlite3_stmt* st = c.preparer(
        QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                       "WHERE m.type = 'table' ORDER BY m.name, p.cid"));
    QString table;
    QStringList colonnes;
    const auto finir = [&] {
        TableCles t{table, table.toUtf8(), {}, {}};
        for (const QString& cle : std::as_const(colonnes)) {
            if (!cle.endsWith(QLatin1String("Tri"))) continue;
            const QString nom = cle.chopped(3);
            if (!colonnes.contains(nom)) continue;
            if (nom == QLatin1String("Nom"))
                t.colonnes.prepend({nom, cle});
            else
                t.colonnes.append({nom, cle});
        }
        if (!t.colonnes.isEmpty()) tables->push_back(std::move(t));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto texte = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        };
        const QString t = texte(0);
        if (t != table) {
            if (!table.isEmpty()) finir();
            table = t;
            colonnes.clear();
        }
        colonnes << texte(1);
    }
    if (!table.isEmpty()) finir();
    c.vider(st);
    for (TableCles& t : *tables)
        t.verification = "UPDATE " + citer(t.table) + " SET " + affectations(t) +
                         " WHERE rowid = ? AND (" + perimees(t) + ")";
    k.version = version;
    k.inode = inode;
    k.tables = tables;
    return tables;
}

// Runs `f` as the connection's own check: the rows it writes are not
// reported.
template <typename F>
void enVerification(bool& drapeau, F&& f) {
    drapeau = true;
    try {
        f();
    } catch (...) {
        drapeau = false;
        throw;
    }
    drapeau = false;
}

}  // namespace

void EntretienCles::installer(sqlite3* db) {
    sqlite3_create_function_v2(db, "cle_nom", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               fonctionCleNom, nullptr, nullptr, nullptr);
}

int EntretienCles::noterEcritures(void* p, int action, const char* a, const char* b, const char*,
                                  const char*) {
    auto* e = static_cast<EntretienCles*>(p);
    if (!e->enPreparation_ || !e->tables_) return SQLITE_OK;
    if ((action != SQLITE_INSERT && action != SQLITE_UPDATE) || !a) return SQLITE_OK;
    for (int i = 0; i < static_cast<int>(e->tables_->size()); ++i) {
        const TableCles& t = (*e->tables_)[static_cast<size_t>(i)];
        if (t.nomSqlite.compare(a, Qt::CaseInsensitive) != 0) continue;
        if (action == SQLITE_INSERT && !e->ajouts_.contains(i)) e->ajouts_ << i;
        for (const auto& [col, cle] : t.colonnes)
            if (b && (col.compare(QLatin1String(b), Qt::CaseInsensitive) == 0 ||
                      cle.compare(QLatin1String(b), Qt::CaseInsensitive) == 0))
                e->nomsVus_ = true;
    }
    return SQLITE_OK;
}

void EntretienCles::notifierEcriture(void* p, int op, const char* base, const char* table,
                                     sqlite3_int64 rowid) {
    auto* e = static_cast<EntretienCles*>(p);
    if (op == SQLITE_DELETE || e->enVerification_ || !e->tables_ || !e->ecritNoms_) return;
    if (std::strcmp(base, "main") != 0) return;
    const auto& tables = *e->tables_;
    for (int i = 0; i < static_cast<int>(tables.size()); ++i)
        if (tables[i].nomSqlite == table) {
            e->aVerifier_.emplace_back(i, rowid);
            return;
        }
}

void EntretienCles::debutPreparation() {
    nomsVus_ = false;
    ajouts_.clear();
    enPreparation_ = true;
}

void EntretienCles::finPreparation(sqlite3_stmt* st, const QByteArray& sql) {
    enPreparation_ = false;
    if (!st) return;
    // Rows added with every key written, as the program's own additions
    // give them (computed with CleNom), need no check either.
    for (const int i : std::as_const(ajouts_))
        for (const auto& [col, cle] : (*tables_)[static_cast<size_t>(i)].colonnes)
            if (!QString::fromUtf8(sql).contains(
                    QRegularExpression("\\b" + QRegularExpression::escape(cle) + "\\b",
                                       QRegularExpression::CaseInsensitiveOption)))
                nomsVus_ = true;
    if (tables_ && !nomsVus_) sansNoms_.insert(st);
}

void EntretienCles::oublierInstructions() {
    sansNoms_.clear();
    for (sqlite3_stmt* st : verifications_) sqlite3_finalize(st);
    verifications_.clear();
    verificationsPour_ = nullptr;
}

// Before the first write of a connection: the tables with name keys, and a
// report of every row written, whose keys are checked once its statement
// is done (verifier). So any statement of the program that writes a name
// leaves its key right, and a statement that writes the key with the name
// costs one check.
void EntretienCles::preparer(Connexion& c) {
    if (pretes_ || c.lecture) return;
    tables_ = decouvrirTables(c);
    aVerifier_.clear();
    sqlite3_update_hook(c.db, notifierEcriture, this);
    // Set once: setting it makes SQLite prepare again every statement kept.
    // It only looks while this layer prepares a statement.
    if (!autorisation_) sqlite3_set_authorizer(c.db, noterEcritures, this);
    autorisation_ = true;
    pretes_ = true;
}

void EntretienCles::verifier(Connexion& c) {
    if (aVerifier_.empty()) return;
    const std::vector<std::pair<int, qint64>> lignes = std::exchange(aVerifier_, {});
    const auto& tables = *tables_;
    enVerification(enVerification_, [&] {
        if (verificationsPour_ != tables_.get()) {
            for (sqlite3_stmt* st : verifications_) sqlite3_finalize(st);
            verifications_.assign(tables.size(), nullptr);
            verificationsPour_ = tables_.get();
        }
        for (const auto& [i, rowid] : lignes) {
            sqlite3_stmt*& st = verifications_[static_cast<size_t>(i)];
            if (!st) {
                const QByteArray u = tables[static_cast<size_t>(i)].verification.toUtf8();
                const int rc = sqlite3_prepare_v3(c.db, u.constData(), static_cast<int>(u.size()),
                                                  SQLITE_PREPARE_PERSISTENT, &st, nullptr);
                if (rc != SQLITE_OK) {
                    sqlite3_finalize(st);
                    st = nullptr;
                    c.echec(QString(), rc);
                }
            }
            sqlite3_bind_int64(st, 1, rowid);
            const int rc = sqlite3_step(st);
            c.vider(st);
            if (rc != SQLITE_DONE) c.echec(QString(), rc);
        }
    });
}

QString EntretienCles::identitePli() {
    return QString::number(RevisionPli) + ' ' + VersionUnicode();
}

void EntretienCles::reparer(Connexion& c, bool toutes) {
    preparer(c);
    if (tables_->empty()) return;
    // The folding that wrote the file's keys.
    QString pli;
    sqlite3_stmt* lu = nullptr;
    if (sqlite3_prepare_v2(c.db, "SELECT Revision || ' ' || Unicode FROM ClesNoms", -1, &lu,
                           nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(lu);
        if (rc == SQLITE_ROW)
            pli = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lu, 0)));
        sqlite3_finalize(lu);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) c.echec(QString(), rc);
    }
    const bool autrePli = pli != identitePli();
    if (autrePli) toutes = true;
    // One unit of work, inside the operation's own when there is one.
    const bool seul = sqlite3_get_autocommit(c.db);
    enVerification(enVerification_, [&] {
        if (seul) c.executerSimple(QStringLiteral("SAVEPOINT cles_noms"));
        try {
            for (const TableCles& t : *tables_) {
                QString sql = "UPDATE " + citer(t.table) + " SET " + affectations(t);
                // Each key compared with its name's, the rows found through
                // the name index when it holds the names (a scan of the
                // index, not of the table).
                if (!toutes) {
                    QStringList autres;
                    for (const auto& [col, cle] : t.colonnes)
                        autres << citer(cle) + " IS NOT cle_nom(" + citer(col) + ")";
                    sql += " WHERE rowid IN (SELECT rowid FROM " + citer(t.table) + " WHERE " +
                           autres.join(" OR ") + ")";
                }
                c.executerSimple(sql);
            }
            if (autrePli) {
                c.executerSimple(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS ClesNoms (Revision INTEGER, Unicode TEXT); "
                    "DELETE FROM ClesNoms"));
                sqlite3_stmt* st =
                    c.preparer(QStringLiteral("INSERT INTO ClesNoms (Revision, Unicode) VALUES "
                                              "(?, ?)"));
                c.lier(st, {RevisionPli, VersionUnicode()});
                const int rc = sqlite3_step(st);
                c.vider(st);
                if (rc != SQLITE_DONE) c.echec(QString(), rc);
            }
            if (seul) c.executerSimple(QStringLiteral("RELEASE cles_noms"));
        } catch (...) {
            // Begun here, the unit is the file's transaction: taken back
            // whole (its release may be what failed, on another program's
            // lock).
            if (seul && !sqlite3_get_autocommit(c.db))
                sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
}

void EntretienCles::debutUnite(Connexion& c, bool ecriture) {
    if (!douteuses_ || !ecriture || c.lecture) return;
    try {
        reparer(c, false);
        douteuses_ = false;
        repareesDansUnite_ = true;
    } catch (const Erreur&) {
        // The keys stay doubtful; what stops the unit, its own statements
        // report.
    }
}

void EntretienCles::finUnite(bool gardee) {
    if (repareesDansUnite_ && !gardee) douteuses_ = true;
    repareesDansUnite_ = false;
}

}  // namespace dao

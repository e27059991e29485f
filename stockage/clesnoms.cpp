#include "stockage/clesnoms.h"

#include <sys/stat.h>

#include <QFile>
#include <QStringList>
#include <cstring>
#include <map>

#include "stockage/connexion.h"
#include "stockage/format/forme.h"
#include "stockage/noms.h"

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

// True for a row whose keys are not all the keys of their names.
QString fausses(const TableCles& t) {
    QStringList r;
    for (const auto& [col, cle] : t.colonnes)
        r << citer(cle) + " IS NOT cle_nom(" + citer(col) + ")";
    return r.join(" OR ");
}

// The tables with name keys of a file: those of the program's form (never
// another program's table that happens to have a column "XTri" beside a
// column "X"), with the key columns the file has (an older form has none
// before its upgrade). Known by the file's path, inode and schema version:
// the file's form changes seldom, connections open often.
std::shared_ptr<const std::vector<TableCles>> decouvrirTables(Connexion& c, bool relire) {
    struct Connue {
        qint64 version = -1, inode = -1;
        std::shared_ptr<const std::vector<TableCles>> tables;
    };
    static std::map<QString, Connue> connues;
    if (relire) connues.erase(c.chemin);
    sqlite3_stmt* v = c.preparer("PRAGMA schema_version");
    const qint64 version = sqlite3_step(v) == SQLITE_ROW ? sqlite3_column_int64(v, 0) : -2;
    c.vider(v);
    struct stat e {};
    const qint64 inode =
        ::stat(QFile::encodeName(c.chemin).constData(), &e) == 0 ? qint64(e.st_ino) : -2;
    Connue& k = connues[c.chemin];
    if (k.tables && k.version == version && k.inode == inode) return k.tables;
    auto tables = std::make_shared<std::vector<TableCles>>();
    // Every column of every table, in one pass.
    sqlite3_stmt* st = c.preparer(
        QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                       "WHERE m.type = 'table' ORDER BY m.name, p.cid"));
    QString table;
    QStringList colonnes;
    const auto finir = [&] {
        const ObjetForme* forme = Forme().table(table);
        if (!forme) return;
        // SQLite names the table as the file writes it.
        TableCles t{table, table.toUtf8(), {}, {}};
        for (const auto& [nom, cle] : forme->cles)
            if (colonnes.contains(nom, Qt::CaseInsensitive) &&
                colonnes.contains(cle, Qt::CaseInsensitive))
                t.colonnes.append({nom, cle});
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
                         " WHERE rowid = ? AND (" + fausses(t) + ")";
    k.version = version;
    k.inode = inode;
    k.tables = tables;
    return tables;
}

std::function<void(const QString&, const QStringList&)>& surDeclencheursOtes() {
    static std::function<void(const QString&, const QStringList&)> f;
    return f;
}

void direOtes(const QString& chemin, const QStringList& noms) {
    if (!noms.isEmpty() && surDeclencheursOtes()) surDeclencheursOtes()(chemin, noms);
}

// Takes away every trigger of the program's tables that is not one of the
// program's own (by the form the file says it has): another program's code
// would run in the program's writes (writing a key again after the
// program's own, say). Returns the names to say, those of an older form of
// the program aside.
QStringList oterDeclencheurs(Connexion& c) {
    sqlite3_stmt* v = c.preparer(QStringLiteral("PRAGMA user_version"));
    int rc = sqlite3_step(v);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(v, 0) : 0;
    c.vider(v);
    if (rc != SQLITE_ROW) c.echec(QString(), rc);
    std::vector<std::pair<QString, FormeCollection::Declencheur>> otes;
    sqlite3_stmt* st = c.preparer(
        QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger'"));
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto texte = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        };
        const QString nom = texte(0), table = texte(1);
        if (!Forme().table(table)) continue;
        const auto sorte = Forme().declencheur(nom, table, version);
        if (sorte != FormeCollection::Declencheur::DuProgramme) otes.emplace_back(nom, sorte);
    }
    c.vider(st);
    if (rc != SQLITE_DONE) c.echec(QString(), rc);
    QStringList dits;
    for (const auto& [nom, sorte] : otes) {
        c.executerSimple("DROP TRIGGER " + citer(nom));
        if (sorte == FormeCollection::Declencheur::Etranger) dits << nom;
    }
    return dits;
}

// The commits of other connections to the file, as SQLite counts them
// (PRAGMA data_version): a change tells another program's write.
qint64 versionDonnees(Connexion& c) {
    sqlite3_stmt* st = c.preparer(QStringLiteral("PRAGMA data_version"));
    const int rc = sqlite3_step(st);
    const qint64 v = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    c.vider(st);
    if (rc != SQLITE_ROW) c.echec(QString(), rc);
    return v;
}

// The statement that makes the form's table ClesNoms where the file has
// none. Reading the form makes sure the schema has that table and its
// statement (in every build, and the blank database's build, which reads
// the schema as the program does, fails without them).
QString tableClesNoms() {
    static const QString sql = [] {
        const QString debut = QStringLiteral("CREATE TABLE ");
        return debut + "IF NOT EXISTS " +
               Forme().table(QStringLiteral("ClesNoms"))->sql.mid(debut.size());
    }();
    return sql;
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
    if (action == SQLITE_CREATE_TABLE || action == SQLITE_ALTER_TABLE ||
        action == SQLITE_DROP_TABLE) {
        if (e->enPreparation_)
            e->formeVue_ = true;
        else
            e->formeChangee_ = true;
        return SQLITE_OK;
    }
    if (!e->tables_ || e->enVerification_) return SQLITE_OK;
    if ((action != SQLITE_INSERT && action != SQLITE_UPDATE) || !a) return SQLITE_OK;
    for (const TableCles& t : *e->tables_) {
        if (t.nomSqlite.compare(a, Qt::CaseInsensitive) != 0) continue;
        // SQLite does not say which columns an added row is given: its keys
        // are checked, whoever computed them.
        bool noms = action == SQLITE_INSERT;
        for (const auto& [col, cle] : t.colonnes)
            if (b && (col.compare(QLatin1String(b), Qt::CaseInsensitive) == 0 ||
                      cle.compare(QLatin1String(b), Qt::CaseInsensitive) == 0))
                noms = true;
        if (!noms) continue;
        if (e->enPreparation_) {
            e->nomsVus_ = true;
        } else {
            // SQLite prepares a kept statement again by itself (another
            // program changed the file's form, a trigger of its own
            // perhaps): what it writes now was not known when it was first
            // prepared.
            e->sansNoms_.clear();
            e->ecritNoms_ = true;
        }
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
    formeVue_ = false;
    enPreparation_ = true;
}

void EntretienCles::finPreparation(sqlite3_stmt* st) {
    enPreparation_ = false;
    if (st && tables_ && !nomsVus_) sansNoms_.insert(st);
    if (st && formeVue_) changentForme_.insert(st);
}

void EntretienCles::oublierInstructions() {
    sansNoms_.clear();
    changentForme_.clear();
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
    if (formeChangee_) {
        formeChangee_ = false;
        pretes_ = false;
    }
    if (pretes_ || c.lecture) return;
    tables_ = decouvrirTables(c, std::exchange(formeDouteuse_, false));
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
    // The folding that wrote the file's keys.
    bool autrePli = false;
    if (!tables_->empty()) {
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
        autrePli = pli != identitePli();
        if (autrePli) toutes = true;
    }
    // One unit of work, inside the operation's own when there is one.
    const bool seul = sqlite3_get_autocommit(c.db);
    QStringList otes;
    enVerification(enVerification_, [&] {
        if (seul) c.executerSimple(QStringLiteral("SAVEPOINT cles_noms"));
        try {
            // First the triggers that would write the keys again after this.
            otes = oterDeclencheurs(c);
            for (const TableCles& t : *tables_) {
                QString sql = "UPDATE " + citer(t.table) + " SET " + affectations(t);
                // Each key compared with its name's, the rows found through
                // the name index when it holds the names (a scan of the
                // index, not of the table).
                if (!toutes)
                    sql += " WHERE rowid IN (SELECT rowid FROM " + citer(t.table) + " WHERE " +
                           fausses(t) + ")";
                c.executerSimple(sql);
            }
            if (autrePli) {
                c.executerSimple(tableClesNoms());
                c.executerSimple(QStringLiteral("DELETE FROM ClesNoms"));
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
    // Said once they stay gone: at once, or when the operation's unit is
    // kept.
    if (seul)
        direOtes(c.chemin, otes);
    else
        otesEnSuspens_ << otes;
}

void EntretienCles::noterVersion(Connexion& c) {
    versionDonnees_ = versionDonnees(c);
}

void EntretienCles::debutUnite(Connexion& c, bool ecriture) {
    if (!ecriture || c.lecture) return;
    try {
        const qint64 version = versionDonnees(c);
        if (!douteuses_ && version == versionDonnees_) return;
        reparer(c, false);
        douteuses_ = false;
        repareesDansUnite_ = true;
        versionDonnees_ = version;
    } catch (const Erreur&) {
        douteuses_ = true;
        // The keys stay doubtful; what stops the unit, its own statements
        // report.
    }
}

void EntretienCles::finUnite(const Connexion& c, bool gardee) {
    if (repareesDansUnite_ && !gardee) douteuses_ = true;
    repareesDansUnite_ = false;
    if (gardee) direOtes(c.chemin, otesEnSuspens_);
    otesEnSuspens_.clear();
}

void SurDeclencheursOtes(std::function<void(const QString&, const QStringList&)> f) {
    surDeclencheursOtes() = std::move(f);
}

}  // namespace dao

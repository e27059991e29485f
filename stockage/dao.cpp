#include "stockage/dao.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringBuilder>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "stockage/connexion.h"
#include "stockage/sansinterruption.h"
#include "stockage/texte.h"

namespace dao {

bool EstDefautDuDossier(const Erreur& e) {
    switch (e.code() & 0xFF) {
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return e.code() != ErreurPlusDeCle;
        default:
            return false;
    }
}

bool EstDefautBase(const Erreur& e) {
    switch (e.code() & 0xFF) {
        case SQLITE_PERM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------
// Connections

QString citer(const QString& ident) {
    QString s = ident;
    s.replace('"', "\"\"");
    return '"' + s + '"';
}

namespace {

// What tells that a file changed: its size, time and inode, the change
// counter of its header (every commit of the rollback journal raises it), and
// a write-ahead log beside it (another program's writes that are not in the
// file yet).
struct Empreinte {
    qint64 taille = -1, temps = 0, inode = 0;
    quint32 compteur = 0;
    bool journal = false;
    bool operator==(const Empreinte&) const = default;
};

// What this process keeps of its connections: those in use by path, how it
// last left each file, and the connection kept idle for the next operation.
// One object, so that the idle connection goes first at the end.
struct Connexions {
    std::map<QString, std::weak_ptr<Connexion>> enUsage;
    std::map<QString, Empreinte> empreintes;
    std::unique_ptr<Connexion> enReserve;
    ~Connexions();
};

Connexions& connexions() {
    static Connexions c;
    return c;
}

std::map<QString, std::weak_ptr<Connexion>>& registre() {
    return connexions().enUsage;
}

// The words true and false outside quotes become -1 and 0.
QString adapterSql(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '[') {
            const QChar fin = c == '[' ? QChar(']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == fin) {
                    if (fin != ']' && j + 1 < n && sql[j + 1] == fin) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c.isLetter() || c == '_') {
            int j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_')) ++j;
            const QString mot = sql.mid(i, j - i);
            if (mot.compare("true", Qt::CaseInsensitive) == 0)
                out += "-1";
            else if (mot.compare("false", Qt::CaseInsensitive) == 0)
                out += "0";
            else
                out += mot;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

TypeColonne typeDeclare(const char* decl) {
    if (!decl) return TypeColonne::Autre;
    const QString d = QString::fromUtf8(decl).toUpper();
    if (d.contains("YESNO") || d.contains("BOOL")) return TypeColonne::OuiNon;
    if (d.contains("INT")) return TypeColonne::Entier;
    if (d.contains("LONGTEXT") || d.contains("MEMO")) return TypeColonne::Memo;
    if (d.contains("TEXT") || d.contains("CHAR") || d.contains("CLOB")) return TypeColonne::Texte;
    return TypeColonne::Autre;
}

QVariant lireColonne(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qint64>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return QVariant(texteUtf8(p, sqlite3_column_bytes(st, i)));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
            return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
        }
        default:
            return QVariant();
    }
}

[[noreturn]] void refuser(const QString& colonne, const QVariant& v) {
    throw Erreur(
        QStringLiteral("Type mismatch: \"%1\" cannot be stored in %2").arg(v.toString(), colonne),
        SQLITE_MISMATCH);
}

QVariant convertir(TypeColonne type, const QString& colonne, const QVariant& v) {
    const bool nul = !v.isValid() || v.isNull();
    switch (type) {
        case TypeColonne::Entier: {
            if (nul) return QVariant();
            double x = 0;
            switch (v.typeId()) {
                case QMetaType::Bool:
                    return QVariant(static_cast<qint64>(v.toBool() ? -1 : 0));
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::ULongLong:
                    x = static_cast<double>(v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    x = v.toDouble();
                    break;
                default: {
                    const auto n = texte::EnNombre(v.toString());
                    if (!n) refuser(colonne, v);
                    x = *n;
                }
            }
            if (!std::isfinite(x)) refuser(colonne, v);
            const qint64 r = texte::ArrondiPair(x);
            if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
                refuser(colonne, v);
            return QVariant(r);
        }
        case TypeColonne::OuiNon: {
            if (nul) return QVariant(qint64(0));
            if (v.typeId() == QMetaType::Bool) return QVariant(qint64(v.toBool() ? -1 : 0));
            if (v.typeId() == QMetaType::QString) {
                const QString s = v.toString().trimmed().toLower();
                if (s == "vrai" || s == "true" || s == "oui" || s == "yes") return qint64(-1);
                if (s == "faux" || s == "false" || s == "non" || s == "no") return qint64(0);
                const auto n = texte::EnNombre(s);
                if (!n) refuser(colonne, v);
                return QVariant(qint64(*n != 0 ? -1 : 0));
            }
            bool ok = false;
            const double x = v.toDouble(&ok);
            if (!ok) refuser(colonne, v);
            return QVariant(qint64(x != 0 ? -1 : 0));
        }
        case TypeColonne::Texte:
        case TypeColonne::Memo:
        case TypeColonne::Code:
            if (nul) return QVariant();
            if (v.typeId() == QMetaType::QString) return v;
            return QVariant(v.toString());
        case TypeColonne::Autre:
            break;
    }
    return v;
}

}  // namespace

const QString& exigerIdentifiant(const QString& nom) {
    bool ok = !nom.isEmpty() && !nom.front().isDigit();
    for (const QChar c : nom) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
              u == '_'))
            ok = false;
    }
    if (!ok) throw Erreur("Invalid name: " + nom);
    return nom;
}

namespace {

std::optional<Empreinte> empreinte(const QString& chemin) {
    const QByteArray n = QFile::encodeName(chemin);
    struct stat e {};
    if (sansInterruption([&] { return ::stat(n.constData(), &e); }) != 0) return std::nullopt;
    Empreinte r;
    r.taille = e.st_size;
    r.temps = static_cast<qint64>(e.st_mtim.tv_sec) * 1000000000 + e.st_mtim.tv_nsec;
    r.inode = static_cast<qint64>(e.st_ino);
    const int fd = sansInterruption([&] { return ::open(n.constData(), O_RDONLY | O_CLOEXEC); });
    if (fd >= 0) {
        unsigned char o[4] = {};
        if (sansInterruption([&] { return ::pread(fd, o, 4, 24); }) == 4)
            r.compteur =
                (quint32(o[0]) << 24) | (quint32(o[1]) << 16) | (quint32(o[2]) << 8) | o[3];
        ::close(fd);
    }
    struct stat w {};
    const QByteArray wal = n + "-wal";
    r.journal = sansInterruption([&] { return ::stat(wal.constData(), &w); }) == 0;
    return r;
}

// The file as this process last left it, by path.
std::map<QString, Empreinte>& empreintesConnues() {
    return connexions().empreintes;
}

void noterEmpreinte(const QString& chemin) {
    if (const auto e = empreinte(chemin))
        empreintesConnues()[chemin] = *e;
    else
        empreintesConnues().erase(chemin);
}

}  // namespace

Connexion::~Connexion() {
    oublierInstructions();
    if (db) sqlite3_close_v2(db);
    if (db && !lecture) {
        if (cles.douteuses())
            empreintesConnues().erase(chemin);
        else
            noterEmpreinte(chemin);
    }
    auto& r = registre();
    auto it = r.find(chemin);
    if (it != r.end() && it->second.expired()) r.erase(it);
}

Connexions::~Connexions() {
    enReserve.reset();
}

namespace {

// The end of an operation: its connection is kept for the next one when it
// is idle (no unit of work, nothing left to check), else closed. Kept, it
// holds no lock on the file; the file's form already read and the statements
// already prepared serve the next operation.
void rendre(Connexion* c) {
    std::unique_ptr<Connexion> fin(c);
    if (c->lecture || !c->db || c->profondeur > 0 || !sqlite3_get_autocommit(c->db) ||
        c->cles.enSuspens() || c->abandon || c->cles.douteuses() ||
        sqlite3_db_readonly(c->db, "main") != 0)
        return;
    try {
        // A form changed during the operation: statements prepared before it
        // ("SELECT *" above all) are not kept for the next one.
        if (c->lireVersionSchema() != c->versionSchema) {
            c->oublierInstructions();
        }
    } catch (const Erreur&) {
        return;
    }
    sqlite3_db_release_memory(c->db);
    noterEmpreinte(c->chemin);
    auto& r = registre();
    auto it = r.find(c->chemin);
    if (it != r.end() && it->second.expired()) r.erase(it);
    connexions().enReserve = std::move(fin);
}

// The connection kept for `chemin`, when the file is exactly as it left it
// (else it is closed, and the file opened anew).
std::unique_ptr<Connexion> reprendre(const QString& chemin) {
    std::unique_ptr<Connexion> c = std::move(connexions().enReserve);
    if (!c || c->chemin != chemin) return nullptr;
    const auto e = empreinte(chemin);
    const auto& connues = empreintesConnues();
    const auto k = connues.find(chemin);
    if (!e || e->journal || k == connues.end() || !(k->second == *e)) {
        // Closed without noting the file as its own: another program's
        // change is still to be looked at.
        c->cles.setDouteuses(true);
        return nullptr;
    }
    c->cles.oublierTables();
    try {
        c->versionSchema = c->lireVersionSchema();
    } catch (const Erreur&) {
        return nullptr;
    }
    return c;
}

}  // namespace

void fermerConnexionEnReserve() {
    connexions().enReserve.reset();
}

void OublierConnexions() {
    connexions().enReserve.reset();
    connexions().empreintes.clear();
}

QString EtatConnuDuFichier(const QString& chemin) {
    const QString canon = QFileInfo(chemin).canonicalFilePath();
    const auto& connues = empreintesConnues();
    const auto k = connues.find(canon);
    if (canon.isEmpty() || k == connues.end()) return QString();
    const Empreinte& e = k->second;
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(canon)
        .arg(e.taille)
        .arg(e.temps)
        .arg(e.inode)
        .arg(e.compteur)
        .arg(EntretienCles::identitePli());
}

void ReconnaitreEtatDuFichier(const QString& chemin, const QString& etats) {
    const QString canon = QFileInfo(chemin).canonicalFilePath();
    auto& connues = empreintesConnues();
    // What this process saw itself stands.
    if (canon.isEmpty() || connues.count(canon)) return;
    for (const QString& etat : etats.split('\n')) {
        const QStringList p = etat.split('|');
        if (p.size() < 5 || p[0] != canon) continue;
        // Keys folded by another build of the program (or by one that did
        // not say which folding it had) are looked at.
        if (p.size() != 6 || p[5] != EntretienCles::identitePli()) return;
        Empreinte e;
        bool ok[4] = {};
        e.taille = p[1].toLongLong(&ok[0]);
        e.temps = p[2].toLongLong(&ok[1]);
        e.inode = p[3].toLongLong(&ok[2]);
        e.compteur = p[4].toUInt(&ok[3]);
        if (ok[0] && ok[1] && ok[2] && ok[3]) connues[canon] = e;
        return;
    }
}

sqlite3_stmt* Connexion::preparer(const QString& sql) {
    exigerUnite();
    auto it = cache.constFind(sql);
    if (it != cache.constEnd()) {
        vider(*it);
        return *it;
    }
    if (cache.size() >= 64) oublierInstructions();
    // Statements are kept by the text the program gives; "true" and
    // "false" become -1 and 0 once, when the statement is first prepared.
    const QByteArray u = adapterSql(sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    // While it is prepared, SQLite names what the statement writes.
    cles.debutPreparation();
    const int rc = sqlite3_prepare_v3(db, u.constData(), static_cast<int>(u.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK || !st) {
        cles.finPreparation(nullptr);
        if (st) sqlite3_finalize(st);
        echec(QString(), rc);
    }
    cles.finPreparation(st);
    cache.insert(sql, st);
    return st;
}

void Connexion::oublierInstructions() {
    for (sqlite3_stmt* st : std::as_const(cache)) sqlite3_finalize(st);
    cache.clear();
    cles.oublierInstructions();
}

void Connexion::lier(sqlite3_stmt* st, const QVariantList& params) {
    const int attendus = sqlite3_bind_parameter_count(st);
    if (attendus != params.size())
        throw Erreur(
            QStringLiteral("%1 values given for %2 parameters").arg(params.size()).arg(attendus));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                    rc = sqlite3_bind_int(st, i + 1, v.toBool() ? -1 : 0);
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                    rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob(st, i + 1, b.constData(), static_cast<int>(b.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray u = v.toString().toUtf8();
                    rc = sqlite3_bind_text(st, i + 1, u.constData(), static_cast<int>(u.size()),
                                           SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK) echec(QString(), rc);
    }
}

void Connexion::executerPrepare(const QString& sql) {
    exigerUnite();
    sqlite3_stmt* st = preparer(sql);
    const int rc = sqlite3_step(st);
    vider(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) echec(QString(), rc);
}

qint64 Connexion::lireVersionSchema() {
    sqlite3_stmt* st = preparer(QStringLiteral("PRAGMA schema_version"));
    const int rc = sqlite3_step(st);
    const qint64 v = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    vider(st);
    if (rc != SQLITE_ROW) echec(QString(), rc);
    return v;
}

void Connexion::executerSimple(const QString& sql) {
    exigerUnite();
    cles.lancerTexte();
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::number(rc);
        sqlite3_free(err);
        const int etendu = sqlite3_extended_errcode(db);
        Erreur e(msg, (etendu & 0xFF) == rc ? etendu : rc);
        noterAbandon(e);
        throw e;
    }
}

int connexionsOuvertes() {
    int n = 0;
    for (const auto& [chemin, w] : registre())
        if (!w.expired()) ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Recordset

struct Recordset::Donnees {
    std::shared_ptr<Connexion> c;
    QString table;  // empty when the rows cannot be changed
    QStringList noms;
    std::vector<TypeColonne> types;
    QHash<QString, int> index;  // lower-case name -> position
    std::vector<std::vector<QVariant>> lignes;
    std::vector<qint64> rowids;
    int pos = 0;
    bool apresSuppression = false;
    enum class Etat { Aucun, Ajout, Edition } etat = Etat::Aucun;
    std::vector<QVariant> tampon;
    std::vector<bool> modifie;
    int dernier = -1;
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::exiger(bool condition, const char* quoi) const {
    if (!condition) throw Erreur(QString::fromUtf8(quoi));
}

int Recordset::recordCount() const {
    return d ? static_cast<int>(d->lignes.size()) : 0;
}

bool Recordset::eof() const {
    return !d || d->pos >= static_cast<int>(d->lignes.size());
}

bool Recordset::bof() const {
    return !d || d->lignes.empty() || d->pos < 0;
}

void Recordset::moveFirst() {
    exiger(d != nullptr, "Recordset is closed");
    d->pos = 0;
    d->apresSuppression = false;
}

void Recordset::moveNext() {
    exiger(d != nullptr, "Recordset is closed");
    exiger(!eof() || d->apresSuppression, "No current record");
    if (!d->apresSuppression) ++d->pos;
    d->apresSuppression = false;
    d->etat = Donnees::Etat::Aucun;
}

void Recordset::moveLast() {
    exiger(d != nullptr, "Recordset is closed");
    d->pos = static_cast<int>(d->lignes.size()) - 1;
    if (d->pos < 0) d->pos = 0;
    d->apresSuppression = false;
}

int Recordset::fieldCount() const {
    return d ? d->noms.size() : 0;
}

QString Recordset::fieldName(int pos) const {
    exiger(d && pos >= 0 && pos < d->noms.size(), "Item not found in this collection");
    return d->noms[pos];
}

bool Recordset::hasField(const QString& name) const {
    return d && d->index.contains(name.toLower());
}

int Recordset::colonne(const QString& name) const {
    exiger(d != nullptr, "Recordset is closed");
    auto it = d->index.constFind(name.toLower());
    if (it == d->index.constEnd()) throw Erreur("Item not found in this collection: " + name);
    return *it;
}

QVariant Recordset::field(int pos) const {
    exiger(d && pos >= 0 && pos < d->noms.size(), "Item not found in this collection");
    if (d->etat != Donnees::Etat::Aucun) return d->tampon[pos];
    exiger(!eof() && !bof() && !d->apresSuppression, "No current record");
    return d->lignes[d->pos][pos];
}

QVariant Recordset::field(const QString& name) const {
    return field(colonne(name));
}

QString Recordset::texte(int pos) const {
    const QVariant v = field(pos);
    return v.isNull() ? QString() : v.toString();
}

QString Recordset::texte(const QString& name) const {
    return texte(colonne(name));
}

qint64 Recordset::entier(int pos) const {
    const QVariant v = field(pos);
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return texte::ArrondiPair(texte::Val(v.toString()));
    // A stored real may lie beyond any whole number: rounded with its range checked.
    if (v.typeId() == QMetaType::Double) return texte::ArrondiPair(v.toDouble());
    return v.toLongLong();
}

qint64 Recordset::entier(const QString& name) const {
    return entier(colonne(name));
}

bool Recordset::editable() const {
    return d && !d->table.isEmpty();
}

void Recordset::addNew() {
    exiger(editable(), "Operation is not supported for this type of object");
    d->etat = Donnees::Etat::Ajout;
    d->tampon.assign(d->noms.size(), QVariant());
    d->modifie.assign(d->noms.size(), false);
}

void Recordset::edit() {
    exiger(editable(), "Operation is not supported for this type of object");
    exiger(!eof() && !bof() && !d->apresSuppression, "No current record");
    d->etat = Donnees::Etat::Edition;
    d->tampon = d->lignes[d->pos];
    d->modifie.assign(d->noms.size(), false);
}

void Recordset::setField(int pos, const QVariant& value) {
    exiger(d && pos >= 0 && pos < d->noms.size(), "Item not found in this collection");
    exiger(d->etat != Donnees::Etat::Aucun, "Update without AddNew or Edit");
    d->tampon[pos] = convertir(d->types[pos], d->noms[pos], value);
    d->modifie[pos] = true;
}

void Recordset::setField(const QString& name, const QVariant& value) {
    setField(colonne(name), value);
}

void Recordset::update() {
    exiger(d && d->etat != Donnees::Etat::Aucun, "Update without AddNew or Edit");
    Connexion& c = *d->c;
    c.cles.preparer(c);
    const auto etat = d->etat;
    d->etat = Donnees::Etat::Aucun;
    // A name written with its key column in the row gets its key with it.
    for (int i = 0; i < d->noms.size(); ++i) {
        if (!d->modifie[i]) continue;
        auto k = d->index.constFind(ColonneCle(d->noms[i]).toLower());
        if (k == d->index.constEnd() || d->modifie[*k]) continue;
        const QVariant& v = d->tampon[i];
        d->tampon[*k] = CleNom(v.isNull() ? QString() : v.toString());
        d->modifie[*k] = true;
    }
    QStringList cols;
    QVariantList valeurs;
    for (int i = 0; i < d->noms.size(); ++i) {
        if (!d->modifie[i]) continue;
        cols << citer(d->noms[i]);
        valeurs << d->tampon[i];
    }
    if (etat == Donnees::Etat::Ajout) {
        QString sql;
        if (cols.isEmpty()) {
            sql = "INSERT INTO " + citer(d->table) + " DEFAULT VALUES";
        } else {
            QStringList marques;
            for (int i = 0; i < cols.size(); ++i) marques << "?";
            sql = "INSERT INTO " + citer(d->table) + " (" + cols.join(", ") + ") VALUES (" +
                  marques.join(", ") + ")";
        }
        sqlite3_stmt* st = c.preparer(sql);
        c.lier(st, valeurs);
        c.cles.lancer(st);
        const int rc = sqlite3_step(st);
        c.vider(st);
        if (rc != SQLITE_DONE) c.echec(QString(), rc);
        const qint64 rowid = sqlite3_last_insert_rowid(c.db);
        c.cles.verifier(c);
        // Read the stored row back so defaults and conversions show.
        sqlite3_stmt* lu = c.preparer("SELECT rowid AS \"__rowid\", * FROM " + citer(d->table) +
                                      " WHERE rowid = ?");
        c.lier(lu, {rowid});
        std::vector<QVariant> ligne(d->noms.size());
        if (sqlite3_step(lu) == SQLITE_ROW) {
            for (int i = 0; i < d->noms.size(); ++i) ligne[i] = lireColonne(lu, i + 1);
        } else {
            ligne = d->tampon;
        }
        c.vider(lu);
        d->lignes.push_back(std::move(ligne));
        d->rowids.push_back(rowid);
        d->dernier = static_cast<int>(d->lignes.size()) - 1;
    } else {
        if (!cols.isEmpty()) {
            QStringList affect;
            for (const QString& col : cols) affect << col + " = ?";
            valeurs << d->rowids[d->pos];
            sqlite3_stmt* st = c.preparer("UPDATE " + citer(d->table) + " SET " +
                                          affect.join(", ") + " WHERE rowid = ?");
            c.lier(st, valeurs);
            c.cles.lancer(st);
            const int rc = sqlite3_step(st);
            c.vider(st);
            if (rc != SQLITE_DONE) c.echec(QString(), rc);
            c.cles.verifier(c);
            d->lignes[d->pos] = d->tampon;
        }
        d->dernier = d->pos;
    }
}

void Recordset::remove() {
    exiger(editable(), "Operation is not supported for this type of object");
    exiger(!eof() && !bof() && !d->apresSuppression, "No current record");
    Connexion& c = *d->c;
    // Rows a trigger writes keep their keys as well.
    c.cles.preparer(c);
    sqlite3_stmt* st = c.preparer("DELETE FROM " + citer(d->table) + " WHERE rowid = ?");
    c.lier(st, {d->rowids[d->pos]});
    c.cles.lancer(st);
    const int rc = sqlite3_step(st);
    c.vider(st);
    if (rc != SQLITE_DONE) c.echec(QString(), rc);
    c.cles.verifier(c);
    d->lignes.erase(d->lignes.begin() + d->pos);
    d->rowids.erase(d->rowids.begin() + d->pos);
    if (d->dernier == d->pos)
        d->dernier = -1;
    else if (d->dernier > d->pos)
        --d->dernier;
    d->apresSuppression = true;
    d->etat = Donnees::Etat::Aucun;
}

void Recordset::moveToLastModified() {
    exiger(d && d->dernier >= 0, "No current record");
    d->pos = d->dernier;
    d->apresSuppression = false;
}

void Recordset::close() {
    d.reset();
}

// ---------------------------------------------------------------------------
// Lock waits

namespace {

// The allowance of the user action under way: its first wait for another
// program's lock starts it; every later wait of the action draws on what is
// left, and none once it is spent.
constexpr std::chrono::milliseconds kAttenteParAction{3000};
std::optional<std::chrono::steady_clock::time_point>& debutAttente() {
    static std::optional<std::chrono::steady_clock::time_point> debut;
    return debut;
}

// SQLite's busy handler of every connection: sleeps a little longer at each
// try, within the action's allowance; 0 gives up (SQLITE_BUSY).
int attendreVerrou(void*, int essais) {
    using namespace std::chrono;
    static constexpr int pas[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const auto maintenant = steady_clock::now();
    auto& debut = debutAttente();
    if (!debut) debut = maintenant;
    const auto reste = kAttenteParAction - duration_cast<milliseconds>(maintenant - *debut);
    if (reste <= milliseconds(0)) return 0;
    const int n = static_cast<int>(std::size(pas));
    const milliseconds pause(std::min<qint64>(pas[std::min(essais, n - 1)], reste.count()));
    sqlite3_sleep(static_cast<int>(pause.count()));
    return 1;
}

void attendreLesVerrous(sqlite3* db, bool oui) {
    sqlite3_busy_handler(db, oui ? attendreVerrou : nullptr, nullptr);
}

}  // namespace

void NouvelleAction() {
    debutAttente().reset();
}

// ---------------------------------------------------------------------------
// Database

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

Database Database::open(const QString& path, Mode mode) {
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile()) throw Erreur("File not found: " + path, SQLITE_CANTOPEN);
    const QString canon = fi.canonicalFilePath();
    Database base;
    auto& r = registre();
    auto it = r.find(canon);
    if (it != r.end()) {
        if (auto c = it->second.lock()) {
            base.c = c;
            return base;
        }
    }
    if (mode == Mode::LectureEcriture) {
        if (auto gardee = reprendre(canon)) {
            std::shared_ptr<Connexion> c(gardee.release(), rendre);
            r[canon] = c;
            base.c = c;
            return base;
        }
    }
    std::shared_ptr<Connexion> c(new Connexion, rendre);
    c->chemin = canon;
    c->lecture = mode == Mode::Lecture;
    // Another program wrote the file since this process last closed it (or
    // this process has not opened it yet): names it wrote get their keys
    // before anything reads them.
    bool aReparer = false;
    if (!c->lecture) {
        const auto e = empreinte(canon);
        const auto& connues = empreintesConnues();
        const auto k = connues.find(canon);
        aReparer = !e || k == connues.end() || !(k->second == *e) || e->journal;
    }
    const int flags =
        (c->lecture ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(canon.toUtf8().constData(), &c->db, flags, nullptr);
    if (rc != SQLITE_OK) c->echec("Cannot open " + path, rc);
    attendreLesVerrous(c->db, true);
    EntretienCles::installer(c->db);
    try {
        // Fails at once on a file that is not a database.
        c->versionSchema = c->lireVersionSchema();
        // A page cache that holds a whole list read in name order (each row
        // fetched from the table through the name index): the default 2 MB
        // makes a large collection's pages come and go many times. Pages
        // take memory only as they are read, and go with the connection.
        c->executerSimple("PRAGMA cache_size=-65536");
        // Statement journals and the like stay in memory.
        c->executerSimple("PRAGMA temp_store=MEMORY");
        // The file is locked only while a statement or a unit of work runs,
        // so that another program's short lock is waited for (within the
        // action's allowance) by reads and writes alike.
        if (!c->lecture) c->executerSimple("PRAGMA journal_mode=DELETE");
    } catch (const Erreur& e) {
        throw Erreur("Cannot open " + path + ": " + e.message(), e.code());
    }
    if (aReparer) {
        // Without waiting: another program that holds the file now leaves
        // the keys to the next opening, and this operation's own wait for
        // it whole.
        attendreLesVerrous(c->db, false);
        try {
            c->cles.reparer(*c, false);
        } catch (const Erreur&) {
            // A file the program cannot write keeps its keys; its reads and
            // writes report what stops them.
            c->cles.setDouteuses(true);
        }
        attendreLesVerrous(c->db, true);
    }
    if (!c->lecture) {
        try {
            c->cles.noterVersion(*c);
        } catch (const Erreur&) {
            c->cles.setDouteuses(true);
        }
    }
    r[canon] = c;
    base.c = c;
    return base;
}

bool Database::isOpen() const {
    return c != nullptr;
}

QString Database::path() const {
    return c ? c->chemin : QString();
}

void Database::close() {
    c.reset();
}

namespace {

// A recordset's statement as run: "SELECT * FROM table ..." reads the rowid
// too, so that its rows can be changed.
struct Lecture {
    QString table;  // "" for a statement whose rows cannot be changed
    QString sql;
};

Lecture lecture(const QString& sql) {
    static QHash<QString, Lecture> connues;
    auto it = connues.constFind(sql);
    if (it != connues.constEnd()) return *it;
    static const QRegularExpression seul(
        R"(^\s*select\s+\*\s+from\s+([A-Za-z_][A-Za-z0-9_]*)(\s.*|;.*)?$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    Lecture l{QString(), sql};
    const auto m = seul.match(sql);
    if (m.hasMatch()) {
        l.table = m.captured(1);
        l.sql = "SELECT rowid AS \"__rowid\", * FROM " + l.table + m.captured(2);
    }
    if (connues.size() > 1024) connues.clear();
    connues.insert(sql, l);
    return l;
}

}  // namespace

namespace {

// A statement run by a reader (scalar, parcourir, openRecordset) that
// writes (an INSERT ... RETURNING, say) keeps the name keys as execute does:
// the tables with keys known before it is prepared (their discovery may
// finalize the statements kept), its rows checked once it is done.
sqlite3_stmt* preparerLecture(Connexion& c, const QString& sql, bool& ecrit) {
    sqlite3_stmt* st = c.preparer(sql);
    ecrit = !sqlite3_stmt_readonly(st);
    if (!ecrit) return st;
    c.cles.preparer(c);
    st = c.preparer(sql);
    c.cles.lancer(st);
    return st;
}

// After a reader's statement: the rows it wrote get their keys.
void finLecture(Connexion& c, bool ecrit) {
    if (ecrit) c.cles.verifier(c);
}

}  // namespace

Recordset Database::openRecordset(const QString& sql, const QVariantList& params) {
    if (!c) throw Erreur("Database is closed");
    const Lecture l = lecture(sql);
    QString table = l.table;
    sqlite3_stmt* st = nullptr;
    bool ecrit = false;
    try {
        st = preparerLecture(*c, l.sql, ecrit);
    } catch (const Erreur&) {
        if (table.isEmpty()) throw;
        table.clear();  // a view or a table without rowid: read only
        st = preparerLecture(*c, sql, ecrit);
    }
    c->lier(st, params);
    const int premier = table.isEmpty() ? 0 : 1;
    const int n = sqlite3_column_count(st);
    auto d = std::make_unique<Recordset::Donnees>();
    d->c = c;
    d->table = table;
    for (int i = premier; i < n; ++i) {
        const QString nom = QString::fromUtf8(sqlite3_column_name(st, i));
        d->noms << nom;
        d->types.push_back(typeDeclare(sqlite3_column_decltype(st, i)));
        const QString cle = nom.toLower();
        if (!d->index.contains(cle)) d->index.insert(cle, i - premier);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QVariant> ligne(n - premier);
        for (int i = premier; i < n; ++i) ligne[i - premier] = lireColonne(st, i);
        d->lignes.push_back(std::move(ligne));
        if (premier) d->rowids.push_back(sqlite3_column_int64(st, 0));
    }
    c->vider(st);
    if (rc != SQLITE_DONE) c->echec(QString(), rc);
    finLecture(*c, ecrit);
    Recordset rs;
    rs.d = std::move(d);
    return rs;
}

qint64 Database::execute(const QString& sql, const QVariantList& params) {
    if (!c) throw Erreur("Database is closed");
    c->cles.preparer(*c);
    sqlite3_stmt* st = c->preparer(sql);
    c->lier(st, params);
    c->cles.lancer(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    c->vider(st);
    if (rc != SQLITE_DONE) c->echec(QString(), rc);
    const qint64 changees = sqlite3_changes64(c->db);
    c->cles.verifier(*c);
    return changees;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    if (!c) throw Erreur("Database is closed");
    bool ecrit = false;
    sqlite3_stmt* st = preparerLecture(*c, sql, ecrit);
    c->lier(st, params);
    QVariant v;
    // A statement that writes does all its writing at its first step.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) v = lireColonne(st, 0);
    c->vider(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) c->echec(QString(), rc);
    finLecture(*c, ecrit);
    return v;
}

void Database::parcourir(const QString& sql, const QVariantList& params,
                         const std::function<void(const Ligne&)>& ligne) {
    if (!c) throw Erreur("Database is closed");
    bool ecrit = false;
    sqlite3_stmt* st = preparerLecture(*c, sql, ecrit);
    c->lier(st, params);
    int rc;
    try {
        const Ligne l(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) ligne(l);
    } catch (...) {
        c->vider(st);
        // What the statement wrote stays written: its keys too.
        try {
            finLecture(*c, ecrit);
        } catch (const Erreur&) {
        }
        throw;
    }
    c->vider(st);
    if (rc != SQLITE_DONE) c->echec(QString(), rc);
    finLecture(*c, ecrit);
}

// ---------------------------------------------------------------------------
// Ligne

int Ligne::fieldCount() const {
    return sqlite3_column_count(static_cast<sqlite3_stmt*>(st_));
}

int Ligne::position(const QString& name) const {
    auto* st = static_cast<sqlite3_stmt*>(st_);
    for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
        if (name.compare(QString::fromUtf8(sqlite3_column_name(st, i)), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Ligne::exigerColonne(int pos) const {
    if (pos < 0 || pos >= fieldCount()) throw Erreur("Item not found in this collection");
}

QVariant Ligne::field(int pos) const {
    exigerColonne(pos);
    return lireColonne(static_cast<sqlite3_stmt*>(st_), pos);
}

bool Ligne::estNul(int pos) const {
    exigerColonne(pos);
    return sqlite3_column_type(static_cast<sqlite3_stmt*>(st_), pos) == SQLITE_NULL;
}

QString Ligne::texte(int pos) const {
    auto* st = static_cast<sqlite3_stmt*>(st_);
    exigerColonne(pos);
    if (sqlite3_column_type(st, pos) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, pos));
        return texteUtf8(p, sqlite3_column_bytes(st, pos));
    }
    const QVariant v = lireColonne(st, pos);
    return v.isNull() ? QString() : v.toString();
}

qint64 Ligne::entier(int pos) const {
    exigerColonne(pos);
    auto* st = static_cast<sqlite3_stmt*>(st_);
    if (sqlite3_column_type(st, pos) == SQLITE_INTEGER) return sqlite3_column_int64(st, pos);
    const QVariant v = lireColonne(st, pos);
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return texte::ArrondiPair(texte::Val(v.toString()));
    // A stored real may lie beyond any whole number: rounded with its range checked.
    if (v.typeId() == QMetaType::Double) return texte::ArrondiPair(v.toDouble());
    return v.toLongLong();
}

std::vector<QVariantList> Database::lignesDuNom(const QString& table, const QString& colonne,
                                                const QString& nom, const QStringList& colonnes,
                                                const QString& ordre) {
    if (!c) throw Erreur("Database is closed");
    exigerIdentifiant(table);
    exigerIdentifiant(colonne);
    for (const QString& col : colonnes) exigerIdentifiant(col);
    // Every name equal to `nom` has the same first level of order: its key
    // lies between that level followed by the separator of the levels and
    // the same followed by the next character.
    const QString forme = FormeNom(nom);
    const QString pli = PliNom(forme);
    const QString debut = pli + QChar(SeparateurNiveaux);
    const QString fin = pli + QChar(static_cast<char16_t>(SeparateurNiveaux + 1));
    // Plain names (checked above) need no quotes.
    QString sql = QStringLiteral("SELECT ") % colonne % QStringLiteral(", ") %
                  colonnes.join(u", ") % QStringLiteral(" FROM ") % table;
    QVariantList bornes;
    // Keys that another program may have left stale (their check could not
    // run yet) are not looked at: every row's name is compared.
    if (!c->cles.douteuses()) {
        sql += QStringLiteral(" WHERE ") % colonne % QStringLiteral("Tri >= ? AND ") % colonne %
               QStringLiteral("Tri < ?");
        bornes = {debut, fin};
    }
    if (!ordre.isEmpty()) sql += QStringLiteral(" ORDER BY ") % ordre;
    std::vector<QVariantList> r;
    parcourir(sql, bornes, [&](const Ligne& l) {
        if (FormeNom(l.texte(0)) != forme) return;
        QVariantList v;
        for (int i = 1; i < l.fieldCount(); ++i) v << l.field(i);
        r.push_back(std::move(v));
    });
    return r;
}

void Database::recalculerCles(bool toutes) {
    if (!c) throw Erreur("Database is closed");
    c->cles.reparer(*c, toutes);
}

qint32 Database::nouvelleCle(const QString& table, const QString& keyColumn) {
    exigerIdentifiant(table);
    exigerIdentifiant(keyColumn);
    const QVariant v = scalar("SELECT max(" + keyColumn + ") FROM " + table);
    if (v.isNull()) return 1;
    // Keys are 32-bit: past the largest one there is no key left to give. A
    // stored real is rounded with its range checked.
    const qint64 plusGrande =
        v.typeId() == QMetaType::Double ? texte::ArrondiPair(v.toDouble()) : v.toLongLong();
    if (plusGrande >= std::numeric_limits<qint32>::max())
        throw Erreur(QStringLiteral("%1.%2 = %3").arg(table, keyColumn, v.toString()),
                     ErreurPlusDeCle);
    return static_cast<qint32>(plusGrande + 1);
}

bool Database::tableExists(const QString& table) {
    return scalar(
               "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? "
               "COLLATE BINARY OR (type = 'table' AND lower(name) = lower(?))",
               {table, table})
               .toLongLong() > 0;
}

bool Database::columnExists(const QString& table, const QString& column) {
    exigerIdentifiant(table);
    Recordset rs = openRecordset("PRAGMA table_info(" + citer(table) + ")");
    for (; !rs.eof(); rs.moveNext())
        if (rs.texte("name").compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Database::addColumn(const QString& table, const QString& column, TypeColonne type) {
    QString decl;
    switch (type) {
        case TypeColonne::Entier:
            decl = "INTEGER CHECK (typeof(" + column + ") IN ('integer', 'null'))";
            break;
        case TypeColonne::OuiNon:
            decl = "YESNO NOT NULL DEFAULT 0 CHECK (" + column + " IN (-1, 0))";
            break;
        case TypeColonne::Texte:
            decl = "TEXT COLLATE NOCASE";
            break;
        case TypeColonne::Code:
            decl = "TEXT";
            break;
        case TypeColonne::Memo:
            decl = "LONGTEXT COLLATE NOCASE";
            break;
        case TypeColonne::Autre:
            decl = "";
            break;
    }
    addColumn(table, column, decl);
}

void Database::addColumn(const QString& table, const QString& column, const QString& declaration) {
    exigerIdentifiant(table);
    exigerIdentifiant(column);
    if (!tableExists(table)) throw Erreur("Table not found: " + table);
    if (columnExists(table, column)) throw Erreur("Field already exists: " + column);
    c->executerSimple("ALTER TABLE " + citer(table) + " ADD COLUMN " + citer(column) + " " +
                      declaration);
    // Cached statements were prepared against the old table, and a new name
    // key column is to be kept.
    c->oublierInstructions();
    c->cles.oublierTables();
}

// ---------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Database& db, Acces acces) : c(db.c) {
    if (!c) throw Erreur("Database is closed");
    if (c->profondeur == 0) {
        // The outermost unit is the SQLite transaction. A unit that writes
        // takes the write lock at once, waiting for another program's short
        // lock: taken at its first write after reads, SQLite could not wait
        // for it and would fail at once.
        const bool ecriture = acces == Acces::Ecriture && !c->lecture;
        c->executerPrepare(ecriture ? "BEGIN IMMEDIATE" : "BEGIN");
        ++c->profondeur;
        // Name keys the opening could not check are checked now, under the
        // write lock.
        c->cles.debutUnite(*c, ecriture);
        return;
    }
    nom = QStringLiteral("unite%1").arg(c->profondeur);
    c->executerPrepare("SAVEPOINT " + nom);
    ++c->profondeur;
}

Transaction::~Transaction() {
    if (fini) return;
    --c->profondeur;
    // Columns made inside the unit are taken back with it.
    c->cles.abandonner();
    try {
        if (nom.isEmpty()) {
            c->cles.finUnite(*c, false);
            if (!sqlite3_get_autocommit(c->db)) {
                c->abandon.reset();
                c->executerPrepare("ROLLBACK");
            }
        } else if (!c->abandon) {
            c->executerPrepare("ROLLBACK TO " + nom);
            c->executerPrepare("RELEASE " + nom);
        }
    } catch (const Erreur&) {
    }
    if (c->profondeur == 0) c->abandon.reset();
}

void Transaction::commit() {
    if (fini) return;
    // A unit that SQLite took back whole fails with the cause; one whose
    // commit fails is taken back by the destructor.
    c->executerPrepare(nom.isEmpty() ? QStringLiteral("COMMIT") : "RELEASE " + nom);
    if (nom.isEmpty()) c->cles.finUnite(*c, true);
    fini = true;
    --c->profondeur;
}

void copierBase(Database& source, const QString& cible) {
    if (!source.c) throw Erreur("Database is closed");
    source.c->exigerUnite();
    // An empty file (one reserved for the copy) is written into as it is,
    // keeping its mode and its name for this copy alone.
    if (QFileInfo(cible).size() > 0) QFile::remove(cible);
    sqlite3* dest = nullptr;
    int rc =
        sqlite3_open_v2(QFile::encodeName(cible).constData(), &dest,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(dest, 3000);
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", source.c->db, "main");
        if (!b) {
            rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_backup_step(b, -1);
            const int fin = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = fin;
        }
    }
    QString msg = QString::fromUtf8(rc == SQLITE_OK || !dest || sqlite3_errcode(dest) != rc
                                        ? sqlite3_errstr(rc)
                                        : sqlite3_errmsg(dest));
    // The system's own reason for a failed write ("File too large"...).
    if (rc != SQLITE_OK && dest && sqlite3_system_errno(dest) != 0)
        msg += " (" + QString::fromLocal8Bit(std::strerror(sqlite3_system_errno(dest))) + ")";
    if (dest) sqlite3_close_v2(dest);
    if (rc != SQLITE_OK) {
        QFile::remove(cible);
        QFile::remove(cible + "-journal");
        throw Erreur(msg, rc);
    }
}

}  // namespace dao

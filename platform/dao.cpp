#include "platform/dao.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "platform/texte.h"

namespace dao {

// ---------------------------------------------------------------------------
// Case and accent folding

namespace {

// Holds the fold of one code point. Most code points fold to the single point in a; the ligatures
// set below fold to two.
struct Pli {
    char32_t a = 0;
    char32_t b = 0;  // second code point for ligatures (æ, œ, ß), else 0
};

// Built once, on first use. For each code point below 0x250 that has a canonical decomposition,
// the first character of it is kept (the base letter of an accented one), and the result is case
// folded. Example: é decomposes to e plus a combining accent, so its entry is e; É gives E, which
// folds to e. Code points with only a compatibility decomposition keep themselves. The ß, æ/Æ and
// œ/Œ entries are then overwritten with two letters.
const std::array<Pli, 0x250>& tablePlis() {
    static const std::array<Pli, 0x250> table = [] {
        std::array<Pli, 0x250> t{};
        for (char32_t cp = 0; cp < 0x250; ++cp) {
            char32_t base = cp;
            const QChar ch(static_cast<char16_t>(cp));
            if (ch.decompositionTag() == QChar::Canonical) {
                const QString dec = ch.decomposition();
                if (!dec.isEmpty()) base = dec.at(0).unicode();
            }
            t[cp].a = QChar(static_cast<char16_t>(base)).toCaseFolded().unicode();
        }
        t[0xDF] = {U's', U's'};
        t[0xC6] = t[0xE6] = {U'a', U'e'};
        t[0x152] = t[0x153] = {U'o', U'e'};
        return t;
    }();
    return table;
}

// The folded code points of one code point, appended to `r`.
void plier(char32_t cp, std::u32string& r) {
    // Plain ASCII is lowered directly. Combining accents U+0300..U+036F are dropped, so a
    // decomposed é folds like the composed one. Code points below 0x250 use the table. Other code
    // points in the basic plane are only case folded and keep their accents, and code points above
    // it are kept as they are.
    if (cp < 0x80) {
        r.push_back(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp);
    } else if (cp >= 0x300 && cp <= 0x36F) {
        // combining accents go
    } else if (cp < 0x250) {
        const Pli& pl = tablePlis()[cp];
        r.push_back(pl.a);
        if (pl.b) r.push_back(pl.b);
    } else if (cp <= 0xFFFF) {
        r.push_back(QChar(static_cast<char16_t>(cp)).toCaseFolded().unicode());
    } else {
        r.push_back(cp);
    }
}

// cle_nom(x): the folded key of a name, "" for null.
void fonctionCleNom(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A NULL name gives the empty key rather than NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    const auto* p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    const QByteArray cle = CleNom(QString::fromUtf8(reinterpret_cast<const char*>(p), n)).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because cle is destroyed when
    // the function returns.
    sqlite3_result_text(ctx, cle.constData(), static_cast<int>(cle.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Trims the name, then folds each code point in turn. Example: "  Œuvre " becomes "Œuvre", then
// "oeuvre".
QString CleNom(const QString& nom) {
    std::u32string r;
    const QList<uint> points = nom.trimmed().toUcs4();
    r.reserve(static_cast<size_t>(points.size()));
    for (const uint cp : points) plier(static_cast<char32_t>(cp), r);
    return QString::fromUcs4(r.data(), static_cast<qsizetype>(r.size()));
}

// Gives the companion column's name, so "Nom" gives "NomTri". preparerCles finds these companions
// by the same suffix.
QString ColonneCle(const QString& colonne) {
    return colonne + QStringLiteral("Tri");
}

// ---------------------------------------------------------------------------
// Connections

struct Connexion {
    sqlite3* db = nullptr;
    QString chemin;
    bool lecture = false;
    int profondeur = 0;       // open units of work
    bool clesPretes = false;  // the name-key triggers of this connection exist
    // Prepared statements keyed by their exact SQL text. They are owned here and finalized when
    // the cache is flushed or the connection is destroyed.
    QHash<QString, sqlite3_stmt*> cache;
    // Why SQLite took back the open unit of work whole (a full disk, an
    // input-output error...): every later statement of the unit and its
    // commit fail with that cause, so nothing runs outside the unit and the
    // cause is the one reported.
    std::optional<Erreur> abandon;

    ~Connexion();

    // Builds the error from SQLite's message, or from the code alone when there is no handle. It
    // records the error as the abandon cause if this failure took back an open unit, then throws
    // it.
    [[noreturn]] void echec(const QString& contexte, int rc) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::number(rc);
        Erreur e(contexte.isEmpty() ? msg : contexte + ": " + msg, rc);
        noterAbandon(e);
        throw e;
    }
    void noterAbandon(const Erreur& e) {
        // An open unit (depth above 0) with SQLite back in autocommit means SQLite has dropped the
        // transaction. Only the first such cause is kept.
        if (profondeur > 0 && !abandon && db && sqlite3_get_autocommit(db)) abandon = e;
    }
    void exigerUnite() const {
        // Every path that runs a statement calls this first, so once a unit is taken back nothing
        // runs in autocommit until the unit ends.
        if (abandon) throw *abandon;
    }

    sqlite3_stmt* preparer(const QString& sql);
    void vider(sqlite3_stmt* st) {
        // Resets the statement and clears its bindings, so the cached statement can be reused and
        // no longer holds the old values.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    void lier(sqlite3_stmt* st, const QVariantList& params);
    void executerSimple(const QString& sql);
    void preparerCles();
};

namespace {

// Maps each canonical path to its connection. The shared pointers are held by each Database,
// Recordset and Transaction, so a connection closes once the last of them lets it go.
std::map<QString, std::weak_ptr<Connexion>>& registre() {
    static std::map<QString, std::weak_ptr<Connexion>> r;
    return r;
}

// The words true and false outside quotes become -1 and 0.
QString adapterSql(const QString& sql) {
    // Quoted parts are copied unchanged. Inside '' or "" a doubled quote stays part of the text,
    // and brackets end at the first ]. Words are read to their end and compared whole, ignoring
    // case. Example: WHERE Actif = TRUE AND Nom = 'true' becomes WHERE Actif = -1 AND Nom =
    // 'true', while trueish is kept as it is.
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
            // When a quote is never closed, j stops at n, so the rest of the text is copied as it
            // is and the loop ends.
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

// Double-quotes an identifier and doubles any quote inside it, so a"b becomes "a""b".
QString citer(const QString& ident) {
    QString s = ident;
    s.replace('"', "\"\"");
    return '"' + s + '"';
}

// The order of the tests matters: YESNO and BOOL are tested before INT, and LONGTEXT before TEXT.
// So INTEGER gives Entier, and "LONGTEXT COLLATE NOCASE" gives Memo. A null declaration (an
// expression column) gives Autre. Code is never returned, so a Code column, which addColumn
// declares as plain TEXT, comes back as Texte.
TypeColonne typeDeclare(const char* decl) {
    if (!decl) return TypeColonne::Autre;
    const QString d = QString::fromUtf8(decl).toUpper();
    if (d.contains("YESNO") || d.contains("BOOL")) return TypeColonne::OuiNon;
    if (d.contains("INT")) return TypeColonne::Entier;
    if (d.contains("LONGTEXT") || d.contains("MEMO")) return TypeColonne::Memo;
    if (d.contains("TEXT") || d.contains("CHAR") || d.contains("CLOB")) return TypeColonne::Texte;
    return TypeColonne::Autre;
}

// Maps each value by its storage class. NULL falls to the default and gives an invalid QVariant.
QVariant lireColonne(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qint64>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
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

// Converts a value set on a field to the column's type before it is stored. Entier: a boolean
// becomes -1 or 0; numbers, and text that texte::EnNombre reads, are rounded with
// texte::ArrondiPair and must fit in 32 bits, so 3000000000, infinities and unreadable text are
// refused. OuiNon: null becomes 0; the listed words in either language map to -1 or 0; any other
// number is true when nonzero, so "2" gives -1 and "maybe" is refused. Text types turn non-strings
// into text. Autre keeps the value as given.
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

// Used wherever a name is pasted into SQL without quotes. "Nom_2" passes; "2Nom" and "a b" throw.
// It returns the name it was given.
const QString& exigerIdentifiant(const QString& nom) {
    static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]*$");
    if (!re.match(nom).hasMatch()) throw Erreur("Invalid name: " + nom);
    return nom;
}

Connexion::~Connexion() {
    // Cached statements are finalized before the handle is closed.
    for (sqlite3_stmt* st : std::as_const(cache)) sqlite3_finalize(st);
    cache.clear();
    if (db) sqlite3_close_v2(db);
    auto& r = registre();
    auto it = r.find(chemin);
    // The entry is erased only when it has expired, so a newer live connection registered under
    // the same path is left in place.
    if (it != r.end() && it->second.expired()) r.erase(it);
}

// Refuses to run inside a unit that SQLite took back. The same SQL text always returns the same
// statement, reset and cleared. Past 64 entries every cached statement is finalized, so a pointer
// returned earlier stays valid only until a call that flushes the cache.
sqlite3_stmt* Connexion::preparer(const QString& sql) {
    exigerUnite();
    auto it = cache.constFind(sql);
    if (it != cache.constEnd()) {
        vider(*it);
        return *it;
    }
    if (cache.size() >= 64) {
        for (sqlite3_stmt* st : std::as_const(cache)) sqlite3_finalize(st);
        cache.clear();
    }
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db, u.constData(), static_cast<int>(u.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK || !st) {
        if (st) sqlite3_finalize(st);
        echec(QString(), rc);
    }
    cache.insert(sql, st);
    return st;
}

void Connexion::lier(sqlite3_stmt* st, const QVariantList& params) {
    // The number of values must match the number of parameters exactly: 2 values for 3 "?" throw
    // before anything is bound. Parameters are numbered from 1. Booleans are bound as -1 or 0,
    // matching the yes/no columns. Byte arrays are bound as blobs. All other types are bound as
    // UTF-8 text, copied because u is a temporary.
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

// Runs the text without the cache, so it may hold several statements. A failure is recorded as the
// abandon cause in the same way as echec does.
void Connexion::executerSimple(const QString& sql) {
    exigerUnite();
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::number(rc);
        sqlite3_free(err);
        Erreur e(msg, rc);
        noterAbandon(e);
        throw e;
    }
}

// Before the first write of a connection: for every name column "X" with a
// folded companion "XTri", triggers of this connection alone (never stored
// in the file, which stays usable without our cle_nom function) that keep the
// companion equal to cle_nom(X) whatever statement writes the name.
void Connexion::preparerCles() {
    // Runs once per connection until clesPretes is cleared again (by addColumn, and by a
    // Transaction destructor that runs without a commit), and never on a read-only connection.
    if (clesPretes || lecture) return;
    clesPretes = true;
    QList<QPair<QString, QString>> paires;
    {
        // Lists each table column whose name is another column's name plus "Tri", compared with
        // binary case. Example: a table Client with columns Nom and NomTri gives the pair (Client,
        // NomTri).
        sqlite3_stmt* st = preparer(
            "SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
            "WHERE m.type = 'table' AND p.name GLOB '*Tri' AND EXISTS (SELECT 1 FROM "
            "pragma_table_info(m.name) q WHERE q.name || 'Tri' = p.name COLLATE BINARY)");
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString table =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            const QString cle =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            paires.append({table, cle});
        }
        vider(st);
    }
    // The pairs are collected first and the reading statement is reset before any trigger is
    // created.
    for (const auto& [table, cle] : std::as_const(paires)) {
        // Drops the "Tri" suffix, so NomTri gives the name column Nom.
        const QString col = cle.chopped(3);
        const QString t = citer(table), k = citer(cle), c = citer(col);
        const QString nom = "cle_" + table + "_" + col;
        const QString maj = " BEGIN UPDATE " + t + " SET " + k + " = cle_nom(NEW." + c +
                            ") WHERE rowid = NEW.rowid; END";
        // After each insert, the new row's key is set from its name. IF NOT EXISTS lets a later
        // run leave the triggers that already exist.
        executerSimple("CREATE TEMP TRIGGER IF NOT EXISTS " + citer(nom + "_ajout") +
                       " AFTER INSERT ON main." + t + maj);
        // Fires only when the stored key differs from cle_nom of the name. The trigger's own
        // update then writes an equal key, so it does not fire again.
        executerSimple("CREATE TEMP TRIGGER IF NOT EXISTS " + citer(nom + "_maj") +
                       " AFTER UPDATE OF " + c + ", " + k + " ON main." + t + " WHEN NEW." + k +
                       " IS NOT cle_nom(NEW." + c + ")" + maj);
    }
}

// Counts the registry entries whose connection is still alive.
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
    // The table is set only when the query was recognised as a plain select of one table.
    QString table;  // empty when the rows cannot be changed
    QStringList noms;
    std::vector<TypeColonne> types;
    QHash<QString, int> index;  // lower-case name -> position
    std::vector<std::vector<QVariant>> lignes;
    // Parallel to lignes, and filled only when table is set.
    std::vector<qint64> rowids;
    int pos = 0;
    // True after remove: pos already names the row that moved into the removed one's place.
    bool apresSuppression = false;
    enum class Etat { Aucun, Ajout, Edition } etat = Etat::Aucun;
    // The AddNew or Edit buffer, with a flag per column marking the fields set since.
    std::vector<QVariant> tampon;
    std::vector<bool> modifie;
    // The position of the row last added or updated, used by moveToLastModified; -1 when there is
    // none.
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
    // A closed recordset counts as being at its end.
    return !d || d->pos >= static_cast<int>(d->lignes.size());
}

bool Recordset::bof() const {
    // An empty recordset is both bof and eof.
    return !d || d->lignes.empty() || d->pos < 0;
}

void Recordset::moveFirst() {
    exiger(d != nullptr, "Recordset is closed");
    d->pos = 0;
    d->apresSuppression = false;
}

void Recordset::moveNext() {
    exiger(d != nullptr, "Recordset is closed");
    // After remove, moving on keeps pos, because the next row has already slid into it, and it is
    // allowed even at the end. Any pending AddNew or Edit is dropped without being written.
    exiger(!eof() || d->apresSuppression, "No current record");
    if (!d->apresSuppression) ++d->pos;
    d->apresSuppression = false;
    d->etat = Donnees::Etat::Aucun;
}

void Recordset::moveLast() {
    exiger(d != nullptr, "Recordset is closed");
    // On an empty recordset pos stays 0, so eof stays true.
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

// The lookup ignores case. Where names repeat, the first column of that name is found.
int Recordset::colonne(const QString& name) const {
    exiger(d != nullptr, "Recordset is closed");
    auto it = d->index.constFind(name.toLower());
    if (it == d->index.constEnd()) throw Erreur("Item not found in this collection: " + name);
    return *it;
}

QVariant Recordset::field(int pos) const {
    exiger(d && pos >= 0 && pos < d->noms.size(), "Item not found in this collection");
    // During AddNew or Edit the buffer is read, so a value that was set reads back before update.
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
    // Text is read with texte::Val and then rounded.
    if (v.typeId() == QMetaType::QString) return texte::ArrondiPair(texte::Val(v.toString()));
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
    // Only the fields set afterwards are written, so the others take the table's defaults.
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
    // The value is converted when it is set, so a value that does not fit throws here rather than
    // at update.
    d->tampon[pos] = convertir(d->types[pos], d->noms[pos], value);
    d->modifie[pos] = true;
}

void Recordset::setField(const QString& name, const QVariant& value) {
    setField(colonne(name), value);
}

void Recordset::update() {
    exiger(d && d->etat != Donnees::Etat::Aucun, "Update without AddNew or Edit");
    Connexion& c = *d->c;
    // The name-key triggers are made to exist before the write.
    c.preparerCles();
    const auto etat = d->etat;
    // The state is cleared before the write, so a failed write leaves no pending AddNew or Edit.
    d->etat = Donnees::Etat::Aucun;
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
            // An AddNew with no field set inserts a row of defaults.
            sql = "INSERT INTO " + citer(d->table) + " DEFAULT VALUES";
        } else {
            QStringList marques;
            for (int i = 0; i < cols.size(); ++i) marques << "?";
            sql = "INSERT INTO " + citer(d->table) + " (" + cols.join(", ") + ") VALUES (" +
                  marques.join(", ") + ")";
        }
        sqlite3_stmt* st = c.preparer(sql);
        c.lier(st, valeurs);
        const int rc = sqlite3_step(st);
        c.vider(st);
        if (rc != SQLITE_DONE) c.echec(QString(), rc);
        // This connection's most recent insert, which is the row just written.
        const qint64 rowid = sqlite3_last_insert_rowid(c.db);
        // Read the stored row back so defaults and conversions show.
        sqlite3_stmt* lu = c.preparer("SELECT rowid AS \"__rowid\", * FROM " + citer(d->table) +
                                      " WHERE rowid = ?");
        c.lier(lu, {rowid});
        std::vector<QVariant> ligne(d->noms.size());
        if (sqlite3_step(lu) == SQLITE_ROW) {
            // Column 0 of the read-back statement is the rowid, so the table's columns start at 1.
            for (int i = 0; i < d->noms.size(); ++i) ligne[i] = lireColonne(lu, i + 1);
        } else {
            ligne = d->tampon;
        }
        c.vider(lu);
        d->lignes.push_back(std::move(ligne));
        d->rowids.push_back(rowid);
        // The new row is appended at the end while pos stays where it was; moveToLastModified goes
        // to the new row.
        d->dernier = static_cast<int>(d->lignes.size()) - 1;
    } else {
        // An Edit with no field set writes nothing, but its row still becomes the last modified.
        if (!cols.isEmpty()) {
            QStringList affect;
            for (const QString& col : cols) affect << col + " = ?";
            // The rowid is the last value, matching the WHERE marker.
            valeurs << d->rowids[d->pos];
            sqlite3_stmt* st = c.preparer("UPDATE " + citer(d->table) + " SET " +
                                          affect.join(", ") + " WHERE rowid = ?");
            c.lier(st, valeurs);
            const int rc = sqlite3_step(st);
            c.vider(st);
            if (rc != SQLITE_DONE) c.echec(QString(), rc);
            d->lignes[d->pos] = d->tampon;
        }
        d->dernier = d->pos;
    }
}

// Deletes the current row by its rowid and drops it from both vectors, so the rows after it move
// down one place.
void Recordset::remove() {
    exiger(editable(), "Operation is not supported for this type of object");
    exiger(!eof() && !bof() && !d->apresSuppression, "No current record");
    Connexion& c = *d->c;
    sqlite3_stmt* st = c.preparer("DELETE FROM " + citer(d->table) + " WHERE rowid = ?");
    c.lier(st, {d->rowids[d->pos]});
    const int rc = sqlite3_step(st);
    c.vider(st);
    if (rc != SQLITE_DONE) c.echec(QString(), rc);
    d->lignes.erase(d->lignes.begin() + d->pos);
    d->rowids.erase(d->rowids.begin() + d->pos);
    // Example: with dernier at 5, removing row 2 makes it 4, and removing row 5 makes it -1.
    if (d->dernier == d->pos)
        d->dernier = -1;
    else if (d->dernier > d->pos)
        --d->dernier;
    // Until the next move, pos names the following row, and reading a field is refused.
    d->apresSuppression = true;
    d->etat = Donnees::Etat::Aucun;
}

void Recordset::moveToLastModified() {
    exiger(d && d->dernier >= 0, "No current record");
    d->pos = d->dernier;
    d->apresSuppression = false;
}

void Recordset::close() {
    // Drops the rows, and with them this recordset's share of the connection.
    d.reset();
}

// ---------------------------------------------------------------------------
// Database

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

// A missing path throws SQLITE_CANTOPEN and creates nothing. A live connection to the same
// canonical path is shared as it is, keeping the mode it was first opened with.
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
    auto c = std::make_shared<Connexion>();
    c->chemin = canon;
    c->lecture = mode == Mode::Lecture;
    const int flags =
        (c->lecture ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(canon.toUtf8().constData(), &c->db, flags, nullptr);
    // On failure the handle is still owned by c and is closed when c is destroyed.
    if (rc != SQLITE_OK) c->echec("Cannot open " + path, rc);
    // A locked file is waited for, for up to 3000 milliseconds.
    sqlite3_busy_timeout(c->db, 3000);
    // The function is registered on this connection only, and the name-key triggers call it.
    sqlite3_create_function_v2(c->db, "cle_nom", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               fonctionCleNom, nullptr, nullptr, nullptr);
    try {
        // Fails at once on a file that is not a database.
        c->executerSimple("PRAGMA schema_version");
        // A page cache that holds a whole list read in name order (each row
        // fetched from the table through the name index): the default 2 MB
        // makes a large collection's pages come and go many times. Pages
        // take memory only as they are read, and go with the connection.
        c->executerSimple("PRAGMA cache_size=-65536");
        // The file is locked only while a statement or a unit of work runs,
        // so that another program's short lock is waited for (the busy
        // timeout) by reads and writes alike.
        if (!c->lecture) c->executerSimple("PRAGMA journal_mode=DELETE");
    } catch (const Erreur& e) {
        // Adds the path to the message and keeps the code. The connection was never registered, so
        // it goes away with c.
        throw Erreur("Cannot open " + path + ": " + e.message(), e.code());
    }
    // A connection is registered only after every step succeeded.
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

Recordset Database::openRecordset(const QString& sql, const QVariantList& params) {
    if (!c) throw Erreur("Database is closed");
    // Matches "select * from Name" with an optional tail that starts with whitespace or ";".
    // Example: "SELECT * FROM Client WHERE Nom = ?" gives Client and becomes SELECT rowid AS
    // "__rowid", * FROM Client WHERE Nom = ?. "select * from Client, Ville" does not match and is
    // read only.
    static const QRegularExpression seul(
        R"(^\s*select\s+\*\s+from\s+([A-Za-z_][A-Za-z0-9_]*)(\s.*|;.*)?$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString adapte = adapterSql(sql);
    QString table;
    QString texteSql = adapte;
    const auto m = seul.match(adapte);
    if (m.hasMatch()) {
        table = m.captured(1);
        texteSql = "SELECT rowid AS \"__rowid\", * FROM " + table + m.captured(2);
    }
    sqlite3_stmt* st = nullptr;
    try {
        st = c->preparer(texteSql);
    } catch (const Erreur&) {
        if (table.isEmpty()) throw;
        table.clear();  // a view or a table without rowid: read only
        texteSql = adapte;
        st = c->preparer(texteSql);
    }
    c->lier(st, params);
    // When the rowid is selected it is column 0, which is left out of the names and the rows.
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
        // With repeated names, the first position is kept.
        if (!d->index.contains(cle)) d->index.insert(cle, i - premier);
    }
    int rc;
    // Every row is read at once. The statement is then reset, and the rows stay usable while the
    // cache changes.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QVariant> ligne(n - premier);
        for (int i = premier; i < n; ++i) ligne[i - premier] = lireColonne(st, i);
        d->lignes.push_back(std::move(ligne));
        if (premier) d->rowids.push_back(sqlite3_column_int64(st, 0));
    }
    c->vider(st);
    // An error after some rows throws, and the rows read so far are dropped.
    if (rc != SQLITE_DONE) c->echec(QString(), rc);
    Recordset rs;
    rs.d = std::move(d);
    return rs;
}

// Any result rows are stepped through and discarded. The count returned is the rows changed by the
// last statement.
qint64 Database::execute(const QString& sql, const QVariantList& params) {
    if (!c) throw Erreur("Database is closed");
    c->preparerCles();
    sqlite3_stmt* st = c->preparer(adapterSql(sql));
    c->lier(st, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    c->vider(st);
    if (rc != SQLITE_DONE) c->echec(QString(), rc);
    return sqlite3_changes64(c->db);
}

// Returns the first column of the first row, or an invalid QVariant when there is no row.
QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    if (!c) throw Erreur("Database is closed");
    sqlite3_stmt* st = c->preparer(adapterSql(sql));
    c->lier(st, params);
    QVariant v;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) v = lireColonne(st, 0);
    c->vider(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) c->echec(QString(), rc);
    return v;
}

void Database::parcourir(const QString& sql, const QVariantList& params,
                         const std::function<void(const Ligne&)>& ligne) {
    if (!c) throw Erreur("Database is closed");
    sqlite3_stmt* st = c->preparer(adapterSql(sql));
    c->lier(st, params);
    int rc;
    try {
        // The Ligne reads straight from the running statement, so it is valid only during the
        // callback.
        const Ligne l(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) ligne(l);
    } catch (...) {
        // A callback that throws still leaves the cached statement reset.
        c->vider(st);
        throw;
    }
    c->vider(st);
    if (rc != SQLITE_DONE) c->echec(QString(), rc);
}

// ---------------------------------------------------------------------------
// Ligne

int Ligne::fieldCount() const {
    return sqlite3_column_count(static_cast<sqlite3_stmt*>(st_));
}

// Searches the columns in order, ignoring case; -1 when the name is absent.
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
    // Text columns are read directly; other columns go through lireColonne.
    if (sqlite3_column_type(st, pos) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, pos));
        return QString::fromUtf8(p, sqlite3_column_bytes(st, pos));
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
    return v.toLongLong();
}

qint32 Database::nouvelleCle(const QString& table, const QString& keyColumn) {
    // Both names are pasted into the SQL, so they are checked first.
    exigerIdentifiant(table);
    exigerIdentifiant(keyColumn);
    const QVariant v = scalar("SELECT max(" + keyColumn + ") FROM " + table);
    // An empty table, or one with only null keys, starts at 1; a largest key of 41 gives 42.
    if (v.isNull()) return 1;
    // Keys are 32-bit: past the largest one there is no key left to give.
    if (v.toLongLong() >= std::numeric_limits<qint32>::max())
        throw Erreur(QStringLiteral("%1.%2 = %3").arg(table, keyColumn, v.toString()),
                     ErreurPlusDeCle);
    return static_cast<qint32>(v.toLongLong() + 1);
}

bool Database::tableExists(const QString& table) {
    // Matches the exact name, or else the name with its case ignored by SQLite's lower().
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
    exigerIdentifiant(table);
    exigerIdentifiant(column);
    if (!tableExists(table)) throw Erreur("Table not found: " + table);
    if (columnExists(table, column)) throw Erreur("Field already exists: " + column);
    // Entier checks the stored type, so a non-integer cannot be stored. OuiNon can hold only -1
    // and 0, with 0 as its default, as convertir produces. Texte and Memo compare without case.
    // The column name sits unquoted inside the CHECK, which is one more reason it is checked.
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
    c->executerSimple("ALTER TABLE " + citer(table) + " ADD COLUMN " + citer(column) + " " + decl);
    // Cached statements were prepared against the old table, and a new name
    // key column needs its triggers.
    for (sqlite3_stmt* st : std::as_const(c->cache)) sqlite3_finalize(st);
    c->cache.clear();
    c->clesPretes = false;
}

// ---------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Database& db, Acces acces) : c(db.c) {
    if (!c) throw Erreur("Database is closed");
    // The depth is raised only after the statement succeeds, so a failed BEGIN or SAVEPOINT leaves
    // it unchanged.
    if (c->profondeur == 0) {
        // The outermost unit is the SQLite transaction. A unit that writes
        // takes the write lock at once, waiting for another program's short
        // lock: taken at its first write after reads, SQLite could not wait
        // for it and would fail at once.
        c->executerSimple(acces == Acces::Ecriture && !c->lecture ? "BEGIN IMMEDIATE" : "BEGIN");
    } else {
        // Savepoints are named by depth: unite1 inside the outermost unit, unite2 inside that one,
        // and so on.
        nom = QStringLiteral("unite%1").arg(c->profondeur);
        c->executerSimple("SAVEPOINT " + nom);
    }
    ++c->profondeur;
}

Transaction::~Transaction() {
    // A committed unit has nothing to undo.
    if (fini) return;
    --c->profondeur;
    // Triggers made inside the unit are taken back with it.
    c->clesPretes = false;
    try {
        if (nom.isEmpty()) {
            if (!sqlite3_get_autocommit(c->db)) {
                // The cause is cleared first so that exigerUnite lets the ROLLBACK run. A
                // transaction that SQLite already dropped is not rolled back again.
                c->abandon.reset();
                c->executerSimple("ROLLBACK");
            }
        } else if (!c->abandon) {
            c->executerSimple("ROLLBACK TO " + nom);
            c->executerSimple("RELEASE " + nom);
        }
    } catch (const Erreur&) {
    }
    // Once the outermost unit ends, the next one starts with no cause.
    if (c->profondeur == 0) c->abandon.reset();
}

void Transaction::commit() {
    if (fini) return;
    // A unit that SQLite took back whole fails with the cause; one whose
    // commit fails is taken back by the destructor.
    c->executerSimple(nom.isEmpty() ? QStringLiteral("COMMIT") : "RELEASE " + nom);
    // fini is set only after success, so after a failed commit the destructor still takes the unit
    // back.
    fini = true;
    --c->profondeur;
}

void copierBase(Database& source, const QString& cible) {
    if (!source.c) throw Erreur("Database is closed");
    // Refuses to copy inside a unit that SQLite took back.
    source.c->exigerUnite();
    // Any existing target is replaced.
    QFile::remove(cible);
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
            // A count of -1 copies every page in one step. When that step completes, the result of
            // finish is the one kept.
            rc = sqlite3_backup_step(b, -1);
            const int fin = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = fin;
        }
    }
    // Uses the target's detailed message when its error code is rc, and otherwise the generic text
    // for rc.
    const QString msg = QString::fromUtf8(rc == SQLITE_OK || !dest || sqlite3_errcode(dest) != rc
                                              ? sqlite3_errstr(rc)
                                              : sqlite3_errmsg(dest));
    if (dest) sqlite3_close_v2(dest);
    if (rc != SQLITE_OK) {
        // On failure the partial copy and its journal are removed.
        QFile::remove(cible);
        QFile::remove(cible + "-journal");
        throw Erreur(msg, rc);
    }
}

}  // namespace dao

#include "stockage/format/forme.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "stockage/noms.h"

namespace dao {

namespace {

QString texteColonne(sqlite3_stmt* st, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? QString::fromUtf8(p) : QString();
}

[[noreturn]] void defautDuSchema(const QString& raison) {
    throw std::runtime_error("collection schema: " + raison.toStdString());
}

// The columns' definitions of a CREATE TABLE statement, each as written
// ("Coffret YESNO NOT NULL DEFAULT 0 CHECK (Coffret IN (-1, 0))"): the text
// between its outer parentheses, parted at the commas outside parentheses
// and quotes.
QStringList definitions(const QString& sql) {
    const qsizetype debut = sql.indexOf(u'('), fin = sql.lastIndexOf(u')');
    QStringList r;
    if (debut < 0 || fin < debut) return r;
    int profondeur = 0;
    QChar guillemet;
    qsizetype partie = debut + 1;
    for (qsizetype i = debut + 1; i < fin; ++i) {
        const QChar c = sql[i];
        if (!guillemet.isNull()) {
            if (c == guillemet) guillemet = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            guillemet = c == u'[' ? QChar(u']') : c;
        } else if (c == u'(') {
            ++profondeur;
        } else if (c == u')') {
            --profondeur;
        } else if (c == u',' && profondeur == 0) {
            r << sql.mid(partie, i - partie).trimmed();
            partie = i + 1;
        }
    }
    r << sql.mid(partie, fin - partie).trimmed();
    return r;
}

// The schema's notes of what the start-up upgrade makes: a line
// "-- upgrade adds: Album.Coffret, CleTriARevoir" after the statement that
// makes them. A note that names what the schema does not make is the
// schema's fault.
void lireAjouts(FormeCollection& f) {
    static const QRegularExpression note(QStringLiteral("^--\\s*upgrade adds:(.*)$"),
                                         QRegularExpression::MultilineOption);
    auto notes = note.globalMatch(QString::fromUtf8(SchemaCollection));
    while (notes.hasNext()) {
        for (QString nom : notes.next().captured(1).split(u',')) {
            nom = nom.trimmed();
            const QString table = nom.section(u'.', 0, 0);
            const QString colonne = nom.section(u'.', 1);
            const auto t = std::find_if(f.objets.begin(), f.objets.end(), [&](const ObjetForme& o) {
                return o.type == QLatin1String("table") && o.nom == table;
            });
            if (t == f.objets.end()) defautDuSchema("upgrade adds an unknown table: " + nom);
            if (colonne.isEmpty()) {
                t->faiteParMiseAJour = true;
                continue;
            }
            const qsizetype i = t->colonnes.indexOf(colonne);
            const QStringList d = definitions(t->sql);
            if (i < 0 || d.size() != t->colonnes.size() || !d[i].startsWith(colonne + u' '))
                defautDuSchema("upgrade adds an unknown column: " + nom);
            t->ajoutees.append({colonne, d[i].mid(colonne.size() + 1).trimmed()});
        }
    }
}

// The schema made in a database of its own, in memory, and read back as
// SQLite states it.
FormeCollection lire() {
    FormeCollection f;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, SchemaCollection, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The build made the blank database from the same text: it cannot
        // fail but for a lack of memory.
        const QString raison =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        defautDuSchema(raison);
    }
    const auto lignes = [&](const char* sql, const QString& parametre, auto&& f) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        const QByteArray p = parametre.toUtf8();
        if (!parametre.isNull()) sqlite3_bind_text(st, 1, p.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) f(st);
        sqlite3_finalize(st);
    };
    lignes("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid", QString(),
           [&](sqlite3_stmt* st) {
               ObjetForme o;
               o.type = texteColonne(st, 0);
               o.nom = texteColonne(st, 1);
               o.table = texteColonne(st, 2);
               o.sql = texteColonne(st, 3);
               f.objets.push_back(o);
           });
    for (ObjetForme& o : f.objets) {
        if (o.type != QLatin1String("table")) continue;
        lignes("SELECT name FROM pragma_table_info(?)", o.nom,
               [&](sqlite3_stmt* st) { o.colonnes << texteColonne(st, 0); });
        for (const QString& c : std::as_const(o.colonnes)) {
            const QString cle = ColonneCle(c);
            if (!o.colonnes.contains(cle)) continue;
            if (c == QLatin1String("Nom"))
                o.cles.prepend({c, cle});
            else
                o.cles.append({c, cle});
        }
    }
    lignes("PRAGMA user_version", QString(),
           [&](sqlite3_stmt* st) { f.version = sqlite3_column_int(st, 0); });
    sqlite3_close(db);
    lireAjouts(f);
    // The key upkeep makes the table ClesNoms from the schema's statement
    // where a file has none (SQLite keeps a table's statement from its
    // "CREATE TABLE ").
    const ObjetForme* cles = f.table(QStringLiteral("ClesNoms"));
    if (!cles || !cles->sql.startsWith(QLatin1String("CREATE TABLE ")))
        defautDuSchema(QStringLiteral("no table ClesNoms"));
    return f;
}

}  // namespace

const FormeCollection& Forme() {
    static const FormeCollection f = lire();
    return f;
}

bool ObjetForme::deMiseAJour(const QString& colonne) const {
    if (faiteParMiseAJour) return true;
    for (const auto& [nom, cle] : cles)
        if (cle == colonne) return true;
    for (const auto& [nom, declaration] : ajoutees)
        if (nom == colonne) return true;
    return false;
}

const ObjetForme* FormeCollection::table(const QString& nom) const {
    for (const ObjetForme& o : objets)
        if (o.type == QLatin1String("table") && o.nom.compare(nom, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

FormeCollection::Declencheur FormeCollection::declencheur(const QString& nom, const QString& table,
                                                          int version) const {
    const ObjetForme* t = this->table(table);
    if (!t) return Declencheur::Etranger;
    // The present form's, in a file of any form: the upgrade of an older
    // one makes them before it writes the file's new number.
    for (const ObjetForme& o : objets)
        if (o.type == QLatin1String("trigger") && o.nom.compare(nom, Qt::CaseInsensitive) == 0 &&
            o.table.compare(t->nom, Qt::CaseInsensitive) == 0)
            return Declencheur::DuProgramme;
    // Form 1 emptied a key when another tool changed its name
    // ("Serie_Nom_modifie").
    if (version == 1)
        for (const auto& [col, cle] : t->cles)
            if (nom.compare(t->nom + '_' + col + QLatin1String("_modifie"), Qt::CaseInsensitive) ==
                0)
                return Declencheur::DUneAncienneForme;
    return Declencheur::Etranger;
}

}  // namespace dao

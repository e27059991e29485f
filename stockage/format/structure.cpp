#include "stockage/format/structure.h"

#include <QStringList>

#include "stockage/format/forme.h"

const std::vector<TableNecessaire>& StructureCollection() {
    static const std::vector<TableNecessaire> s = [] {
        std::vector<TableNecessaire> r;
        for (const dao::ObjetForme& o : dao::Forme().objets) {
            if (o.type != QLatin1String("table")) continue;
            TableNecessaire t{o.nom, {}, {}};
            for (const QString& c : o.colonnes)
                (o.deMiseAJour(c) ? t.colonnesMiseAJour : t.colonnes) << c;
            r.push_back(t);
        }
        return r;
    }();
    return s;
}

StructureAbsente ChercherStructureAbsente(dao::Database& db, bool apresMiseAJour) {
    StructureAbsente r;
    for (const TableNecessaire& t : StructureCollection()) {
        const QString& table = t.table;
        if (!db.tableExists(table)) {
            // A table the upgrade makes counts only after it.
            if (apresMiseAJour || !t.colonnes.empty()) r.tables << table;
            continue;
        }
        auto voir = [&](const QStringList& liste) {
            for (const QString& c : liste)
                if (!db.columnExists(table, c)) r.colonnes << table + "." + c;
        };
        voir(t.colonnes);
        if (apresMiseAJour) voir(t.colonnesMiseAJour);
    }
    return r;
}

namespace {

// The names of the columns of a table of the schema `schema`, computed
// columns included.
QStringList colonnesDe(dao::Database& db, const QString& schema, const QString& table) {
    QStringList r;
    db.parcourir(QStringLiteral("SELECT name FROM pragma_table_xinfo(?, ?) WHERE hidden <> 1"),
                 {table, schema}, [&](const dao::Ligne& l) { r << l.texte(0); });
    return r;
}

}  // namespace

QStringList ReprendreDansLaForme(const QString& source, const QString& cible,
                                 QString* tableEnEchec) {
    const dao::FormeCollection& forme = dao::Forme();
    QStringList laisses;
    dao::Database db = dao::Database::open(cible);
    // The form's indexes and triggers once the rows are in: indexes are
    // made faster whole, and triggers note what the program writes, not what
    // it carries.
    const auto faire = [&](bool tables) {
        for (const dao::ObjetForme& o : forme.objets)
            if ((o.type == QLatin1String("table")) == tables) db.execute(o.sql);
    };
    faire(true);
    db.execute("PRAGMA user_version = " + QString::number(forme.version));
    db.execute(QStringLiteral("ATTACH DATABASE ? AS copie"), {source});
    try {
        dao::Transaction unite(db);
        // The copy's tables, with whether they have row numbers, and its
        // virtual tables (full-text indexes, R-trees, those of a module this
        // SQLite lacks), whose rows another program's module keeps: never
        // the program's, left out by name, the tables SQLite keeps for them
        // with them.
        struct TableCopie {
            QString nom;
            bool rowid, virtuelle;
        };
        QList<TableCopie> tables;
        db.parcourir(QStringLiteral("SELECT name, wr, type = 'virtual' FROM pragma_table_list "
                                    "WHERE schema = 'copie' AND type IN ('table', 'virtual') "
                                    "AND name NOT LIKE 'sqlite%'"),
                     {}, [&](const dao::Ligne& l) {
                         tables.append({l.texte(0), l.entier(1) == 0, l.entier(2) != 0});
                     });
        for (const auto& [table, rowid, virtuelle] : std::as_const(tables)) {
            const dao::ObjetForme* t = forme.table(table);
            if (!t || virtuelle) {
                laisses << table;
                continue;
            }
            QStringList communes;
            for (const QString& c : colonnesDe(db, QStringLiteral("copie"), table)) {
                if (t->colonnes.contains(c, Qt::CaseInsensitive))
                    communes << dao::citer(c);
                else
                    laisses << t->nom + "." + c;
            }
            // Row numbers kept: the order of the rows of a table without a
            // key of its own is theirs (the first link found...).
            const bool cle = db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) "
                                                      "WHERE pk > 0"),
                                       {t->nom})
                                 .toLongLong() > 0;
            const QString numero = rowid && !cle ? QStringLiteral("rowid, ") : QString();
            *tableEnEchec = t->nom;
            db.execute("INSERT INTO main." + dao::citer(t->nom) + " (" + numero +
                       communes.join(", ") + ") SELECT " + numero + communes.join(", ") +
                       " FROM copie." + dao::citer(table));
        }
        tableEnEchec->clear();
        faire(false);
        unite.commit();
    } catch (const dao::Erreur&) {
        db.execute(QStringLiteral("DETACH DATABASE copie"));
        throw;
    }
    db.execute(QStringLiteral("DETACH DATABASE copie"));
    return laisses;
}

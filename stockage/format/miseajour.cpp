#include "stockage/format/miseajour.h"

#include <QVariant>

#include "stockage/format/forme.h"
#include "stockage/texte.h"

std::optional<QChar> CleTriAlbum(const QString& numeroAlbum) {
    const auto n = texte::EnNombre(numeroAlbum);
    if (!n) return std::nullopt;
    const qint64 code = texte::ArrondiPair(*n + 65);
    if (code < 0 || code > 255) return std::nullopt;
    return QChar(static_cast<char16_t>(code));
}

namespace miseajour {

namespace {

// Makes the form's object `nom` (a table, an index or a trigger) from the
// schema's statement, where the form has one and the file none of its kind
// and name (any letter case).
void creerSiAbsent(dao::Database& db, const QString& nom) {
    for (const dao::ObjetForme& o : dao::Forme().objets) {
        if (o.nom != nom) continue;
        if (db.scalar("SELECT count(*) FROM sqlite_master WHERE type = ? AND name = ? COLLATE "
                      "NOCASE",
                      {o.type, o.nom})
                .toInt() == 0)
            db.execute(o.sql);
        return;
    }
}

}  // namespace

void MettreALaForme(dao::Database& db, bool toutesLesCles) {
    const int presente = dao::Forme().version;
    // One unit: an upgrade that fails leaves nothing of itself, its
    // appended columns included.
    dao::Transaction unite(db);
    // The first failure met, but for a column found already there.
    std::optional<dao::Erreur> echec;
    // The columns the schema says the upgrade appends, as it declares them;
    // those appended now.
    QList<QPair<QString, QString>> ajoutees;
    for (const dao::ObjetForme& t : dao::Forme().objets) {
        for (const auto& [colonne, declaration] : t.ajoutees) {
            try {
                db.addColumn(t.nom, colonne, declaration);
                ajoutees.append({t.nom, colonne});
            } catch (const dao::Erreur& e) {
                if (!echec && e.code() != 0) echec = e;
            }
        }
    }
    if (echec) throw *echec;
    const int version = db.scalar("PRAGMA user_version").toInt();
    const bool ancienne = version < 1;
    if (ancienne) AjouterClesNoms(db);
    // The form's index of each column appended, where it has one; a file
    // older than the name keys gets each of them.
    for (const dao::ObjetForme& t : dao::Forme().objets)
        for (const auto& [colonne, declaration] : t.ajoutees)
            if (ancienne || ajoutees.contains({t.nom, colonne}))
                creerSiAbsent(db, "idx_" + t.nom + "_" + colonne);
    if (version < 2) OterDeclencheursCles(db);
    if (version <= presente) EcrireDeclencheursDeLaForme(db);
    // Every key when their form changes (or when asked: a copy that comes
    // from elsewhere). Keys that another program left stale were put right
    // when the file was opened.
    if (toutesLesCles || version < 2) db.recalculerCles(true);
    CalculerClesTri(db, ancienne);
    db.execute("DELETE FROM CleTriARevoir");
    if (version < presente) db.execute("PRAGMA user_version = " + QString::number(presente));
    unite.commit();
}

void AjouterClesNoms(dao::Database& db) {
    const dao::FormeCollection& forme = dao::Forme();
    for (const dao::ObjetForme& t : forme.objets)
        for (const auto& [nom, cle] : t.cles)
            if (!db.columnExists(t.nom, cle)) db.addColumn(t.nom, cle, dao::TypeColonne::Code);
    for (const dao::ObjetForme& t : forme.objets) {
        for (const auto& [nom, cle] : t.cles) {
            db.execute("DROP INDEX IF EXISTS idx_" + t.nom + "_" + nom);
            // The form's index led by the key, where it has one.
            creerSiAbsent(db, "idx_" + t.nom + "_" + cle);
        }
    }
    // The table of albums whose sort key is to be looked at again, and the
    // form's triggers that fill it.
    creerSiAbsent(db, QStringLiteral("CleTriARevoir"));
    for (const dao::ObjetForme& o : forme.objets)
        if (o.type == QLatin1String("trigger")) creerSiAbsent(db, o.nom);
    db.execute("REINDEX NOCASE");
}

void OterDeclencheursCles(dao::Database& db) {
    for (const dao::ObjetForme& t : dao::Forme().objets)
        for (const auto& [nom, cle] : t.cles)
            db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1_%2_modifie").arg(t.nom, nom));
}

void EcrireDeclencheursDeLaForme(dao::Database& db) {
    for (const dao::ObjetForme& o : dao::Forme().objets) {
        if (o.type != QLatin1String("trigger")) continue;
        const QVariant sql = db.scalar(
            "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ? COLLATE NOCASE",
            {o.nom});
        if (sql.isNull() || sql.toString().simplified() == o.sql.simplified()) continue;
        db.execute("DROP TRIGGER " + dao::citer(o.nom));
        db.execute(o.sql);
    }
}

void CalculerClesTri(dao::Database& db, bool tous) {
    QString sql =
        "SELECT s.rowid, a.NAlbum, s.NumeroAlbum2 FROM SerieAlbums s "
        "JOIN Album a ON a.Num = s.NAlbum";
    if (!tous)
        sql += " WHERE s.NumeroAlbum2 IS NULL OR s.NAlbum IN (SELECT NAlbum FROM CleTriARevoir)";
    dao::Recordset liens = db.openRecordset(sql);
    for (; !liens.eof(); liens.moveNext()) {
        const auto cle = CleTriAlbum(liens.texte(1));
        if (!cle) continue;  // the link keeps the key it has
        const QString nouvelle(*cle);
        if (liens.field(2).toString() == nouvelle && !liens.field(2).isNull()) continue;
        db.execute("UPDATE SerieAlbums SET NumeroAlbum2 = ? WHERE rowid = ?",
                   {nouvelle, liens.field(0)});
    }
}

}  // namespace miseajour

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

// The form's index of that name, or nullptr.
const dao::ObjetForme* indexDeLaForme(const QString& nom) {
    for (const dao::ObjetForme& o : dao::Forme().objets)
        if (o.type == QLatin1String("index") && o.nom == nom) return &o;
    return nullptr;
}

}  // namespace

void MettreALaForme(dao::Database& db, bool toutesLesCles) {
    const int presente = dao::Forme().version;
    // One unit: an upgrade that fails leaves nothing of itself, its
    // appended columns included.
    dao::Transaction unite(db);
    // The first failure met, but for a column found already there.
    std::optional<dao::Erreur> echec;
    auto ajouter = [&](const char* table, const char* colonne, dao::TypeColonne type) {
        try {
            db.addColumn(table, colonne, type);
            return true;
        } catch (const dao::Erreur& e) {
            if (!echec && e.code() != 0) echec = e;
            return false;
        }
    };
    ajouter("Album", "Coffret", dao::TypeColonne::OuiNon);
    const bool nouveauTri = ajouter("SerieAlbums", "NumeroAlbum2", dao::TypeColonne::Code);
    if (echec) throw *echec;
    const int version = db.scalar("PRAGMA user_version").toInt();
    const bool ancienne = version < 1;
    if (ancienne) AjouterClesNoms(db);
    if (ancienne || nouveauTri)
        db.execute(
            "CREATE INDEX IF NOT EXISTS idx_SerieAlbums_NumeroAlbum2 ON SerieAlbums "
            "(NumeroAlbum2)");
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
            // The form's index led by the key, where it has one and the
            // file not yet.
            const dao::ObjetForme* index = indexDeLaForme("idx_" + t.nom + "_" + cle);
            if (index && db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                   "name = ? COLLATE NOCASE",
                                   {index->nom})
                                 .toInt() == 0)
                db.execute(index->sql);
        }
    }
    db.execute("CREATE TABLE IF NOT EXISTS CleTriARevoir (NAlbum INTEGER)");
    const QString revoir = " BEGIN INSERT INTO CleTriARevoir (NAlbum) VALUES (NEW.";
    db.execute("CREATE TRIGGER IF NOT EXISTS Album_NAlbum_ajout AFTER INSERT ON Album" + revoir +
               "Num); END");
    db.execute(
        "CREATE TRIGGER IF NOT EXISTS Album_NAlbum_modifie AFTER UPDATE OF Num, NAlbum ON "
        "Album" +
        revoir + "Num); END");
    db.execute(
        "CREATE TRIGGER IF NOT EXISTS SerieAlbums_NAlbum_modifie AFTER UPDATE OF NAlbum ON "
        "SerieAlbums" +
        revoir + "NAlbum); END");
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

// Texts of any length that another program writes into a collection: a
// name of a million invisible marks before "Zorro" (3 MB, as the sqlite3
// tool writes it) opens, is restored and is brought to the present form,
// reads back whole, keeps the key of its name and is found again by it.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "core/base.h"
#include "core/creationalbum.h"
#include "core/restauration.h"
#include "stockage/dao.h"
#include "support/base_ancienne.h"
#include "support/programme.h"

namespace {

// A million U+FEFF, then "Zorro", in SQLite's own words.
const char* const kNomGeant = "replace(hex(zeroblob(1000000)), '00', char(65279)) || 'Zorro'";

QString nomGeant() {
    return QString(1000000, QChar(0xFEFF)) + QStringLiteral("Zorro");
}

TEST(TextesLongs, UnNomDUnMillionDeMarquesSeRelitEntierEtSeRetrouve) {
    const QString serie = QStringLiteral("INSERT INTO Serie (NSerie, Nom) VALUES (1, %1);")
                              .arg(QString::fromLatin1(kNomGeant));
    struct Cas {
        const char* nom;
        std::function<void(const QString& kadro, const QString& copie)> preparer;
    };
    const Cas cas[] = {
        // Written into the collection between two runs, then a start.
        {"ouverture",
         [&](const QString& kadro, const QString&) {
             ASSERT_EQ(ExecuterCommeSqlite(kadro, serie), "");
             ASSERT_TRUE(MettreAJourAuDemarrage());
         }},
        // A copy that holds it, restored.
        {"restauration",
         [&](const QString&, const QString& copie) {
             ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"), copie));
             QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
             ASSERT_EQ(ExecuterCommeSqlite(copie, serie), "");
             const ResultatRestauration r = RestaurerBase(copie);
             ASSERT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
         }},
        // Files of the earlier forms, brought to the present one at a start.
        {"forme sans clés",
         [&](const QString& kadro, const QString&) {
             EcrireBaseSansCles(kadro, serie);
             ASSERT_TRUE(MettreAJourAuDemarrage());
         }},
        {"première forme des clés",
         [&](const QString& kadro, const QString&) {
             EcrireBaseForme1(kadro, DossierProgrammeTest::livre("base vierge.kadro"), serie);
             ASSERT_TRUE(MettreAJourAuDemarrage());
         }},
    };
    const QString nom = nomGeant();
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        DossierProgrammeTest dossier;
        k.preparer(CheminBase(), dossier.chemin("copie.mdb"));
        if (HasFatalFailure()) return;
        {
            dao::Database db = OuvrirBase();
            // Compared whole, without printing 3 MB on a failure.
            EXPECT_TRUE(db.scalar("SELECT Nom FROM Serie WHERE NSerie = 1").toString() == nom);
            EXPECT_TRUE(db.openRecordset("SELECT Nom FROM Serie").texte(0) == nom);
            EXPECT_EQ(db.scalar("SELECT count(*) FROM Serie WHERE NomTri = cle_nom(Nom) AND "
                                "length(NomTri) > 1000000")
                          .toInt(),
                      1);
        }
        // Found again by the name, in any case: no second series.
        CreerAlbum("Un", "1", nom, "", "", 0, 0, 0, "", "", "", "", " ", " ", " ", " ");
        CreerAlbum("Deux", "2", QString(1000000, QChar(0xFEFF)) + "ZORRO ", "", "", 0, 0, 0, "", "",
                   "", "", " ", " ", " ", " ");
        dao::Database db = OuvrirBase();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM Serie").toInt(), 1);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM Album WHERE NumSerie = 1").toInt(), 2);
        EXPECT_EQ(ControleIntegrite(CheminBase()), QStringList{"ok"});
    }
}

}  // namespace

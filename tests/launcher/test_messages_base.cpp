// Failures of the database are said in the interface language: the database
// engine's own English words never end a message under French texts, they
// stay in the message's detail; and an edit the file refuses is said, never
// dropped without a word.

#include <sqlite3.h>

#include <QFile>
#include <algorithm>
#include <functional>

#include "core/base.h"
#include "core/sauvegarde.h"
#include "launcher/splash.h"
#include "mainwindow/fenetre.h"
#include "recordpages/pages.h"
#include "support/base_ancienne.h"

namespace {

// Fixture that checks how database failures are worded.
class MessagesBase : public FenetreTest {
  protected:
    // A copy of the collection with pages of its album titles zeroed.
    QString copieAbimee() {
        // Any earlier copy is removed first, because QFile::copy fails when its destination
        // already exists.
        const QString c = programme.chemin("abimee.mdb");
        QFile::remove(c);
        {
            dao::Database db = base();
            dao::Transaction unite(db);
            // 400 albums, each with a 300-character history, are added in one transaction so that
            // the file grows past the 30 pages checked below.
            for (int i = 0; i < 400; ++i)
                db.execute("INSERT INTO LAlbums (NAlbum, TAlbum, Histoire) VALUES (?, ?, ?)",
                           {100 + i, QStringLiteral("Album %1").arg(i), QString(300, 'h')});
            unite.commit();
        }
        // The kept connection is closed before the copy, so that no connection of the program is
        // still open on the file being copied.
        dao::fermerConnexionEnReserve();
        EXPECT_TRUE(QFile::copy(programme.chemin("kadro.mdb"), c));
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        // With 4096-byte pages, pages 10 to 19 cover bytes 40960 to 81919. The size check requires
        // more than 122880 bytes, so all of the zeroed range lies inside the file.
        const qint64 page = 4096;
        EXPECT_GT(f.size(), 30 * page);
        for (int p = 10; p < 20; ++p) {
            f.seek(p * page);
            f.write(QByteArray(page, '\0'));
        }
        // Only the copy is damaged; kadro.mdb itself is left whole.
        return c;
    }
};

TEST_F(MessagesBase, LesMotsDuMoteurRestentAuDetailSousDesTextesFrancais) {
    // Each case names a situation, causes it through the given scenario, and gives the engine's
    // words and the French reason that should replace them.
    struct Cas {
        const char* nom;
        std::function<void(ui::Scenario&)> provoquer;
        const char* moteur;  // the engine's English words
        const char* raison;  // its reason in French
    };
    const Cas cas[] = {
        {"a backup while another program holds the collection",
         [&](ui::Scenario& s) {
             // A second SQLite connection stands in for another program and holds an exclusive
             // write transaction while the backup runs. AutreProgramme returns an empty string on
             // success.
             sqlite3* autre = nullptr;
             sqlite3_open(QFile::encodeName(programme.chemin("kadro.mdb")).constData(), &autre);
             ASSERT_EQ(AutreProgramme(autre, "BEGIN EXCLUSIVE; UPDATE Serie SET Nom = Nom"), "");
             dao::NouvelleAction();
             s.choisirFichier(programme.chemin("copie.mdb"));
             SauvegarderBase();
             // The transaction is rolled back and the connection closed, so that the lock does not
             // outlast this case.
             AutreProgramme(autre, "ROLLBACK");
             sqlite3_close(autre);
         },
         "database is locked", "SQLite : la base de données est verrouillée (code 5)."},
        {"the restore of a damaged copy",
         [&](ui::Scenario& s) {
             s.choisirFichier(copieAbimee());
             s.surModal("Splash", [](QWidget* w) {
                 auto* l = static_cast<Splash*>(w);
                 l->Restaurer();
                 l->Quit->click();
             });
             fenetres::afficher("Splash");
         },
         "malformed", "SQLite : l'image disque de la base de données est endommagée (code 11)."},
        {"a start on a damaged collection",
         [&](ui::Scenario&) {
             // The damaged copy replaces kadro.mdb, and the connections are forgotten so that
             // demarrer opens the damaged file.
             FenetreTest::oublierFenetres();
             const QString c = copieAbimee();
             dao::fermerConnexionEnReserve();
             QFile::remove(programme.chemin("kadro.mdb"));
             ASSERT_TRUE(QFile::rename(c, programme.chemin("kadro.mdb")));
             dao::OublierConnexions();
             param::setTris(0);
             demarrer();
         },
         "malformed", "SQLite : l'image disque de la base de données est endommagée (code 11)."},
        {"an edit another program's rule refuses",
         [&](ui::Scenario&) {
             // Outside the program, series 1 gets the address and a unique index is put on that
             // column. Writing the same address to series 2 is then refused with code 2067.
             ASSERT_EQ(ExecuterCommeSqlite(programme.chemin("kadro.mdb"),
                                           "UPDATE Serie SET SiteWeb1 = 'http://bd.fr' WHERE "
                                           "NSerie = 1; CREATE UNIQUE INDEX u_site ON Serie "
                                           "(SiteWeb1)"),
                       "");
             Etat().NumEnCours = 2;
             Etat().ChampSerie = "SiteWeb(0)";
             Etat().ValeurSerie = "http://bd.fr";
             EnregistrerChampSerie();
         },
         "UNIQUE constraint failed",
         "SQLite : une règle du fichier refuse une valeur en double (code 2067)."},
    };
    // Every case starts from a fresh blank collection that its owner can read and write.
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        FenetreTest::oublierFenetres();
        QFile::remove(programme.chemin("kadro.mdb"));
        ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"),
                                programme.chemin("kadro.mdb")));
        QFile::setPermissions(programme.chemin("kadro.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        dao::OublierConnexions();
        // The damage state and the reported-error flag are cleared, so that nothing from the
        // previous case carries over.
        OublierDommagesBase();
        Etat().ErreurBaseSignalee = false;
        remplir();
        demarrer();
        EnregistrerLanceur();
        ui::Scenario s;
        k.provoquer(s);
        // Only the first critical message in the trace is checked.
        const auto message = std::find_if(s.trace.begin(), s.trace.end(), [](const ui::Trace& t) {
            return t.genre == "message" && t.style == ui::Style::Critique;
        });
        ASSERT_NE(message, s.trace.end());
        // The message has to open with text 0 and a newline and close with the French reason. The
        // engine's words may appear only in the detail.
        EXPECT_TRUE(message->texte.startsWith(Texte(0) + "\n")) << message->texte.toStdString();
        EXPECT_TRUE(message->texte.endsWith(QString::fromUtf8(k.raison)))
            << message->texte.toStdString();
        EXPECT_FALSE(message->texte.contains(QString::fromUtf8(k.moteur)))
            << message->texte.toStdString();
        EXPECT_TRUE(message->detail.contains(QString::fromUtf8(k.moteur)))
            << message->detail.toStdString();
    }
}

}  // namespace

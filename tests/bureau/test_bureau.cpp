// The program on a desktop with a window manager, as a user meets it:
// where the keyboard goes after a window closes, renaming in place, lists
// and buttons of the dialogs from the keyboard, and a damaged collection.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "bureau.h"

// The launcher closed by the window manager (Alt+F4): the keyboard is back
// in the main list, where F2 switches the view and F11 opens quick creation
// without a click; Esc closes it and leaves the main window alone.
TEST_F(Bureau, ApresLeLanceurFermeParLeGestionnaireLesTouchesMarchentSansClic) {
    creerCollection(albums(3));
    ecrireReglages(kAvecLanceur);
    ASSERT_TRUE(demarrer());
    std::optional<Fenetre> lanceur;
    ASSERT_TRUE(attendre([&] {
        lanceur = fenetre([&](const Fenetre& f) { return f.id != principale.id; });
        return lanceur && fenetreActive() == lanceur->id;
    })) << "the launcher did not open over the main window";
    touches({"alt+F4"});
    ASSERT_TRUE(attendreDisparue(lanceur->id));
    ASSERT_TRUE(attendreActive(principale.id));

    touches({"F2"});
    EXPECT_TRUE(attendre([&] { return reglage("Settings/Tris") == "1"; }));
    const auto facile = nouvelleApres([&] { touches({"F11"}); });
    ASSERT_TRUE(facile) << "quick creation did not open with the keyboard";
    touches({"Escape"});
    EXPECT_TRUE(attendreDisparue(facile->id));
    EXPECT_TRUE(attendreActive(principale.id));
    EXPECT_EQ(fenetres().size(), 1);
}

// Right button on an entry, "Modifier", then typing with capitals and
// Enter: the new name is stored.
TEST_F(Bureau, RenommerParLeMenuEnTapant) {
    creerCollection(albums(3));
    ecrireReglages(kSansLanceur);
    ASSERT_TRUE(demarrer());
    ASSERT_TRUE(attendreActive(principale.id));
    // The first entry of the upper list (the album shown at the start), on
    // the 1280 x 1024 screen of these tests.
    const auto menu =
        menuApres([&] { cliquer(principale.geometrie.topLeft() + QPoint(110, 114), 3); });
    ASSERT_TRUE(menu) << "no menu";
    // "Modifier", the middle one of its three commands.
    cliquer(menu->geometrie.center());
    ASSERT_TRUE(attendreDisparue(menu->id));
    taper(QStringLiteral("Zorro le Grand"));
    touches({"Return"});
    EXPECT_TRUE(attendre([&] {
        return valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 1") == "Zorro le Grand";
    })) << valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 1").toString().toStdString();
}

// The texture dialog reached from the launcher with the keyboard alone:
// the arrow moves to the next texture, Enter applies it.
TEST_F(Bureau, UneTextureChoisieAvecLesFlechesEtEntree) {
    creerCollection();
    ecrireReglages(kAvecLanceur);
    ASSERT_TRUE(demarrer());
    std::optional<Fenetre> lanceur;
    ASSERT_TRUE(attendre([&] {
        lanceur = fenetre([&](const Fenetre& f) { return f.id != principale.id; });
        return lanceur && fenetreActive() == lanceur->id;
    }));
    // The page selectors, top to bottom: views, creation, tools, interface;
    // the interface page's first button is the textures.
    const auto textures = nouvelleApres([&] {
        touches({"Tab", "Tab", "Tab", "space", "Tab", "Tab", "space"});
    });
    ASSERT_TRUE(textures) << "the texture dialog did not open";
    touches({"Down", "Return"});

    // The textures as the dialog lists them; it opened on the first.
    QStringList noms;
    for (const QString& n :
         QDir(donnees("Fond Ecran")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (n.trimmed().toUpper().endsWith(".JPG")) noms << n;
    ASSERT_GE(noms.size(), 2);
    EXPECT_TRUE(attendre([&] {
        return reglage("Settings/FondScreen") == donnees("Fond Ecran/") + noms[1];
    })) << reglage("Settings/FondScreen").value_or("<none>").toStdString();
}

// Esc and Enter in dialogs: manual creation creates with Enter, its
// confirmation goes with Enter, Esc closes the dialog; the web import
// closes with Esc from its page.
TEST_F(Bureau, EchapEtEntreeDansLesDialogues) {
    creerCollection();
    ecrireReglages(kSansLanceur);
    ASSERT_TRUE(demarrer());
    ASSERT_TRUE(attendreActive(principale.id));
    const auto manuelle = nouvelleApres([&] { touches({"F10"}); });
    ASSERT_TRUE(manuelle);
    taper(QStringLiteral("Par le Clavier"));
    const auto message = nouvelleApres([&] { touches({"Return"}); });
    ASSERT_TRUE(message) << "no confirmation";
    touches({"Return"});
    ASSERT_TRUE(attendreDisparue(message->id));
    ASSERT_TRUE(attendreActive(manuelle->id));
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums"), "Par le Clavier");
    touches({"Escape"});
    ASSERT_TRUE(attendreDisparue(manuelle->id));
    ASSERT_TRUE(attendreActive(principale.id));

    const auto import = nouvelleApres([&] { touches({"F12"}); });
    ASSERT_TRUE(import);
    touches({"Escape"});
    EXPECT_TRUE(attendreDisparue(import->id));
    EXPECT_TRUE(attendreActive(principale.id));
}

// A damaged collection: one message at the start; the view keys and the
// arrows then bring no other; the launcher's restore puts a backup back.
TEST_F(Bureau, UneCollectionAbimeeUnSeulMessageEtLaRestaurationAccessible) {
    creerCollection(albums(5));
    QFile::copy(donnees("kadro.mdb"), donnees("sauvegarde.mdb"));
    // The first page of the album table zeroed: the titles can be listed,
    // no album can be shown.
    const qlonglong page = valeur("SELECT rootpage FROM sqlite_master WHERE name = 'Album'")
                               .toLongLong(),
                    taille = valeur("PRAGMA page_size").toLongLong();
    ASSERT_GT(page, 1);
    {
        QFile f(donnees("kadro.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((page - 1) * taille));
        f.write(QByteArray(int(taille), '\0'));
    }
    ecrireReglages(kSansLanceur);
    // The first album is shown before the main window: the message comes
    // first.
    ASSERT_TRUE(demarrer({}, false));
    std::optional<Fenetre> message;
    ASSERT_TRUE(attendre([&] {
        message = fenetre([](const Fenetre&) { return true; });
        return message && fenetreActive() == message->id;
    })) << "no message for the damaged collection";
    touches({"Return"});
    ASSERT_TRUE(attendreDisparue(message->id));
    ASSERT_TRUE(attendrePrincipale());
    ASSERT_TRUE(attendreActive(principale.id));

    // Each switch of view is written once the keys before it are handled: a
    // message would hold it back.
    touches({"Down", "Down", "End", "Up", "F2"});
    ASSERT_TRUE(attendre([&] { return reglage("Settings/Tris") == "1"; }));
    EXPECT_EQ(fenetres().size(), 1);
    touches({"F1"});
    ASSERT_TRUE(attendre([&] { return reglage("Settings/Tris") == "0"; }));
    touches({"Down", "Home", "Down", "F2"});
    ASSERT_TRUE(attendre([&] { return reglage("Settings/Tris") == "1"; }));
    EXPECT_EQ(fenetres().size(), 1);
    EXPECT_EQ(fenetreActive(), principale.id);

    // The launcher (first button of the menu bar, at the bottom left), its
    // tools page, its restore: the third tool.
    const auto lanceur =
        nouvelleApres([&] { cliquer(principale.geometrie.bottomLeft() + QPoint(27, -58)); });
    ASSERT_TRUE(lanceur) << "the launcher did not open";
    const auto choix = nouvelleApres([&] {
        touches({"Tab", "Tab", "space", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    });
    ASSERT_TRUE(choix) << "no file dialog";
    taper(donnees("sauvegarde.mdb"));
    const auto fait = nouvelleApres([&] { touches({"Return"}); });
    ASSERT_TRUE(fait) << "no confirmation of the restore";
    touches({"Return"});
    EXPECT_TRUE(attendreDisparue(fait->id));
    EXPECT_EQ(valeur("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(valeur("SELECT count(*) FROM Album").toInt(), 5);
}

// The launcher's backup, a name typed without its extension over an
// existing backup: the dialog asks before the backup takes that file's
// name; No leaves the file as it was and the dialog there for another name.
TEST_F(Bureau, UneSauvegardeNommeeSansSonExtensionNeRemplaceRienSansLaQuestion) {
    creerCollection(albums(2));
    const QByteArray ancienne = "une ancienne sauvegarde";
    {
        QFile f(donnees("ex644.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ancienne);
    }
    // The file's bytes as they were.
    const auto intacte = [&] {
        QFile f(donnees("ex644.mdb"));
        return f.open(QIODevice::ReadOnly) && f.readAll() == ancienne;
    };
    ASSERT_TRUE(demarrer());
    const auto lanceur = lanceurDuDemarrage();
    ASSERT_TRUE(lanceur);
    // The tools page's sixth button.
    const auto dialogue = nouvelleApres([&] {
        touches(kOutils + QStringList{"Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    });
    ASSERT_TRUE(dialogue) << "no backup dialog";
    ASSERT_EQ(dialogue->titre, QString::fromUtf8("Sauvegarder la base de donnée"));
    taper(donnees("ex644"));
    const auto question = nouvelleApres([&] { touches({"Return"}); });
    ASSERT_TRUE(question) << "no question before replacing ex644.mdb";
    EXPECT_EQ(question->titre, dialogue->titre);
    EXPECT_TRUE(intacte()) << "ex644.mdb replaced";
    // No (Esc): the dialog again, the file as it was; then the dialog closed.
    touches({"Escape"});
    ASSERT_TRUE(attendreDisparue(question->id));
    ASSERT_TRUE(attendreActive(dialogue->id));
    EXPECT_TRUE(intacte()) << "ex644.mdb replaced";
    touches({"Escape"});
    ASSERT_TRUE(attendreDisparue(dialogue->id));
    ASSERT_TRUE(attendreActive(lanceur->id));
    EXPECT_TRUE(intacte()) << "ex644.mdb replaced";
    EXPECT_FALSE(QFile::exists(donnees("ex644")));
}

// "Site Web" on a desktop that has no program for the help page says so;
// once the desktop has one, the page opens in it and nothing is said.
TEST_F(Bureau, SiteWebSansProgrammeLeDitPuisOuvreAvecLeProgrammeDuBureau) {
    // A desktop of the test's own: the system's list of file types, none of
    // its programs, and no browser (BROWSER names none).
    ASSERT_TRUE(QDir().mkpath(racine("systeme")));
    ASSERT_TRUE(QFile::link("/usr/share/mime", racine("systeme/mime")));
    creerCollection();
    ecrireReglages(kSansLanceur);
    ASSERT_TRUE(demarrer({"XDG_DATA_DIRS=" + racine("systeme"),
                          "XDG_CONFIG_DIRS=" + racine("systeme"), "XDG_CURRENT_DESKTOP="}));
    ASSERT_TRUE(attendreActive(principale.id));
    // The globe, fifth button of the menu bar at the bottom left.
    const QPoint globe = principale.geometrie.bottomLeft() + QPoint(347, -58);
    const auto message = nouvelleApres([&] { cliquer(globe); });
    ASSERT_TRUE(message) << "nothing said";
    touches({"Return"});
    ASSERT_TRUE(attendreDisparue(message->id));

    // A program of the desktop for HTML pages: it writes what it is given.
    const QString ouvert = racine("ouvert.txt");
    QFile script(racine("ouvrir.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Written aside, then renamed: the file shows only once it holds the line.
    script.write("#!/bin/sh\necho \"$1\" > '" + QFile::encodeName(ouvert) + ".part' && mv '" +
                 QFile::encodeName(ouvert) + ".part' '" + QFile::encodeName(ouvert) + "'\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QDir().mkpath(donnees("../applications")));
    QFile bureau(donnees("../applications/essai.desktop"));
    ASSERT_TRUE(bureau.open(QIODevice::WriteOnly));
    bureau.write("[Desktop Entry]\nType=Application\nName=Essai\nExec=" +
                 QFile::encodeName(racine("ouvrir.sh")) + " %f\nMimeType=text/html;\n");
    bureau.close();
    QFile choix(racine("config/mimeapps.list"));
    ASSERT_TRUE(choix.open(QIODevice::WriteOnly));
    choix.write("[Default Applications]\ntext/html=essai.desktop\n");
    choix.close();
    const QList<Fenetre> avant = fenetres();
    cliquer(globe);
    EXPECT_TRUE(attendre([&] { return QFile::exists(ouvert); })) << "the page was not opened";
    QFile lu(ouvert);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lu.readAll().trimmed().endsWith("Help/index.htm"));
    EXPECT_EQ(fenetres().size(), avant.size());
}

// The main window from the keyboard alone, on a desktop with a window
// manager: the context menu of the list by Shift+F10 and by the
// context-menu key, and Tab to a menu-bar button and to a value button of
// the album sheet, used with Space and Enter.

#include "bureau.h"

namespace {

const QByteArray kSansLanceur = "[Settings]\nSplashAuto=0\nFirstTime=1\nTris=0\n";

QStringList fois(int n, const QString& touche) {
    return QStringList(n, touche);
}

}  // namespace

// Shift+F10, then the context-menu key, on the upper list: its menu opens
// at the entry shown, and "Modifier" chosen with the arrows renames it.
TEST_F(Bureau, LeMenuDeLaListeParMajF10EtParLaToucheMenu) {
    creerCollection(albums(3));
    ecrireReglages(kSansLanceur);
    ASSERT_TRUE(demarrer());
    ASSERT_TRUE(attendreActive(principale.id));
    const QString requete = QStringLiteral("SELECT TAlbum FROM LAlbums WHERE NAlbum = 1");
    const std::pair<const char*, const char*> cas[] = {{"shift+F10", "Zorro le Grand"},
                                                       {"Menu", "Zorro le Petit"}};
    for (const auto& [touche, nom] : cas) {
        SCOPED_TRACE(touche);
        const auto menu = menuApres([&] { touches({QString::fromLatin1(touche)}); });
        ASSERT_TRUE(menu) << "no menu";
        // "Modifier", the second of its three commands.
        touches({"Down", "Down", "Return"});
        ASSERT_TRUE(attendreDisparue(menu->id));
        taper(QString::fromUtf8(nom));
        touches({"Return"});
        EXPECT_TRUE(attendre([&] { return valeur(requete) == QString::fromUtf8(nom); }))
            << valeur(requete).toString().toStdString();
        EXPECT_EQ(fenetreActive(), principale.id);
    }
}

// Shift+Tab from the list goes back through the window's buttons to the
// menu bar: Enter on "Recherche" opens the search, Space opens it again
// from the button, which keeps the keyboard. Tab from the list reaches the
// page buttons, Space opens the album's first tab, Tab its number, Enter
// its editor.
TEST_F(Bureau, TabAtteintLaBarreDeMenusEtLesBoutonsDeValeur) {
    creerCollection(albums(3));
    ecrireReglages(kSansLanceur);
    ASSERT_TRUE(demarrer());
    ASSERT_TRUE(attendreActive(principale.id));

    // Back from the list: the two buttons of the title bar, then the menu
    // bar from its end ("Langue", "Site Web", help, search).
    touches(fois(6, "shift+Tab"));
    for (const char* touche : {"Return", "space"}) {
        SCOPED_TRACE(touche);
        const auto recherche = nouvelleApres([&] { touches({QString::fromLatin1(touche)}); });
        ASSERT_TRUE(recherche) << "the search did not open";
        touches({"Escape"});
        ASSERT_TRUE(attendreDisparue(recherche->id));
        ASSERT_TRUE(attendreActive(principale.id));
    }

    // F1 gives the keyboard back to the list.
    touches({"F1", "Tab", "Tab", "space"});
    touches(fois(3, "Tab") + QStringList{"Tab", "Tab"});
    const auto editeur = nouvelleApres([&] { touches({"Return"}); });
    ASSERT_TRUE(editeur) << "the editor of the album's number did not open";
    taper(QStringLiteral("A12"));
    touches({"Return"});
    EXPECT_TRUE(attendreDisparue(editeur->id));
    EXPECT_TRUE(attendre([&] { return valeur("SELECT NAlbum FROM Album WHERE Num = 1") == "A12"; }))
        << valeur("SELECT NAlbum FROM Album WHERE Num = 1").toString().toStdString();
}

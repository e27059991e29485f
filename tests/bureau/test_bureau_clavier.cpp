// The main window from the keyboard alone, on a desktop with a window
// manager: the context menu of the list by Shift+F10 and by the
// context-menu key, and Tab to a menu-bar button and to a value button of
// the album sheet, used with Space and Enter.

#include <cstdlib>

#include "bureau.h"
#include "launcher/plan.h"

namespace {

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
        ASSERT_NO_FATAL_FAILURE(
            renommerParLeMenu(QString::fromLatin1(touche), QString::fromUtf8(nom)));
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

// However the start's launcher closes (Esc, its close button, the window
// manager's close, a view chosen then its close button), the keyboard is in
// the upper list: Down goes to the second album, which the list's menu
// (Shift+F10) then renames.
class FermetureDuLanceur : public Bureau, public ::testing::WithParamInterface<const char*> {};

TEST_P(FermetureDuLanceur, LeClavierEstEnsuiteDansLaListe) {
    const QString comment = QString::fromLatin1(GetParam());
    creerCollection(albums(3));
    ASSERT_TRUE(demarrer());
    const auto lanceur = lanceurDuDemarrage();
    ASSERT_TRUE(lanceur);
    const QPoint quit = fermeture(lanceur->geometrie);
    if (comment == "Quit") {
        cliquer(quit);
    } else if (comment == "Tris") {
        // The albums view, the first one.
        cliquer(boutonDuLanceur(*lanceur, plan::lanceur::tri(0)));
        cliquer(quit);
    } else {
        touches({comment});
    }
    ASSERT_TRUE(attendreDisparue(lanceur->id));
    ASSERT_TRUE(attendreActive(principale.id));
    touches({"Down"});
    ASSERT_NO_FATAL_FAILURE(
        renommerParLeMenu(QStringLiteral("shift+F10"), QStringLiteral("Zorro")));
    const QString requete = QStringLiteral("SELECT TAlbum FROM LAlbums WHERE NAlbum = 2");
    EXPECT_TRUE(attendre([&] { return valeur(requete) == "Zorro"; }))
        << valeur(requete).toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fermetures, FermetureDuLanceur,
                         ::testing::Values("Escape", "Quit", "alt+F4", "Tris"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "alt+F4" ? std::string("AltF4")
                                                                     : std::string(i.param);
                         });

// A click on a check box of the album sheet ("Brochée", characteristics
// tab) stores it and leaves the keyboard in the list: Down goes to the
// next album, whose page shows.
TEST_F(Bureau, UnClicSurUneCaseDeLaFicheLaisseLeClavierALaListe) {
    creerCollection(albums(3));
    ASSERT_TRUE(demarrerSansLeLanceur());
    // On the 1280 x 1024 screen of these tests: the first album of the
    // list, the third page button, the box at the foot of its page.
    const QPoint o = principale.geometrie.topLeft();
    cliquer(o + QPoint(110, 114));
    cliquer(o + QPoint(419, 270));
    cliquer(o + QPoint(732, 809));
    ASSERT_TRUE(attendre([&] { return valeur("SELECT Broche FROM Album WHERE Num = 1") == -1; }))
        << "the box was not clicked";
    touches({"Down"});
    ASSERT_NO_FATAL_FAILURE(
        renommerParLeMenu(QStringLiteral("shift+F10"), QStringLiteral("Zorro")));
    EXPECT_TRUE(attendre([&] {
        return valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 2") == "Zorro";
    })) << "Down did not move the list";
}

// Space on the language button, reached by Tab, opens its menu at the
// button, wherever the pointer is.
TEST_F(Bureau, LeMenuDesLanguesOuvertAuClavierSOuvreASonBouton) {
    creerCollection(albums(3));
    ASSERT_TRUE(demarrerSansLeLanceur());
    cliquer(principale.geometrie.topLeft() + QPoint(1000, 60));  // nothing there
    // Back from the list: the title bar's two buttons, then "Langue".
    touches({"shift+Tab", "shift+Tab", "shift+Tab"});
    const auto menu = menuApres([&] { touches({"space"}); });
    ASSERT_TRUE(menu) << "no menu";
    const QPoint bouton = principale.geometrie.bottomLeft() + QPoint(27 + 80 * 5, -58);
    const QRect m = menu->geometrie;
    EXPECT_LE(std::abs(m.left() - (bouton.x() - 25)), 30) << m.left() << " " << bouton.x();
    EXPECT_TRUE(std::abs(m.bottom() - bouton.y()) < 50 || std::abs(m.top() - bouton.y()) < 50)
        << m.top() << "-" << m.bottom() << " " << bouton.y();
    touches({"Escape"});
    EXPECT_TRUE(attendreDisparue(menu->id));
}

// A notice of the start (another program's triggers taken away from the
// collection) comes before the launcher, not beneath it: the launcher
// opens once it has been answered.
TEST_F(Bureau, UnAvisDuDemarrageVientAvantLeLanceur) {
    creerCollection(albums(3) +
                    QStringList{"CREATE TRIGGER autre AFTER INSERT ON Album BEGIN SELECT 1; END"});
    ASSERT_TRUE(demarrer());
    std::optional<Fenetre> avis;
    ASSERT_TRUE(attendre([&] {
        avis = fenetre([&](const Fenetre& f) { return f.id != principale.id; });
        return avis && fenetreActive() == avis->id;
    }));
    EXPECT_EQ(fenetres().size(), 2) << "the launcher came with the notice";
    const auto lanceur = nouvelleApres([&] { touches({"Return"}); });
    EXPECT_TRUE(attendreDisparue(avis->id)) << "the notice was not in front";
    ASSERT_TRUE(lanceur) << "the launcher did not follow";
    EXPECT_NE(lanceur->id, avis->id);
}

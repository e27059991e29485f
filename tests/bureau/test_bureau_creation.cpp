// The creation windows on a desktop with a window manager, as a user meets
// them: manual creation keeps what is typed, and the web import, against a
// shop page of a local server, keeps the keyboard in its detail panel and
// stays in front of the main window.

#include <QElapsedTimer>
#include <QFile>

#include "bureau.h"
#include "creation/serveur_local.h"
#include "launcher/images.h"
#include "platform/twips.h"

namespace {

class BureauCreation : public Bureau {
  protected:
    // The web import opened with F12 from the main window, on the shop's
    // album page of the local server (its home page, reached by the shop
    // button), analysed: the detail panel shows.
    std::optional<Fenetre> importerPage() {
        QFile page(QStringLiteral(BULLARO_SOURCE_DIR "/tests/creation/pages/album_complet.htm"));
        EXPECT_TRUE(page.open(QIODevice::ReadOnly));
        serveur.servir("/catalogue_detail.htm", page.readAll());
        creerCollection();
        ecrireReglages(kSansLanceur + "SiteBDNet=" + serveur.adresse().toUtf8() +
                       "/catalogue_detail.htm\n");
        if (!demarrer() || !attendreActive(principale.id)) return std::nullopt;
        const auto import = nouvelleApres([&] { touches({"F12"}); });
        if (!import) {
            ADD_FAILURE() << "the web import did not open";
            return std::nullopt;
        }
        import_ = *import;
        cliquer(dansImport(120 + 225, 90 + 210));  // the shop button
        if (!attendre([&] { return serveur.demandes().contains("/catalogue_detail.htm"); })) {
            ADD_FAILURE() << "the shop's page was not asked for";
            return std::nullopt;
        }
        // "Analyse" shows once the page is in; pressed until the page is read.
        QElapsedTimer depuis;
        const bool analysee = attendre([&] {
            if (fenetre([&](const Fenetre& f) {
                    return f.id == import_.id && f.titre == QStringLiteral("terminé ...");
                }))
                return true;
            if (!depuis.isValid() || depuis.elapsed() > 700) {
                cliquer(dansImport(3780 + 900, 90 + 210));
                depuis.restart();
            }
            return false;
        });
        if (!analysee) {
            ADD_FAILURE() << "the page was not analysed";
            return std::nullopt;
        }
        return import_;
    }

    // A point of the import window, in twips from the top left corner of
    // its background panel, which holds its controls.
    QPoint dansImport(int x, int y) const {
        return import_.geometrie.topLeft() +
               QPoint(ui::px(180 + x), ui::px(images::HauteurBandeTitre + 90 + y));
    }
    // The centre of "Créer", at the bottom right of the detail panel.
    QPoint boutonCreer() const {
        const int lDetail = 14400 - 360 - 240,
                  hDetail = 10800 - images::HauteurBandeTitre - 270 - 210;
        return dansImport(120 + lDetail - 240 - 1200, 90 + hDetail - 240 - 240);
    }

    // The window belongs to the main window and is modal: the window
    // manager keeps it over the main window and gives the main window no
    // keyboard while it is there.
    void verifierRattachee(const char* quand) const {
        SCOPED_TRACE(quand);
        EXPECT_TRUE(propriete(import_.id, "WM_TRANSIENT_FOR")
                        .endsWith(QStringLiteral("# 0x%1").arg(principale.id, 0, 16)))
            << propriete(import_.id, "WM_TRANSIENT_FOR").toStdString();
        EXPECT_TRUE(propriete(import_.id, "_NET_WM_STATE").contains("_NET_WM_STATE_MODAL"))
            << propriete(import_.id, "_NET_WM_STATE").toStdString();
    }

    // `action` brings a message, the creation's confirmation, which Enter
    // closes; false when none came or it stayed.
    bool confirmer(const std::function<void()>& action) {
        const auto message = nouvelleApres(action);
        if (!message) {
            ADD_FAILURE() << "no confirmation";
            return false;
        }
        touches({"Return"});
        return attendreDisparue(message->id);
    }

    // The window on top of the stack, 0 for none.
    qulonglong auDessus() const {
        const QList<Fenetre> pile = fenetres();
        return pile.isEmpty() ? 0 : pile.last().id;
    }

    ServeurLocal serveur;

  private:
    Fenetre import_;
};

}  // namespace

// Manual creation stores the number and the name typed, not the entry of
// the list that begins like them: "5" then Tab beside "50", "Uder" then
// Enter beside "Uderzo", and "3" then Enter straight from the number box.
TEST_F(BureauCreation, LaCreationManuelleGardeLeNumeroEtLeNomTapes) {
    creerCollection({"INSERT INTO Auteurs (NAuteur, Nom) VALUES (1, 'Uderzo')"});
    ecrireReglages(kSansLanceur);
    ASSERT_TRUE(demarrer());
    ASSERT_TRUE(attendreActive(principale.id));
    const auto manuelle = nouvelleApres([&] { touches({"F10"}); });
    ASSERT_TRUE(manuelle);
    // From the title: the number, then the artist, eight fields further.
    const QStringList huitTab(8, QStringLiteral("Tab"));
    taper(QStringLiteral("Cinq"));
    touches({"Tab"});
    taper(QStringLiteral("5"));
    touches(huitTab);
    taper(QStringLiteral("Uder"));
    ASSERT_TRUE(confirmer([&] { touches({"Return"}); }));
    ASSERT_TRUE(attendreActive(manuelle->id));
    EXPECT_EQ(valeur("SELECT NAlbum FROM Album WHERE Num = 1").toString(), "5");
    EXPECT_EQ(
        valeur("SELECT a.Nom FROM Album b JOIN Auteurs a ON a.NAuteur = b.NDessin").toString(),
        "Uder");

    // Back to the number, from the artist where the keyboard came back.
    touches(QStringList(8, QStringLiteral("shift+Tab")) << "ctrl+a");
    taper(QStringLiteral("3"));
    ASSERT_TRUE(confirmer([&] { touches({"Return"}); }));
    EXPECT_EQ(valeur("SELECT NAlbum FROM Album WHERE Num = 2").toString(), "3");
}

// After "Analyse" the keyboard is in the detail panel's first field, the
// title; the page under the panel is out of the Tab order, so Shift+Tab
// goes round to "Créer" at once.
TEST_F(BureauCreation, ApresLAnalyseLeClavierEstDansLaFiche) {
    const auto import = importerPage();
    ASSERT_TRUE(import);
    touches({"ctrl+a"});
    taper(QStringLiteral("Titre au clavier"));
    touches({"shift+Tab"});
    ASSERT_TRUE(confirmer([&] { touches({"Return"}); }));
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums").toString(), "Titre au clavier");
}

// The import window stays tied to the main window once its page is drawn
// and after a creation's message: in front, with the keyboard, and a click
// on the main window leaves it there.
TEST_F(BureauCreation, LImportWebResteDevantApresUneCreation) {
    const auto import = importerPage();
    ASSERT_TRUE(import);
    verifierRattachee("after the first page");
    ASSERT_TRUE(confirmer([&] { cliquer(boutonCreer()); }));
    EXPECT_TRUE(attendreActive(import->id));
    verifierRattachee("after the message");
    EXPECT_EQ(auDessus(), import->id) << "the web import is not on top";
    EXPECT_EQ(valeur("SELECT count(*) FROM LAlbums").toInt(), 1);

    // A click on the main window, beside the import window: the window
    // manager answers it by activating the main window, which hands the
    // keyboard back to the import window in front of it. Once it has, the
    // import window is the active one, and on top: the window manager
    // would leave a window that no longer belongs to the main window
    // behind it.
    const auto actives = espionner(0, "_NET_ACTIVE_WINDOW");
    const qsizetype avant = actives->lire().count('\n');
    cliquer(principale.geometrie.topLeft() + QPoint(60, 500));
    EXPECT_TRUE(attendre([&] {
        return actives->lire().count('\n') > avant && fenetreActive() == import->id;
    })) << "the main window took the keyboard: "
        << actives->lire();
    EXPECT_EQ(auDessus(), import->id) << "the web import is not on top";
}

// Two copies of the program started together, as a double-click on a
// desktop icon starts them, with the launcher shown at the start: the copy
// that finds the collection taken says so in a box that no window of the
// other copy hides until it is answered, and which takes the keyboard from
// those windows, but from no other program the user goes to. And a copy
// started while the other's windows are up, under a window manager that
// lists no windows: its box takes the keyboard from none of them.

#include <xcb/xcb.h>

#include <QFile>
#include <cstdlib>
#include <cstring>

#include "bureau.h"
#include "support/precharger.h"

namespace {

class DeuxCopies : public Bureau {
  protected:
    // The copy that finds the collection taken shows its box at once, while
    // the other is still loading. So that the other's windows come after the
    // box however fast it starts, they are held back (a library preloaded
    // into both copies) until the box is on the screen. Which copy takes the
    // collection is left to the race. Once the launcher of the other copy
    // has come over its main window and taken the keyboard, `boite` and
    // `lanceur` are those windows, and `empilements` the orders the window
    // manager has stacked the windows in since before the copies started.
    void demarrerLesDeuxCopies(int tour) {
        const QString feu = racine(QStringLiteral("fenetres %1").arg(tour));
        const QStringList retenue = {"LD_PRELOAD=" + prechargees(QStringLiteral(BULLARO_RETENUE)),
                                     "BULLARO_RETENUE_FENETRES=" + feu};
        empilements = espionner(0, "_NET_CLIENT_LIST_STACKING");
        const auto actives = espionner(0, "_NET_ACTIVE_WINDOW");
        ASSERT_TRUE(demarrer(retenue, false));
        ASSERT_TRUE(demarrerAutreCopie(retenue));

        // The box, the one window on the screen while the other copy's are
        // held back, once the window manager has stacked it.
        ASSERT_TRUE(attendre([&] {
            boite = fenetre([](const Fenetre&) { return true; });
            return boite && pile().contains(boite->id);
        })) << "no copy said that the collection is taken";
        {
            QFile f(feu);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(attendrePrincipale());
        ASSERT_NE(principale.pid, boite->pid);
        ASSERT_TRUE(attendre([&] {
            lanceur = fenetre(
                [&](const Fenetre& f) { return f.pid == principale.pid && f.id != principale.id; });
            return lanceur && identifiants(actives->lire()).contains(lanceur->id);
        })) << "the launcher did not open over the main window with the keyboard";
    }

    // The line "echo abc" typed into the other program (its window
    // `saisie`, writing to `recu`) reached it, which keeps the keyboard, and
    // the copy that shows the box (`boite`) waits.
    void ligneTapeeAilleurs(const QString& recu, const Fenetre& saisie, qint64 boite) {
        const auto lu = [&] {
            QFile f(recu);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        EXPECT_TRUE(attendre([&] { return !lu().isEmpty(); }))
            << "the program typed in got no line";
        EXPECT_EQ(lu(), "echo abc\n");
        EXPECT_EQ(fenetreActive(), saisie.id);
        EXPECT_TRUE(copieEnMarche(boite)) << "the box was answered by keys typed elsewhere";
    }

    std::optional<Fenetre> boite, lanceur;
    std::unique_ptr<Espion> empilements;
};

TEST_F(DeuxCopies, LeMessageDeLaSecondeCopieResteDevantLesFenetresDeLaPremiere) {
    creerCollection(albums(3));
    ecrireReglages(kAvecLanceur);
    for (int tour = 1; tour <= 10; ++tour) {
        SCOPED_TRACE(tour);
        ASSERT_NO_FATAL_FAILURE(demarrerLesDeuxCopies(tour));

        // The box is on top, and was in every order the window manager
        // stacked the windows in since it came.
        const QList<qulonglong> maintenant = pile();
        ASSERT_EQ(maintenant.value(maintenant.size() - 1), boite->id);
        for (const QString& valeur : empilements->lire().split('\n', Qt::SkipEmptyParts)) {
            const QList<qulonglong> ordre = identifiants(valeur);
            if (ordre.contains(boite->id))
                EXPECT_EQ(ordre.last(), boite->id) << valeur.toStdString();
        }

        // The box takes the keyboard back from the launcher that took it as
        // it came, and Enter alone answers it: that copy ends, the other's
        // windows are as they were, nothing of them pressed (no window came
        // or went), and the launcher has the keyboard again; it closes by Esc.
        ASSERT_TRUE(attendreActive(boite->id)) << "the box does not take the keyboard";
        QList<qulonglong> avant;
        for (const Fenetre& f : fenetres())
            if (f.pid == principale.pid) avant << f.id;
        touches({"Return"});
        EXPECT_TRUE(attendre([&] { return !copieEnMarche(boite->pid); }))
            << "the copy that said so did not end";
        ASSERT_TRUE(attendreActive(lanceur->id));
        QList<qulonglong> apres;
        for (const Fenetre& f : fenetres()) apres << f.id;
        EXPECT_EQ(apres, avant) << "the running copy's windows changed";
        touches({"Escape"});
        EXPECT_TRUE(attendreDisparue(lanceur->id));
        EXPECT_TRUE(attendreActive(principale.id));
        EXPECT_TRUE(copieEnMarche(principale.pid));
        arreterLeProgramme();
    }
}

// While the box waits, the user starts another program (a terminal), clicks
// into it and types a command: every key reaches that program, none the
// box, which stays until it is answered.
TEST_F(DeuxCopies, LaBoiteNeReprendPasLeClavierAUnAutreProgramme) {
    creerCollection(albums(3));
    ecrireReglages(kAvecLanceur);
    ASSERT_NO_FATAL_FAILURE(demarrerLesDeuxCopies(1));
    ASSERT_TRUE(attendreActive(boite->id)) << "the box does not take the keyboard";

    const QString recu = racine("recu");
    const auto saisie = demarrerSaisie(recu);
    ASSERT_TRUE(saisie);
    // Back to the box, whose keyboard the click then takes, on the line,
    // clear of the box, which is above every window.
    activer(boite->id);
    ASSERT_TRUE(attendreActive(boite->id));
    const auto ici = fenetre([&](const Fenetre& f) { return f.id == boite->id; });
    ASSERT_TRUE(ici);
    const QPoint dedans = saisie->geometrie.center();
    ASSERT_FALSE(ici->geometrie.contains(dedans));
    const auto actives = espionner(0, "_NET_ACTIVE_WINDOW");
    cliquer(dedans);
    ASSERT_TRUE(attendre([&] { return identifiants(actives->lire()).contains(saisie->id); }))
        << "the click did not give the keyboard to the other program";
    taper("echo abc");
    touches({"Return"});
    EXPECT_NO_FATAL_FAILURE(ligneTapeeAilleurs(recu, *saisie, boite->pid));
    EXPECT_TRUE(fenetre([&](const Fenetre& f) { return f.id == boite->id; }))
        << "the box is no longer on the screen";

    // The user goes back to the box and answers it: that copy ends.
    activer(boite->id);
    ASSERT_TRUE(attendreActive(boite->id));
    touches({"Return"});
    EXPECT_TRUE(attendre([&] { return !copieEnMarche(boite->pid); }))
        << "the copy that said so did not end";
    EXPECT_TRUE(copieEnMarche(principale.pid));
}

// What icewm says on the root window, changed as a window manager that
// says which window is active but keeps no list of its windows has it:
// "Absente", the list (_NET_CLIENT_LIST) taken off the root window, where
// icewm writes it again only as a window comes or goes; "Perimee", the list
// no longer named among what the window manager does (_NET_SUPPORTED), and
// the one the root window holds left by an earlier window manager, from
// before any window came. Done once the X server has answered; false when
// it could not be.
bool sansListe(const QString& affichage, const QString& comment) {
    xcb_connection_t* x = xcb_connect(affichage.toLocal8Bit().constData(), nullptr);
    bool ok = !xcb_connection_has_error(x);
    const auto atome = [&](const char* nom) {
        xcb_atom_t a = XCB_NONE;
        if (auto* r = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(strlen(nom)), nom),
                                            nullptr)) {
            a = r->atom;
            free(r);
        }
        return a;
    };
    if (ok) {
        const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const xcb_atom_t liste = atome("_NET_CLIENT_LIST");
        if (comment == "Absente") {
            xcb_delete_property(x, racine, liste);
        } else {
            const xcb_atom_t gerees = atome("_NET_SUPPORTED");
            QList<xcb_atom_t> atomes;
            if (auto* r = xcb_get_property_reply(
                    x, xcb_get_property(x, 0, racine, gerees, XCB_ATOM_ATOM, 0, 1 << 16),
                    nullptr)) {
                const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
                atomes = QList<xcb_atom_t>(a, a + xcb_get_property_value_length(r) / 4);
                free(r);
            }
            ok = atomes.removeAll(liste) > 0;
            xcb_change_property(x, XCB_PROP_MODE_REPLACE, racine, gerees, XCB_ATOM_ATOM, 32,
                                uint32_t(atomes.size()), atomes.constData());
            xcb_change_property(x, XCB_PROP_MODE_REPLACE, racine, liste, XCB_ATOM_WINDOW, 32, 0,
                                nullptr);
        }
        free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
        ok = ok && !xcb_connection_has_error(x);
    }
    xcb_disconnect(x);
    return ok;
}

// The running copy's main window is up and has the keyboard when another
// copy starts and shows its box, which takes the keyboard. The user clicks
// the main window, clear of the box, and works there: every key reaches it
// (the list's menu renames an album), none the box, which never has the
// keyboard again and waits to be answered.
class DeuxCopiesSansListe : public Bureau, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeuxCopiesSansListe, LaBoiteNeReprendPasLeClavierAUneFenetreDejaLa) {
    creerCollection(albums(3));
    ecrireReglages(kSansLanceur);
    ASSERT_TRUE(demarrer());
    ASSERT_TRUE(attendreActive(principale.id));
    ASSERT_TRUE(sansListe(affichage(), QString::fromLatin1(GetParam())));
    const auto actives = espionner(0, "_NET_ACTIVE_WINDOW");
    ASSERT_TRUE(demarrerAutreCopie());
    std::optional<Fenetre> boite;
    ASSERT_TRUE(attendre([&] {
        boite = fenetre([&](const Fenetre& f) { return f.pid != principale.pid; });
        return boite && fenetreActive() == boite->id;
    })) << "no box with the keyboard";

    // Where nothing is: the keyboard stays in the list.
    const QPoint ici = principale.geometrie.topLeft() + QPoint(1000, 60);
    ASSERT_FALSE(boite->geometrie.contains(ici));
    cliquer(ici);
    // The window manager's active windows since the box had the keyboard:
    // the main window from the click on.
    const auto depuisLeClic = [&] {
        const QList<qulonglong> l = identifiants(actives->lire());
        const qsizetype venue = l.indexOf(boite->id);
        const qsizetype clic = venue < 0 ? -1 : l.indexOf(principale.id, venue);
        return clic < 0 ? QList<qulonglong>() : l.mid(clic);
    };
    ASSERT_TRUE(attendre([&] { return !depuisLeClic().isEmpty(); }))
        << "the click did not give the keyboard to the main window";
    touches({"Down"});
    EXPECT_NO_FATAL_FAILURE(
        renommerParLeMenu(QStringLiteral("shift+F10"), QStringLiteral("Zorro")));
    EXPECT_FALSE(depuisLeClic().contains(boite->id)) << "the box took the keyboard back";
    const QString requete = QStringLiteral("SELECT TAlbum FROM LAlbums WHERE NAlbum = 2");
    EXPECT_TRUE(attendre([&] { return valeur(requete) == "Zorro"; }))
        << valeur(requete).toString().toStdString();
    EXPECT_EQ(fenetreActive(), principale.id);
    EXPECT_TRUE(copieEnMarche(boite->pid)) << "the box was answered by keys typed elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Gestionnaires, DeuxCopiesSansListe,
                         ::testing::Values("Absente", "Perimee"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param);
                         });

// A user starts another copy and, before its box comes, clicks into another
// program (a terminal) and types there: the box comes in front of it without
// taking the keyboard, and the Return typed once the box is on the screen
// reaches that program too. A click on the box takes the keyboard, and
// Return answers it. So too under a window manager that lists no windows.
// (The box is held back until the keys are typed, however fast it comes.)
class DeuxCopiesAilleurs : public DeuxCopies, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeuxCopiesAilleurs, LaBoiteLaisseLeClavierAuProgrammeOuLUtilisateurEstAlle) {
    creerCollection(albums(3));
    ecrireReglages(kSansLanceur);
    ASSERT_TRUE(demarrer());
    ASSERT_TRUE(attendreActive(principale.id));
    const QString recu = racine("recu");
    const auto saisie = demarrerSaisie(recu, true);
    ASSERT_TRUE(saisie);
    // The user is in the main window as the other copy starts.
    activer(principale.id);
    ASSERT_TRUE(attendreActive(principale.id));
    const QString liste = QString::fromLatin1(GetParam());
    if (liste != "Listee") ASSERT_TRUE(sansListe(affichage(), liste));
    const QString feu = racine("boite");
    ASSERT_TRUE(demarrerAutreCopie({"LD_PRELOAD=" + prechargees(QStringLiteral(BULLARO_RETENUE)),
                                    "BULLARO_RETENUE_MESSAGE=" + feu}));
    ASSERT_TRUE(attendre([&] { return QFile::exists(feu + ".retenue"); }))
        << "the other copy came to no box";

    // Into the other program, above the main window, and a command.
    cliquer(saisie->geometrie.center());
    ASSERT_TRUE(attendreActive(saisie->id)) << "the click did not give the keyboard to the program";
    taper("echo abc");
    {
        QFile f(feu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(attendre([&] {
        boite = fenetre([&](const Fenetre& f) { return f.pid != principale.pid; });
        return boite && pile().contains(boite->id);
    })) << "the box did not come";
    const QList<qulonglong> maintenant = pile();
    EXPECT_EQ(maintenant.value(maintenant.size() - 1), boite->id) << "the box is not in front";
    touches({"Return"});
    EXPECT_NO_FATAL_FAILURE(ligneTapeeAilleurs(recu, *saisie, boite->pid));

    // A click on the box (its text, clear of its button) takes the keyboard;
    // Return answers it, and that copy ends.
    cliquer(boite->geometrie.topLeft() + QPoint(20, 20));
    ASSERT_TRUE(attendreActive(boite->id)) << "a click on the box did not give it the keyboard";
    touches({"Return"});
    EXPECT_TRUE(attendre([&] { return !copieEnMarche(boite->pid); }))
        << "the copy that said so did not end";
    EXPECT_TRUE(copieEnMarche(principale.pid));
}

INSTANTIATE_TEST_SUITE_P(Gestionnaires, DeuxCopiesAilleurs, ::testing::Values("Listee", "Absente"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param);
                         });

}  // namespace

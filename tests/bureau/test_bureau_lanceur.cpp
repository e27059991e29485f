// The dialogs on a desktop with a window manager, whether the launcher or
// the main window opened them: minimised by their own button to the
// program's taskbar entry and brought back by it; minimised by the window
// manager, as its taskbar does, and brought back by a taskbar entry.

#include <vector>

#include "bureau.h"
#include "launcher/plan.h"

namespace {

// Each case on a desktop and a program of its own.
class BureauRestauration : public Bureau, public ::testing::WithParamInterface<Cas> {
  protected:
    // Opens the dialog of `c` (over the launcher when `lanceur`), minimises
    // it by its own button, then activates the taskbar entry: the main
    // window comes back and the dialog over it, with the keyboard.
    void minimiserPuisRestaurer(const Cas& c, bool lanceur) {
        SCOPED_TRACE(c.nom);
        creerCollection();
        ecrireReglages(lanceur ? kAvecLanceur : kSansLanceur);
        ASSERT_TRUE(demarrer());
        std::optional<Fenetre> dessous = principale;
        if (lanceur) {
            dessous = lanceurDuDemarrage();
            ASSERT_TRUE(dessous);
        } else {
            ASSERT_TRUE(attendreActive(principale.id));
        }
        // With nothing to open it, the dialog is the launcher itself.
        std::optional<Fenetre> dialogue = dessous;
        if (c.menu >= 0 || !c.touches.isEmpty()) dialogue = ouvrirDialogue(c);
        ASSERT_TRUE(dialogue) << "it did not open";

        cliquer(minimisation(dialogue->geometrie));
        ASSERT_TRUE(attendreDisparue(dialogue->id));
        ASSERT_TRUE(attendreDisparue(principale.id));
        EXPECT_EQ(fenetre([&](const Fenetre& f) { return f.id == dessous->id; }).has_value(),
                  c.lanceurDessous)
            << "the launcher beneath";

        ASSERT_TRUE(activerEntreeBarre()) << "no taskbar entry";
        EXPECT_TRUE(attendre([&] {
            // From the bottom: the main window, the launcher that stayed,
            // the dialog, which has the keyboard.
            QList<qulonglong> pile;
            for (const Fenetre& f : fenetres()) pile << f.id;
            const qsizetype d = pile.indexOf(dialogue->id), p = pile.indexOf(principale.id),
                            l = c.lanceurDessous ? pile.indexOf(dessous->id) : p;
            return p >= 0 && l >= p && d > l && fenetreActive() == dialogue->id;
        })) << "it did not come back over the main window";
    }
};

}  // namespace

using RestaurationDuLanceur = BureauRestauration;

TEST_P(RestaurationDuLanceur, LeDialogueMinimiseRevientParLaBarreDesTaches) {
    minimiserPuisRestaurer(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, RestaurationDuLanceur,
                         ::testing::ValuesIn(dialoguesDuLanceur()), nomDuCas);

using RestaurationDeLaPrincipale = BureauRestauration;

TEST_P(RestaurationDeLaPrincipale, LeDialogueMinimiseRevientParLaBarreDesTaches) {
    minimiserPuisRestaurer(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, RestaurationDeLaPrincipale,
                         ::testing::ValuesIn(dialoguesDeLaPrincipale()), nomDuCas);

namespace {

// Each case started as a user starts: default settings, the launcher shown.
class BureauGestionnaire : public Bureau, public ::testing::WithParamInterface<Cas> {
  protected:
    // `w` minimised by the window manager: the window it blocks goes with
    // it. Brought back by the main window's taskbar entry, then by its own:
    // it comes back over the main window, with the keyboard.
    void minimiserPuisRamener(const Fenetre& w) {
        for (const qulonglong entree : {principale.id, w.id}) {
            SCOPED_TRACE(entree == w.id ? "its own entry" : "the main window's entry");
            minimiser(w.id);
            ASSERT_TRUE(attendreDisparue(w.id)) << "not minimised";
            EXPECT_TRUE(attendreDisparue(principale.id)) << "the main window stayed, blocked";
            activer(entree);
            ASSERT_TRUE(attendre([&] {
                QList<qulonglong> pile;
                for (const Fenetre& f : fenetres()) pile << f.id;
                const qsizetype d = pile.indexOf(w.id), p = pile.indexOf(principale.id);
                return p >= 0 && d > p && fenetreActive() == w.id;
            })) << "it did not come back over the main window";
        }
    }

    // Closes `w` with its close button and then `lanceur`, the launcher
    // that takes the keyboard back as a dialog it opened goes (none when `w`
    // is the launcher, or a dialog of the main window): the main window has
    // the keyboard, F2 works. The launcher is waited for, not guessed from
    // the first window active once `w` has gone: the window manager
    // activates the main window for a moment before it (the launcher still
    // on screen beneath, or not shown yet), and a key pressed then is
    // refused by the main window the launcher blocks.
    void fermerJusquALaPrincipale(const Fenetre& w, const std::optional<Fenetre>& lanceur) {
        cliquer(fermeture(w.geometrie));
        ASSERT_TRUE(attendreDisparue(w.id));
        if (lanceur) {
            ASSERT_TRUE(attendreActive(lanceur->id)) << "the launcher did not come back";
            const auto revenu = fenetre([&](const Fenetre& f) { return f.id == lanceur->id; });
            ASSERT_TRUE(revenu);
            cliquer(fermeture(revenu->geometrie));
            ASSERT_TRUE(attendreDisparue(lanceur->id));
        }
        ASSERT_TRUE(attendreActive(principale.id));
        EXPECT_TRUE(enMarche());
        touches({"F2"});
        EXPECT_TRUE(attendre([&] { return reglage("Settings/Tris") == "1"; }))
            << "F2 did not switch the view";
        EXPECT_TRUE(enMarche());
    }

    void parLeGestionnaire(const Cas& c, bool depuisLanceur) {
        SCOPED_TRACE(c.nom);
        creerCollection(albums(3));
        ASSERT_TRUE(demarrer());
        const auto lanceur = lanceurDuDemarrage();
        ASSERT_TRUE(lanceur);
        {
            SCOPED_TRACE("the launcher");
            minimiserPuisRamener(*lanceur);
        }
        if (!depuisLanceur) {
            touches({"Escape"});
            ASSERT_TRUE(attendreDisparue(lanceur->id));
            ASSERT_TRUE(attendreActive(principale.id));
        }
        std::optional<Fenetre> dialogue = lanceur;
        if (c.menu >= 0 || !c.touches.isEmpty()) dialogue = ouvrirDialogue(c);
        ASSERT_TRUE(dialogue) << "it did not open";
        if (dialogue->id != lanceur->id) {
            SCOPED_TRACE("the dialog");
            minimiserPuisRamener(*dialogue);
        }
        // Every dialog the launcher opens hands it the keyboard as it goes:
        // the launcher stayed beneath, or comes back.
        const bool revient = depuisLanceur && dialogue->id != lanceur->id;
        fermerJusquALaPrincipale(*dialogue, revient ? lanceur : std::nullopt);
    }
};

}  // namespace

using GestionnaireDuLanceur = BureauGestionnaire;

// The launcher minimised by the window manager and brought back, then the
// dialog opened from it, minimised and brought back the same way, closed
// by its close button, and the launcher closed by its own: the program
// goes on.
TEST_P(GestionnaireDuLanceur, MinimiseParLeGestionnaireRevientEtSeFerme) {
    parLeGestionnaire(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, GestionnaireDuLanceur,
                         ::testing::ValuesIn(dialoguesDuLanceur()), nomDuCas);

using GestionnaireDeLaPrincipale = BureauGestionnaire;

// The same for the dialogs the main window opens, once the start's launcher
// has been minimised, brought back and closed.
TEST_P(GestionnaireDeLaPrincipale, MinimiseParLeGestionnaireRevientEtSeFerme) {
    parLeGestionnaire(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, GestionnaireDeLaPrincipale,
                         ::testing::ValuesIn(dialoguesDeLaPrincipale()), nomDuCas);

namespace {

// A window over the start's launcher, and how the keyboard opens and closes
// it.
struct Dessus {
    const char* nom;
    QStringList ouvrir;  // from the launcher's first button
    QStringList fermer;  // empty: its close button
    bool emporte;        // the window manager takes it with the launcher
};

void PrintTo(const Dessus& d, std::ostream* os) {
    *os << d.nom;
}

class LanceurReduitSousUnDialogue : public Bureau, public ::testing::WithParamInterface<Dessus> {};

}  // namespace

// The launcher minimised by the window manager while a window over it has
// the keyboard: a dialog of its own stays (nothing goes with it then); a
// file dialog goes with it, and the main window too. Once the window over it
// has gone, the launcher comes back in front, rather than leaving the main
// window on screen ignoring every click. Closed, it leaves the program
// running.
TEST_P(LanceurReduitSousUnDialogue, RevientQuandLeDialogueSeFerme) {
    const Dessus& d = GetParam();
    creerCollection(albums(3));
    ASSERT_TRUE(demarrer());
    const auto lanceur = lanceurDuDemarrage();
    ASSERT_TRUE(lanceur);
    const auto dessus = nouvelleApres([&] { touches(d.ouvrir); });
    ASSERT_TRUE(dessus) << "it did not open";
    minimiser(lanceur->id);
    ASSERT_TRUE(attendreDisparue(lanceur->id)) << "the launcher was not minimised";
    if (d.emporte) {
        // Nothing left on screen ignoring the user: the main window went
        // too, and brings them back.
        ASSERT_TRUE(attendreDisparue(dessus->id));
        EXPECT_TRUE(attendreDisparue(principale.id)) << "the main window stayed, blocked";
        activer(principale.id);
    }
    ASSERT_TRUE(attendreActive(dessus->id)) << "it is not in front";

    if (d.fermer.isEmpty())
        cliquer(fermeture(dessus->geometrie));
    else
        touches(d.fermer);
    ASSERT_TRUE(attendreDisparue(dessus->id));
    EXPECT_TRUE(attendre([&] {
        QList<qulonglong> pile;
        for (const Fenetre& f : fenetres()) pile << f.id;
        const qsizetype l = pile.indexOf(lanceur->id), p = pile.indexOf(principale.id);
        return p >= 0 && l > p && fenetreActive() == lanceur->id;
    })) << "the launcher did not come back over the main window";

    cliquer(fermeture(lanceur->geometrie));
    ASSERT_TRUE(attendreDisparue(lanceur->id));
    ASSERT_TRUE(attendreActive(principale.id));
    touches({"F2"});
    EXPECT_TRUE(attendre([&] { return reglage("Settings/Tris") == "1"; }))
        << "F2 did not switch the view";
    EXPECT_TRUE(enMarche());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, LanceurReduitSousUnDialogue,
    ::testing::Values(
        Dessus{"Pret", kOutils + QStringList{"space"}, {}, false},
        Dessus{"Restauration", kOutils + QStringList{"Tab", "Tab", "space"}, {"Escape"}, true}),
    [](const ::testing::TestParamInfo<Dessus>& i) { return std::string(i.param.nom); });

namespace {

// A button of the launcher's pages: its page selector Menu(menu), and the
// button on its page (launcher/plan.h).
struct BoutonDeLaPage {
    int menu;
    QRect zone;
};

// A window the program restores from the taskbar, then a dialog the
// launcher opens.
struct ApresUneRestauration {
    const char* nom;
    std::optional<BoutonDeLaPage> premier;  // none: the launcher itself
    BoutonDeLaPage second;
    bool lanceurDessous;  // the launcher stays on screen beneath the second
};

void PrintTo(const ApresUneRestauration& a, std::ostream* os) {
    *os << a.nom;
}

class DeuxRestaurations : public Bureau,
                          public ::testing::WithParamInterface<ApresUneRestauration> {
  protected:
    // The window `b` opens from the launcher on screen, once it is active.
    std::optional<Fenetre> ouvrir(const Fenetre& lanceur, const BoutonDeLaPage& b) {
        cliquer(selecteur(lanceur, b.menu));
        return nouvelleApres([&] { cliquer(boutonDuLanceur(lanceur, b.zone)); });
    }
    // Minimises `w` by its own button, then activates the program's taskbar
    // entry: the windows that were on screen come back with it, in their
    // order, `w` in front with the keyboard.
    void minimiserPuisRestaurer(const Fenetre& w) {
        QList<qulonglong> ouvertes;
        for (const Fenetre& f : fenetres()) ouvertes << f.id;
        cliquer(minimisation(w.geometrie));
        ASSERT_TRUE(attendreDisparue(w.id)) << "not minimised";
        ASSERT_TRUE(attendreDisparue(principale.id)) << "the main window stayed";
        ASSERT_TRUE(activerEntreeBarre()) << "no taskbar entry";
        EXPECT_TRUE(attendre([&] {
            QList<qulonglong> pile;
            for (const Fenetre& f : fenetres())
                if (ouvertes.contains(f.id)) pile << f.id;
            return pile == ouvertes && fenetreActive() == w.id;
        })) << "not everything came back";
    }
};

}  // namespace

// A dialog of the launcher (or the launcher itself) minimised by its own
// button and brought back by the program's taskbar entry, then closed back
// to the launcher; another dialog the launcher opens then, minimised the
// same way, comes back too. (A restore used to stand in the way of any
// other while a window it had brought, the launcher, was on screen.)
TEST_P(DeuxRestaurations, LeSecondDialogueRevientAussi) {
    const ApresUneRestauration& a = GetParam();
    creerCollection();
    ASSERT_TRUE(demarrer());
    const auto lanceur = lanceurDuDemarrage();
    ASSERT_TRUE(lanceur);
    const auto premier = a.premier ? ouvrir(*lanceur, *a.premier) : lanceur;
    ASSERT_TRUE(premier) << "the first did not open";
    {
        SCOPED_TRACE("the first");
        ASSERT_NO_FATAL_FAILURE(minimiserPuisRestaurer(*premier));
    }
    if (a.premier) {
        cliquer(fermeture(premier->geometrie));
        ASSERT_TRUE(attendreDisparue(premier->id));
        ASSERT_TRUE(attendreActive(lanceur->id)) << "the launcher did not come back";
    }
    const auto second = ouvrir(*lanceur, a.second);
    ASSERT_TRUE(second) << "the second did not open";
    EXPECT_EQ(fenetre([&](const Fenetre& f) { return f.id == lanceur->id; }).has_value(),
              a.lanceurDessous)
        << "the launcher beneath the second (a dialog that hides it came instead?)";
    SCOPED_TRACE("the second");
    minimiserPuisRestaurer(*second);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, DeuxRestaurations,
    ::testing::Values(ApresUneRestauration{"BDNetPuisPret",
                                           BoutonDeLaPage{1, plan::lanceur::creation(2)},
                                           {3, plan::lanceur::outil(0)},
                                           true},
                      ApresUneRestauration{
                          "SplashPuisPret", std::nullopt, {3, plan::lanceur::outil(0)}, true}),
    [](const ::testing::TestParamInfo<ApresUneRestauration>& i) {
        return std::string(i.param.nom);
    });

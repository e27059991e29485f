// The program's windows as a hand and the window manager handle them: a
// double-click on a launcher button that opens a window, the drawn title
// bars dragged, the window manager's maximise and full screen on windows of
// a fixed size, and a dialog brought back from the taskbar after a minimise
// of each kind.

#include <QFile>

#include "bureau.h"
#include "launcher/plan.h"
#include "platform/twips.h"
#include "support/precharger.h"

namespace {

// A launcher button that opens a window, where it stands, and what opens.
struct BoutonDuLanceur {
    const char* nom;
    int menu;             // the page selector of its page: Menu(menu)
    QRect zone;           // the button on its page, in twips (launcher/plan.h)
    const char* titre;    // the title of the window it opens
    bool lanceurDessous;  // the launcher stays on screen beneath it
};

void PrintTo(const BoutonDuLanceur& b, std::ostream* os) {
    *os << b.nom;
}

const char* const kProduit = "Bullaro V1.2";

std::vector<BoutonDuLanceur> boutonsDuLanceur() {
    using namespace plan::lanceur;
    return {
        {"Creation0", 1, creation(0), kProduit, false},
        {"Creation1", 1, creation(1), kProduit, false},
        {"Creation2", 1, creation(2), kProduit, false},
        {"Outils0", 3, outil(0), kProduit, true},
        {"Outils1", 3, outil(1), kProduit, false},
        {"Outils2", 3, outil(2), "Restaurer une ancienne base de donnée", true},
        {"Outils3", 3, outil(3), kProduit, false},
        {"Outils4", 3, outil(4), kProduit, false},
        {"Outils5", 3, outil(5), "Sauvegarder la base de donnée", true},
        {"Interf0", 4, interf(0), kProduit, false},
        {"Interf1", 4, interf(1), kProduit, false},
    };
}

// A double-click on a launcher button, the program quick or busy while the
// window comes.
struct DoubleClic {
    BoutonDuLanceur bouton;
    bool lent;
};

void PrintTo(const DoubleClic& d, std::ostream* os) {
    *os << d.bouton.nom << (d.lent ? " (busy)" : "");
}

std::vector<DoubleClic> doubleClics() {
    std::vector<DoubleClic> r;
    for (const BoutonDuLanceur& b : boutonsDuLanceur()) r.insert(r.end(), {{b, false}, {b, true}});
    return r;
}

// The main window's cover picture, on the 1280 x 1024 screen of these
// tests: a double-click there opens the file dialog of the album's cover.
const QPoint kCouverture(846, 516);

class DoubleClicDuLanceur : public Bureau, public ::testing::WithParamInterface<DoubleClic> {};

}  // namespace

// A double-click on a launcher button opens its window, and that is all:
// the second click reaches no other window. The launcher is first moved so
// that the button lies over the main window's cover picture, which a
// double-click reaching it would answer with its file dialog. Busy, the
// program stands still as the window comes (a library preloaded into it),
// from before the second click is made until the double-click time is over
// by its own clock, and handles that click only then.
TEST_P(DoubleClicDuLanceur, LeSecondClicNAtteintAucuneAutreFenetre) {
    const BoutonDuLanceur& b = GetParam().bouton;
    const bool lent = GetParam().lent;
    const QString lenteur = racine("lenteur");
    creerCollection(albums(3));
    ASSERT_TRUE(
        demarrer(lent ? QStringList{"LD_PRELOAD=" + prechargees(QStringLiteral(BULLARO_RETENUE)),
                                    "BULLARO_LENTEUR=" + lenteur}
                      : QStringList{}));
    auto lanceur = lanceurDuDemarrage();
    ASSERT_TRUE(lanceur);
    cliquer(selecteur(*lanceur, b.menu));
    const QPoint coin = lanceur->geometrie.topLeft() + principale.geometrie.topLeft() +
                        kCouverture - boutonDuLanceur(*lanceur, b.zone);
    ASSERT_TRUE(deplacer(lanceur->id, coin)) << "the launcher was not moved";

    const QList<Fenetre> avant = fenetres();
    if (lent) ASSERT_TRUE(QFile(lenteur).open(QIODevice::WriteOnly));
    doubleCliquer(principale.geometrie.topLeft() + kCouverture);
    if (lent) {
        ASSERT_TRUE(attendre([&] { return QFile::exists(lenteur + ".lent"); }))
            << "the program did not stand still as the window came";
        ASSERT_TRUE(QFile::remove(lenteur));
    }
    const auto ouverte = attendreNouvelle(avant);
    ASSERT_TRUE(ouverte) << "nothing opened";
    EXPECT_EQ(ouverte->titre, QString::fromUtf8(b.titre));
    // It has the keyboard, and whatever else the double-click did is done
    // once the program has taken what follows it: the window's close (Esc,
    // for a file dialog). The launcher is then back in front, and nothing
    // else came: a file dialog of the cover's would still be there.
    if (ouverte->titre == kProduit)
        cliquer(fermeture(ouverte->geometrie));
    else
        touches({"Escape"});
    ASSERT_TRUE(attendreDisparue(ouverte->id)) << "it did not close";
    const auto titres = [](const QList<Fenetre>& l) {
        QStringList t;
        for (const Fenetre& f : l) t << f.titre;
        return t;
    };
    EXPECT_TRUE(attendre([&] { return fenetreActive() == lanceur->id; }));
    EXPECT_EQ(titres(fenetres()), titres(avant));
}

INSTANTIATE_TEST_SUITE_P(Boutons, DoubleClicDuLanceur, ::testing::ValuesIn(doubleClics()),
                         [](const ::testing::TestParamInfo<DoubleClic>& i) {
                             return std::string(i.param.bouton.nom) + (i.param.lent ? "Lent" : "");
                         });

// A double-click on the launcher's close button closes it, and that is all:
// the second click, which the window manager hands to the main window the
// launcher uncovers, reaches none of its controls. The launcher is first
// moved so that its close button lies over the main window's cover
// picture, which a double-click reaching it would answer with its file
// dialog.
TEST_F(Bureau, UnDoubleClicSurLaFermetureDuLanceurNAtteintPasLaPrincipale) {
    creerCollection(albums(3));
    ASSERT_TRUE(demarrer());
    auto lanceur = lanceurDuDemarrage();
    ASSERT_TRUE(lanceur);
    const QPoint coin = lanceur->geometrie.topLeft() + principale.geometrie.topLeft() +
                        kCouverture - fermeture(lanceur->geometrie);
    ASSERT_TRUE(deplacer(lanceur->id, coin)) << "the launcher was not moved";
    lanceur = fenetre([&](const Fenetre& f) { return f.id == lanceur->id; });
    ASSERT_TRUE(lanceur);
    doubleCliquer(fermeture(lanceur->geometrie));
    ASSERT_TRUE(attendreDisparue(lanceur->id)) << "the launcher did not close";
    // Whatever the double-click did is done once the program has taken the
    // key that follows it: quick creation opens, and nothing else came.
    const auto facile = nouvelleApres([&] { touches({"F11"}); });
    ASSERT_TRUE(facile) << "quick creation did not open";
    EXPECT_EQ(fenetres().size(), 2);
    touches({"Escape"});
    EXPECT_TRUE(attendreDisparue(facile->id));
    EXPECT_EQ(fenetres().size(), 1);
}

namespace {

class FenetreGardee : public Bureau, public ::testing::WithParamInterface<BoutonDuLanceur> {
  protected:
    // The window of the button, opened by a click from the launcher on
    // screen: the window, once active.
    std::optional<Fenetre> ouvrir(const Fenetre& lanceur) {
        const BoutonDuLanceur& b = GetParam();
        cliquer(selecteur(lanceur, b.menu));
        return nouvelleApres([&] { cliquer(boutonDuLanceur(lanceur, b.zone)); });
    }
};

}  // namespace

// A window that a close only hides, its title band dragged until the pointer
// meets the screen's corner (most of it then off the screen, under the
// taskbar), closed by Esc and opened again: it opens whole on the screen.
TEST_P(FenetreGardee, GlisseeHorsDeLEcranElleRevientALaReouverture) {
    creerCollection(albums(3));
    ASSERT_TRUE(demarrer());
    auto lanceur = lanceurDuDemarrage();
    ASSERT_TRUE(lanceur);
    const auto w = ouvrir(*lanceur);
    ASSERT_TRUE(w) << "it did not open";
    const QPoint prise = w->geometrie.topLeft() + QPoint(w->geometrie.width() / 2, ui::px(240));
    ASSERT_TRUE(glisser(w->id, prise, {principale.geometrie.width() + 100, 1100}));
    std::optional<Fenetre> f;
    ASSERT_TRUE(attendre([&] {
        f = fenetre([&](const Fenetre& g) { return g.id == w->id; });
        return f && !principale.geometrie.contains(f->geometrie);
    })) << "the drag did not take it past the screen's edge: from "
        << w->geometrie.x() << "," << w->geometrie.y() << " to " << (f ? f->geometrie.x() : -1)
        << "," << (f ? f->geometrie.y() : -1);

    lanceur = nouvelleApres([&] { touches({"Escape"}); });
    ASSERT_TRUE(lanceur) << "the launcher did not come back";
    const auto encore = ouvrir(*lanceur);
    ASSERT_TRUE(encore) << "it did not open again";
    EXPECT_EQ(encore->id, w->id);
    EXPECT_TRUE(principale.geometrie.contains(encore->geometrie))
        << encore->geometrie.x() << "," << encore->geometrie.y() << " " << encore->geometrie.width()
        << "x" << encore->geometrie.height();
}

INSTANTIATE_TEST_SUITE_P(Boutons, FenetreGardee, ::testing::ValuesIn([] {
                             std::vector<BoutonDuLanceur> gardees;
                             for (const BoutonDuLanceur& b : boutonsDuLanceur())
                                 if (QByteArray(b.nom).startsWith("Creation") &&
                                     QByteArray(b.nom) != "Creation0")
                                     gardees.push_back(b);
                             return gardees;
                         }()),
                         [](const ::testing::TestParamInfo<BoutonDuLanceur>& i) {
                             return std::string(i.param.nom);
                         });

namespace {

// The windows with a title band of their own: those the launcher opens and
// the launcher itself; the search and the one-line editor of a value (the
// album's number), which the main window opens.
std::vector<Cas> fenetresDeLaPrincipale() {
    return {Cas{"Recherche", {}, 2},
            Cas{"FrmModif2",
                {"F1", "Tab", "Tab", "space", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"}}};
}

class FenetreDessinee : public Bureau, public ::testing::WithParamInterface<Cas> {
  protected:
    // Started as a user starts, the window of the case opened from the
    // launcher or, with `lanceur` false, from the main window: the window,
    // once active.
    std::optional<Fenetre> ouvrir(bool lanceur) {
        creerCollection(albums(3));
        if (lanceur) {
            if (!demarrer()) return std::nullopt;
        } else if (!demarrerSansLeLanceur()) {
            return std::nullopt;
        }
        const auto lanceurOuvert = lanceur ? lanceurDuDemarrage() : std::nullopt;
        const Cas& c = GetParam();
        if (c.menu < 0 && c.touches.isEmpty()) return lanceurOuvert;
        return ouvrirDialogue(c);
    }

    // Its title band, dragged: the window follows the pointer, and then
    // still answers a click (its close button).
    void glisserLaBande(bool lanceur) {
        const auto w = ouvrir(lanceur);
        ASSERT_TRUE(w) << "it did not open";
        const QPoint prise = w->geometrie.topLeft() + QPoint(w->geometrie.width() / 2, ui::px(240));
        const QPoint ecart(-120, 90);
        ASSERT_TRUE(glisser(w->id, prise, prise + ecart));
        // A program slow to take the press (a page loading, a loaded
        // machine) starts the move from where the pointer then is: the
        // window follows the rest of the drag, in its direction.
        const auto suivi = [&](QPoint d) {
            const auto entre = [](int v, int fin) {
                return fin < 0 ? v < 0 && v >= fin : v > 0 && v <= fin;
            };
            return entre(d.x(), ecart.x()) && entre(d.y(), ecart.y());
        };
        std::optional<Fenetre> apres;
        EXPECT_TRUE(attendre([&] {
            apres = fenetre([&](const Fenetre& f) { return f.id == w->id; });
            return apres && suivi(apres->geometrie.topLeft() - w->geometrie.topLeft());
        })) << "from "
            << w->geometrie.x() << "," << w->geometrie.y() << " to "
            << (apres ? apres->geometrie.x() : -1) << "," << (apres ? apres->geometrie.y() : -1);
        ASSERT_TRUE(apres);
        EXPECT_EQ(apres->geometrie.size(), w->geometrie.size());
        cliquer(fermeture(apres->geometrie));
        EXPECT_TRUE(attendreDisparue(w->id)) << "it no longer answers a click";
    }

    // The window manager's maximise (Alt+F10) leaves it as it is: it is
    // told the window has one size; its full screen (Alt+F11), which it
    // does not refuse, the window takes back. The window manager takes the
    // two keys in turn: once the window has been full screen, it has
    // answered the first, and never made it maximised.
    void maximiser(bool lanceur) {
        const auto w = ouvrir(lanceur);
        ASSERT_TRUE(w) << "it did not open";
        const auto commeAvant = [&] {
            const auto f = fenetre([&](const Fenetre& g) { return g.id == w->id; });
            const QString etat = propriete(w->id, "_NET_WM_STATE");
            return f && f->geometrie == w->geometrie && !etat.contains("MAXIMIZED") &&
                   !etat.contains("FULLSCREEN");
        };
        const auto etats = espionner(w->id, "_NET_WM_STATE");
        touches({"alt+F10", "alt+F11"});
        EXPECT_TRUE(attendre([&] { return etats->lire().contains("FULLSCREEN"); }))
            << etats->lire();
        EXPECT_FALSE(etats->lire().contains("MAXIMIZED")) << etats->lire();
        EXPECT_TRUE(attendre(commeAvant)) << propriete(w->id, "_NET_WM_STATE");
        EXPECT_EQ(fenetreActive(), w->id);
    }
};

}  // namespace

using BandeDuLanceur = FenetreDessinee;
TEST_P(BandeDuLanceur, GlisseeElleDeplaceLaFenetre) {
    glisserLaBande(true);
}
TEST_P(BandeDuLanceur, LeGestionnaireNeLAgranditPas) {
    maximiser(true);
}
INSTANTIATE_TEST_SUITE_P(Fenetres, BandeDuLanceur, ::testing::ValuesIn(dialoguesDuLanceur()),
                         nomDuCas);

using BandeDeLaPrincipale = FenetreDessinee;
TEST_P(BandeDeLaPrincipale, GlisseeElleDeplaceLaFenetre) {
    glisserLaBande(false);
}
TEST_P(BandeDeLaPrincipale, LeGestionnaireNeLAgranditPas) {
    maximiser(false);
}
INSTANTIATE_TEST_SUITE_P(Fenetres, BandeDeLaPrincipale,
                         ::testing::ValuesIn(fenetresDeLaPrincipale()), nomDuCas);

namespace {

class RetourParLaBarre : public Bureau, public ::testing::WithParamInterface<Cas> {
  protected:
    // The dialog of the case, opened from the launcher or, with `lanceur`
    // false, from the main window, is minimised by the window manager: the
    // windows beneath go with it, and all come back by its taskbar entry.
    // Minimised then by its own button, it is brought back by the program's
    // taskbar entry with every window that went down with it: the main
    // window (and the launcher beneath it), the dialog over them, with the
    // keyboard.
    void minimiserDeuxFois(bool lanceur) {
        const Cas& c = GetParam();
        creerCollection(albums(3));
        if (lanceur)
            ASSERT_TRUE(demarrer() && lanceurDuDemarrage());
        else
            ASSERT_TRUE(demarrerSansLeLanceur());
        const auto dialogue = ouvrirDialogue(c);
        ASSERT_TRUE(dialogue) << "it did not open";
        // The windows on screen with it, from the bottom; then those of them
        // on screen (the taskbar window, off the screen, may have come too).
        QList<qulonglong> ouvertes;
        for (const Fenetre& f : fenetres()) ouvertes << f.id;
        const auto pile = [&] {
            QList<qulonglong> ids;
            for (const Fenetre& f : fenetres())
                if (ouvertes.contains(f.id)) ids << f.id;
            return ids;
        };

        minimiser(dialogue->id);
        ASSERT_TRUE(attendre([&] { return fenetres().isEmpty(); })) << "not everything went down";
        activer(dialogue->id);
        ASSERT_TRUE(attendre([&] { return pile() == ouvertes && fenetreActive() == dialogue->id; }))
            << "not everything came back";

        cliquer(minimisation(dialogue->geometrie));
        ASSERT_TRUE(attendre([&] { return fenetres().size() == (c.lanceurDessous ? 1 : 0); }))
            << "not minimised";
        ASSERT_TRUE(activerEntreeBarre()) << "no taskbar entry";
        EXPECT_TRUE(attendre([&] { return pile() == ouvertes && fenetreActive() == dialogue->id; }))
            << "the main window stayed down";
    }
};

}  // namespace

using RetourDuLanceur = RetourParLaBarre;
TEST_P(RetourDuLanceur, LaPrincipaleRevientAvecLeDialogue) {
    minimiserDeuxFois(true);
}
INSTANTIATE_TEST_SUITE_P(Dialogues, RetourDuLanceur,
                         ::testing::Values(Cas{"Pret", kOutils + QStringList{"space"}, -1, true},
                                           Cas{"Facile", kCreation + QStringList{"Tab", "space"}}),
                         nomDuCas);

using RetourDeLaPrincipale = RetourParLaBarre;
TEST_P(RetourDeLaPrincipale, LaPrincipaleRevientAvecLeDialogue) {
    minimiserDeuxFois(false);
}
INSTANTIATE_TEST_SUITE_P(Dialogues, RetourDeLaPrincipale,
                         ::testing::Values(Cas{"Manuelle", {"F10"}}, Cas{"Recherche", {}, 2}),
                         nomDuCas);

// Two copies of the program started together, as a double-click on a
// desktop icon starts them, with the launcher shown at the start: the copy
// that finds the collection taken says so in a box that no window of the
// other copy hides until it is answered, and which takes the keyboard from
// those windows, but from no other program the user goes to.

#include <QFile>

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
    const auto lu = [&] {
        QFile f(recu);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    EXPECT_TRUE(attendre([&] { return !lu().isEmpty(); })) << "the program typed in got no line";
    EXPECT_EQ(lu(), "echo abc\n");
    EXPECT_EQ(fenetreActive(), saisie->id);
    EXPECT_TRUE(copieEnMarche(boite->pid)) << "the box was answered by keys typed elsewhere";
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

}  // namespace

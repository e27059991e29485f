// Two copies of the program started together, as a double-click on a
// desktop icon starts them, with the launcher shown at the start: the copy
// that finds the collection taken says so in a box that no window of the
// other copy hides until it is answered, and which takes the keyboard.

#include <QFile>

#include "bureau.h"
#include "support/precharger.h"

// The copy that finds the collection taken shows its box at once, while the
// other is still loading. So that the other's windows come after the box
// however fast it starts, they are held back (a library preloaded into both
// copies) until the box is on the screen. Which copy takes the collection is
// left to the race of each round.
TEST_F(Bureau, LeMessageDeLaSecondeCopieResteDevantLesFenetresDeLaPremiere) {
    creerCollection(albums(3));
    ecrireReglages(kAvecLanceur);
    for (int tour = 1; tour <= 10; ++tour) {
        SCOPED_TRACE(tour);
        const QString feu = racine(QStringLiteral("fenetres %1").arg(tour));
        const QStringList retenue = {"LD_PRELOAD=" + prechargees(QStringLiteral(BULLARO_RETENUE)),
                                     "BULLARO_RETENUE_FENETRES=" + feu};
        const auto empilements = espionner(0, "_NET_CLIENT_LIST_STACKING");
        const auto actives = espionner(0, "_NET_ACTIVE_WINDOW");
        ASSERT_TRUE(demarrer(retenue, false));
        ASSERT_TRUE(demarrerAutreCopie(retenue));

        // The box, the one window on the screen while the other copy's are
        // held back, once the window manager has stacked it.
        std::optional<Fenetre> boite;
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
        std::optional<Fenetre> lanceur;
        ASSERT_TRUE(attendre([&] {
            lanceur = fenetre(
                [&](const Fenetre& f) { return f.pid == principale.pid && f.id != principale.id; });
            return lanceur && identifiants(actives->lire()).contains(lanceur->id);
        })) << "the launcher did not open over the main window with the keyboard";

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

// The keyboard in the launcher and the dialogs of the appearance and the
// loans: each opens with the keyboard in its first field, Esc closes it as
// its close button does, and Enter runs its main action where it has one.

#include <QDir>
#include <QImage>

#include "launcher/polices.h"
#include "launcher/pret.h"
#include "launcher/splash.h"
#include "launcher/textures.h"
#include "mainwindow/fenetre.h"

namespace {

class ClavierLanceurTest : public FenetreTest {
  protected:
    void SetUp() override {
        remplir();
        demarrer();
        EnregistrerLanceur();
        EnregistrerFenetresApparence();
    }
};

}  // namespace

TEST_F(ClavierLanceurTest, ChaqueFenetreSOuvreSurSonPremierChampEtSeFermeParEchap) {
    const struct {
        const char* nom;
        const char* champ;  // the field that has the keyboard at the opening
        int retourLanceur;  // displays of the launcher after the close
    } cas[] = {
        {"Splash", "Menu(0)", 0},  // buttons only: the first, the page selector at the top
        {"Pret", "LPers", 1},
        {"Polices", "Police", 1},
        {"Textures", "ListeFond", 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Echap e = echapper(c.nom);
        EXPECT_EQ(e.champ, c.champ);
        EXPECT_TRUE(e.ferme);
        EXPECT_EQ(e.lanceurs, c.retourLanceur);
        fenetres::oublierTout();
        EnregistrerLanceur();
        EnregistrerFenetresApparence();
    }
    // Back on the main window, the keyboard is in its list.
    QApplication::processEvents();
    EXPECT_EQ(f->focusWidget(), f->Liste);
}

TEST_F(ClavierLanceurTest, EntreeAppliqueLesPolicesEtLaTexture) {
    QDir().mkpath(programme.chemin("Fond Ecran"));
    QImage bleu(16, 16, QImage::Format_RGB32);
    bleu.fill(Qt::blue);
    ASSERT_TRUE(bleu.save(programme.chemin("Fond Ecran/Bleu.jpg"), "JPG"));
    ASSERT_EQ(param::lire("Color", "FontName", ""), "");
    ASSERT_EQ(param::FondScreen(), "");

    ui::Scenario s;
    s.surModal("Polices", [](QWidget* w) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());  // applied, not closed
        w->hide();
    });
    s.surModal("Textures", [](QWidget* w) {
        auto* t = static_cast<Textures*>(w);
        ASSERT_EQ(t->ListeFond->nombre(), 1);
        const QModelIndex ligne = t->ListeFond->model()->index(0, 0);
        QTest::mouseClick(t->ListeFond->viewport(), Qt::LeftButton, {},
                          t->ListeFond->visualRect(ligne).center());
        QTest::keyClick(t->ListeFond, Qt::Key_Enter);
        w->hide();
    });
    s.surModal("Splash", [](QWidget* w) { w->hide(); });
    fenetres::afficher("Polices");
    fenetres::afficher("Textures");
    EXPECT_NE(param::lire("Color", "FontName", ""), "");
    EXPECT_TRUE(param::FondScreen().endsWith("Bleu.jpg"));
}

// A list in a dialog acts on its current item however the keyboard reached
// it: the texture previewed and applied by Enter, the sample's size, the
// loans of the borrower.
TEST_F(ClavierLanceurTest, LesListesSuiventLElementCourantAuClavier) {
    QDir().mkpath(programme.chemin("Fond Ecran"));
    for (const char* nom : {"Bleu", "Rouge", "Vert"}) {
        QImage i(16, 16, QImage::Format_RGB32);
        i.fill(QColor(QString::fromLatin1(nom) == "Bleu" ? Qt::blue : Qt::red));
        ASSERT_TRUE(i.save(programme.chemin(QStringLiteral("Fond Ecran/%1.jpg").arg(nom)), "JPG"));
    }
    sql("INSERT INTO Pret (NPret, Nom) VALUES (1, 'Alice'), (2, 'Bruno')");
    sql("UPDATE Album SET NPret = 2 WHERE Num IN (1, 2)");

    ui::Scenario s;
    QStringList apercus;
    s.surModal("Textures", [&](QWidget* w) {
        auto* t = static_cast<Textures*>(w);
        ASSERT_EQ(t->focusWidget(), t->ListeFond);
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_R}) {
            QTest::keyClick(t->ListeFond, k);
            apercus << ui::tag(t->Visu) + (ui::tag(t->Fond) == ui::tag(t->Visu) ? "" : " !");
        }
        QTest::keyClick(t->ListeFond, Qt::Key_Return);
        w->hide();
    });
    QString taille;
    s.surModal("Polices", [&](QWidget* w) {
        auto* p = static_cast<Polices*>(w);
        p->Taille->setFocus();
        QTest::keyClick(p->Taille, Qt::Key_End);
        taille = QString::number(p->TExemple->font().pointSizeF()) + " " + ui::tag(p->Taille);
        w->hide();
    });
    QStringList prets;
    s.surModal("Pret", [&](QWidget* w) {
        auto* p = static_cast<Pret*>(w);
        ASSERT_EQ(p->focusWidget(), p->LPers);
        QTest::keyClick(p->LPers, Qt::Key_Home);
        prets << QString::number(p->LPret->nombre());
        QTest::keyClick(p->LPers, Qt::Key_Down);
        prets << QString::number(p->LPret->nombre());
        w->hide();
    });
    s.surModal("Splash", [](QWidget* w) { w->hide(); });
    fenetres::afficher("Textures");
    fenetres::afficher("Polices");
    fenetres::afficher("Pret");
    EXPECT_EQ(apercus, QStringList({"ROUGE.jpg", "VERT.jpg", "BLEU.jpg", "ROUGE.jpg"}));
    EXPECT_TRUE(param::FondScreen().endsWith("Fond Ecran/Rouge.jpg"))
        << param::FondScreen().toStdString();
    EXPECT_EQ(taille, "20 9");
    EXPECT_EQ(prets, QStringList({"0", "2"}));
}

// In the launcher, a button that has the keyboard is pressed by Space or by
// Enter.
TEST_F(ClavierLanceurTest, EspaceEtEntreePressentLeBoutonQuiALeClavier) {
    ui::Scenario s;
    QList<int> vues;
    s.surModal("Splash", [&](QWidget* w) {
        auto* l = static_cast<Splash*>(w);
        l->Tris[1]->setFocus();
        QTest::keyClick(l->Tris[1], Qt::Key_Space);
        vues << param::Tris();
        l->Tris[2]->setFocus();
        QTest::keyClick(l->Tris[2], Qt::Key_Return);
        vues << param::Tris();
        w->hide();
    });
    fenetres::afficher("Splash");
    EXPECT_EQ(vues, QList<int>({1, 2}));
}

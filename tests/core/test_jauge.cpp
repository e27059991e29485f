// Rating gauges: the five levels, the step cycle and the display of a
// stored level.

#include <gtest/gtest.h>

#include "core/etat.h"
#include "core/jauge.h"
#include "platform/controles/bouton.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/twips.h"
#include "support/programme.h"

namespace {

class Gauge : public TestProgramme {
  protected:
    QWidget page;
    Jauge* jauge = nullptr;
    void SetUp() override {
        jauge = new Jauge(&page);
        jauge->setObjectName("Qualite");
        ui::placer(jauge, 300, 120, 250, 255);
    }
};

TEST_F(Gauge, FiveStepsFromLevelOneComeBackToIt) {
    struct Pas {
        int largeur;
        const char* tag;
        QString infobulle;
    };
    const Pas pas[] = {{500, "2", " Mauvaise "},
                       {700, "3", " Moyenne "},
                       {950, "4", " Passable "},
                       {1155, "5", "Excellente "},
                       {250, "1", " Très Mauvaise "}};
    for (const Pas& p : pas) {
        ChangerNote(jauge);
        EXPECT_EQ(ui::largeur(jauge), p.largeur);
        EXPECT_EQ(jauge->width(), ui::px(p.largeur));
        EXPECT_EQ(ui::tag(jauge), p.tag);
        EXPECT_EQ(jauge->toolTip(), p.infobulle);
        // Only the width changes: the gauge stays where it was placed.
        EXPECT_EQ(ui::gauche(jauge), 300);
        EXPECT_EQ(ui::hauteur(jauge), 255);
    }
}

TEST_F(Gauge, OtherWidths) {
    ui::setLargeur(jauge, 1200);  // wider than 1100: back to level 1
    ChangerNote(jauge);
    EXPECT_EQ(ui::largeur(jauge), 250);
    EXPECT_EQ(ui::tag(jauge), "1");
    // A width of no level does not move, and its tag stays.
    ui::setLargeur(jauge, 600);
    ui::setTag(jauge, "4");
    jauge->setToolTip("avant");
    ChangerNote(jauge);
    EXPECT_EQ(ui::largeur(jauge), 600);
    EXPECT_EQ(ui::tag(jauge), "4");
    EXPECT_EQ(jauge->toolTip(), "avant");
    // Any control placed in twips steps the same way.
    QWidget autre(&page);
    ui::placer(&autre, 0, 0, 950, 100);
    ChangerNote(&autre);
    EXPECT_EQ(ui::largeur(&autre), 1155);
    EXPECT_EQ(ui::tag(&autre), "5");
}

TEST_F(Gauge, StoredLevelsShowAsTheirWidthAndText) {
    struct Cas {
        QVariant stocke;
        int largeur;
        int texte;
    };
    const Cas cas[] = {{2, 500, 181},
                       {3, 700, 182},
                       {QString("4"), 950, 183},
                       {5, 1155, 184},
                       {1, 250, 185},
                       {QVariant(), 250, 185},
                       {0, 250, 185},
                       {6, 250, 185},
                       {-3, 250, 185},
                       {QString("abc"), 250, 185},
                       {QString(""), 250, 185},
                       {2.5, 250, 185}};
    for (const Cas& c : cas) {
        ui::setTag(jauge, "x");
        AfficherNote(jauge, c.stocke);
        EXPECT_EQ(ui::largeur(jauge), c.largeur) << c.stocke.toString().toStdString();
        const QString t = Texte(c.texte) + " ";
        EXPECT_EQ(jauge->toolTip(), c.texte == 184 ? t : " " + t);
        EXPECT_EQ(ui::tag(jauge), "x");  // loaders leave the tag alone
    }
    // A shown level steps on from there.
    AfficherNote(jauge, 3);
    ChangerNote(jauge);
    EXPECT_EQ(ui::tag(jauge), "4");
}

TEST_F(Gauge, IsAFlatCommandButton) {
    EXPECT_TRUE(jauge->commande());
    EXPECT_TRUE(jauge->plat());
    int clics = 0;
    QObject::connect(jauge, &ctl::Bouton::clic, [&] { ChangerNote(jauge), ++clics; });
    jauge->click();
    jauge->click();
    EXPECT_EQ(clics, 2);
    EXPECT_EQ(ui::tag(jauge), "3");
    EXPECT_FALSE(jauge->isChecked());
}

}  // namespace

// The scanner layer against SANE's virtual "test" device, configured through
// a SANE_CONFIG_DIR of the test's own.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

#include "platform/essais.h"
#include "platform/scanner.h"
#include "sane_test.h"
#include "support/programme.h"

namespace {

// Each test is skipped when SANE's virtual device is not there; otherwise the test's own SANE
// configuration is written again, and the chosen source is forgotten before and after, so no
// choice made in one test leaks into the next.
class ScannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!sanetest::peripheriquePresent()) GTEST_SKIP() << sanetest::RaisonAbsence;
        ASSERT_TRUE(sanetest::configurer());
        scanner::OublierSource();
    }
    void TearDown() override { scanner::OublierSource(); }

    // Rewrites that configuration with the given option lines and backend list; an empty list
    // leaves SANE with no backend to list.
    void configurer(const QStringList& lignes, const QString& dll = "test\n") {
        ASSERT_TRUE(sanetest::configurer(lignes, dll));
    }
};

// The set of distinct pixel values, so a picture of one solid colour gives a set of one element.
QSet<QRgb> couleurs(const QImage& image) {
    QSet<QRgb> s;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) s.insert(image.pixel(x, y));
    return s;
}

}  // namespace

TEST_F(ScannerTest, LesScannersTrouvesSontListes) {
    QString raison;
    const auto sources = scanner::Sources(&raison);
    // On failure the reason SANE gave is printed with the assertion.
    ASSERT_EQ(sources.size(), 2u) << raison.toStdString();
    EXPECT_EQ(sources[0].nom, "test:0");
    EXPECT_EQ(sources[1].nom, "test:1");
    EXPECT_FALSE(sources[0].libelle.isEmpty());
    // Without any backend there is nothing to list.
    configurer({}, "");
    EXPECT_TRUE(scanner::Sources(&raison).empty());
    EXPECT_FALSE(raison.isEmpty());
}

TEST_F(ScannerTest, UneImageGriseArriveEntiere) {
    QString raison;
    const QImage i = scanner::AcquerirDepuis("test:0", &raison);
    ASSERT_FALSE(i.isNull()) << raison.toStdString();
    EXPECT_EQ(i.format(), QImage::Format_Grayscale8);
    // 80 x 100 mm at 50 dpi.
    EXPECT_EQ(i.width(), 157);
    EXPECT_EQ(i.height(), 196);
    EXPECT_EQ(couleurs(i), QSet<QRgb>{qRgb(0, 0, 0)});
    // 16 bits per sample keep their upper byte.
    configurer({"depth 16", "test-picture \"Solid white\""});
    const QImage blanche = scanner::AcquerirDepuis("test:1", &raison);
    ASSERT_FALSE(blanche.isNull()) << raison.toStdString();
    EXPECT_EQ(blanche.size(), QSize(157, 196));
    // A sample of 0xFFFF keeps 0xFF, so solid white stays 255.
    EXPECT_EQ(couleurs(blanche), QSet<QRgb>{qRgb(255, 255, 255)});
}

TEST_F(ScannerTest, UneImageCouleurArriveEnUneOuTroisPasses) {
    configurer({"mode Color", "test-picture \"Color pattern\""});
    QString raison;
    const QImage une = scanner::AcquerirDepuis("test:0", &raison);
    ASSERT_FALSE(une.isNull()) << raison.toStdString();
    EXPECT_EQ(une.format(), QImage::Format_RGB888);
    EXPECT_EQ(une.size(), QSize(157, 196));
    const QSet<QRgb> c = couleurs(une);
    EXPECT_TRUE(c.contains(qRgb(255, 0, 0)));
    EXPECT_TRUE(c.contains(qRgb(0, 255, 0)));
    EXPECT_TRUE(c.contains(qRgb(0, 0, 255)));
    // Red, green and blue sent one after the other make the same picture.
    configurer({"mode Color", "test-picture \"Color pattern\"", "three-pass true"});
    const QImage trois = scanner::AcquerirDepuis("test:0", &raison);
    ASSERT_FALSE(trois.isNull()) << raison.toStdString();
    // The three separate passes must make the same format, size and pixels as the single pass.
    EXPECT_EQ(trois, une);
}

TEST_F(ScannerTest, UneSourceInconnueNeDonneRien) {
    QString raison;
    EXPECT_TRUE(scanner::AcquerirDepuis("absent:0", &raison).isNull());
    EXPECT_FALSE(raison.isEmpty());
    // No source chosen yet: nothing to acquire from.
    EXPECT_TRUE(scanner::Acquerir(&raison).isNull());
}

TEST_F(ScannerTest, LaSourceChoisieSertAuxAcquisitionsSuivantes) {
    // The scenario answers each modal dialog named in surModal with its handler, so the chooser
    // runs without anyone at the keyboard.
    ui::Scenario s;
    // The second scanner is chosen.
    s.surModal("ChoixSource", [](QWidget* w) {
        auto* liste = w->findChild<QListWidget*>("Sources");
        ASSERT_EQ(liste->count(), 2);
        // With no earlier choice the list opens on its first row.
        EXPECT_EQ(liste->currentRow(), 0);
        liste->setCurrentRow(1);
        w->findChild<QDialogButtonBox*>("Boutons")->button(QDialogButtonBox::Ok)->click();
    });
    // OK gives 1 and keeps the chosen name for later acquisitions made without one.
    EXPECT_EQ(scanner::SelectionnerSource(nullptr, "Scanner"), 1);
    EXPECT_EQ(scanner::SourceChoisie(), "test:1");
    EXPECT_FALSE(scanner::Acquerir().isNull());
    // Cancelled: 0, and the choice made before stays.
    s.surModal("ChoixSource", [](QWidget* w) {
        EXPECT_EQ(w->findChild<QListWidget*>("Sources")->currentRow(), 1);
        w->findChild<QDialogButtonBox*>("Boutons")->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(scanner::SelectionnerSource(nullptr, "Scanner"), 0);
    EXPECT_EQ(scanner::SourceChoisie(), "test:1");
    // No scanner at all: -1 without a dialog.
    configurer({}, "");
    // An unchanged trace size shows that the scenario handled no dialog when there was no scanner
    // to choose.
    const size_t avant = s.trace.size();
    EXPECT_EQ(scanner::SelectionnerSource(nullptr, "Scanner"), -1);
    EXPECT_EQ(s.trace.size(), avant);
}

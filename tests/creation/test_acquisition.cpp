// The picture acquisition window: its texts and tools, a picture opened from
// a file, turned, mirrored and saved, the scan from the virtual scanners, the
// minimise and restore, and a rotation that lets events through.

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "creation/acquisition.h"
#include "creation/images_scan.h"
#include "mainwindow/fenetre.h"
#include "platform/scanner.h"
#include "sane_test.h"

namespace {

// Each pixel's colour holds its own position.
QImage positions(int w, int h) {
    QImage i(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) i.setPixel(x, y, qRgb(x, y, 128));
    return i;
}

class AcquisitionTest : public FenetreTest {
  protected:
    QWidget lanceur;
    int lanceurs = 0;

    void SetUp() override {
        fenetres::oublierTout();  // no window left over from another test
        lanceur.setObjectName("Splash");
        fenetres::enregistrer("Splash", [this] { return &lanceur; });
        EnregistrerFenetreAcquisition();
        scanner::OublierSource();
    }
    void TearDown() override { scanner::OublierSource(); }

    // The window shown (not modally) and loaded.
    Acquisition* ouvrir() {
        auto* a = qobject_cast<Acquisition*>(fenetres::instance("Acquisition"));
        EXPECT_NE(a, nullptr);
        a->show();
        QApplication::processEvents();
        return a;
    }
    static void cliquer(Acquisition* a, int outil) {
        QTest::mouseClick(a->Btn_ScanS[static_cast<size_t>(outil)], Qt::LeftButton);
    }
    static QList<int> outilsActifs(Acquisition* a) {
        QList<int> r;
        for (int i = 0; i < Acquisition::NombreOutils; ++i)
            if (a->Btn_ScanS[static_cast<size_t>(i)]->isEnabled()) r << i;
        return r;
    }
    static QRect place(QWidget* w) { return ui::geometrieTwips(w); }
    QString image(const QString& nom, const QImage& i, const char* format = "BMP") {
        const QString chemin = programme.chemin(nom);
        EXPECT_TRUE(i.save(chemin, format));
        return chemin;
    }
    void suivreLanceur(ui::Scenario& s) {
        s.surModal("Splash", [this](QWidget* w) {
            ++lanceurs;
            w->close();
        });
    }
};

}  // namespace

TEST_F(AcquisitionTest, LeChargementDonneLesTextesEtNOffreQueOuvrirEtScanner) {
    demarrer();
    lanceur.show();
    Acquisition* a = ouvrir();
    EXPECT_FALSE(lanceur.isVisible());  // its load hides the launcher
    const char* legendes[] = {"90°  à Gauche",  "90°  à Droite",     "Ouvrir", "Sauvegarder",
                              "Pivoter Horiz.", "Pivoter Vertical.", "Scanner"};
    for (int i = 0; i < Acquisition::NombreOutils; ++i) {
        auto* b = ui::element<ctl::Bouton>(a, "Btn_ScanS", i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->caption(), QString::fromUtf8(legendes[i]));
    }
    for (int i : {2, 3}) EXPECT_EQ(a->Titre[i]->caption(), "Acquisition");
    for (int i : {0, 1}) EXPECT_EQ(a->Titre[i]->caption(), "Bullaro V1.2");
    EXPECT_EQ(a->MessageErreurScan, QString(23, ' ') + Texte(0) + "\r\r" + Texte(1));
    EXPECT_EQ(outilsActifs(a), (QList<int>{2, 6}));
    EXPECT_EQ(place(ui::controle(a, "Cadre")).size(), QSize(6195, 6195));
    EXPECT_TRUE(ui::controle(a, "PbCadre")->isHidden());
    EXPECT_TRUE(ui::controle(a, "Pb")->isHidden());
    // The tools on the left of the frame and those on its right.
    const int cadre = place(a->Cadre).left();
    for (int i : {2, 0, 5}) EXPECT_LT(place(a->Btn_ScanS[i]).right(), cadre);
    for (int i : {3, 1, 4, 6}) EXPECT_GT(place(a->Btn_ScanS[i]).left(), cadre);
}

TEST_F(AcquisitionTest, UneImageOuverteTourneeRetourneeEtSauvegardee) {
    demarrer();
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("image"));
    const QImage source = positions(30, 20);
    const QString fichier = image("image/page.bmp", source);
    Acquisition* a = ouvrir();
    ui::Scenario s;

    // Open: the first dialog starts in the picture folder.
    s.choisirFichier(fichier);
    cliquer(a, 2);
    EXPECT_EQ(s.trace.back().genre, "ouvrir");
    EXPECT_EQ(s.trace.back().texte, CheminDonnees("image"));
    EXPECT_EQ(s.trace.back().titre, "Ouvrir un fichier image");
    EXPECT_EQ(ui::tag(a->PhotoScan), fichier);
    EXPECT_EQ(a->PhotoScan1, source);
    EXPECT_EQ(a->PhotoScan2, source);
    EXPECT_EQ(a->PhotoScan->image().toImage(), source);
    EXPECT_EQ(outilsActifs(a), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(a->Btn_ScanS[2]->valeur());  // released
    // Wide: the frame's width less 50 twips, centred.
    const QRect c = place(a->Cadre);
    EXPECT_EQ(place(a->PhotoScan), QRect(c.left() + 25, c.top() + 1049, 6145, 4097));
    EXPECT_TRUE(a->PhotoScan->isVisible());

    // A quarter turn left: the sides exchanged, the work file left behind.
    cliquer(a, 0);
    ASSERT_EQ(a->PhotoScan1.size(), QSize(20, 30));
    EXPECT_TRUE(QFile::exists(programme.chemin("temp.bmp")));
    // Destination (cxD + X, cyD + Y) comes from source (cxS - Y, cyS + X).
    for (const QPoint o : {QPoint(0, 0), QPoint(3, -5), QPoint(-8, 9), QPoint(9, -14)})
        EXPECT_EQ(a->PhotoScan1.pixel(10 + o.x(), 15 + o.y()), source.pixel(15 - o.y(), 10 + o.x()))
            << o.x() << "," << o.y();
    EXPECT_EQ(a->PhotoScan->image().toImage(), a->PhotoScan1);
    // Tall now: the frame's height less 50 twips.
    EXPECT_EQ(place(a->PhotoScan), QRect(c.left() + 1032, c.top() + 25, 4130, 6145));
    EXPECT_TRUE(a->PhotoScan->isVisible());
    EXPECT_TRUE(a->PbCadre->isHidden());
    EXPECT_EQ(ui::largeur(a->Pb), 0);

    // A mirror removes the work file.
    const QImage tournee = a->PhotoScan1;
    cliquer(a, 4);
    EXPECT_EQ(a->PhotoScan1, tournee.mirrored(true, false));
    EXPECT_FALSE(QFile::exists(programme.chemin("temp.bmp")));
    cliquer(a, 5);
    EXPECT_EQ(a->PhotoScan1, tournee.mirrored(true, true));

    // Save: the name of the last open is proposed; the bitmap is written,
    // the display cleared, and only open and scan remain.
    const QString sortie = programme.chemin("sortie.bmp");
    s.choisirFichier(sortie);
    cliquer(a, 3);
    EXPECT_EQ(s.trace.back().genre, "enregistrer");
    EXPECT_EQ(s.trace.back().texte, programme.chemin("image"));
    EXPECT_EQ(scan::LireImage(sortie), tournee.mirrored(true, true));
    EXPECT_TRUE(a->PhotoScan->image().isNull());
    EXPECT_EQ(a->PhotoScan1, tournee.mirrored(true, true));  // the working copy stays
    EXPECT_EQ(outilsActifs(a), (QList<int>{2, 6}));
    EXPECT_EQ(a->NomFichierDialogue, sortie);

    // The next open starts from the last opened file.
    s.choisirFichier(fichier);
    cliquer(a, 2);
    EXPECT_EQ(s.trace.back().texte, fichier);
    EXPECT_EQ(outilsActifs(a), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(AcquisitionTest, UnJpegSeSauvegardeSousLeMemeNomEnBmp) {
    demarrer();
    const QImage source = positions(12, 24);
    const QString jpeg = image("photo.jpg", source, "JPEG");
    Acquisition* a = ouvrir();
    ui::Scenario s;
    s.choisirFichier(jpeg);
    cliquer(a, 2);
    ASSERT_EQ(a->PhotoScan1.size(), QSize(12, 24));
    // Tall: the frame's height less 50 twips, the width from the full height.
    const QRect c = place(a->Cadre);
    EXPECT_EQ(place(a->PhotoScan), QRect(c.left() + 1549, c.top() + 25, 3098, 6145));

    // Cancelled: nothing written, the picture and the tools stay; the name
    // the dialog was given is kept for the next time.
    cliquer(a, 3);
    EXPECT_EQ(a->NomFichierDialogue, programme.chemin("photo.bmp"));
    EXPECT_FALSE(QFile::exists(programme.chemin("photo.bmp")));
    EXPECT_FALSE(a->PhotoScan->image().isNull());
    EXPECT_EQ(outilsActifs(a), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    bool saved = true;
    a->SauvegarderImage(saved);
    EXPECT_FALSE(saved);

    // A name ending in upper-case JPG stays as it is, and gets a bitmap.
    const QString majuscules = image("PHOTO2.JPG", source, "JPEG");
    s.choisirFichier(majuscules);
    cliquer(a, 2);
    s.choisirFichier(majuscules);
    a->SauvegarderImage(saved);
    EXPECT_TRUE(saved);
    EXPECT_EQ(a->NomFichierDialogue, majuscules);
    QFile f(majuscules);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), QByteArray("BM"));
}

TEST_F(AcquisitionTest, OuvrirAnnuleOuIlliblePuisSauvegardeImpossible) {
    demarrer();
    const QImage source = positions(20, 20);
    const QString fichier = image("carre.bmp", source);
    programme.ecrire("faux.bmp", "pas une image");
    Acquisition* a = ouvrir();
    ui::Scenario s;
    s.choisirFichier(fichier);
    cliquer(a, 2);
    const QRect avant = place(a->PhotoScan);

    // Cancelled: the picture, its copies and the tag stay.
    cliquer(a, 2);
    EXPECT_EQ(ui::tag(a->PhotoScan), fichier);
    EXPECT_EQ(a->PhotoScan1, source);
    EXPECT_EQ(place(a->PhotoScan), avant);

    // Unreadable: the working copy stays and is shown again, under the new
    // tag.
    s.choisirFichier(programme.chemin("faux.bmp"));
    cliquer(a, 2);
    EXPECT_EQ(ui::tag(a->PhotoScan), programme.chemin("faux.bmp"));
    EXPECT_EQ(a->PhotoScan1, source);
    EXPECT_EQ(a->PhotoScan->image().toImage(), source);

    // A save that cannot be written says so, keeps the picture and the
    // tools, and leaves no file.
    const QString perdu = programme.chemin("absent/carre.bmp");
    s.choisirFichier(perdu);
    cliquer(a, 3);
    EXPECT_EQ(s.messages(), QStringList{Texte(0) + " (" + perdu + ")"});
    EXPECT_EQ(s.trace.back().style, ui::Style::Critique);
    EXPECT_FALSE(a->PhotoScan->image().isNull());
    EXPECT_EQ(outilsActifs(a), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(QFileInfo::exists(programme.chemin("absent")));
}

TEST_F(AcquisitionTest, LeScanAmeneLImageDuScannerChoisi) {
    if (!sanetest::peripheriquePresent()) GTEST_SKIP() << sanetest::RaisonAbsence;
    ASSERT_TRUE(sanetest::configurer({"test-picture \"Solid white\""}));
    demarrer();
    Acquisition* a = ouvrir();
    ui::Scenario s;
    s.surModal("ChoixSource", [](QWidget* w) {
        w->findChild<QListWidget*>("Sources")->setCurrentRow(1);
        w->findChild<QDialogButtonBox*>("Boutons")->button(QDialogButtonBox::Ok)->click();
    });
    cliquer(a, 6);
    EXPECT_TRUE(s.messages().isEmpty());
    EXPECT_EQ(scanner::SourceChoisie(), "test:1");
    ASSERT_EQ(a->PhotoScan1.size(), QSize(157, 196));
    EXPECT_EQ(a->PhotoScan1.pixelColor(80, 100), QColor(Qt::white));
    EXPECT_EQ(a->PhotoScan->image().toImage(), a->PhotoScan1);
    EXPECT_EQ(outilsActifs(a), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    // A portrait scan fills the frame's full height (no margin).
    const QRect c = place(a->Cadre);
    EXPECT_EQ(place(a->PhotoScan).top(), c.top());
    EXPECT_EQ(place(a->PhotoScan).height(), 6195);
    EXPECT_EQ(place(a->PhotoScan).width(), 4962);  // 6195 x 157 / 196
    EXPECT_TRUE(ui::tag(a->PhotoScan).isEmpty());
    EXPECT_TRUE(a->PhotoScan->isVisible());

    // A landscape scan: the frame's width less 10 twips.
    ASSERT_TRUE(sanetest::configurer({"br_x 100.0", "br_y 50.0"}));
    s.surModal("ChoixSource", [](QWidget* w) {
        w->findChild<QDialogButtonBox*>("Boutons")->button(QDialogButtonBox::Ok)->click();
    });
    cliquer(a, 6);
    ASSERT_EQ(a->PhotoScan1.size(), QSize(196, 98));
    EXPECT_EQ(place(a->PhotoScan).left(), c.left() + 5);
    EXPECT_EQ(place(a->PhotoScan).width(), 6185);
}

TEST_F(AcquisitionTest, SansSourceChoisieLeScanAvertitEtNeChangeRien) {
    if (!sanetest::peripheriquePresent()) GTEST_SKIP() << sanetest::RaisonAbsence;
    demarrer();
    Acquisition* a = ouvrir();
    ui::Scenario s;
    // The chooser cancelled, then no scanner at all.
    ASSERT_TRUE(sanetest::configurer());
    s.surModal("ChoixSource", [](QWidget* w) {
        w->findChild<QDialogButtonBox*>("Boutons")->button(QDialogButtonBox::Cancel)->click();
    });
    cliquer(a, 6);
    ASSERT_TRUE(sanetest::configurer({}, ""));
    cliquer(a, 6);
    const QString attendu = QString(23, ' ') + Texte(0) + "\r\r" + Texte(1);
    EXPECT_EQ(s.messages(), (QStringList{attendu, attendu}));
    EXPECT_EQ(s.trace.back().style, ui::Style::Critique);
    EXPECT_EQ(s.trace.back().titre, "Bullaro V1.2");
    EXPECT_TRUE(a->PhotoScan1.isNull());
    EXPECT_EQ(outilsActifs(a), (QList<int>{2, 6}));
}

TEST_F(AcquisitionTest, MinimiseePuisRestaureeLaFenetreRevientCommeElleEtait) {
    demarrer();
    const QImage source = positions(16, 10);
    const QString fichier = image("petit.bmp", source);
    ui::Scenario s;
    s.surModal("Acquisition", [&](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        s.choisirFichier(fichier);
        cliquer(a, 2);
        a->Mini->click();
    });
    fenetres::afficher("Acquisition");
    EXPECT_EQ(Etat().EcranReduit, 8);
    EXPECT_EQ(fenetres::nomPourCode(8), "Acquisition");
    EXPECT_FALSE(f->isVisible());
    bool revenue = false;
    s.surModal("Acquisition", [&](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        revenue = true;
        EXPECT_EQ(a->PhotoScan->image().toImage(), source);
        EXPECT_EQ(outilsActifs(a), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(ui::tag(a->PhotoScan), fichier);
        a->Quit->click();
    });
    suivreLanceur(s);
    Pop::instance()->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(revenue);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(lanceurs, 1);
}

TEST_F(AcquisitionTest, PendantUneRotationLesAutresOutilsEtLaFermetureAttendent) {
    demarrer();
    const QString fichier = image("grand.bmp", positions(200, 120));
    Acquisition* a = ouvrir();
    ui::Scenario s;
    s.choisirFichier(fichier);
    cliquer(a, 2);
    // Events handled during the turn click a mirror and the close button.
    bool pendant = false;
    int largeurMax = 0;
    QTimer::singleShot(0, a, [&] {
        pendant = a->occupe();
        largeurMax = std::max(largeurMax, ui::largeur(a->Pb));
        EXPECT_TRUE(a->PbCadre->isVisible());
        EXPECT_TRUE(a->Pb->isVisible());
        cliquer(a, 4);
        a->Quit->click();
        a->close();
        EXPECT_FALSE(a->Btn_ScanS[4]->valeur());
        EXPECT_FALSE(a->Quit->valeur());
    });
    QPointer<Acquisition> garde(a);
    cliquer(a, 1);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pendant);
    ASSERT_FALSE(garde.isNull());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->PhotoScan1.size(), QSize(120, 200));
    // The turn alone: the work file stays (a mirror would have removed it).
    EXPECT_TRUE(QFile::exists(programme.chemin("temp.bmp")));
    EXPECT_FALSE(a->occupe());
    EXPECT_TRUE(a->PbCadre->isHidden());
    EXPECT_EQ(lanceurs, 0);
}

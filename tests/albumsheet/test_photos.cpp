// Cover and dedication pictures of an album, and the picture fitters.

#include <QFile>

#include "feuille.h"
#include "platform/controles/image.h"
#include "platform/elements.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/twips.h"

TEST_F(FeuilleTest, UneImageAbsenteMontreLImageSansPhoto) {
    remplir();
    const QString absente = programme.chemin("absente.jpg");
    const QString cachee = image(".cachee.png", 40, 60);
    const QString illisible = programme.chemin("illisible.jpg");
    programme.ecrire("illisible.jpg", "not a picture");
    struct Cas {
        QString photo1;
        QString dedi1;
    };
    const Cas cas[] = {{absente, absente}, {cachee, cachee}, {illisible, illisible}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.photo1.toStdString());
        sql("UPDATE LAlbums SET Photo1 = ?, dedi1 = ? WHERE NAlbum = 1", {c.photo1, c.dedi1});
        ui::setTag(f->Cadre, "0");
        afficher(1);
        EXPECT_TRUE(memeImage(f->Photo->image(), f->PasPhoto->image()));
        EXPECT_EQ(f->Photo->toolTip(), "");
        EXPECT_EQ(ui::tag(f->RectoVerso[0]), c.photo1);
        EXPECT_FALSE(f->Photo->isHidden());
        auto* d0 = ui::element<ctl::Image>(f, "PhotoDedi", 0);
        EXPECT_TRUE(memeImage(d0->image(), f->PasPhoto->image()));
        // A dedication picture keeps its path even when the file has gone.
        EXPECT_EQ(ui::tag(d0), c.dedi1);
        EXPECT_EQ(d0->toolTip(), c.dedi1);
        EXPECT_FALSE(d0->isHidden());
    }
}

TEST_F(FeuilleTest, LesCheminsVidesOuBlancsNeDonnentAucuneImage) {
    remplir();
    ui::setTag(f->Cadre, "0");
    afficher(1);  // Photo1 ' ', dedi1 NULL, dedi2 ' '
    EXPECT_EQ(ui::tag(f->RectoVerso[0]), "");
    EXPECT_TRUE(memeImage(f->Photo->image(), f->PasPhoto->image()));
    EXPECT_EQ(f->Photo->toolTip(), "");
    auto* d0 = ui::element<ctl::Image>(f, "PhotoDedi", 0);
    auto* d1 = ui::element<ctl::Image>(f, "PhotoDedi", 1);
    EXPECT_EQ(ui::tag(d0), "");
    EXPECT_EQ(d0->toolTip(), "");
    EXPECT_EQ(ui::tag(d1), "");
    EXPECT_EQ(d1->toolTip(), " ");
    EXPECT_TRUE(memeImage(d1->image(), f->PasPhoto->image()));
}

TEST_F(FeuilleTest, LaFaceChoisieDecideDeLaCouvertureMontree) {
    remplir();
    const QString recto = image("recto.png", 40, 60, Qt::green);
    const QString verso = image("verso.png", 60, 40, Qt::blue);
    const QString dedicace = image("dedicace.png", 30, 30, Qt::yellow);
    sql("UPDATE LAlbums SET Photo1 = ?, Photo2 = ?, dedi2 = ? WHERE NAlbum = 1",
        {" " + recto + " ", verso, dedicace});

    ui::setTag(f->Cadre, "1");
    afficher(1);
    EXPECT_EQ(ui::tag(f->RectoVerso[0]), recto);  // trimmed
    EXPECT_EQ(ui::tag(f->RectoVerso[1]), verso);
    EXPECT_EQ(f->Photo->toolTip(), verso);
    EXPECT_EQ(f->Photo->image().toImage().pixelColor(5, 5), QColor(Qt::blue));

    ui::setTag(f->Cadre, "0");
    afficher(1);
    EXPECT_EQ(f->Photo->toolTip(), " " + recto + " ");  // as stored
    EXPECT_EQ(f->Photo->image().toImage().pixelColor(5, 5), QColor(Qt::green));

    auto* d1 = ui::element<ctl::Image>(f, "PhotoDedi", 1);
    EXPECT_EQ(d1->image().toImage().pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_EQ(ui::tag(d1), dedicace);

    // Any other face keeps the picture shown.
    ui::setTag(f->Cadre, "");
    afficher(2);
    EXPECT_EQ(f->Photo->image().toImage().pixelColor(5, 5), QColor(Qt::green));
}

namespace {
struct Ajustement {
    int cadreL, cadreH;  // frame size
    int imageL, imageH;  // picture size, pixels
    bool loupe;          // magnifier down
    QRect attendu;       // relative to the frame's top-left corner
};
}  // namespace

TEST_F(FeuilleTest, AjusterPhotoCentreEtGardeLesProportions) {
    // Pictures are given in pixels (15 twips each).
    const Ajustement cas[] = {
        // Relatively taller: height = frame height - 100, width from the full height.
        {3000, 4000, 40, 80, true, {500, 50, 2000, 3900}},
        // Relatively wider.
        {3000, 4000, 80, 40, true, {50, 1275, 2900, 1450}},
        // Larger than the frame: stretched with the magnifier up too.
        {3000, 4000, 400, 800, false, {500, 50, 2000, 3900}},
        // Smaller than the frame with the magnifier up: natural size.
        {3000, 4000, 800 / 15 + 1, 1000 / 15 + 1, false, {1095, 1497, 810, 1005}},
        // The same with the magnifier down: stretched.
        {3000, 4000, 54, 67, true, {50, 201, 2900, 3598}},
        // As wide as the frame: stretched, the natural size test is strict.
        {3000, 4000, 200, 100, false, {50, 1275, 2900, 1450}},
        // The frame's own proportions take the wider rule.
        {3000, 4000, 30, 40, true, {50, 66, 2900, 3867}},
        // An odd difference loses its remainder: (3001 - 2010) \ 2 = 495.
        {3001, 4000, 134, 67, false, {495, 1497, 2010, 1005}},
    };
    for (const Ajustement& c : cas) {
        SCOPED_TRACE(testing::Message() << c.imageL << "x" << c.imageH << " loupe " << c.loupe);
        ui::placer(f->Cadre, 120, 840, c.cadreL, c.cadreH);
        f->Loops->setValeur(c.loupe);
        QImage i(c.imageL, c.imageH, QImage::Format_RGB32);
        i.fill(Qt::red);
        f->ImageTemp->setImage(QPixmap::fromImage(i));
        AjusterPhoto(f->Cadre, f->Photo);
        EXPECT_EQ(ui::geometrieTwips(f->Photo), c.attendu.translated(120, 840));
        EXPECT_FALSE(f->Photo->isHidden());
        EXPECT_EQ(f->Photo->etirer(), c.attendu.width() != ui::twips(c.imageL));
    }
}

TEST_F(FeuilleTest, PendantUneMiseEnPageLaCouvertureResteCachee) {
    ui::placer(f->Cadre, 0, 0, 3000, 4000);
    f->Loops->setValeur(true);
    QImage i(40, 80, QImage::Format_RGB32);
    i.fill(Qt::red);
    f->ImageTemp->setImage(QPixmap::fromImage(i));
    Etat().RedimEnCours = true;
    AjusterPhoto(f->Cadre, f->Photo);
    EXPECT_TRUE(f->Photo->isHidden());
    EXPECT_EQ(ui::geometrieTwips(f->Photo), QRect(500, 50, 2000, 3900));

    // The dedication picture is shown regardless, placed inside its frame.
    auto* cadre = ui::element(f, "FDedicace", 0);
    auto* photo = ui::element<ctl::Image>(f, "PhotoDedi", 0);
    ui::placer(cadre, 700, 900, 3000, 4000);
    photo->hide();
    AjusterPhotoDedicace(cadre, photo);
    EXPECT_FALSE(photo->isHidden());
    EXPECT_TRUE(photo->etirer());
    EXPECT_EQ(ui::geometrieTwips(photo), QRect(500, 50, 2000, 3900));
}

TEST_F(FeuilleTest, LaDedicaceEstToujoursEtiree) {
    auto* cadre = ui::element(f, "FDedicace", 1);
    auto* photo = ui::element<ctl::Image>(f, "PhotoDedi", 1);
    ui::placer(cadre, 0, 0, 3000, 4000);
    f->Loops->setValeur(false);
    QImage i(10, 10, QImage::Format_RGB32);
    i.fill(Qt::red);
    f->ImageTemp->setImage(QPixmap::fromImage(i));
    AjusterPhotoDedicace(cadre, photo);
    EXPECT_EQ(ui::geometrieTwips(photo), QRect(50, 550, 2900, 2900));
}

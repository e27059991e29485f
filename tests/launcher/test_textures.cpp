// The texture dialog: the textures of the folder, the preview on the
// dialog's background, the pictures added and the texture applied to the
// main window.

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "core/parametres.h"
#include "launcher/polices.h"
#include "launcher/textures.h"
#include "mainwindow/fenetre.h"

namespace {

class TexturesTest : public FenetreTest {
  protected:
    Textures* t = nullptr;
    QTemporaryDir ailleurs;

    QString dossier() const { return programme.chemin("Fond Ecran") + "/"; }
    // A plain JPEG picture of one colour.
    static void peindre(const QString& chemin, QColor c) {
        QDir().mkpath(QFileInfo(chemin).path());
        QImage i(16, 16, QImage::Format_RGB32);
        i.fill(c);
        ASSERT_TRUE(i.save(chemin, "JPG"));
    }
    // The picture as it reads from its file.
    static QImage image(const QString& chemin) {
        return QImage(chemin).convertToFormat(QImage::Format_RGB32);
    }
    static QImage image(const QPixmap& p) {
        return p.toImage().convertToFormat(QImage::Format_RGB32);
    }

    void ouvrir() {
        EnregistrerFenetresApparence();
        t = qobject_cast<Textures*>(fenetres::instance("Textures"));
        ASSERT_NE(t, nullptr);
        t->show();
        QApplication::processEvents();
    }
    void TearDown() override { fenetres::oublierTout(); }

    QStringList textes() const {
        QStringList r;
        for (int i = 1; i <= t->ListeFond->nombre(); ++i) r << t->ListeFond->texte(i);
        return r;
    }
    void cliquer(const QString& ligne) {
        const int i = static_cast<int>(textes().indexOf(ligne));
        ASSERT_GE(i, 0) << ligne.toStdString();
        const QModelIndex m = t->ListeFond->model()->index(i, 0);
        t->ListeFond->scrollTo(m);
        QTest::mouseClick(t->ListeFond->viewport(), Qt::LeftButton, {},
                          t->ListeFond->visualRect(m).center());
    }
    void cocherApercu() {
        QTest::mouseClick(t->Apercu, Qt::LeftButton, {}, QPoint(6, t->Apercu->height() / 2));
    }
    QList<int> surlignes() const {
        QList<int> r;
        for (int i = 1; i <= t->ListeFond->nombre(); ++i)
            if (t->ListeFond->grasElement(i) &&
                t->ListeFond->couleurElement(i) == Etat().CouleurSelection)
                r << i;
        return r;
    }
};

}  // namespace

TEST_F(TexturesTest, LApercuMontreLaTextureChoisieSurLeFondDuDialogue) {
    peindre(dossier() + "OCEAN.JPG", Qt::blue);
    peindre(dossier() + "sable.jpg", Qt::yellow);
    programme.ecrire("Fond Ecran/notes.txt", "x");
    ouvrir();
    const QImage fondPrincipal = image(Frmmain::instance()->Fond->imageFond());
    EXPECT_EQ(textes(), (QStringList{"OCEAN", "SABLE"}));
    EXPECT_EQ(t->Apercu->valeur(), 1);  // absent setting: checked
    EXPECT_EQ(t->ListeFond->titreColonne(0), "Titre");
    // It opens on the first texture (the main window shows none of the
    // folder's), highlighted and previewed.
    EXPECT_EQ(surlignes(), QList<int>{1});
    EXPECT_EQ(t->ListeFond->selection(), 1);
    EXPECT_EQ(image(t->Visu->imageFond()), image(dossier() + "OCEAN.JPG"));
    EXPECT_EQ(image(t->Fond->imageFond()), image(dossier() + "OCEAN.JPG"));

    // A row clicked: highlighted, previewed from its file whatever its case.
    cliquer("SABLE");
    EXPECT_EQ(surlignes(), QList<int>{2});
    EXPECT_EQ(ui::tag(t->Visu), "SABLE.jpg");
    EXPECT_EQ(image(t->Visu->imageFond()), image(dossier() + "sable.jpg"));
    EXPECT_EQ(image(t->Fond->imageFond()), image(dossier() + "sable.jpg"));
    EXPECT_EQ(ui::tag(t->Fond), "SABLE.jpg");
    EXPECT_EQ(param::lire("Settings", "Apercu", "<absent>"), "-1");
    cliquer("OCEAN");
    EXPECT_EQ(surlignes(), QList<int>{1});
    EXPECT_EQ(image(t->Fond->imageFond()), image(dossier() + "OCEAN.JPG"));

    // The preview switched off: the main window's background comes back.
    cocherApercu();
    EXPECT_EQ(image(t->Fond->imageFond()), fondPrincipal);
    EXPECT_EQ(ui::tag(t->Fond), "");
    EXPECT_EQ(param::lire("Settings", "Apercu", "<absent>"), "0");
    // A row clicked with the preview off only fills Visu.
    cliquer("SABLE");
    EXPECT_EQ(image(t->Fond->imageFond()), fondPrincipal);
    EXPECT_EQ(image(t->Visu->imageFond()), image(dossier() + "sable.jpg"));
    // Nothing is stored for the main window until "Appliquer".
    EXPECT_EQ(param::FondScreen(), "");
}

TEST_F(TexturesTest, DecocherLApercuSansApercuNEcritRien) {
    param::setApercu(0);
    // An empty folder: no row, the switch does nothing.
    ouvrir();
    EXPECT_EQ(t->Apercu->valeur(), 0);
    cocherApercu();
    EXPECT_EQ(param::lire("Settings", "Apercu", "<absent>"), "0");
    fenetres::oublierTout();

    peindre(dossier() + "sable.jpg", Qt::yellow);
    ouvrir();
    // The preview off: the texture opened on fills Visu alone.
    EXPECT_EQ(surlignes(), QList<int>{1});
    EXPECT_EQ(ui::tag(t->Visu), "SABLE.jpg");
    EXPECT_EQ(ui::tag(t->Fond), "");
    EXPECT_EQ(param::lire("Settings", "Apercu", "<absent>"), "0");
    // Off while the dialog shows the main window's background: no write.
    param::setApercu(7);
    t->Apercu_Click(0);
    EXPECT_EQ(param::lire("Settings", "Apercu", "<absent>"), "7");
    cocherApercu();
    EXPECT_EQ(ui::tag(t->Fond), "SABLE.jpg");
    EXPECT_EQ(param::lire("Settings", "Apercu", "<absent>"), "-1");
}

// The texture the main window shows is the one the dialog opens on.
TEST_F(TexturesTest, LeDialogueSOuvreSurLaTextureEnUsage) {
    peindre(dossier() + "OCEAN.JPG", Qt::blue);
    peindre(dossier() + "sable.jpg", Qt::yellow);
    const struct {
        QString fond;
        int ligne;
    } cas[] = {{dossier() + "sable.jpg", 2},   {dossier() + "SABLE.JPG", 2},
               {dossier() + "Ocean.jpg", 1},   {programme.chemin("ailleurs/sable.jpg"), 1},
               {dossier() + "absente.jpg", 1}, {"", 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fond.toStdString());
        param::setFondScreen(c.fond);
        ouvrir();
        EXPECT_EQ(surlignes(), QList<int>{c.ligne});
        EXPECT_EQ(ui::tag(t->Fond), t->ListeFond->texte(c.ligne) + ".jpg");
        fenetres::oublierTout();
    }
}

TEST_F(TexturesTest, AppliquerPoseLaTextureSurLaFenetrePrincipale) {
    demarrer();
    // No texture to choose: nothing.
    ouvrir();
    QTest::mouseClick(t->Valider, Qt::LeftButton);
    EXPECT_FALSE(t->Valider->valeur());
    EXPECT_EQ(param::lire("Settings", "FondScreen", "<absent>"), "<absent>");
    fenetres::oublierTout();

    peindre(dossier() + "sable.jpg", Qt::yellow);
    ouvrir();
    cliquer("SABLE");
    QTest::mouseClick(t->Valider, Qt::LeftButton);
    EXPECT_FALSE(t->Valider->valeur());
    EXPECT_EQ(param::FondScreen(), dossier() + "sable.jpg");
    EXPECT_EQ(param::lire("Settings", "RepFondScreen", "<absent>"), dossier());
    const QImage sable = image(dossier() + "sable.jpg");
    EXPECT_EQ(image(f->Fond->imageFond()), sable);
    for (ctl::Defilement* s : f->SSScroll) EXPECT_EQ(image(s->imageFond()), sable);
    for (ctl::ListeRapport* l : {f->Liste, f->ListeExL, f->LFilms})
        EXPECT_EQ(image(l->imageFond()), sable);
    EXPECT_EQ(image(t->ListeFond->imageFond()), sable);
    EXPECT_TRUE(t->isVisible());
}

TEST_F(TexturesTest, PlusDeTexturesCopieLeFichierEtLApercoit) {
    demarrer();
    peindre(dossier() + "OCEAN.JPG", Qt::blue);
    const QString rouge = QDir(ailleurs.path()).filePath("Brique.rouge.jpg");
    peindre(rouge, Qt::red);
    const QString jpeg = QDir(ailleurs.path()).filePath("vert.jpeg");
    peindre(jpeg, Qt::green);
    ouvrir();
    {
        ui::Scenario s;
        s.choisirFichier(rouge);
        s.choisirFichier(rouge);
        s.choisirFichier(QString());
        QTest::mouseClick(t->TextureSuppl, Qt::LeftButton);
        EXPECT_EQ(s.trace.at(0).titre, Texte(284));
        EXPECT_EQ(s.trace.at(0).texte, programme.chemin());  // starts in the data folder
        EXPECT_EQ(textes(), (QStringList{"OCEAN", "Brique"}));
        EXPECT_EQ(t->ListeFond->cle(2), "BRIQUE");
        EXPECT_EQ(surlignes(), QList<int>{2});
        EXPECT_EQ(image(dossier() + "Brique.rouge.jpg"), image(rouge));
        EXPECT_FALSE(t->TextureSuppl->valeur());
        // The same file again: still one row, highlighted again.
        QTest::mouseClick(t->TextureSuppl, Qt::LeftButton);
        EXPECT_EQ(textes(), (QStringList{"OCEAN", "Brique"}));
        EXPECT_EQ(surlignes(), QList<int>{2});
        // Cancelled: nothing.
        QTest::mouseClick(t->TextureSuppl, Qt::LeftButton);
        EXPECT_EQ(textes().size(), 2);
        EXPECT_FALSE(t->TextureSuppl->valeur());
    }
    // The row "Brique" looks for Brique.jpg: the preview keeps its picture
    // and "Appliquer" stores the path and leaves the main window as it was.
    cliquer("OCEAN");
    const QImage fondPrincipal = image(f->Fond->imageFond());
    {
        ui::Scenario s;
        s.choisirFichier(jpeg);
        QTest::mouseClick(t->TextureSuppl, Qt::LeftButton);
    }
    EXPECT_EQ(textes(), (QStringList{"OCEAN", "Brique", "vert"}));
    EXPECT_EQ(ui::tag(t->Visu), "vert.jpg");
    EXPECT_EQ(image(t->Visu->imageFond()), image(dossier() + "OCEAN.JPG"));
    QTest::mouseClick(t->Valider, Qt::LeftButton);
    EXPECT_EQ(param::FondScreen(), dossier() + "vert.jpg");
    EXPECT_EQ(image(f->Fond->imageFond()), fondPrincipal);
    // The next opening lists the folder again.
    fenetres::oublierTout();
    ouvrir();
    EXPECT_EQ(textes(), (QStringList{"BRIQUE.ROUGE", "OCEAN"}));
}

TEST_F(TexturesTest, ChaqueDialogueMinimiseRevientParSonCode) {
    const struct {
        const char* nom;
        int code;
    } cas[] = {{"Polices", 11}, {"Textures", 12}, {"Pret", 4}};
    EnregistrerFenetresApparence();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* w = qobject_cast<FenetreDialogue*>(fenetres::instance(c.nom));
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::processEvents();
        QTest::mouseClick(w->Mini, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(Etat().EcranReduit, c.code);
        EXPECT_EQ(fenetres::nomPourCode(Etat().EcranReduit), c.nom);
        EXPECT_EQ(fenetres::instance(c.nom), w);  // still loaded
    }
}

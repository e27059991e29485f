// Pictures of the record shown: the row that receives the path, removal,
// dedication pictures, a file that is not a picture and a file that has gone.

#include <QFile>

#include "fenetre.h"
#include "mainwindow/photos.h"
#include "support/base_ancienne.h"

namespace {
QString image(const DossierProgrammeTest& p, const QString& nom, const QColor& c) {
    // A solid 40×60 picture whose colour is later checked by pixel.
    QImage i(40, 60, QImage::Format_RGB32);
    i.fill(c);
    const QString chemin = p.chemin(nom);
    i.save(chemin);
    return chemin;
}
}  // namespace

TEST_F(FenetreTest, LaCouvertureChoisieVaDansLaTableDeLaFicheAffichee) {
    remplir();
    demarrer();
    const QString dos = image(programme, "dos.png", Qt::blue);
    const QString face = image(programme, "face.jpg", Qt::green);
    ui::Scenario s;

    // Choosing the back face sends the path to Photo2 instead of Photo1.
    f->Liste_KeyDown(Qt::Key_F2);  // series Astérix, key 2
    f->RectoVerso[1]->setValeur(true);
    s.choisirFichier(dos);
    // Argument 0 asks for a file; 1 removes the picture, as the removal test shows.
    ModifierPhoto(0);
    EXPECT_EQ(valeur("SELECT Photo2 FROM Serie WHERE NSerie = 2"), dos);
    EXPECT_EQ(ui::tag(f->RectoVerso[1]), dos);
    EXPECT_EQ(ui::tag(f->Photo), dos);
    EXPECT_EQ(f->Photo->toolTip(), dos);
    EXPECT_EQ(f->Photo->image().toImage().pixelColor(5, 5), QColor(Qt::blue));
    // Only the chosen path is stored, and the file stays where it is.
    EXPECT_TRUE(QFile::exists(dos));  // the file is not copied anywhere
    ASSERT_FALSE(s.trace.empty());
    // The file dialog uses Texte(301) as its title and starts in the program's data folder.
    EXPECT_EQ(s.trace.back().titre, Texte(301));
    EXPECT_EQ(s.trace.back().texte, programme.chemin());  // starts in the data folder

    struct Cas {
        Qt::Key touche;
        QString requete;
    };
    // For each key, the front face goes to the Photo1 of the record that key shows.
    const Cas cas[] = {{Qt::Key_F1, "SELECT Photo1 FROM LAlbums WHERE NAlbum = 4"},
                       {Qt::Key_F3, "SELECT Photo1 FROM Auteurs WHERE NAuteur = 1"},
                       {Qt::Key_F6, "SELECT Photo1 FROM ExLibris WHERE NExLibris = 1"},
                       {Qt::Key_F7, "SELECT Photo1 FROM PresseKadro WHERE NPressKadro = 1"},
                       {Qt::Key_F8, "SELECT Photo1 FROM Editeur WHERE NEdit = 2"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.requete.toStdString());
        f->Liste_KeyDown(c.touche);
        f->RectoVerso[0]->setValeur(true);
        s.choisirFichier(face);
        ModifierPhoto(0);
        EXPECT_EQ(valeur(c.requete), face);
    }
}

// The album opened from the author's strip becomes the current record, so the picture goes to
// LAlbums and the author's row stays NULL.
TEST_F(FenetreTest, UnAlbumOuvertDepuisLaBandeRecoitSaCouverture) {
    remplir();
    demarrer();
    const QString face = image(programme, "face.png", Qt::green);
    f->Liste_KeyDown(Qt::Key_F3);  // Giraud
    cliquerCle("LFilms", 1);
    ASSERT_EQ(Etat().NumEnCours, 1);
    ui::Scenario s;
    s.choisirFichier(face);
    ChangerPhoto(0, 0);
    EXPECT_EQ(valeur("SELECT Photo1 FROM LAlbums WHERE NAlbum = 1"), face);
    EXPECT_EQ(valeur("SELECT Photo1 FROM Auteurs WHERE NAuteur = 1"), QVariant());
}

// Press title 3 shares key 3 with an album. The target table therefore follows what is shown, not
// the key alone.
TEST_F(FenetreTest, UnTitreDePresseDeLEditeurGardeSaCouvertureSansToucherAuxAlbums) {
    remplir();
    sql("UPDATE LAlbums SET Photo1 = 'album.jpg' WHERE NAlbum = 3");
    demarrer();
    const QString face = image(programme, "presse.png", Qt::red);
    f->Liste_KeyDown(Qt::Key_F8);
    cliquerCle("Liste", 1);  // Dargaud
    f->LTCentre->click();
    cliquer("ListeExL", 2);  // press title 3; album 3 also exists
    ASSERT_EQ(Etat().NumEnCours, 3);
    ui::Scenario s;
    s.choisirFichier(face);
    ChangerPhoto(0, 0);
    EXPECT_EQ(valeur("SELECT Photo1 FROM PresseKadro WHERE NPressKadro = 3"), face);
    EXPECT_EQ(valeur("SELECT Photo1 FROM LAlbums WHERE NAlbum = 3"), "album.jpg");
}

TEST_F(FenetreTest, RetirerUneCouvertureEffaceLeCheminEtMontreLImageVide) {
    remplir();
    sql("UPDATE LAlbums SET Photo1 = 'x.jpg' WHERE NAlbum = 4");
    demarrer();
    ui::setTag(f->RectoVerso[0], "x.jpg");
    ui::Scenario s;
    // Removal clears the stored path, the face tag, the tag and the tooltip, and shows PasPhoto's
    // picture, all without asking anything.
    ModifierPhoto(1);
    EXPECT_EQ(valeur("SELECT Photo1 FROM LAlbums WHERE NAlbum = 4"), "");
    EXPECT_EQ(ui::tag(f->RectoVerso[0]), "");
    EXPECT_EQ(ui::tag(f->Photo), "");
    EXPECT_EQ(f->Photo->toolTip(), "");
    EXPECT_EQ(f->Photo->image().toImage(), f->PasPhoto->image().toImage());
    EXPECT_TRUE(s.trace.empty());  // no question asked
}

TEST_F(FenetreTest, LaDedicace1VaDansDedi2) {
    remplir();
    demarrer();
    const QString d = image(programme, "dedicace.png", Qt::yellow);
    ui::Scenario s;
    s.choisirFichier(d);
    // Dedication index 1 writes dedi2 and leaves dedi1 NULL. Argument 1 in the later call clears
    // it.
    ChangerPhotoDedicace(1, 0);
    EXPECT_EQ(valeur("SELECT dedi2 FROM LAlbums WHERE NAlbum = 4"), d);
    EXPECT_EQ(valeur("SELECT dedi1 FROM LAlbums WHERE NAlbum = 4"), QVariant());
    EXPECT_EQ(ui::element(f, "PhotoDedi", 1)->toolTip(), d);
    ChangerPhotoDedicace(1, 1);
    EXPECT_EQ(valeur("SELECT dedi2 FROM LAlbums WHERE NAlbum = 4"), "");
}

TEST_F(FenetreTest, UnFichierQuiNEstPasUneImageOuUnChoixAnnuleNeChangentRien) {
    remplir();
    sql("UPDATE LAlbums SET Photo1 = 'avant.jpg' WHERE NAlbum = 4");
    demarrer();
    programme.ecrire("faux.jpg", "du texte, pas une image");
    ui::setTag(f->RectoVerso[0], "avant.jpg");
    const QImage avant = f->Photo->image().toImage();
    ui::Scenario s;
    // A file that is not a picture and a cancelled choice (empty path) must both leave the face,
    // the dedication and the displayed picture unchanged.
    for (const QString& choix : {programme.chemin("faux.jpg"), QString()}) {
        s.choisirFichier(choix);
        ModifierPhoto(0);
        s.choisirFichier(choix);
        ChangerPhotoDedicace(0, 0);
        EXPECT_EQ(valeur("SELECT Photo1 FROM LAlbums WHERE NAlbum = 4"), "avant.jpg");
        EXPECT_EQ(valeur("SELECT dedi1 FROM LAlbums WHERE NAlbum = 4"), QVariant());
        EXPECT_EQ(ui::tag(f->RectoVerso[0]), "avant.jpg");
        EXPECT_EQ(f->Photo->image().toImage(), avant);
    }
}

TEST_F(FenetreTest, LesCollectionsNOntPasDImageEtLaCommandeNeFaitRien) {
    remplir();
    demarrer();
    // F9 shows a collection. No path is stored or tagged for the picture chosen there.
    f->Liste_KeyDown(Qt::Key_F9);
    const QString face = image(programme, "c.png", Qt::red);
    ui::Scenario s;
    s.choisirFichier(face);
    ModifierPhoto(0);
    EXPECT_EQ(ui::tag(f->RectoVerso[0]), "");
    EXPECT_EQ(valeur("SELECT count(*) FROM LAlbums WHERE Photo1 = ?", {face}), 0);
}

TEST_F(FenetreTest, UneImageDisparueMontreLImageVideEtSonChemin) {
    remplir();
    demarrer();
    const QString parti = programme.chemin("partie.jpg");
    const QString la = image(programme, "la.png", Qt::green);
    // The front face: the file has gone (the album loader takes the path
    // from the album's row when the layout step shows the album again).
    sql("UPDATE LAlbums SET Photo1 = ?", {parti});
    // Reloads the album from its row, so the missing path is read again.
    f->SSResizer1_Event10();
    // When the file is missing, the tag is empty and PasPhoto's picture is shown, but the tooltip
    // still gives the path.
    EXPECT_EQ(f->Photo->image().toImage(), f->PasPhoto->image().toImage());
    EXPECT_EQ(ui::tag(f->Photo), "");
    EXPECT_EQ(f->Photo->toolTip(), parti);
    // The back face is there; switching faces shows each.
    ui::setTag(f->RectoVerso[1], la);
    f->RectoVerso[1]->setValeur(true);
    // The frame tag records which face is shown. The radio of that face is disabled while it is
    // selected.
    EXPECT_EQ(ui::tag(f->Cadre), "1");
    EXPECT_EQ(ui::tag(f->Photo), la);
    EXPECT_EQ(f->Photo->image().toImage().pixelColor(3, 3), QColor(Qt::green));
    EXPECT_FALSE(f->RectoVerso[1]->isEnabled());
    f->RectoVerso[0]->setValeur(true);
    EXPECT_EQ(ui::tag(f->Photo), "");
    EXPECT_EQ(f->Photo->toolTip(), parti);
    EXPECT_TRUE(f->RectoVerso[1]->isEnabled());
}

TEST_F(FenetreTest, UnCheminDImageQuiNePeutEtreEcritEstSignaleEtRienNestMontre) {
    remplir();
    demarrer();
    const QString face = image(programme, "face.png", Qt::green);
    // Every write of a picture path fails, as on a damaged or full disk (the
    // trigger written through the program's own connection: one another
    // program adds is taken away at the next opening).
    sql("CREATE TRIGGER refus BEFORE UPDATE ON LAlbums BEGIN "
        "SELECT RAISE(ABORT, 'disk I/O error'); END");
    f->Liste_KeyDown(Qt::Key_F1);
    const QString avant = ui::tag(f->Photo);
    const QImage imageAvant = f->Photo->image().toImage();
    ui::Scenario s;
    s.choisirFichier(face);
    ChangerPhoto(0, 0);
    ASSERT_EQ(s.messages().size(), 1);
    // The message starts with Texte(0) and gives the reason in the interface language. The
    // engine's raw words appear only in the detail.
    EXPECT_TRUE(s.messages()[0].startsWith(Texte(0) + "\n"));
    // The engine's own words in the detail, its reason in the interface language.
    EXPECT_TRUE(s.messages()[0].contains("SQLite : un déclencheur du fichier refuse"))
        << s.messages()[0].toStdString();
    EXPECT_FALSE(s.messages()[0].contains("disk I/O error"));
    EXPECT_TRUE(s.trace.back().detail.contains("disk I/O error"));
    EXPECT_EQ(ui::tag(f->Photo), avant);
    EXPECT_EQ(f->Photo->image().toImage(), imageAvant);

    // The user's next action.
    auto* dedicace = ui::element<ctl::Image>(f, "PhotoDedi", 0);
    const QString dedicaceAvant = ui::tag(dedicace);
    s.choisirFichier(face);
    // A double-click on the dedication goes through the same write. It gives a second message and
    // leaves the tag unchanged.
    QTest::mouseDClick(dedicace, Qt::LeftButton);
    ASSERT_EQ(s.messages().size(), 2);
    EXPECT_EQ(ui::tag(dedicace), dedicaceAvant);
    EXPECT_TRUE(valeur("SELECT count(*) FROM LAlbums WHERE Photo1 = ? OR dedi1 = ?", {face, face})
                    .toInt() == 0);
}

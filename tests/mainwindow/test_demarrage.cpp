// Start-up of the main window: load, first display, the launcher at the
// first start, the second-copy refusal and bad input.

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

#include "core/apparence.h"
#include "core/base.h"
#include "core/donnees.h"
#include "core/sauvegarde.h"
#include "core/textes.h"
#include "fenetre.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/panneau.h"
#include "platform/couleur.h"
#include "platform/elements.h"
#include "platform/essais.h"
#include "platform/interaction/messages.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/twips.h"
#include "stockage/instance.h"
#include "support/base_ancienne.h"
#include "support/lectureseule.h"

// Starts on the filled collection, then checks that each control below can be found through
// ui::controle by its name. A name such as "Btn_Detail_Film(9)" reaches one element of a control
// array by its index. The later checks fix what the first display must look like.
TEST_F(FenetreTest, LeDemarrageMontreLaListeDesAlbumsEtChaqueControleParSonNom) {
    remplir();
    demarrer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(ui::fenetre("Frmmain") == f);

    for (const char* nom : {"Fond",
                            "Chargement",
                            "SSPanel1",
                            "Pb",
                            "Label1",
                            "Anim2",
                            "Anim",
                            "Coin",
                            "Btn_Min",
                            "Btn_Quit",
                            "Gauche",
                            "TGauche",
                            "LTGauche",
                            "Liste",
                            "LTCentre2",
                            "TCentre",
                            "LTCentre",
                            "LFilms",
                            "ListeExL",
                            "LBGauche",
                            "BGauche",
                            "Droit",
                            "TDroit",
                            "LTDroit",
                            "BarreVert",
                            "Btn_Detail_Film(9)",
                            "Detail_Film(0)",
                            "SSScroll(8)",
                            "BDroit",
                            "BarreHor2",
                            "Menu(5)",
                            "pMenu",
                            "TMenu(2)",
                            "BarreHor",
                            "Titre(1)",
                            "Icone_DEco",
                            "PasPhoto",
                            "ImageTemp",
                            "CadreBouton",
                            "RectoVerso(1)",
                            "Loops",
                            "Photo",
                            "Cadre",
                            "Serie",
                            "NumKadro",
                            "Genre(0)",
                            "Pays(0)",
                            "Coll(0)",
                            "Infos",
                            "Hist",
                            "Qualite",
                            "Mois(0)",
                            "Cotes(0)",
                            "Etat",
                            "LCoffret",
                            "Separateur(13)",
                            "ActI(0)",
                            "NomI(0)",
                            "FDedicace(1)",
                            "PhotoDedi(0)",
                            "EtatD",
                            "SiteWeb(1)",
                            "NoteS",
                            "CoteSerieSur20",
                            "Métiers(1)",
                            "CommA",
                            "Activite",
                            "AdressE(1)",
                            "LPAysE",
                            "TypeExlibris(7)",
                            "lPrixAP",
                            "CommP",
                            "HSP"})
        EXPECT_NE(ui::controle(f, QString::fromUtf8(nom)), nullptr) << nom;
    // The "Img" object found by findChild must be the very member f->Img. Timer1 must be set to
    // 30000 ms, as QTimer counts milliseconds.
    EXPECT_EQ(f->findChild<QObject*>("Img"), f->Img);
    EXPECT_EQ(f->findChild<QTimer*>("Timer1")->interval(), 30000);

    EXPECT_EQ(f->Anim->caption(), "Bullaro V1.2");
    EXPECT_EQ(f->Titre[0]->caption(), "Bullaro V1.2");
    EXPECT_EQ(f->Titre[1]->caption(), "Bullaro V1.2");
    for (auto* l : {f->Liste, f->LFilms, f->ListeExL}) EXPECT_EQ(l->titreColonne(0), "Titre");
    EXPECT_EQ(Etat().EcranReduit, 99);
    // All ten page buttons must have the same size and the same left edge as button 0, so they
    // stand in one column. The sizes are in the units ui::largeur returns, the same units
    // ui::twips converts to.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(ui::largeur(f->Btn_Detail_Film[k]), 970) << k;
        EXPECT_EQ(ui::hauteur(f->Btn_Detail_Film[k]), 990) << k;
        EXPECT_EQ(ui::gauche(f->Btn_Detail_Film[k]), ui::gauche(f->Btn_Detail_Film[0]));
    }

    // The album list, its first entry selected, highlighted and shown.
    EXPECT_EQ(ui::tag(f->Liste), "0");
    // The count line reads "10" because remplir puts ten albums in the collection. Entries are
    // counted from 1 here: entry 1 is the first album, and it is the one selected.
    EXPECT_EQ(f->LTGauche->caption(), " Liste des Albums ");
    EXPECT_EQ(f->LBGauche->caption(), " 10 Album(s) ...");
    EXPECT_EQ(f->Liste->texte(1), "Astérix le Gaulois");
    // The key of entry 1 and Etat().NumEnCours both carry 4. This ties the selected entry to the
    // record shown on the right, whose tag is "1", the entry's index.
    EXPECT_EQ(f->Liste->cle(1), "N  4");
    EXPECT_EQ(f->Liste->selection(), 1);
    EXPECT_EQ(f->LTDroit->caption(), "Astérix le Gaulois");
    EXPECT_EQ(ui::tag(f->LTDroit), "1");
    EXPECT_EQ(f->Liste->couleurElement(1), Etat().CouleurSelection);
    EXPECT_TRUE(f->Liste->grasElement(1));
    EXPECT_EQ(Etat().NumEnCours, 4);
    EXPECT_TRUE(Etat().FicheListeHaute);
    // In the album view the lower list LFilms stays hidden. Only page buttons 0 to 4 and detail
    // page 0 are shown.
    EXPECT_TRUE(f->LFilms->isHidden());
    EXPECT_EQ(boutonsVisibles(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pagesVisibles(), (QList<int>{0}));
    EXPECT_TRUE(ui::aPointeurPerso(f->Liste));
    EXPECT_TRUE(Pop::instance()->isVisible());
    // The start-up itself stores FirstTime as "1".
    EXPECT_EQ(param::lire("Settings", "FirstTime", ""), "1");
}

// W is the screen width converted by ui::twips, and M is the left pane's margin. For example, with
// W = 19200 and M = 100, Gauche is 6400 − 200 − 30 = 6170 wide. Droit then starts at 100 + 6170 +
// 30 = 6300, and its right edge must be 19200 − 100 = 19100. So the right margin equals the left
// one.
TEST_F(FenetreTest, LesPanneauxSuiventLaLargeurDeLEcranAvecDesMargesEgales) {
    demarrer();
    const QRect e = QGuiApplication::primaryScreen()->geometry();
    const int W = ui::largeur(f);
    EXPECT_EQ(W, ui::twips(e.width()));
    const int M = ui::gauche(f->Gauche);
    EXPECT_EQ(ui::largeur(f->Gauche), W / 3 - 2 * M - 30);
    EXPECT_EQ(ui::gauche(f->Droit), M + ui::largeur(f->Gauche) + 30);
    EXPECT_EQ(ui::gauche(f->Droit) + ui::largeur(f->Droit), W - M);
    EXPECT_EQ(ui::hauteur(f->Droit), ui::hauteur(f->Gauche));
    EXPECT_EQ(ui::largeur(f->BarreHor), W);
    // BarreHor must end at the window's bottom, and BarreHor2 must sit directly on top of it.
    EXPECT_EQ(ui::haut(f->BarreHor) + ui::hauteur(f->BarreHor), ui::hauteur(f));
    EXPECT_EQ(ui::haut(f->BarreHor2) + ui::hauteur(f->BarreHor2), ui::haut(f->BarreHor));
    EXPECT_EQ(ui::gauche(f->Coin), W - 800);
    EXPECT_EQ(ui::largeur(f->Liste->parentWidget()), ui::largeur(f->Liste));
    // Column 0 of the list must be 50 narrower than the Gauche pane.
    EXPECT_EQ(f->Liste->largeurColonne(0), ui::largeur(f->Gauche) - 50);
}

// The stored Redimension/Height is taken from the screen height in twips. With a screen of H
// twips, the window gets H − 600.
TEST_F(FenetreTest, LaHauteurRetenueEstOteeDeCelleDeLEcran) {
    param::ecrire("Redimension", "Height", "600");
    demarrer();
    EXPECT_EQ(ui::hauteur(f),
              ui::twips(QGuiApplication::primaryScreen()->geometry().height()) - 600);
}

// The launcher is a plain local QWidget, given out by the "Splash" factory. The scenario's modal
// hook runs while it is open. The hook reads FirstTime at that moment and closes the launcher so
// demarrer can return. Seeing "absent" proves FirstTime is written only after the launcher. The
// hook also proves the ten albums are already listed when it opens.
TEST_F(FenetreTest, AuPremierLancementLeLanceurSOuvreAvantQueFirstTimeSoitEcrit) {
    remplir();
    lanceurAuDemarrage = true;  // nothing stored: the launcher is on
    QWidget lanceur;
    fenetres::enregistrer("Splash", [&] { return &lanceur; });
    ui::Scenario s;
    QString vuParLeLanceur = "pas ouvert";
    s.surModal("Splash", [&](QWidget* w) {
        vuParLeLanceur = param::lire("Settings", "FirstTime", "absent");
        EXPECT_EQ(Frmmain::instance()->Liste->nombre(), 10);  // the list is already there
        w->close();
    });
    demarrer();
    EXPECT_EQ(vuParLeLanceur, "absent");
    EXPECT_EQ(param::lire("Settings", "FirstTime", ""), "1");
    EXPECT_EQ(param::lire("Settings", "SplashAuto", ""), "Vrai");
}

// The Oubli guard is declared after lanceur, so it is destroyed first. It unregisters the launcher
// and clears the factory before the widget dies. This holds even when an ASSERT leaves the test
// early.
TEST_F(FenetreTest, SousUnGestionnaireDeFenetresLeLanceurNeSAfficheQuUneFois) {
    remplir();
    lanceurAuDemarrage = true;
    QWidget lanceur;
    lanceur.setObjectName("Splash");
    fenetres::enregistrer("Splash", [&] { return &lanceur; });
    struct Oubli {  // no later test reaches this launcher once it is gone
        QWidget* l;
        ~Oubli() {
            fenetres::oublier("Splash", l);
            fenetres::enregistrer("Splash", {});
        }
    } oubli{&lanceur};
    // The launcher is closed, or minimised (it hides itself), while the
    // window manager fits the newly shown main window to its desktop (less
    // its taskbar) and activates it.
    const std::pair<const char*, bool> fins[] = {{"fermé", true}, {"réduit", false}};
    // Both endings run in one test, each with a fresh Scenario so its trace counts only that
    // start.
    for (const auto& [nom, fermer] : fins) {
        SCOPED_TRACE(nom);
        ui::Scenario s;
        // "fermer = fermer" copies the structured binding into the lambda. Before C++20, a lambda
        // cannot capture a structured binding by name.
        s.surModal("Splash", [fermer = fermer](QWidget* w) {
            Frmmain* p = Frmmain::instance();
            // The hook does what a window manager does. It shrinks the main window by 26 pixels
            // and sends it WindowActivate. processEvents then delivers both events while the
            // launcher is still open. Neither event may bring the launcher up a second time.
            p->resize(p->width(), p->height() - 26);
            QEvent active(QEvent::WindowActivate);
            QApplication::sendEvent(p, &active);
            QApplication::processEvents();
            if (fermer)
                w->close();
            else
                w->hide();
        });
        demarrer();
        // The 50 ms wait lets late queued events run, so a second showing would reach the trace
        // before it is counted.
        QTest::qWait(50);
        EXPECT_EQ(std::count_if(
                      s.trace.begin(), s.trace.end(),
                      [](const ui::Trace& t) { return t.genre == "modal" && t.texte == "Splash"; }),
                  1);
        EXPECT_FALSE(lanceur.isVisible());
        EXPECT_EQ(param::lire("Settings", "FirstTime", ""), "1");
    }
}

// With SplashAuto set to "0", no modal window may open at all. FirstTime is still written.
TEST_F(FenetreTest, SansSplashAutoAucunLanceurMaisFirstTimeEstEcrit) {
    param::setSplashAuto("0");
    lanceurAuDemarrage = true;
    QWidget lanceur;
    fenetres::enregistrer("Splash", [&] { return &lanceur; });
    ui::Scenario s;
    demarrer();
    for (const ui::Trace& t : s.trace) EXPECT_NE(t.genre, "modal") << t.texte.toStdString();
    EXPECT_EQ(param::lire("Settings", "FirstTime", ""), "1");
}

// The guard belongs to the data folder: the same folder however spelt, and
// never the folder of another data folder (another user, another test).
TEST_F(FenetreTest, LaGardeSuitLeDossierDeDonnees) {
    // The guard's path is the lock folder, made canonical, joined with NomVerrou.
    // canonicalFilePath resolves "." and symbolic links, so every spelling of the same folder
    // gives one path.
    const auto garde = [] {
        return QDir(QFileInfo(DossierVerrouProgramme()).canonicalFilePath())
            .filePath(Frmmain::NomVerrou());
    };
    const QString nom = garde();
    ASSERT_TRUE(QFile::link(programme.chemin(), programme.chemin() + "-lien"));
    const QString installation = Etat().DossierInstallation;
    // DossierInstallation is moved away for each spelling. The guard must not depend on it, only
    // on the data folder.
    for (const QString& meme : {programme.chemin() + "/.", programme.chemin() + "-lien"}) {
        Etat().DossierDonnees = meme;
        Etat().DossierInstallation = "/ailleurs";
        EXPECT_EQ(garde(), nom) << meme.toStdString();
    }
    QFile::remove(programme.chemin() + "-lien");
    ASSERT_TRUE(QDir().mkpath(programme.chemin("autre")));
    Etat().DossierDonnees = programme.chemin("autre");
    EXPECT_NE(garde(), nom);
    // The shared Etat is put back so later tests see the fixture's folders.
    Etat().DossierDonnees = programme.chemin();
    Etat().DossierInstallation = installation;
}

// A Garde taken first stands for a copy that is already running. The refused start must do five
// things: call the end handler once, show exactly one critical message with the prebuilt
// second-copy text, keep the window hidden, leave the collection file byte for byte, and never
// write FirstTime.
TEST_F(FenetreTest, UneSecondeCopieEstRefuseeSansToucherALaBase) {
    remplir();
    instance::Garde premiere(Frmmain::NomVerrou(), DossierVerrouProgramme());
    ASSERT_EQ(premiere.prendre(), instance::Prise::Tenue);
    // The lambda runs at once, so the QFile closes before the start-up runs.
    const QByteArray avant = [&] {
        QFile b(programme.chemin("kadro.mdb"));
        b.open(QIODevice::ReadOnly);
        return b.readAll();
    }();
    int fins = 0;
    FinProgramme() = [&] { ++fins; };
    ui::Scenario s;
    EXPECT_FALSE(OuvrirFenetrePrincipale());
    EXPECT_EQ(fins, 1);
    ASSERT_EQ(s.trace.size(), 1u);
    EXPECT_EQ(s.trace[0].style, ui::Style::Critique);
    EXPECT_EQ(s.trace[0].titre, "Bullaro V1.2");
    EXPECT_EQ(s.trace[0].texte, "  Bullaro V1.2 " + Texte(41) + "\r\r" + Texte(42));
    EXPECT_FALSE(Frmmain::instance()->isVisible());
    QFile b(programme.chemin("kadro.mdb"));
    b.open(QIODevice::ReadOnly);
    EXPECT_EQ(b.readAll(), avant);
    EXPECT_EQ(param::lire("Settings", "FirstTime", "absent"), "absent");
}

// A lock that cannot be made (the runtime folder and the data folder
// read-only) is said as it is, not as a second copy; the program ends
// without touching the collection.
TEST_F(FenetreTest, UnVerrouImpossibleEstDitCommeIlEst) {
    DossierEnLectureSeule dossier;
    EXIGER_LECTURE_SEULE(dossier);
    remplir();
    // The collection is copied and read before the folder becomes read-only. Afterwards even the
    // copy step would fail.
    ASSERT_TRUE(QFile::copy(programme.chemin("kadro.mdb"), dossier.chemin("kadro.mdb")));
    const QByteArray avant = LireFichier(dossier.chemin("kadro.mdb"));
    ASSERT_TRUE(dossier.lectureSeule(true));
    const QByteArray session = qgetenv("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR points at the read-only folder, so the lock can be made neither there nor in
    // the data folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier.chemin()));
    Etat().DossierDonnees = dossier.chemin();
    int fins = 0;
    FinProgramme() = [&] { ++fins; };
    ui::Scenario s;
    EXPECT_FALSE(OuvrirFenetrePrincipale());
    // The expected text comes from EchecVerrouProgramme with Prise::Refusee. It must name the
    // folder with native separators, and it must not contain text 41, the second-copy wording.
    const QString attendu = EchecVerrouProgramme(instance::Prise::Refusee);
    // The environment and data folder are restored right after the call, before any ASSERT can
    // leave the test.
    qputenv("XDG_RUNTIME_DIR", session);
    Etat().DossierDonnees = programme.chemin();
    EXPECT_EQ(fins, 1);
    ASSERT_EQ(s.trace.size(), 1u);
    EXPECT_EQ(s.trace[0].style, ui::Style::Critique);
    EXPECT_EQ(s.trace[0].texte, attendu);
    EXPECT_TRUE(attendu.contains(QDir::toNativeSeparators(dossier.chemin())));
    EXPECT_FALSE(attendu.contains(Texte(41)));
    EXPECT_EQ(LireFichier(dossier.chemin("kadro.mdb")), avant);
}

// An older collection that the start-up upgrade cannot write (another
// program holds it) is not shown as an empty one: the program says why and
// ends, touching nothing.
TEST_F(FenetreTest, UneMiseAJourImpossibleEstDiteEtLeProgrammeSArrete) {
    // The collection is written in the older layout that the start-up upgrades.
    EcrireBaseSansCles(programme.chemin("kadro.mdb"),
                       "INSERT INTO Album (Num, NAlbum) VALUES (1, '1');"
                       "INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'Fort Navajo');");
    const QByteArray avant = LireFichier(programme.chemin("kadro.mdb"));
    // A second SQLite connection runs BEGIN IMMEDIATE and a pending DELETE, so it holds the write
    // lock. Any write by the program's upgrade then meets a busy database.
    sqlite3* autre = nullptr;
    sqlite3_open(QFile::encodeName(programme.chemin("kadro.mdb")).constData(), &autre);
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE; DELETE FROM Pays", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The previous end handler is kept and restored once the call returns.
    const auto finAvant = FinProgramme();
    int fins = 0;
    FinProgramme() = [&] { ++fins; };
    ui::Scenario s;
    EXPECT_FALSE(OuvrirFenetrePrincipale());
    FinProgramme() = finAvant;
    // The other connection's transaction lasts only through the start-up. It is rolled back and
    // closed before the checks.
    sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(autre);
    EXPECT_EQ(fins, 1);
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.messages()[0].startsWith(
        Texte(0) + "\n" + QDir::toNativeSeparators(programme.chemin("kadro.mdb"))));
    EXPECT_FALSE(Frmmain::instance()->isVisible());
    EXPECT_EQ(LireFichier(programme.chemin("kadro.mdb")), avant);
}

// Without remplir the collection is empty. The list shows nothing, the count line reads 0, no page
// is shown, the vertical bar is hidden and the list keeps the default pointer.
TEST_F(FenetreTest, UneCollectionVideMontreDesListesVidesEtAucunePage) {
    demarrer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Liste->nombre(), 0);
    EXPECT_EQ(f->LBGauche->caption(), " 0 Album(s) ...");
    EXPECT_EQ(f->LTDroit->caption(), "");
    EXPECT_EQ(pagesVisibles(), QList<int>{});
    EXPECT_TRUE(f->BarreVert->isHidden());
    EXPECT_FALSE(ui::aPointeurPerso(f->Liste));
}

// The parameter sets the state of the collection file. nullptr means no file at all. A string
// means a file holding that text, which is not a database.
class BaseIllisible : public FenetreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BaseIllisible, EstSignaleeEtLaFenetreSOuvreQuandMeme) {
    QFile::remove(programme.chemin("kadro.mdb"));
    // With a nullptr parameter nothing is written, so the file stays absent.
    if (GetParam()) programme.ecrire("kadro.mdb", GetParam());
    ui::Scenario s;
    demarrer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Liste->nombre(), 0);
    ASSERT_EQ(s.messages().size(), 1);
    // Text 0, the file, plain words with the way out, the technical reason.
    const QStringList lignes = s.messages()[0].split('\n');
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0], Texte(0));
    EXPECT_EQ(lignes[1], QDir::toNativeSeparators(programme.chemin("kadro.mdb")));
    EXPECT_TRUE(lignes[2].contains("restaurer une sauvegarde avec l'outil « Restauration »"))
        << lignes[2].toStdString();
    EXPECT_FALSE(lignes[3].isEmpty());
    // Every view comes up empty as well.
    for (int vue = 0; vue < 9; ++vue) {
        AfficherListeTri(vue);
        EXPECT_EQ(f->Liste->nombre(), 0) << vue;
    }
}

INSTANTIATE_TEST_SUITE_P(Absente, BaseIllisible, ::testing::Values(nullptr));
INSTANTIATE_TEST_SUITE_P(PasUneBase, BaseIllisible,
                         ::testing::Values("ceci n'est pas une base de données"));

// Zeroes the first page of a table or index of the collection.
void abimer(const QString& fichier, const QString& objet) {
    // abimer reads the object's root page number from sqlite_master and the page size. It then
    // writes a page of zero bytes over that root page. SQLite numbers pages from 1, so page p
    // starts at byte (p − 1) × size. For example, root page 3 with 4096-byte pages starts at byte
    // 8192.
    qint64 page = 0, taille = 0;
    {
        // The Database lives in its own block, so it is gone before the file is opened for the raw
        // write.
        dao::Database db = dao::Database::open(fichier);
        page = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {objet}).toLongLong();
        taille = db.scalar("PRAGMA page_size").toLongLong();
    }
    // Page 1 holds the file header and the schema. The target must lie beyond it, or the file
    // would stop being a database at all.
    ASSERT_GT(page, 1);
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * taille));
    f.write(QByteArray(static_cast<int>(taille), '\0'));
}

// With the LAlbums table damaged, the start-up reports once. The count line then shows the damage
// notice, with the way out in its tooltip.
TEST_F(FenetreTest, UneBaseAbimeeEstSignaleeUneFoisEtLeProgrammeResteUtilisable) {
    remplir();
    abimer(programme.chemin("kadro.mdb"), "LAlbums");
    ui::Scenario s;
    demarrer();
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.messages()[0].startsWith(
        Texte(0) + "\n" + QDir::toNativeSeparators(programme.chemin("kadro.mdb")) + "\n"))
        << s.messages()[0].toStdString();
    // The count line says it, with the way out under the pointer.
    const QString avis = "Collection endommagée";
    EXPECT_EQ(f->LBGauche->caption(), avis);
    EXPECT_TRUE(f->LBGauche->toolTip().contains("« Restauration »"));
    // A relayout, the view keys, the arrows: what can be read is shown, and
    // the same damage asks for nothing more until a restore.
    QCoreApplication::processEvents();
    f->SSResizer1_Event10();
    QTest::keyClick(f->Liste, Qt::Key_F2);
    // After the damage, four entries of the F2 view can still be read.
    EXPECT_EQ(f->Liste->nombre(), 4);
    QTest::keyClick(f->Liste, Qt::Key_Down);
    QTest::keyClick(f->Liste, Qt::Key_End);
    QTest::keyClick(f->Liste, Qt::Key_F1);
    // Moving in the list, relayouts and view keys must not raise a second message for the same
    // damage.
    EXPECT_EQ(s.messages().size(), 1);
    EXPECT_EQ(f->LBGauche->caption(), avis);
    // A restored collection is told anew.
    OublierDommagesBase();
    QTest::keyClick(f->Liste, Qt::Key_F2);
    EXPECT_EQ(s.messages().size(), 2);
}

// In the interface language: the English texts give English plain words.
TEST_F(FenetreTest, UneBaseAbimeeEstSignaleeDansLaLangueDeLInterface) {
    remplir();
    abimer(programme.chemin("kadro.mdb"), "LAlbums");
    // The English language file is loaded before the start-up, so all three worded lines come from
    // it. The last line keeps SQLite's own English reason, which contains "malformed".
    ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
    ui::Scenario s;
    demarrer();
    ASSERT_EQ(s.messages().size(), 1);
    const QStringList lignes = s.messages()[0].split('\n');
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0], "An error has occurred ...");
    EXPECT_EQ(lignes[2],
              "The collection file is damaged: part of it can no longer be read. You can restore "
              "a backup with the launcher's \"Restore\" tool.");
    EXPECT_TRUE(lignes[3].contains("malformed")) << lignes[3].toStdString();
}

// A stored view of 12 is outside 0 to 8. Nothing is loaded and no record is current. Liste_KeyDown
// with F1 then loads the ten albums and stores view 0.
TEST_F(FenetreTest, UneVueRetenueHorsDe0A8NeChargeRienSansEchouer) {
    remplir();
    param::setTris(12);
    demarrer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Liste->nombre(), 0);
    EXPECT_EQ(Etat().NumEnCours, 0);
    // F1 brings the albums back.
    f->Liste_KeyDown(Qt::Key_F1);
    EXPECT_EQ(f->Liste->nombre(), 10);
    EXPECT_EQ(param::Tris(), 0);
}

TEST_F(FenetreTest, UneVueRetenueQuiNEstPasUnNombreNeChargeAucuneListe) {
    remplir();
    param::ecrire("Settings", "Tris", "séries");
    // The window is one instance shared through instance(). The list is emptied so its count shows
    // only what this start-up loads.
    Frmmain::instance()->Liste->effacer();  // as at a start
    demarrer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Liste->nombre(), 0);
    EXPECT_EQ(Etat().NumEnCours, 0);
    // A view that is not a number still leaves FirstTime written.
    EXPECT_EQ(param::lire("Settings", "FirstTime", ""), "1");
}

// Whatever text colour the user chooses, the album's summary and comment
// boxes keep a base their text reads on.
TEST_F(FenetreTest, LesBoitesDeTexteRestentLisiblesQuelleQueSoitLaCouleur) {
    demarrer();
    // Black, white, cyan, red and two greys are tried in turn. Each one must become the boxes'
    // exact text colour. Each must also reach a contrast of at least 4.5 against the box base, as
    // Contraste measures it.
    for (const qint64 rgb : {0x000000, 0xFFFFFF, 0x00FFFF, 0xFF0000, 0x808080, 0xC0C0C0}) {
        SCOPED_TRACE(rgb);
        param::setForecolor(rgb);
        AppliquerCouleursPrincipal();
        for (const char* nom : {"Hist", "Infos"}) {
            const QPalette p = ui::controle<QPlainTextEdit>(f, nom)->palette();
            EXPECT_EQ(p.color(QPalette::Text), couleur::depuisRgb(rgb)) << nom;
            EXPECT_GE(Contraste(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5) << nom;
        }
    }
}

// A file that is not an image leaves the default background image on the window, the lists and the
// scroll areas. The images are compared pixel by pixel.
TEST_F(FenetreTest, UneImageDeFondIllisibleLaisseLeFondDOrigineSurLesListes) {
    programme.ecrire("Fond Ecran/faux.jpg", "pas une image");
    param::setFondScreen(programme.chemin("Fond Ecran/faux.jpg"));
    demarrer();
    const QImage attendu = dessins::fondParDefaut().toImage();
    EXPECT_EQ(f->Fond->imageFond().toImage(), attendu);
    EXPECT_EQ(f->Liste->imageFond().toImage(), attendu);
    EXPECT_EQ(f->SSScroll[4]->imageFond().toImage(), attendu);
}

TEST_F(FenetreTest, UneImageDeFondLisibleVaSurLeFondLesZonesEtLesListes) {
    // The image is one colour all over, so pixel (2, 2) has that colour however the image is
    // drawn.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 30));
    img.save(programme.chemin("vert.png"));
    param::setFondScreen(programme.chemin("vert.png"));
    demarrer();
    EXPECT_EQ(f->Fond->imageFond().toImage().pixelColor(2, 2), QColor(10, 200, 30));
    EXPECT_EQ(f->LFilms->imageFond().toImage().pixelColor(2, 2), QColor(10, 200, 30));
    EXPECT_EQ(f->SSScroll[0]->imageFond().toImage().pixelColor(2, 2), QColor(10, 200, 30));
}

TEST_F(FenetreTest, TraduireComposeLesTextesDeLaFenetre) {
    demarrer();
    // MessageDejaOuvert is built by Traduire. It equals the text the second-copy refusal shows.
    EXPECT_EQ(f->MessageDejaOuvert, "  Bullaro V1.2 " + Texte(41) + "\r\r" + Texte(42));
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "LActivite")->caption(), Texte(105) + " :");
    EXPECT_EQ(f->T_Libelle[7], Texte(209) + " ");
    EXPECT_EQ(f->T_Libelle[15], Texte(62));
    EXPECT_EQ(f->T_Libelle[29], Texte(74));
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "LCommX")->caption(), Texte(26));
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "LNomP")->caption(), Texte(84));
    EXPECT_EQ(ui::controle<ctl::Panneau>(f, "Separateur(11)")->caption(), Texte(126));
    EXPECT_EQ(ui::controle<ctl::Panneau>(f, "Separateur(13)")->caption(), Texte(126));
    EXPECT_EQ(ui::controle<ctl::CaseACocher>(f, "Métiers(1)")->caption(), Texte(25));
    EXPECT_EQ(ui::controle<ctl::Option>(f, "TypeExlibris(3)")->caption(), Texte(167));
    EXPECT_EQ(f->Detail_Film[3]->caption(), Texte(87));
    EXPECT_EQ(ui::tag(f->Btn_Detail_Film[9]), Texte(93));
    EXPECT_EQ(f->LTCentre->caption(), Texte(39));
    EXPECT_EQ(f->LTCentre2->caption(), Texte(39));
    EXPECT_EQ(ui::controle(f, "SiteE")->toolTip(), Texte(73));
    EXPECT_EQ(f->Btn_Quit->toolTip(), Texte(10));
    EXPECT_EQ(f->Periodicites[7], Texte(83));
    EXPECT_EQ(f->FormatsCouverture[3], Texte(48));
    // An unset text gives an empty caption.
    Etat().TableTraduction[127] = QString();
    f->Traduire();
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "LISBN")->caption(), "");
}

TEST_F(FenetreTest, UnDemarrageLitEtRemplitLaListeUneSeuleFoisQuelleQueSoitLaTaille) {
    remplir();
    int remplissages = 0;
    // Only rows inserted at the top level from row 0 are counted. This counts fills of the list
    // from the start, not entries added later.
    const auto compter = [&remplissages](const QModelIndex& parent, int premiere, int) {
        if (!parent.isValid() && premiere == 0) ++remplissages;
    };
    QObject::connect(Frmmain::instance()->Liste->model(), &QAbstractItemModel::rowsInserted,
                     compter);
    demarrer();
    EXPECT_EQ(remplissages, 1);
    // The window manager gives the window another size: the panes follow it,
    // the list keeps its entries, and the first one is shown again.
    cliquer("Liste", 3);
    ASSERT_TRUE(f->Liste->grasElement(3));
    const int largeur = ui::largeur(f->Gauche);
    // The window is resized by hand, as a window manager would do it. The panes change width, and
    // the list keeps equal margins above and below inside Gauche.
    f->resize(f->width() - 150, f->height() - 120);
    QApplication::processEvents();
    EXPECT_NE(ui::largeur(f->Gauche), largeur);
    EXPECT_EQ(ui::hauteur(f->Liste), ui::hauteur(f->Gauche) - 2 * ui::haut(f->Liste));
    // The resize must not refill the list. Entry 1 is selected, shown and alone in bold again,
    // though entry 3 was chosen before.
    EXPECT_EQ(remplissages, 1);
    EXPECT_EQ(f->Liste->nombre(), 10);
    EXPECT_EQ(f->Liste->selection(), 1);
    EXPECT_EQ(f->LTDroit->caption(), f->Liste->texte(1));
    for (int i = 2; i <= f->Liste->nombre(); ++i) EXPECT_FALSE(f->Liste->grasElement(i)) << i;
    EXPECT_TRUE(f->Liste->grasElement(1));
}

// Records that can no longer be read once the collection is damaged: the
// detail pages show an empty sheet, never a field or a page of the record or
// view shown before.
TEST_F(FenetreTest, UneFicheIllisibleNeMontreJamaisLaFichePrecedente) {
    remplir();
    // Album 4 gets a page count and a summary. This makes the first sheet non-empty, so any
    // leftover value would show.
    sql("UPDATE Album SET NbPage = '48', Histoire = 'Le résumé' WHERE Num = 4");
    demarrer();
    auto nbPage = [this] { return ui::controle<ctl::Bouton>(f, "NbPage")->caption(); };
    auto resume = [this] { return ui::controle<QPlainTextEdit>(f, "Hist")->toPlainText(); };
    ASSERT_EQ(f->LTDroit->caption(), "Astérix le Gaulois");
    ASSERT_EQ(nbPage(), "48");
    ASSERT_EQ(resume(), "Le résumé");

    // The Album table is damaged after the first display. The next record can then no longer be
    // read.
    abimer(programme.chemin("kadro.mdb"), "Album");
    ui::Scenario s;
    QTest::keyClick(f->Liste, Qt::Key_Down);
    EXPECT_EQ(f->LTDroit->caption(), "Dalton City");
    // The sheet of "Dalton City" shows the empty-field mark and an empty summary, not the 48 and
    // the summary of album 4.
    EXPECT_EQ(nbPage(), ChampVide());
    EXPECT_EQ(resume(), "");

    // The publisher page spans the whole pane; back in the album view, the
    // album's own page shows alone.
    QTest::keyClick(f->Liste, Qt::Key_F8);
    // F8 shows page 7 alone. After F1 and Down, page 0 must be the only page shown. Throughout,
    // the damage is reported a single time.
    ASSERT_EQ(pagesVisibles(), (QList<int>{7}));
    QTest::keyClick(f->Liste, Qt::Key_F1);
    QTest::keyClick(f->Liste, Qt::Key_Down);
    EXPECT_EQ(f->LTDroit->caption(), "Dalton City");
    EXPECT_EQ(pagesVisibles(), (QList<int>{0}));
    EXPECT_EQ(s.messages().size(), 1);
}

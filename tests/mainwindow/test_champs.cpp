// The detail pages' field handlers: which editor each value button opens,
// the press protocol, the cycles, gauges, boxes and options that save at
// once, the field menus, the web link and the magnifier.

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "core/jauge.h"
#include "fenetre.h"
#include "mainwindow/champs.h"
#include "mainwindow/frmmodif.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/elements.h"
#include "platform/essais.h"
#include "platform/placement.h"
#include "platform/proprietes.h"

// Tests the handlers behind the detail pages' fields. They cover which editor each value button
// opens and with what state, how long a button stays pressed, code cycles and gauges, boxes and
// options that save on change, field menus on a right click, the web link and the magnifier. The
// fixture fills the database and starts the window before making a fresh scenario. Tests arm a
// dialog's handler on the scenario before clicking, since the dialog runs modally inside the
// click. The modal count is read from the scenario's trace, so tests compare it before and after a
// click.
class ChampsTest : public FenetreTest {
  protected:
    // Dropping it with reset lets the real dialogs run modally, as one test needs.
    std::unique_ptr<ui::Scenario> s;

    void SetUp() override {
        remplir();
        demarrer();
        s = std::make_unique<ui::Scenario>();
    }
    ctl::Bouton* champ(const QString& nom) const { return ui::controle<ctl::Bouton>(f, nom); }
    // Counts the modal openings the scenario has recorded so far.
    int modaux() const {
        return static_cast<int>(
            std::count_if(s->trace.begin(), s->trace.end(),
                          [](const ui::Trace& t) { return t.genre == "modal"; }));
    }
    // Types `texte` in the one-line editor and validates, at its next opening.
    void saisirAuProchainEditeur(const QString& texte) {
        s->surModal("FrmModif2", [texte](QWidget* w) {
            auto* e = ui::controle<QLineEdit>(w, "TSaisie");
            e->setText(texte);
            QTest::keyClick(e, Qt::Key_Return);
        });
    }
};

TEST_F(ChampsTest, ChaqueBoutonOuvreSonEditeurUneFoisEtSeRelacheApres) {
    const struct {
        const char* bouton;
        const char* dialogue;
        const char* champ;  // ChampEnCours, or TSaisie's tag
        const char* code;   // Valider's tag of the one-line editor
        // The index the field sets, or -1 where the button must leave the current index alone.
        int index;
    } cas[] = {{"Serie", "FrmModif", "Serie", "", -1},
               {"Dateparu", "FrmModif", "DateParu", "", -1},
               {"Genre(0)", "FrmModif", "Genre", "", 0},
               {"NomI(0)", "FrmModif", "NomI", "", 0},
               {"PaysE", "FrmModif", "PaysE", "", -1},
               {"ISBN", "FrmModif2", "ISBN", "0", -1},
               {"PrixA", "FrmModif2", "PrixA", "1", -1},
               {"Cotes(0)", "FrmModif2", "Cotes", "2", 0},
               {"LieuD", "FrmModif2", "LieuD", "3", -1},
               {"SiteWeb(1)", "FrmModif2", "SiteWeb(1)", "4", -1},
               {"SurNom", "FrmModif2", "Surnom", "5", -1},
               {"AdressE(0)", "FrmModif2", "AdressE(0)", "6", -1},
               {"PrixAX", "FrmModif2", "PrixAX", "7", -1},
               {"DepotLP", "FrmModif2", "DepotLP", "8", -1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        ctl::Bouton* b = champ(QString::fromUtf8(c.bouton));
        ASSERT_NE(b, nullptr);
        // The caption must reach the editor as its starting text.
        b->setCaption("valeur");
        // 7 is a marker: rows with index -1 must find it unchanged, and line buttons overwrite it
        // with their own number.
        Etat().IndexEnCours = 7;
        const int avant = modaux();
        bool enfonce = false;
        QString nom, code, texteSaisi;
        s->surModal(c.dialogue, [&](QWidget* w) {
            // Records whether the button is held pressed while its dialog is open.
            enfonce = b->valeur();
            // The one-line editor carries the field name and code in its tags. The picker is read
            // through the window state instead.
            if (auto* t = ui::controle<QLineEdit>(w, "TSaisie")) {
                nom = ui::tag(t);
                code = ui::tag(ui::controle(w, "Valider"));
                texteSaisi = t->text();
            } else {
                nom = Etat().ChampEnCours;
                texteSaisi = Etat().ValeurEnCours;
            }
            w->close();
        });
        b->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Exactly one dialog opens per click, and the button is released afterwards.
        EXPECT_EQ(modaux() - avant, 1);
        EXPECT_TRUE(enfonce);
        EXPECT_FALSE(b->valeur());
        EXPECT_EQ(nom, c.champ);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(texteSaisi, "valeur");
        EXPECT_EQ(Etat().IndexEnCours, c.index >= 0 ? c.index : 7);
    }
}

TEST_F(ChampsTest, UnChampVideOuvreLEditeurSansTexteMaisGardeDAutresPoints) {
    const QString points854(854, '.');
    // The blank-field caption opens an empty editor. Any other run of dots, here 854 of them, is
    // passed through as typed text.
    for (const QString& legende : {ChampVide(), points854}) {
        champ("ISSN")->setCaption(legende);
        QString vu = "?";
        s->surModal("FrmModif2", [&](QWidget* w) {
            vu = ui::controle<QLineEdit>(w, "TSaisie")->text();
            w->close();
        });
        champ("ISSN")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(vu, legende == ChampVide() ? QString() : points854);
    }
}

TEST_F(ChampsTest, NomEtPrenomRestentEnfoncesJusquAuDepartDuPointeur) {
    montrer(2, 1, 6);
    saisirAuProchainEditeur("Moebius");
    ctl::Bouton* nom = champ("Nom");
    // Validating the editor writes the author's name. The button stays pressed while the pointer
    // is still over it.
    nom->click();
    EXPECT_TRUE(nom->valeur());
    EXPECT_EQ(valeur("SELECT Nom FROM Auteurs WHERE NAuteur = 1").toString(), "Moebius");
    // A second click without leaving only releases it.
    const int avant = modaux();
    // A second click without leaving only releases the button, with no new editor. The third click
    // opens one again.
    nom->click();
    EXPECT_FALSE(nom->valeur());
    EXPECT_EQ(modaux(), avant);
    nom->click();
    EXPECT_EQ(modaux(), avant + 1);
    // The pointer leaving releases it.
    emit nom->sortie();
    EXPECT_FALSE(nom->valeur());
}

TEST_F(ChampsTest, NomResteEnfonceSousLEditeurReelQuiPrendLePointeur) {
    montrer(2, 1, 6);
    s.reset();  // the real editor, shown modally
    ctl::Bouton* nom = champ("Nom");
    const QPoint centre = nom->rect().center();
    // Puts the pointer over the button's centre so the button sees it there, as a user's click
    // would.
    QTest::mouseMove(nom, centre);
    QApplication::processEvents();
    // Each click arms what the user does in an editor, should one open:
    // types `texte` and presses Enter, or closes it when `texte` is empty.
    int editeurs = 0;
    bool enfonceSousLEditeur = false;
    // The timer fires inside the modal loop the click starts. It fills the editor and validates,
    // or closes it when the text is empty. If no editor is open, it only sets the flag. The wait
    // then blocks until the timer has run.
    auto cliquer = [&](const QString& texte) {
        bool fait = false;
        QTimer::singleShot(50, [&, texte] {
            fait = true;
            auto* e = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!e) return;
            ++editeurs;
            EXPECT_EQ(e->objectName(), "FrmModif2");
            QApplication::processEvents();
            enfonceSousLEditeur = nom->valeur();
            auto* saisie = ui::controle<QLineEdit>(e, "TSaisie");
            saisie->setText(texte);
            if (texte.isEmpty())
                e->close();
            else
                QTest::keyClick(saisie, Qt::Key_Return);
        });
        QTest::mouseClick(nom, Qt::LeftButton, {}, centre);
        QTest::qWaitFor([&] { return fait; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    cliquer("Moebius");
    EXPECT_EQ(editeurs, 1);
    EXPECT_TRUE(enfonceSousLEditeur);
    EXPECT_EQ(valeur("SELECT Nom FROM Auteurs WHERE NAuteur = 1").toString(), "Moebius");
    // Still pressed with the pointer over it: the next click only releases it.
    EXPECT_TRUE(nom->valeur());
    // No editor opens on this click; the timer finds no modal and the click only releases the
    // button.
    cliquer(QString());
    EXPECT_FALSE(nom->valeur());
    EXPECT_EQ(editeurs, 1);
    // Pressed again, then left once the editor has gone: released.
    cliquer("Giraud");
    EXPECT_EQ(editeurs, 2);
    EXPECT_TRUE(nom->valeur());
    // Moving the pointer onto another widget after the editor has closed releases the button.
    QTest::mouseMove(f->LTDroit);
    QApplication::processEvents();
    EXPECT_FALSE(nom->valeur());
}

TEST_F(ChampsTest, LeTraitDeFractionOuvreLaCoteDeLaSerieAChaqueClic) {
    montrer(1, 1, 5);
    saisirAuProchainEditeur("15");
    // Every click on the slash button opens the series mark editor, here writing 15.
    champ("SerieSur20")->click();
    EXPECT_EQ(valeur("SELECT cote FROM Serie WHERE NSerie = 1").toInt(), 15);
    // Non-numeric: refused by the series saver, the mark stays.
    saisirAuProchainEditeur("quinze");
    champ("SerieSur20")->click();
    EXPECT_EQ(valeur("SELECT cote FROM Serie WHERE NSerie = 1").toInt(), 15);
    // Two editors opened, one per click, including the refused one.
    EXPECT_EQ(modaux(), 2);
    EXPECT_FALSE(champ("CoteSerie")->valeur());
}

TEST_F(ChampsTest, LesCodesCyclentDansLOrdreDeLeurTable) {
    const QString V = ChampVide();
    const struct {
        const char* bouton;
        QString avant, apres;
        int code;
    } cas[] = {{"Couleur", Texte(17), Texte(43), 2},   {"Couleur", Texte(43), Texte(44), 3},
               {"Couleur", Texte(44), V, 0},           {"Couleur", V, Texte(17), 1},
               {"Couleur", "autre", Texte(17), 1},     {"Format", Texte(48), Texte(45), 2},
               {"Format", Texte(45), Texte(46), 3},    {"Format", Texte(46), Texte(47), 0},
               {"Format", Texte(47), Texte(48), 1},    {"Format", V, Texte(48), 1},
               {"ParutionP", Texte(76), Texte(77), 1}, {"ParutionP", Texte(79), Texte(80), 4},
               {"ParutionP", Texte(82), Texte(83), 7}, {"ParutionP", Texte(83), Texte(76), 0},
               {"ParutionP", QString(), Texte(76), 0}};
    // Current record 2, so the press cycle writes PresseKadro row 2.
    Etat().NumEnCours = 2;  // press title 2 (and album 2)
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.bouton) + " " + c.avant.left(12).toStdString());
        ctl::Bouton* b = champ(c.bouton);
        b->setCaption(c.avant);
        b->click();
        EXPECT_EQ(b->caption(), c.apres);
        EXPECT_FALSE(b->valeur());
        // The press cycle is saved in the database, while the other codes are kept in the button's
        // tag.
        if (QString(c.bouton) == "ParutionP")
            EXPECT_EQ(valeur("SELECT Parution FROM PresseKadro WHERE NPressKadro = 2").toInt(),
                      c.code);
        else
            EXPECT_EQ(ui::tag(b), QString::number(c.code));
        // No press field is left pending after a cycle.
        EXPECT_TRUE(Etat().ChampPresse.isEmpty());
    }
}

TEST_F(ChampsTest, UneJaugeMonteDUnNiveauEtLEnregistre) {
    montrer(1, 1, 5);
    ctl::Bouton* g = champ("NoteG");
    // From level 5 a click goes to level 1, drawn 250 wide, stored in the tag and saved to the
    // series.
    AfficherNote(g, 5);
    g->click();
    EXPECT_EQ(ui::largeur(g), 250);
    EXPECT_EQ(ui::tag(g), "1");
    EXPECT_EQ(valeur("SELECT NoteG FROM Serie WHERE NSerie = 1").toInt(), 1);
    g->click();
    EXPECT_EQ(valeur("SELECT NoteG FROM Serie WHERE NSerie = 1").toInt(), 2);
    EXPECT_TRUE(Etat().ChampSerie.isEmpty());
}

TEST_F(ChampsTest, CasesOptionsEtBoitesEnregistrentAChaqueChangement) {
    montrer(5, 1, 8);
    // Picking option 5 stores 5 at once.
    ui::element<ctl::Option>(f, "TypeExlibris", 5)->click();
    EXPECT_EQ(valeur("SELECT TypeExlibris FROM ExLibris WHERE NExLibris = 1").toInt(), 5);
    ui::controle<ctl::CaseACocher>(f, "SigneX")->click();
    EXPECT_NE(valeur("SELECT Signe FROM ExLibris WHERE NExLibris = 1").toInt(), 0);
    auto* comm = ui::controle<QPlainTextEdit>(f, "CommX");
    comm->setFocus();
    // The comment box saves on each keystroke.
    QTest::keyClicks(comm, "Tirage n°3");
    EXPECT_EQ(valeur("SELECT Comm FROM ExLibris WHERE NExLibris = 1").toString(), "Tirage n°3");

    montrer(6, 1, 9);
    ui::controle<ctl::CaseACocher>(f, "HSP")->click();
    EXPECT_NE(valeur("SELECT HS FROM PresseKadro WHERE NPressKadro = 1").toInt(), 0);
    ui::controle<ctl::CaseACocher>(f, "HSP")->click();
    EXPECT_EQ(valeur("SELECT HS FROM PresseKadro WHERE NPressKadro = 1").toInt(), 0);

    // The role boxes of a scenario writer: the box's caption names the role.
    montrer(3, 2, 6);
    auto* role = ui::element<ctl::CaseACocher>(f, QString::fromUtf8("Métiers"), 0);
    ASSERT_NE(role, nullptr);
    const bool avant = role->valeur();
    role->click();
    // Which column the box writes depends on its caption, so the test reads the caption to pick
    // the column to check.
    const QString colonne = role->caption() == Texte(24)   ? "Dessin"
                            : role->caption() == Texte(25) ? "Scena"
                                                           : "Color";
    // The click flips the stored role.
    EXPECT_EQ(valeur("SELECT " + colonne + " FROM Auteurs WHERE NAuteur = 2").toInt() != 0, !avant);
    EXPECT_TRUE(Etat().ChampAuteur.isEmpty());
}

TEST_F(ChampsTest, LeBoutonDroitDUneDateOuDUneLigneOuvreLeMenuDuChamp) {
    // Lines added by the album's loader after the window was built.
    for (const char* nom : {"NomI", "Cotes"}) {
        QWidget* w = ui::chargerElement(f, nom, 2);
        ASSERT_NE(w, nullptr);
        w->show();
    }
    const struct {
        const char* bouton;
        const char* champ;
        int index;
    } cas[] = {{"NomI(2)", "NomI", 2},
               {"Cotes(2)", "Cotes", 2},
               {"Dateparu", "DateParu", 2},
               {"Naiss", "Naiss", 2},
               {"DAX", "DAX", 2}};
    // Starts at 0, so the line buttons' index 2 shows they set it. The single date fields then
    // leave the 2 set by the rows before them.
    Etat().IndexEnCours = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        ctl::Bouton* b = champ(c.bouton);
        // Its page on screen, as for the user.
        for (QWidget* p = b; p; p = p->parentWidget())
            if (p->objectName().startsWith("Detail_Film(")) p->show();
        b->setCaption("12");
        // A right click offers exactly one menu of two entries and records the field, its caption
        // and the index, without pressing the button.
        const size_t avant = s->menusOfferts.size();
        QTest::mouseClick(b, Qt::RightButton);
        ASSERT_EQ(s->menusOfferts.size(), avant + 1);
        EXPECT_EQ(s->menusOfferts.back(), (QStringList{"modifier", "supprimer"}));
        EXPECT_EQ(Etat().ChampEnCours, c.champ);
        EXPECT_EQ(Etat().ValeurEnCours, "12");
        EXPECT_EQ(Etat().IndexEnCours, c.index);
        EXPECT_FALSE(b->valeur());
    }
    // A line added later opens the picker with its own index.
    s->surModal("FrmModif", [](QWidget* w) { w->close(); });
    // The picker opens on the later line with its own index.
    champ("NomI(2)")->click();
    EXPECT_EQ(Etat().ChampEnCours, "NomI");
    EXPECT_EQ(Etat().IndexEnCours, 2);
    // A single button leaves the index as it was.
    s->surModal("FrmModif", [](QWidget* w) { w->close(); });
    champ("Serie")->click();
    EXPECT_EQ(Etat().IndexEnCours, 2);
}

TEST_F(ChampsTest, LeSiteDeLEditeurNeConfieAuShellQuUneAdresse) {
    const struct {
        QString legende;
        QStringList ouverts;
    } cas[] = {{"www.dupuis.com", {"http://www.dupuis.com"}},
               {" https://dupuis.com/a?b=1 ", {"https://dupuis.com/a?b=1"}},
               {"C:\\Windows\\system32\\calc.exe", {}},
               {"calc.exe & del *.*", {}},
               {"file:///etc/passwd", {}},
               {ChampVide(), {}},
               {"   ", {}}};
    ctl::Bouton* site = champ("SiteE");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.legende.left(30).toStdString());
        // Clears the trace so only this row's openings are counted.
        s->trace.clear();
        site->setCaption(c.legende);
        QTest::mouseClick(site, Qt::RightButton);
        EXPECT_EQ(s->ouverts(), c.ouverts);
        EXPECT_FALSE(site->valeur());
    }
    site->setCaption("www.dupuis.com");
    // Hovering a site underlines it and shows a hint, while an empty site shows no hint.
    emit site->entree();
    EXPECT_TRUE(site->font().underline());
    EXPECT_EQ(site->toolTip(), Texte(73));
    emit site->sortie();
    EXPECT_FALSE(site->font().underline());
    site->setCaption(ChampVide());
    emit site->entree();
    EXPECT_TRUE(site->toolTip().isEmpty());
}

TEST_F(ChampsTest, LaLoupeChangeSonIndiceEtLeReglage) {
    // Each click toggles the magnifier setting. Its tag and the hint line take one of two texts.
    f->Loops->click();
    EXPECT_EQ(ui::tag(f->Loops), Texte(67));
    EXPECT_EQ(f->TMenu[1]->caption(), Texte(67));
    EXPECT_TRUE(param::Loop());
    f->Loops->click();
    EXPECT_EQ(ui::tag(f->Loops), Texte(66));
    EXPECT_FALSE(param::Loop());
    // Hovering the magnifier shows the hint panel, and leaving hides it.
    emit f->Loops->entree();
    EXPECT_FALSE(f->pMenu->isHidden());
    emit f->Loops->sortie();
    EXPECT_TRUE(f->pMenu->isHidden());
    // The page buttons show their hint the same way.
    emit f->Btn_Detail_Film[3]->entree();
    // A page button's hint is its own tag.
    EXPECT_EQ(f->TMenu[1]->caption(), ui::tag(f->Btn_Detail_Film[3]));
    emit f->Btn_Detail_Film[3]->sortie();
    EXPECT_TRUE(f->TMenu[1]->caption().isEmpty());
    EXPECT_TRUE(f->pMenu->isHidden());
}

TEST_F(ChampsTest, LeBoutonDroitSurUneImageOuvreSonMenu) {
    // Each picture has its own three-entry menu. A right click on the second dedication sets the
    // menu's tag to 1.
    QTest::mouseClick(f->Photo, Qt::RightButton);
    ASSERT_EQ(s->menusOfferts.size(), 1u);
    EXPECT_EQ(s->menusOfferts[0], (QStringList{"Visu", "modifphoto", "Supphoto"}));
    QTest::mouseClick(ui::element(f, "FDedicace", 1), Qt::RightButton);
    ASSERT_EQ(s->menusOfferts.size(), 2u);
    EXPECT_EQ(s->menusOfferts[1], (QStringList{"visu2", "modifimageDedi", "suppimagededi"}));
    EXPECT_EQ(ui::tag(Pop::instance()->MenuPhotoDedi), "1");
    // A picture inside its frame: one click, one menu or one file dialog.
    f->Btn_Detail_Film[4]->click();
    QWidget* dedicace = ui::element(f, "PhotoDedi", 0);
    ASSERT_TRUE(dedicace->isVisible());
    // A right click on the picture inside the frame raises one menu, not two, and sets the tag to
    // that picture's index 0.
    QTest::mouseClick(dedicace, Qt::RightButton);
    ASSERT_EQ(s->menusOfferts.size(), 3u);
    EXPECT_EQ(ui::tag(Pop::instance()->MenuPhotoDedi), "0");
    // A double click opens exactly one file dialog.
    QTest::mouseDClick(dedicace, Qt::LeftButton);
    EXPECT_EQ(std::count_if(s->trace.begin(), s->trace.end(),
                            [](const ui::Trace& t) { return t.genre == "ouvrir"; }),
              1);
}

TEST(Cycles, UneParutionInconnueRepartAuQuotidien) {
    const std::array<QString, 8> p = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // The last entry wraps to code 0, and an unknown caption restarts at the first entry.
    EXPECT_EQ(CycleParution("h", p).code, 0);
    EXPECT_EQ(CycleParution("zz", p).legende, "a");
    EXPECT_EQ(AdresseWeb("dupuis.com"), "http://dupuis.com");
    EXPECT_EQ(AdresseWeb("mailto:a@b.c"), "mailto:a@b.c");
}

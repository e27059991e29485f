// The statistics window: the page built at its load and shown in its
// browser view, the launcher around it, the minimise and restore.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QScrollBar>

#include "mainwindow/fenetre.h"
#include "output/stats.h"

namespace {

class StatsFenetre : public FenetreTest {
  protected:
    QWidget lanceur;

    void SetUp() override {
        fenetres::oublierTout();
        lanceur.setObjectName("Splash");
        fenetres::enregistrer("Splash", [this] { return &lanceur; });
        EnregistrerFenetreStats();
    }

    static VuePageStats* vue(QWidget* w) { return ui::controle<VuePageStats>(w, "WebBrowser1"); }
    QStringList modaux(const ui::Scenario& s) const {
        QStringList l;
        for (const ui::Trace& t : s.trace)
            if (t.genre == "modal") l << t.texte;
        return l;
    }
};

}  // namespace

TEST_F(StatsFenetre, ShowsAFreshPageThenReturnsToTheLauncher) {
    remplir();  // holds a publisher link to a missing album
    demarrer();
    lanceur.show();
    programme.ecrire("Stats/Statistiques.htm", "<p>ancienne page</p>");
    ui::Scenario s;
    bool vu = false;
    s.surModal("Stats", [&](QWidget* w) {
        vu = true;
        auto* st = static_cast<Stats*>(w);
        EXPECT_FALSE(lanceur.isVisible());
        EXPECT_EQ(valeur("SELECT count(*) FROM EditeurAlbums WHERE NAlbum = 99"), 0);
        VuePageStats* v = vue(w);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->parentWidget(), st->Fond);
        EXPECT_EQ(v->source(), QUrl::fromLocalFile(programme.chemin("Stats/Statistiques.htm")));
        // Read in the page's code page.
        const QString t = v->toPlainText();
        EXPECT_TRUE(t.contains(QString::fromUtf8("Nombre De Séries : 4"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8("Astérix")));
        EXPECT_FALSE(t.contains("ancienne"));
        EXPECT_EQ(v->toolTip(), Texte(283));
        EXPECT_EQ(st->Titre[2]->caption(), Texte(263));
        EXPECT_EQ(st->T_Libelle[0], Texte(276));

        // Asked again, the page is built again.
        sql("INSERT INTO Serie (NSerie, Nom) VALUES (5, 'Yakari')");
        st->Statistiques();
        EXPECT_TRUE(vue(w)->toPlainText().contains("Yakari"));
        QTest::mouseClick(st->Quit, Qt::LeftButton);
    });
    s.surModal("Splash", [](QWidget* w) { w->close(); });
    fenetres::afficher("Stats");
    EXPECT_TRUE(vu);
    EXPECT_EQ(modaux(s), (QStringList{"Stats", "Splash"}));
}

TEST_F(StatsFenetre, RestoredAfterMinimiseAsItWasLeft) {
    remplir();
    demarrer();
    ui::Scenario s;
    QPointer<Stats> fenetre;
    s.surModal("Stats", [&](QWidget* w) {
        fenetre = static_cast<Stats*>(w);
        QTest::mouseClick(fenetre->Mini, Qt::LeftButton);
    });
    fenetres::afficher("Stats");
    ASSERT_FALSE(fenetre.isNull());
    EXPECT_EQ(Etat().EcranReduit, 5);
    EXPECT_FALSE(fenetre->isVisible());

    // Nothing is computed again at the restore.
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (5, 'Yakari')");
    sql("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (5, 77)");
    s.surModal("Stats", [&](QWidget* w) {
        EXPECT_EQ(w, fenetre.data());
        EXPECT_FALSE(vue(w)->toPlainText().contains("Yakari"));
        w->hide();
    });
    fenetres::afficher(fenetres::nomPourCode(Etat().EcranReduit));
    EXPECT_EQ(valeur("SELECT count(*) FROM SerieAlbums WHERE NAlbum = 77"), 1);
}

TEST_F(StatsFenetre, APageThatCannotBeBuiltLeavesTheViewEmpty) {
    remplir();
    demarrer();
    programme.ecrire("Stats/Statistiques.htm", "<p>ancienne page</p>");
    sql("DROP TABLE Genre");
    ui::Scenario s;
    s.surModal("Stats", [&](QWidget* w) {
        EXPECT_TRUE(vue(w)->toPlainText().isEmpty()) << vue(w)->toPlainText().toStdString();
        w->close();
    });
    s.surModal("Splash", [](QWidget* w) { w->close(); });
    fenetres::afficher("Stats");
    QFile f(programme.chemin("Stats/Statistiques.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<p>ancienne page</p>");
    EXPECT_TRUE(s.messages().isEmpty());
}

// What the launcher's tools button does: the page asked for by name before
// the window is shown.
TEST_F(StatsFenetre, BuiltByNameBeforeItIsShown) {
    remplir();
    demarrer();
    QWidget* w = fenetres::instance("Stats");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "Statistiques"));
    EXPECT_TRUE(static_cast<Stats*>(w)->charge());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QFile::exists(programme.chemin("Stats/Statistiques.htm")));
    EXPECT_TRUE(vue(w)->toPlainText().contains("Blueberry"));
}

// A page longer than the view: it scrolls with the keys a browser knows, it
// draws its last rows at the end and its background picture around the
// page, and its context menu copies its text.
TEST_F(StatsFenetre, LongPageScrollsWithTheKeysAndCopies) {
    remplir();
    sql("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO Serie (NSerie, Nom) SELECT i, 'S\u00E9rie ' || i FROM n");
    QImage texture(16, 16, QImage::Format_RGB32);
    texture.fill(qRgb(0, 128, 0));
    ASSERT_TRUE(texture.save(programme.chemin("vert.png")));
    param::setFondScreen(programme.chemin("vert.png"));
    demarrer();
    ui::Scenario s;
    s.choisirMenu("Copier");
    bool vu = false;
    s.surModal("Stats", [&](QWidget* w) {
        vu = true;
        VuePageStats* v = vue(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->focusWidget(), v);
        QScrollBar* b = v->verticalScrollBar();
        ASSERT_GT(b->maximum(), 10 * b->pageStep());
        const int page = b->pageStep(), ligne = b->singleStep(), fin = b->maximum();
        EXPECT_GT(ligne, 0);
        const struct {
            Qt::Key touche;
            Qt::KeyboardModifiers mod;
            int position;
        } touches[] = {
            {Qt::Key_PageDown, {}, page},
            {Qt::Key_Down, {}, page + ligne},
            {Qt::Key_Up, {}, page},
            {Qt::Key_Space, {}, 2 * page},
            {Qt::Key_Space, Qt::ShiftModifier, page},
            {Qt::Key_PageUp, {}, 0},
            {Qt::Key_End, Qt::ControlModifier, fin},
            {Qt::Key_PageUp, {}, fin - page},
            {Qt::Key_Home, {}, 0},
            {Qt::Key_End, {}, fin},
        };
        for (const auto& t : touches) {
            QTest::keyClick(v, t.touche, t.mod);
            EXPECT_EQ(b->value(), t.position)
                << QKeySequence(t.touche | t.mod).toString().toStdString();
        }
        // At the end: the last row (the second collection, grey) just above
        // the bottom margin; the picture in the margin.
        const QImage vue = v->viewport()->grab().toImage();
        EXPECT_EQ(vue.pixel(vue.width() / 2, vue.height() - 6), qRgb(0xCC, 0xCC, 0xCC));
        EXPECT_EQ(vue.pixel(1, 1), qRgb(0, 128, 0));

        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 20),
                               v->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(v->viewport(), &menu);
        EXPECT_EQ(QApplication::clipboard()->text(), v->toPlainText());
        EXPECT_TRUE(v->toPlainText().contains("\tS\u00E9rie 400\t0\t0.00 %\n"));
        w->close();
    });
    s.surModal("Splash", [](QWidget* w) { w->close(); });
    fenetres::afficher("Stats");
    EXPECT_TRUE(vu);
    ASSERT_EQ(s.menusOfferts.size(), 1u);
    EXPECT_EQ(s.menusOfferts[0], QStringList{"Copier"});
}

// The page is selected as a browser's text, a cell at a time: by the mouse,
// dragged or with Shift, by Shift with the arrows, or whole by Ctrl+A; Ctrl+C
// copies what is selected.
TEST_F(StatsFenetre, LaPageSeSelectionneALaSourisEtAuClavierEtSeCopie) {
    remplir();
    demarrer();
    ui::Scenario s;
    QStringList lignes;
    s.surModal("Stats", [&](QWidget* w) {
        VuePageStats* v = vue(w);
        QWidget* p = v->viewport();
        EXPECT_EQ(v->texteSelectionne(), "");
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseMove(p, QPoint(p->width() / 2, p->height() / 3));
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(p->width() / 2, p->height() / 3));
        const QString glisse = v->texteSelectionne();
        EXPECT_TRUE(glisse.startsWith("Statistiques ...\n")) << glisse.toStdString();
        lignes << QString::number(glisse.count('\n'));
        QTest::keyClick(v, Qt::Key_Down, Qt::ShiftModifier);
        lignes << QString::number(v->texteSelectionne().count('\n'));
        QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), v->texteSelectionne());
        // A click elsewhere starts afresh; Shift and a click reach further.
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->width() - 8, p->height() / 3));
        EXPECT_EQ(v->texteSelectionne().count('\n'), 1);
        QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), v->toPlainText());
        w->close();
    });
    s.surModal("Splash", [](QWidget* w) { w->close(); });
    fenetres::afficher("Stats");
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_GT(lignes[0].toInt(), 1);
    EXPECT_EQ(lignes[1].toInt(), lignes[0].toInt() + 1);
}

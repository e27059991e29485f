// The loans dialog: the borrowers, the loans of the highlighted borrower,
// and the removal of a loan or of a borrower without loans.

#include "core/parametres.h"
#include "launcher/polices.h"
#include "launcher/pret.h"
#include "mainwindow/fenetre.h"
#include "platform/couleur.h"

namespace {

class PretTest : public FenetreTest {
  protected:
    Pret* p = nullptr;

    // Borrowers 1 Martin (albums 1 and 2 lent), 2 Dupont (nothing lent),
    // 3 Zorro (album 3 lent).
    void remplirPrets() {
        sql("INSERT INTO Pret (NPret, Nom) VALUES (1, 'Martin'), (2, 'Dupont'), (3, 'Zorro')");
        const struct {
            int num;
            const char* numero;
            int emprunteur;
            const char* titre;
        } albums[] = {{1, "2", 1, "Tonnerre à l'Ouest"},
                      {2, "1", 1, "Fort Navajo"},
                      {3, "5", 3, "Le Lotus bleu"},
                      {4, "6", 0, "Zoo"}};
        for (const auto& a : albums) {
            sql("INSERT INTO Album (Num, NAlbum, NPret, DPret) VALUES (?, ?, ?, ?)",
                {a.num, a.numero, a.emprunteur, a.emprunteur ? "01/02/2003" : ""});
            sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (?, ?)",
                {a.num, QString::fromUtf8(a.titre)});
        }
    }
    void ouvrir() {
        EnregistrerFenetresApparence();
        p = qobject_cast<Pret*>(fenetres::instance("Pret"));
        ASSERT_NE(p, nullptr);
        p->show();
        QApplication::processEvents();
    }
    void TearDown() override { fenetres::oublierTout(); }

    static QStringList textes(const ctl::ListeRapport* l) {
        QStringList r;
        for (int i = 1; i <= l->nombre(); ++i) r << l->texte(i);
        return r;
    }
    // The highlighted items: bold and in the selection colour.
    static QList<int> surlignes(const ctl::ListeRapport* l) {
        QList<int> r;
        for (int i = 1; i <= l->nombre(); ++i)
            if (l->grasElement(i) && l->couleurElement(i) == Etat().CouleurSelection) r << i;
        return r;
    }
    static void cliquerListe(ctl::ListeRapport* l, int index) {
        const QModelIndex i = l->model()->index(index - 1, 0);
        l->scrollTo(i);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(i).center());
    }
    void cliquerPersonne(const QString& nom) {
        const int i = static_cast<int>(textes(p->LPers).indexOf(nom)) + 1;
        ASSERT_GT(i, 0) << nom.toStdString();
        cliquerListe(p->LPers, i);
    }
    // Presses Del and answers its question, which starts on No.
    QStringList supprimer(ui::Reponse r) {
        ui::Scenario s;
        s.repondre(r);
        QTest::mouseClick(p->Del, Qt::LeftButton);
        for (const ui::Trace& t : s.trace)
            if (t.style == ui::Style::Question) EXPECT_EQ(t.parDefaut, ui::Reponse::Non);
        return s.messages();
    }
};

}  // namespace

TEST_F(PretTest, LesEmprunteursEtLeursPretsSontListesEnCapitales) {
    remplirPrets();
    param::setForecolor(0xFF0000);  // blue text: the highlight is red
    ouvrir();
    EXPECT_EQ(textes(p->LPers), (QStringList{"DUPONT", "MARTIN", "ZORRO"}));
    EXPECT_EQ(p->LPers->cle(2), CleElement(1));
    EXPECT_EQ(p->LPers->couleurTexte(), couleur::depuisRgb(0xFF0000));
    EXPECT_EQ(p->LPers->titreColonne(0), "Pret");
    EXPECT_EQ(p->LPret->nombre(), 0);
    EXPECT_TRUE(surlignes(p->LPers).isEmpty());
    EXPECT_FALSE(p->Del->isEnabled());
    EXPECT_EQ(p->Label1[0]->caption(), Texte(217));
    EXPECT_EQ(p->Titre[3]->caption(), Texte(219));

    // A borrower with loans: titles by number in the series; no removal.
    cliquerPersonne("MARTIN");
    EXPECT_EQ(textes(p->LPret),
              (QStringList{"FORT NAVAJO", QString::fromUtf8("TONNERRE À L'OUEST")}));
    EXPECT_EQ(p->LPret->cle(1), CleElement(2));
    EXPECT_EQ(surlignes(p->LPers), QList<int>{2});
    EXPECT_EQ(Etat().CouleurSelection, couleur::depuisRgb(255));
    EXPECT_EQ(ui::tag(p->LPers), "2");
    EXPECT_FALSE(p->Del->isEnabled());

    // A loan clicked: it can be ended.
    cliquerListe(p->LPret, 2);
    EXPECT_EQ(surlignes(p->LPret), QList<int>{2});
    EXPECT_TRUE(p->Del->isEnabled());
    EXPECT_EQ(ui::tag(p->Del), "Pret");

    // Clicking the highlighted borrower again refills its loans and keeps
    // the highlight.
    cliquerPersonne("MARTIN");
    EXPECT_EQ(p->LPret->nombre(), 2);
    EXPECT_EQ(surlignes(p->LPers), QList<int>{2});
    EXPECT_FALSE(p->Del->isEnabled());

    // A borrower without loans: the highlight moves, it can be removed.
    cliquerPersonne("DUPONT");
    EXPECT_EQ(p->LPret->nombre(), 0);
    EXPECT_EQ(surlignes(p->LPers), QList<int>{1});
    EXPECT_EQ(p->LPers->couleurElement(2), couleur::depuisRgb(0xFF0000));
    EXPECT_FALSE(p->LPers->grasElement(2));
    EXPECT_TRUE(p->Del->isEnabled());
    EXPECT_EQ(ui::tag(p->Del), "Pers");
}

TEST_F(PretTest, FinirUnPretRendLAlbumEtGardeLEmprunteur) {
    remplirPrets();
    ouvrir();
    cliquerPersonne("MARTIN");
    cliquerListe(p->LPret, 2);  // Tonnerre à l'Ouest, album 1

    // No: nothing changes and the button stays enabled.
    EXPECT_EQ(supprimer(ui::Reponse::Non), QStringList{Texte(216)});
    EXPECT_EQ(valeur("SELECT NPret FROM Album WHERE Num = 1").toInt(), 1);
    EXPECT_EQ(p->LPret->nombre(), 2);
    EXPECT_TRUE(p->Del->isEnabled());
    EXPECT_FALSE(p->Del->valeur());

    supprimer(ui::Reponse::Oui);
    EXPECT_EQ(valeur("SELECT NPret FROM Album WHERE Num = 1").toInt(), 0);
    EXPECT_EQ(valeur("SELECT DPret FROM Album WHERE Num = 1").toString(), "");
    EXPECT_EQ(valeur("SELECT NPret FROM Album WHERE Num = 2").toInt(), 1);
    EXPECT_EQ(valeur("SELECT DPret FROM Album WHERE Num = 2").toString(), "01/02/2003");
    EXPECT_EQ(textes(p->LPret), QStringList{"FORT NAVAJO"});
    EXPECT_TRUE(surlignes(p->LPret).isEmpty());
    EXPECT_FALSE(p->Del->isEnabled());
    EXPECT_EQ(textes(p->LPers), (QStringList{"DUPONT", "MARTIN", "ZORRO"}));
    EXPECT_EQ(surlignes(p->LPers), QList<int>{2});
}

TEST_F(PretTest, SeulUnEmprunteurSansPretEstRetire) {
    remplirPrets();
    ouvrir();
    cliquerPersonne("DUPONT");
    EXPECT_EQ(supprimer(ui::Reponse::Non), QStringList{Texte(215)});
    EXPECT_EQ(valeur("SELECT count(*) FROM Pret").toInt(), 3);

    supprimer(ui::Reponse::Oui);
    EXPECT_EQ(valeur("SELECT count(*) FROM Pret WHERE NPret = 2").toInt(), 0);
    EXPECT_EQ(textes(p->LPers), (QStringList{"MARTIN", "ZORRO"}));
    EXPECT_TRUE(surlignes(p->LPers).isEmpty());
    EXPECT_EQ(p->LPret->nombre(), 0);
    EXPECT_FALSE(p->Del->isEnabled());

    // Zorro's only loan ended, a click on Zorro again lets it go.
    cliquerPersonne("ZORRO");
    cliquerListe(p->LPret, 1);
    supprimer(ui::Reponse::Oui);
    EXPECT_FALSE(p->Del->isEnabled());
    cliquerPersonne("ZORRO");
    EXPECT_TRUE(p->Del->isEnabled());
    supprimer(ui::Reponse::Oui);
    EXPECT_EQ(textes(p->LPers), QStringList{"MARTIN"});
    EXPECT_EQ(valeur("SELECT count(*) FROM Pret").toInt(), 1);
}

TEST_F(PretTest, LaSuppressionViseLEmprunteurSurligneMemeSiLaSelectionABouge) {
    remplirPrets();
    ouvrir();
    cliquerPersonne("DUPONT");
    // The keyboard moves to Martin: he is the one looked at now, with his
    // loans, which keep him from being removed.
    p->LPers->setFocus();
    QTest::keyClick(p->LPers, Qt::Key_Down);
    ASSERT_EQ(p->LPers->selection(), 2);
    EXPECT_EQ(textes(p->LPret), (QStringList{"FORT NAVAJO", "TONNERRE À L'OUEST"}));
    EXPECT_FALSE(p->Del->isEnabled());
    // Back to Dupont; a selection moved without the user leaves the removal
    // on the borrower highlighted, whose loans were looked at.
    QTest::keyClick(p->LPers, Qt::Key_Up);
    EXPECT_TRUE(p->Del->isEnabled());
    p->LPers->selectionner(2);
    supprimer(ui::Reponse::Oui);
    EXPECT_EQ(valeur("SELECT count(*) FROM Pret WHERE NPret = 1").toInt(), 1);
    EXPECT_EQ(valeur("SELECT count(*) FROM Pret WHERE NPret = 2").toInt(), 0);
    EXPECT_EQ(textes(p->LPers), (QStringList{"MARTIN", "ZORRO"}));
}

TEST_F(PretTest, UneTablePretVideDonneUneListeVide) {
    ouvrir();
    EXPECT_EQ(p->LPers->nombre(), 0);
    QTest::mouseClick(p->LPers->viewport(), Qt::LeftButton);
    EXPECT_EQ(p->LPret->nombre(), 0);
    EXPECT_FALSE(p->Del->isEnabled());
}

// The rows are as tall as the chosen font needs: the accent of a capital,
// which some fonts draw above their ascent, is not cut ("ZOÉ" does not show
// as "ZOE"), in either list.
TEST_F(PretTest, LesAccentsDesCapitalesNeSontPasCoupes) {
    sql("INSERT INTO Pret (NPret, Nom) VALUES (1, 'Zoe'), (2, 'Zoé')");
    sql("INSERT INTO Album (Num, NAlbum, NPret) VALUES (1, '1', 2), (2, '2', 2)");
    sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'Eole'), (2, 'Éole')");
    const struct {
        const char* police;
        const char* taille;
        const char* gras;
    } cas[] = {{"DejaVu Serif", "9", "Vrai"}, {"DejaVu Sans", "9", "Faux"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.police);
        if (QFontInfo(QFont(c.police)).family() != c.police) continue;  // not on this system
        param::ecrire("Color", "FontName", c.police);
        param::ecrire("Color", "FontSize", c.taille);
        param::ecrire("Color", "FontBold", c.gras);
        ouvrir();
        cliquerPersonne("ZOÉ");
        p->LPers->selectionner(0);  // its text in the highlight's colour
        for (ctl::ListeRapport* l : {p->LPers, p->LPret}) {
            // How many lines of each row hold ink: the accented capital's
            // row has its accent's lines more.
            const QImage image = l->viewport()->grab().toImage();
            const auto lignesEncrees = [&](int ligne) {
                const QRect r = l->visualRect(l->model()->index(ligne, 0)) & image.rect();
                int n = 0;
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    bool encre = false;
                    for (int x = r.left(); x <= r.right() && !encre; ++x)
                        encre = qGreen(image.pixel(x, y)) < 160;  // black, or the highlight's red
                    n += encre;
                }
                return n;
            };
            const QFontMetrics fm(l->font());
            const int accent = fm.tightBoundingRect(QStringLiteral("É")).height() -
                               fm.tightBoundingRect(QStringLiteral("E")).height();
            EXPECT_GE(lignesEncrees(1) - lignesEncrees(0), accent - 1)
                << textes(l).join(", ").toStdString();
        }
        fenetres::oublierTout();
    }
}

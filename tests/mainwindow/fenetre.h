#pragma once
// The main window on a program folder of the test's own, with a small
// collection: four series, ten albums, five persons, two publishers, two
// press titles, one collection and one ex-libris.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <initializer_list>
#include <map>
#include <memory>

#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/parametres.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/listes.h"
#include "mainwindow/pop.h"
#include "platform/controles/bouton.h"
#include "platform/controles/listerapport.h"
#include "platform/elements.h"
#include "platform/essais.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "support/programme.h"

class FenetreTest : public TestProgramme {
  protected:
    // Every test starts without a window and leaves none behind: the main
    // window, the taskbar window and the dialogs keep state (tags, loaded
    // pages, hidden dialogs) that would otherwise reach the next test.
    FenetreTest() { oublierFenetres(); }

    // Plain windows registered in place of the dialogs named, so that what
    // opens them can be followed in a scenario's trace without their work.
    std::map<QString, std::unique_ptr<QWidget>> dialogues;
    void remplacerDialogues(std::initializer_list<const char*> noms) {
        for (const char* nom : noms) {
            const QString n = QString::fromLatin1(nom);
            dialogues[n] = std::make_unique<QWidget>();
            dialogues[n]->setObjectName(n);
            QWidget* w = dialogues[n].get();
            fenetres::enregistrer(n, [w] { return w; });
        }
    }
    // The modal windows a scenario saw opened, in order.
    static QStringList modaux(const ui::Scenario& s) {
        QStringList r;
        for (const ui::Trace& t : s.trace)
            if (t.genre == "modal") r << t.texte;
        return r;
    }

    // Opens the dialog `nom` as the program opens it and presses Esc where
    // the keyboard is: the field that had it, whether the dialog closed,
    // whether it stays loaded (hidden), and how many times the launcher
    // came back after it.
    struct Echap {
        QString champ;
        bool ferme = false;
        bool gardee = false;
        int lanceurs = 0;
    };
    static Echap echapper(const char* nom) {
        ui::Scenario s;
        Echap r;
        QPointer<QWidget> fenetre;
        s.surModal(nom, [&](QWidget* w) {
            fenetre = w;
            QWidget* clavier = w->focusWidget();
            r.champ = clavier ? clavier->objectName() : QString();
            QTest::keyClick(clavier ? clavier : w, Qt::Key_Escape);
            r.ferme = !fenetre || !fenetre->isVisible();
            if (fenetre && fenetre->isVisible()) fenetre->hide();
        });
        s.surModal("Splash", [&](QWidget* w) {
            ++r.lanceurs;
            w->hide();
        });
        fenetres::afficher(nom);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        r.gardee = !fenetre.isNull();
        return r;
    }
    ~FenetreTest() override {
        dialogues.clear();
        oublierFenetres();
    }
    static void oublierFenetres() {
        fenetres::oublierTout();
        if (Frmmain::existe()) delete Frmmain::instance();
        QList<QPointer<QWidget>> hautes;
        for (QWidget* w : QApplication::topLevelWidgets()) hautes << w;
        for (const QPointer<QWidget>& w : hautes)
            if (qobject_cast<Pop*>(w.data())) delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Frmmain* f = nullptr;
    // Left false, the launcher is switched off before the start.
    bool lanceurAuDemarrage = false;

    // Series 1 Blueberry holds albums 3, 1 and 2 numbered 10, 2 and 1.
    void remplir() {
        sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Blueberry'), (2, 'Astérix'), "
            "(3, 'Tintin'), (4, 'Lucky Luke')");
        const struct {
            int num;
            const char* titre;
            int serie;
            const char* numero;
        } albums[] = {{1, "Tonnerre à l'Ouest", 1, "2"}, {2, "Fort Navajo", 1, "1"},
                      {3, "Le Cavalier perdu", 1, "10"}, {4, "Astérix le Gaulois", 2, "1"},
                      {5, "La Serpe d'or", 2, "2"},      {6, "Les Cigares du pharaon", 3, "4"},
                      {7, "Le Lotus bleu", 3, "5"},      {8, "Tintin au Tibet", 3, "20"},
                      {9, "Dalton City", 4, "34"},       {12, "Zoo", 0, ""}};
        for (const auto& a : albums) {
            sql("INSERT INTO Album (Num, NAlbum, NumSerie) VALUES (?, ?, ?)",
                {a.num, a.numero, a.serie});
            sql("INSERT INTO LAlbums (NAlbum, TAlbum, Photo1, Photo2) VALUES (?, ?, ' ', ' ')",
                {a.num, QString::fromUtf8(a.titre)});
            if (a.serie)
                sql("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (?, ?)", {a.serie, a.num});
        }
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color) VALUES "
            "(1, 'Giraud', '  Jean ', -1, 0, 0), (2, 'Charlier', 'Jean-Michel', 0, -1, 0), "
            "(3, 'Uderzo', 'Albert', -1, 0, -1), (4, 'Goscinny', 'René', 0, -1, 0), "
            "(5, 'Hergé', '   ', -1, -1, 0)");
        sql("INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) VALUES "
            "(1, 2, -1, 0, 0), (1, 1, -1, 0, 0), (2, 2, 0, -1, 0), (3, 4, -1, 0, 0), "
            "(5, 6, -1, 0, 0), (5, 7, 0, -1, 0)");
        sql("INSERT INTO Editeur (NEdit, Nom) VALUES (1, 'Dargaud'), (2, 'Casterman'), "
            "(3, 'Dupuis')");
        sql("INSERT INTO EditeurAlbums (NEdit, NAlbum) VALUES (1, 1), (1, 2), (1, 4), (2, 6), "
            "(2, 7), (2, 99)");
        sql("INSERT INTO PresseKadro (NPressKadro, NPresseKadro, Nom, NEdit) VALUES "
            "(1, 12, 'Pilote', 1), (2, 3, 'Spirou', 3), (3, 7, 'Pilote', 1)");
        sql("INSERT INTO Coll (NColl, Nom) VALUES (1, 'Les Classiques'), (2, 'Vide')");
        sql("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (1, 4), (1, 9)");
        sql("INSERT INTO ExLibris (NExLibris, Nom) VALUES (1, 'Tirage de tête')");
    }

    void demarrer() {
        if (!lanceurAuDemarrage) param::setSplashAuto("0");
        ASSERT_TRUE(OuvrirFenetrePrincipale());
        f = Frmmain::instance();
        QApplication::processEvents();  // the end of the first display
    }

    ctl::ListeRapport* liste(const QString& nom) const {
        return ui::controle<ctl::ListeRapport>(f, nom);
    }
    ctl::Bouton* bouton(const QString& nom, int i) const {
        return ui::element<ctl::Bouton>(f, nom, i);
    }
    QStringList textes(const QString& nom) const {
        QStringList r;
        ctl::ListeRapport* l = liste(nom);
        for (int i = 1; i <= l->nombre(); ++i) r << l->texte(i);
        return r;
    }
    // Clicks item `index` (from 1) of a list as the user would.
    void cliquer(const QString& nom, int index, Qt::MouseButton b = Qt::LeftButton) {
        ctl::ListeRapport* l = liste(nom);
        l->scrollTo(l->model()->index(index - 1, 0));
        const QPoint p = l->visualRect(l->model()->index(index - 1, 0)).center();
        QTest::mouseClick(l->viewport(), b, {}, p);
    }
    // Shows entry `cle` of view `vue` on detail page `page`.
    void montrer(int vue, qint64 cle, int page) {
        param::setTris(vue);
        AfficherListeTri(vue);
        cliquerCle("Liste", cle);
        f->Btn_Detail_Film[static_cast<size_t>(page)]->show();
        f->Btn_Detail_Film[static_cast<size_t>(page)]->click();
        QApplication::processEvents();
    }
    // Selects the item with this record key and clicks it.
    void cliquerCle(const QString& nom, qint64 cle) {
        const int i = liste(nom)->indexDeCle(CleElement(cle));
        ASSERT_GT(i, 0) << "key " << cle;
        cliquer(nom, i);
    }
    // Renames the selected item of a list through the taskbar window's
    // rename command and the in-place editor.
    void renommer(const QString& nom, const QString& texte) {
        ui::setTag(Pop::instance(), nom == "ListeExL" ? QStringLiteral("ListeExl") : nom);
        Pop::instance()->executer(Pop::instance()->modifie);
        QLineEdit* e = liste(nom)->editeurEnCours();
        ASSERT_NE(e, nullptr);
        e->setText(texte);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    }
    QList<int> pagesVisibles() const {
        QList<int> r;
        for (int k = 0; k < 10; ++k)
            if (!f->Detail_Film[k]->isHidden()) r << k;
        return r;
    }
    // The strip is shown below the upper list (not hidden behind it).
    bool bandeVisible() const {
        return !f->LFilms->isHidden() &&
               ui::haut(f->LFilms) >= ui::haut(f->Liste) + ui::hauteur(f->Liste);
    }
    QList<int> boutonsVisibles() const {
        QList<int> r;
        for (int k = 0; k < 10; ++k)
            if (!f->Btn_Detail_Film[k]->isHidden()) r << k;
        return r;
    }
};

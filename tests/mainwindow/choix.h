#pragma once
// The value picker driven from a test: the field-edit context is set as a
// field button sets it, the picker opens modally and the test acts inside.

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "fenetre.h"
#include "mainwindow/frmmodif.h"

class ChoixTest : public FenetreTest {
  protected:
    std::unique_ptr<ui::Scenario> s;

    void SetUp() override {
        remplir();
        demarrer();
        ui::setTag(Pop::instance(), QString());  // no list clicked yet, as at a start
        s = std::make_unique<ui::Scenario>();
    }

    // Opens the picker on `champ` whose caption is `valeur` and runs `f`
    // inside it; the picker is closed afterwards if `f` left it open.
    void choisir(const QString& champ, const QString& valeur,
                 const std::function<void(FrmModif*)>& f, int index = -1) {
        EtatProgramme& e = Etat();
        e.ChampEnCours = champ;
        e.ValeurEnCours = valeur;
        if (index >= 0) e.IndexEnCours = index;
        bool vu = false;
        s->surModal("FrmModif", [&](QWidget* w) {
            vu = true;
            auto* m = qobject_cast<FrmModif*>(w);
            ASSERT_NE(m, nullptr);
            f(m);
            if (w->isVisible()) w->close();
        });
        AfficherChoix();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(vu);
    }

    // Types `texte` into the entry box and presses Valider.
    static void valider(FrmModif* m, const QString& texte) {
        m->Saisie->setText(texte);
        m->Valider->click();
    }
    static QStringList elements(const FrmModif* m) {
        QStringList r;
        for (int i = 0; i < m->Liste->topLevelItemCount(); ++i)
            r << m->Liste->topLevelItem(i)->text(0);
        return r;
    }
    static QString selection(const FrmModif* m) {
        const auto l = m->Liste->selectedItems();
        return l.isEmpty() ? QString() : l.first()->text(0);
    }
    // Clicks the entry with this text as the user would.
    static void cliquerEntree(FrmModif* m, const QString& texte) {
        const auto trouves = m->Liste->findItems(texte, Qt::MatchExactly);
        ASSERT_FALSE(trouves.isEmpty()) << texte.toStdString();
        QTreeWidgetItem* item = trouves.first();
        m->Liste->scrollToItem(item);
        QTest::mouseClick(m->Liste->viewport(), Qt::LeftButton, {},
                          m->Liste->visualItemRect(item).center());
    }
    ctl::Bouton* champ(const QString& nom) const { return ui::controle<ctl::Bouton>(f, nom); }
    bool pairesVides() const {
        const EtatProgramme& e = Etat();
        for (const QString* v :
             {&e.ChampAlbum, &e.ValeurAlbum, &e.ChampSerie, &e.ValeurSerie, &e.ChampAuteur,
              &e.ValeurAuteur, &e.ChampEditeur, &e.ValeurEditeur, &e.ChampExLibris,
              &e.ValeurExLibris, &e.ChampPresse, &e.ValeurPresse})
            if (!v->isEmpty()) return false;
        return true;
    }
};

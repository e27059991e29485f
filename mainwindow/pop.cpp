#include "mainwindow/pop.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPointer>

#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/parametres.h"
#include "core/sauvegarde.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/listes.h"
#include "platform/controles.h"

Pop* Pop::instance() {
    static QPointer<Pop> p;
    if (!p) p = new Pop;
    return p;
}

Pop::Pop() : QWidget(nullptr, Qt::Window) {
    setObjectName("Pop");
    const char* const kEcrans[3] = {"PetitEcran", "Ecran", "GrandEcran"};
    ctl::Image** ecrans[3] = {&PetitEcran, &Ecran, &GrandEcran};
    for (int k = 0; k < 3; ++k) {
        auto* i = new ctl::Image(this);
        i->setObjectName(QString::fromLatin1(kEcrans[k]));
        i->setImage(dessins::ecran(k));
        i->hide();
        *ecrans[k] = i;
    }
    MenuPrincipal = new QMenu(this);
    MenuPrincipal->setObjectName("MenuPrincipal");
    ajouter = MenuPrincipal->addAction(QString());
    ajouter->setObjectName("ajouter");
    modifie = MenuPrincipal->addAction(QString());
    modifie->setObjectName("modifie");
    supprime = MenuPrincipal->addAction(QString());
    supprime->setObjectName("supprime");
    Traduire();
    ui::placer(this, -1000, -1000, 15, 15);
    hide();
    setWindowTitle(QStringLiteral("Bullaro"));
}

void Pop::Traduire() {
    static const int kTextes[18] = {50, 51, 52, 53, 209, 210, 56, 57, 58,
                                    59, 60, 61, 62, 63,  64,  65, 39, 38};
    for (int i = 0; i < 18; ++i) T_Libelle[static_cast<size_t>(i + 1)] = Texte(kTextes[i]);
    T_Libelle[19] = Texte(211);
    ajouter->setText(Texte(173));
    modifie->setText(Texte(174));
    supprime->setText(Texte(175));
}

void Pop::LL_Click(int index) {
    Frmmain* f = Frmmain::instance();
    f->LTCentre->hide();
    f->LTCentre2->show();
    if (const VueListe* v = DefinitionVue(index)) {
        // Titles from Pop's own copies: entries 17 and 18 for the albums,
        // then two per view.
        const int titre = index == 0 ? 17 : 2 * index - 1;
        const QString prefixe = QStringLiteral(" ");
        ChargerListe(v->table, v->ordre, prefixe + T_Libelle[static_cast<size_t>(titre)] + " ",
                     " " + T_Libelle[static_cast<size_t>(titre + 1)], index);
        if (index == 5 || index == 6)
            ui::setHauteur(f->Liste, ui::hauteur(f->Gauche) - 2 * ui::haut(f->Liste));
        f->ListeHaute();
        if (index == 7) {
            f->LTCentre->show();
            f->LTCentre2->hide();
        }
    }
    param::setTris(index);
}

void Pop::crea_Click(int index) {
    static const char* const kNoms[3] = {"Manuelle", "Facile", "BDNet"};
    if (index >= 0 && index < 3) fenetres::afficher(QString::fromLatin1(kNoms[index]));
}

void Pop::executer(QAction* action) {
    if (action && action == modifie) modifie_Click();
}

void Pop::modifie_Click() {
    const QString t = ui::tag(this);
    const QString nom = t == "ListeExl" ? QStringLiteral("ListeExL") : t;
    if (nom != "Liste" && nom != "LFilms" && nom != "ListeExL") return;
    auto* l = ui::controle<ctl::ListeRapport>(Frmmain::instance(), nom);
    if (!l) return;
    l->setEditionAuto(true);
    l->setFocus();
    l->commencerEdition();
}

void Pop::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
        if (Frmmain::existe()) Frmmain::instance()->hide();
        return;
    }
    if (Frmmain::existe()) Frmmain::instance()->show();
    const int code = Etat().EcranReduit;
    if (code == 99) {
        show();
        return;
    }
    // Never a modal dialog inside the resize event itself.
    const QString nom = fenetres::nomPourCode(code);
    if (!nom.isEmpty()) fenetres::afficherPlusTard(nom);
}

void Pop::closeEvent(QCloseEvent* e) {
    e->ignore();
    QuitterApplication();
}

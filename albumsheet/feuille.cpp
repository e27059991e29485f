#include "albumsheet/feuille.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

#include "core/etat.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/defilement.h"
#include "platform/elements.h"
#include "platform/placement.h"

namespace album {

namespace {
// Where the elements of an array lie: the container of its element 0. The
// arrays are searched there rather than through the whole window.
QWidget* conteneur(const QString& tableau) {
    QWidget* premier = controle(ui::nomElement(tableau, 0));
    return premier ? premier->parentWidget() : nullptr;
}
}  // namespace

QWidget* controle(const QString& nom) {
    static QHash<QString, QPointer<QWidget>> connus;
    Frmmain* f = Frmmain::instance();
    auto it = connus.constFind(nom);
    if (it != connus.constEnd()) {
        QWidget* w = it->data();
        if (w && w->objectName() == nom && w->window() == f) return w;
    }
    QWidget* w = nullptr;
    // An element loaded at run time ("Nom(i)", i above 0) lies beside element 0.
    const int p = nom.indexOf('(');
    if (p > 0 && nom.endsWith(')') && !nom.endsWith("(0)")) {
        if (QWidget* c = conteneur(nom.left(p)))
            w = c->findChild<QWidget*>(nom, Qt::FindDirectChildrenOnly);
    }
    if (!w) w = ui::controle(f, nom);
    connus.insert(nom, w);
    return w;
}

void legende(QWidget* w, const QString& texte) {
    if (w) w->setProperty("caption", texte);
}

QString legende(const QWidget* w) {
    return w ? w->property("caption").toString() : QString();
}

void poser(QWidget* w, int gauche, int haut) {
    if (w) ui::placer(w, gauche, haut, ui::largeur(w), ui::hauteur(w));
}

namespace {
// The margin a value keeps before the right edge of what shows of its page:
// where the tabs' widest values end (400 before the tab's right edge, its
// scrolled page being 350 narrower than the tab).
constexpr int kMargePage = 50;

// The width of what shows of the page `w` lies on, or 0 where it lies on no
// scrolled page: the page inside its scroll area, narrower than the tab's
// frame, shows no more than its own width.
int largeurVisible(const QWidget* w) {
    const QWidget* page = w->parentWidget();
    const QWidget* vue = page ? page->parentWidget() : nullptr;
    const auto* zone = vue ? qobject_cast<const ctl::Defilement*>(vue->parentWidget()) : nullptr;
    return zone && zone->contenu() == page ? zone->etendueLargeur() : 0;
}
}  // namespace

void poser(QWidget* w, int gauche, int haut, int largeur) {
    if (!w) return;
    if (const int visible = largeurVisible(w); visible > 0)
        largeur = std::min(largeur, visible - kMargePage - gauche);
    ui::placer(w, gauche, haut, largeur, ui::hauteur(w));
}

GardeChargement::GardeChargement() : avant_(Etat().ChargementEnCours) {
    Etat().ChargementEnCours = true;
}

GardeChargement::~GardeChargement() {
    Etat().ChargementEnCours = avant_;
}

ctl::Bouton* chargerLigne(const QString& nom, int index) {
    return qobject_cast<ctl::Bouton*>(ui::chargerElement(conteneur(nom), nom, index));
}

void dechargerLignes(const QString& nom) {
    QWidget* c = conteneur(nom);
    for (int i : ui::indicesElements(c, nom))
        if (i > 0) ui::dechargerElement(c, nom, i);
}

int nombre(const QString& nom) {
    return ui::nombreElements(conteneur(nom), nom);
}

}  // namespace album

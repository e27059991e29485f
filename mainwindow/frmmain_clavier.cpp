// The main window from the keyboard: Tab through its lists, buttons, boxes
// and pictures in their visual order, Space and Enter on them, and the
// context menus of the context-menu key and Shift+F10.

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "mainwindow/frmmain.h"
#include "platform/clavier.h"
#include "platform/controles/bouton.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/elements.h"

void Frmmain::preparerClavier() {
    // The buttons, boxes and options take the keyboard and show it; the
    // text boxes of several lines hand Tab on.
    ui::ordonnerClavier(this);
    // By Tab only: a click leaves the keyboard where it was, in the list
    // the user goes through with the arrows.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->focusPolicy() != Qt::NoFocus) b->setFocusPolicy(Qt::TabFocus);
    // The pictures, for their context menu; the fixed denominator of the
    // series quote does nothing.
    Photo->setFocusPolicy(Qt::TabFocus);
    for (int k = 0; k < 2; ++k)
        if (QWidget* d = ui::element(this, "PhotoDedi", k)) d->setFocusPolicy(Qt::TabFocus);
    if (QWidget* vingt = ui::controle(this, "CoteSerieSur20")) vingt->setFocusPolicy(Qt::NoFocus);

    // The title bar's buttons, first in the visual order, are where the
    // window system puts the keyboard when nothing has it: from there it
    // goes to the upper list. Reached by Tab, they keep it.
    for (QWidget* b : {static_cast<QWidget*>(Btn_Min), static_cast<QWidget*>(Btn_Quit)})
        b->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
        if (maintenant && maintenant->window() == this && maintenant != clavierParTab_)
            clavierParTab_ = nullptr;
    });
}

void Frmmain::boutonDeTitreSansTab(QObject* o, QEvent* e) {
    if (e->type() != QEvent::FocusIn || (o != Btn_Min && o != Btn_Quit) || o == clavierParTab_)
        return;
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
    if (raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason) return;
    // Once the change of keyboard under way is over.
    QTimer::singleShot(0, this, [this, b = QPointer<QWidget>(static_cast<QWidget*>(o))] {
        if (b && b->hasFocus() && b != clavierParTab_) Liste->setFocus(Qt::OtherFocusReason);
    });
}

bool Frmmain::focusNextPrevChild(bool suivant) {
    if (!ui::focusSuivantVisuel(this, suivant)) return false;
    clavierParTab_ = focusWidget();
    return true;
}

bool Frmmain::toucheDuControle(QKeyEvent* e) {
    const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* w = focusWidget();
    if (!w || w == this || !w->isEnabled() || e->isAutoRepeat()) return false;
    // A button answers Space itself.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && entree) {
        b->click();
        return true;
    }
    if (auto* i = qobject_cast<ctl::Image*>(w); i && (entree || e->key() == Qt::Key_Space)) {
        emit i->doubleClic();
        return true;
    }
    return false;
}

void Frmmain::demanderMenuContextuel() {
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != this) return;
    const QPoint centre = w->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Keyboard, centre, w->mapToGlobal(centre));
    QApplication::sendEvent(w, &e);
}

void Frmmain::contextMenuEvent(QContextMenuEvent* e) {
    // The right button has its own handlers, on press or on release.
    if (e->reason() != QContextMenuEvent::Keyboard) {
        e->ignore();
        return;
    }
    e->accept();
    menuContextuelClavier();
}

void Frmmain::menuContextuelClavier() {
    QWidget* w = focusWidget();
    if (!w || w == this || !w->isVisible()) return;
    if (auto* l = qobject_cast<ctl::ListeRapport*>(w)) {
        // At the selected item, where the pointer would be.
        const int sel = l->selection();
        const QRect r = sel > 0 ? l->visualRect(l->model()->index(sel - 1, 0)) : QRect();
        const QPoint p = r.isValid() ? l->viewport()->mapToGlobal(r.center())
                                     : l->mapToGlobal(l->rect().center());
        if (l == Liste)
            Liste_MouseDown(Qt::RightButton, p);
        else if (l == LFilms)
            LFilms_MouseUp(Qt::RightButton, p);
        else if (l == ListeExL)
            ListeExL_MouseUp(Qt::RightButton, p);
        return;
    }
    const QPoint p = w->mapToGlobal(w->rect().center());
    if (auto* b = qobject_cast<ctl::Bouton*>(w))
        emit b->sourisEnfoncee(Qt::RightButton, p);
    else if (auto* i = qobject_cast<ctl::Image*>(w))
        emit i->sourisEnfoncee(Qt::RightButton, p);
}

#include "platform/interaction/dialogues.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "platform/essais.h"
#include "platform/interaction/apresfermeture.h"
#include "platform/interaction/barredestaches.h"

namespace ui {

namespace {
// Watches a window shown modally and ends its event loop once the program
// has hidden or closed it. The window manager's minimise hides it too, but
// leaves it open: its loop goes on, and it comes back as it was (see
// barredestaches.h).
class Gardien : public QObject {
  public:
    Gardien(QWidget* w, QEventLoop* boucle) : QObject(w), fenetre_(w), boucle_(boucle) {
        w->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == fenetre_ &&
            ((e->type() == QEvent::Hide && !e->spontaneous()) || e->type() == QEvent::Close))
            verifierFin();
        return false;
    }

  private:
    // Once the event is over: a close refused, or a window shown again at
    // once, keeps its loop.
    void verifierFin() {
        QTimer::singleShot(0, boucle_, [b = boucle_, w = fenetre_] {
            if (b && (!w || !w->isVisible())) b->quit();
        });
    }

    QPointer<QWidget> fenetre_;
    QPointer<QEventLoop> boucle_;
};

}  // namespace

std::optional<QColor> couleur(const QColor& initiale, const QString& titre) {
    const Ouvreur o = ouvreur();
    const std::optional<QColor> choisie = [&]() -> std::optional<QColor> {
        if (Scenario* s = scenario()) {
            tracer("couleur", initiale.name(), titre);
            if (s->couleurs.empty()) return std::nullopt;
            const auto c = s->couleurs.front();
            s->couleurs.pop_front();
            return c;
        }
        veillerReductions();
        const QColor c = QColorDialog::getColor(initiale, QApplication::activeWindow(), titre);
        if (!c.isValid()) return std::nullopt;
        return c;
    }();
    fermee(o);
    return choisie;
}

namespace {
QAction* choisirAction(QMenu* m, const QPoint& position) {
    if (Scenario* s = scenario()) {
        QStringList offerts;
        for (QAction* a : m->actions())
            if (a->isVisible() && !a->isSeparator()) offerts << a->objectName();
        s->menusOfferts.push_back(offerts);
        tracer("menu", m->objectName());
        if (s->menus.empty()) return nullptr;
        const QString choix = s->menus.front();
        s->menus.pop_front();
        if (choix.isEmpty()) return nullptr;
        const auto actions = m->findChildren<QAction*>();
        QList<QAction*> toutes = m->actions();
        for (QAction* a : actions)
            if (!toutes.contains(a)) toutes << a;
        for (QAction* a : toutes)
            if (a->objectName() == choix && a->isEnabled()) return a;
        for (QAction* a : toutes)
            if (a->text() == choix && a->isEnabled()) return a;
        return nullptr;
    }
    return m->exec(position);
}
}  // namespace

QAction* menu(QMenu* m, const QPoint& position) {
    const Ouvreur o = ouvreur();
    QAction* a = choisirAction(m, position);
    fermee(o);
    return a;
}

namespace {
// Where the menu of a control opens (see menu(QMenu*, const QWidget*)).
QPoint positionMenu(QMenu* m, const QWidget* controle) {
    const QPoint pointeur = QCursor::pos();
    if (!controle) return pointeur;
    const QRect r(controle->mapToGlobal(QPoint(0, 0)), controle->size());
    if (r.contains(pointeur)) return pointeur;
    // Under the control, or over it where the screen has no room under it.
    const int hauteur = m ? m->sizeHint().height() : 0;
    const QScreen* ecran = controle->screen();
    const QRect zone = ecran ? ecran->availableGeometry() : QRect();
    if (zone.isEmpty() || r.bottom() + 1 + hauteur <= zone.bottom() + 1)
        return QPoint(r.left(), r.bottom() + 1);
    return QPoint(r.left(), r.top() - hauteur);
}
}  // namespace

QAction* menu(QMenu* m, const QWidget* controle) {
    return menu(m, positionMenu(m, controle));
}

namespace {
int afficherModal(QWidget* fenetre) {
    if (!fenetre) return 0;
    if (Scenario* s = scenario()) {
        tracer("modal", fenetre->objectName());
        std::function<void(QWidget*)> f;
        for (auto it = s->modaux.begin(); it != s->modaux.end(); ++it) {
            if (it->nom == fenetre->objectName()) {
                f = std::move(it->f);
                s->modaux.erase(it);
                break;
            }
        }
        QPointer<QWidget> w(fenetre);
        QTimer::singleShot(0, fenetre, [w, f] {
            if (!w) return;
            if (f)
                f(w);
            else
                w->close();  // nobody answers: close it
        });
    }
    veillerReductions();
    if (auto* d = qobject_cast<QDialog*>(fenetre)) return d->exec();
    QEventLoop boucle;
    QPointer<QWidget> w(fenetre);
    fenetre->setWindowModality(Qt::ApplicationModal);
    // The guard goes with this display, so a window shown modally again
    // later is not watched for a loop that has ended.
    QPointer<Gardien> gardien = new Gardien(fenetre, &boucle);
    QObject::connect(fenetre, &QObject::destroyed, &boucle, &QEventLoop::quit);
    // A window the window manager had minimised shows as it was before.
    retablir(fenetre);
    fenetre->show();
    if (w && w->isVisible()) boucle.exec();
    delete gardien.data();
    return 0;
}
}  // namespace

int modal(QWidget* fenetre) {
    if (!fenetre) return 0;
    const Ouvreur o = ouvreur();
    const int r = afficherModal(fenetre);
    fermee(o);
    return r;
}

}  // namespace ui

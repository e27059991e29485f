/*
 * Turns a press of the left button on chosen handle widgets, within the top of their window, into
 * a move of that window. barreDeTitre puts one BarreDeTitre filter, owned by the window, on every
 * handle that is not null. On a press, the filter first asks the window system to move the window
 * itself. Only where that fails does it track the pointer through move events until the left
 * button is released.
 */
#include "platform/barredetitre.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/twips.h"

namespace ui {

namespace {
// Moves a window by what its title band shows (see barreDeTitre).
class BarreDeTitre : public QObject {
  public:
    BarreDeTitre(QWidget* fenetre, int hauteur)
        : QObject(fenetre), fenetre_(fenetre), hauteur_(hauteur) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only the handles' events are handled; the window's own events pass, even when the window
        // is listed among the handles.
        if (o == fenetre_) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(e);
                const QPoint ecran = m->globalPosition().toPoint();
                if (m->button() != Qt::LeftButton ||
                    fenetre_->mapFromGlobal(ecran).y() >= px(hauteur_))
                    return false;
                // The window manager's own move, which it ends itself.
                if (QWindow* w = fenetre_->windowHandle(); w && w->startSystemMove()) return true;
                suivi_ = true;
                // The pointer's offset from the window's corner, kept for the whole drag: pressed
                // 30 pixels right of the corner, the pointer stays 30 pixels right of it.
                depart_ = ecran - fenetre_->pos();
                return true;
            }
            case QEvent::MouseMove:
                if (!suivi_) return false;
                fenetre_->move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - depart_);
                return true;
            case QEvent::MouseButtonRelease:
                if (!suivi_ || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
                    return false;
                suivi_ = false;
                return true;
            default:
                return false;
        }
    }

  private:
    QWidget* fenetre_;
    int hauteur_;
    bool suivi_ = false;
    QPoint depart_;
};
}  // namespace

void barreDeTitre(QWidget* fenetre, const QList<QWidget*>& poignees, int hauteur) {
    if (!fenetre) return;
    auto* barre = new BarreDeTitre(fenetre, hauteur);
    for (QWidget* p : poignees)
        if (p) p->installEventFilter(barre);
}

}  // namespace ui

#include "platform/taillefixe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {
// Keeps a window of one size at its size (see tailleFixe).
class TailleFixe : public QObject {
  public:
    explicit TailleFixe(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The window manager's full screen (or a maximise it did not
        // refuse) is taken back, which would leave a grey frame around the
        // window.
        if (o == fenetre_ && e->type() == QEvent::WindowStateChange &&
            (fenetre_->windowState() & kAgrandie))
            QTimer::singleShot(0, fenetre_, [f = fenetre_] {
                if (f->windowState() & kAgrandie) f->setWindowState(f->windowState() & ~kAgrandie);
            });
        return false;
    }

  private:
    static constexpr Qt::WindowStates kAgrandie = Qt::WindowMaximized | Qt::WindowFullScreen;
    QWidget* fenetre_;
};
}  // namespace

void tailleFixe(QWidget* fenetre) {
    if (!fenetre) return;
    fenetre->setFixedSize(fenetre->size());
    fenetre->installEventFilter(new TailleFixe(fenetre));
}

}  // namespace ui

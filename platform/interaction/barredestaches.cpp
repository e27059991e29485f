#include "platform/interaction/barredestaches.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <utility>

namespace ui {

// Whether the window manager has a window on the taskbar.
bool reduite(const QWidget* w) {
    return w->windowState() & Qt::WindowMinimized;
}

// Shows a minimised window as it was before.
void retablir(QWidget* w) {
    if (w && reduite(w)) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

namespace {
// The watch (see barredestaches.h).
class Reductions : public QObject {
  public:
    static void veiller() {
        static QPointer<Reductions> r;
        if (!r && qobject_cast<QApplication*>(QCoreApplication::instance()))
            r = new Reductions(qApp);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Every object of the program passes here, some of them (the web
        // engine's items) while they are being made or unmade: only the
        // events watched are looked at, and the object only once it is
        // found, by its address, among the top-level windows.
        // Every widget shown sends a Show: those are looked at only while a
        // modal window is in front, or for a window minimised here.
        if (e->type() == QEvent::Show && !e->spontaneous()) montrerNormale(o);
        if (e->type() != QEvent::WindowStateChange && e->type() != QEvent::WindowUnblocked &&
            (e->type() != QEvent::Show || !QApplication::activeModalWidget()))
            return false;
        QWidget* fenetre = fenetreDe(o);
        if (!fenetre) return false;
        const bool enBas = reduite(fenetre);
        switch (e->type()) {
            case QEvent::WindowStateChange: {
                const bool avant =
                    static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
                if (enBas && !avant)
                    plusTard(&Reductions::reduire);
                else if (avant && !enBas)
                    plusTard(&Reductions::rappeler);
                break;
            }
            case QEvent::Show: {
                // A window the modal window in front blocks, shown again by
                // the program.
                QWidget* m = QApplication::activeModalWidget();
                if (!enBas && m && bloquee(fenetre, m)) plusTard(&Reductions::rappeler);
                break;
            }
            case QEvent::WindowUnblocked:
                if (enBas) plusTard(&Reductions::rappeler);
                break;
            default:
                break;
        }
        return false;
    }

  private:
    explicit Reductions(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    static QWidget* fenetreDe(const QObject* o) {
        const QWidgetList fenetres = QApplication::topLevelWidgets();
        for (QWidget* w : fenetres)
            if (w == o) return w;
        return nullptr;
    }

    // Once the window system is done with the event. Its news come late on a
    // busy program: a step asked for earlier could run after the user has
    // minimised the window again. So only the last step asked for is kept,
    // and it is weighed against the windows' states when it runs.
    void plusTard(void (Reductions::*f)()) {
        const bool enAttente = etape_ != nullptr;
        etape_ = f;
        if (enAttente) return;
        QTimer::singleShot(0, this, [this] {
            if (auto f = std::exchange(etape_, nullptr)) (this->*f)();
        });
    }

    // The modal window in front, when it is on the taskbar.
    static QWidget* modaleReduite() {
        QWidget* m = QApplication::activeModalWidget();
        return m && m->isVisible() && reduite(m) ? m : nullptr;
    }

    // A window the modal window `m` blocks.
    static bool bloquee(QWidget* w, QWidget* m) {
        if (w == m || !w->isWindow()) return false;
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
        // Its own windows (a message over it) are not blocked by it.
        for (QWidget* p = w; p; p = p->parentWidget())
            if (p == m) return false;
        for (QWindow* t = w->windowHandle(); t; t = t->transientParent())
            if (t == m->windowHandle()) return false;
        return true;
    }

    void reduire() {
        QWidget* m = modaleReduite();
        if (!m) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !bloquee(w, m) || reduite(w) ||
                w->testAttribute(Qt::WA_DontShowOnScreen) ||
                (w->windowFlags() & Qt::X11BypassWindowManagerHint))
                continue;
            reduites_ << w;
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
            if (!iconesNotees_.contains(w)) iconesNotees_ << w;
        }
    }

    // A window the program minimises carries, for the window manager, that
    // it is to be shown as an icon when mapped; the window system layer
    // (xcb) writes it back only when the program itself restores the
    // window, not when the window manager does (its taskbar, its keys).
    // Hidden later and shown again by the program, it would come back
    // minimised. So each display of such a window, before the window
    // manager sees it, has it written back: a passing change of state that
    // leaves it normal, while it is still unmapped.
    void montrerNormale(const QObject* o) {
        for (qsizetype i = 0; i < iconesNotees_.size(); ++i) {
            QWidget* w = iconesNotees_[i];
            if (w && static_cast<const QObject*>(w) != o) continue;
            iconesNotees_.removeAt(i--);
            if (!w || reduite(w) || QGuiApplication::platformName() != QLatin1String("xcb"))
                continue;
            if (QWindow* h = w->windowHandle(); h && !h->isVisible()) {
                h->setWindowStates(Qt::WindowMaximized);
                h->setWindowStates(Qt::WindowNoState);
            }
        }
    }

    // The windows minimised with it come back, then it comes back in front
    // with the windows it stands on.
    void rappeler() {
        QWidget* m = QApplication::activeModalWidget();
        if (m && !m->isVisible()) m = nullptr;
        // Nothing is brought back, nor activated, when nothing is minimised:
        // an activation would bring back a window the window manager has
        // just minimised, before the program hears of it.
        bool rappel = m && reduite(m);
        for (const QPointer<QWidget>& w : std::exchange(reduites_, {})) {
            if (!w || !reduite(w)) continue;
            rappel = true;
            retablir(w);
        }
        if (!m || !rappel) return;
        for (QWidget* p = m->parentWidget(); p; p = p->parentWidget()) retablir(p->window());
        retablir(m);
        m->show();
        m->raise();
        m->activateWindow();
    }

    QList<QPointer<QWidget>> reduites_;
    QList<QPointer<QWidget>> iconesNotees_;  // minimised here, see montrerNormale
    void (Reductions::*etape_)() = nullptr;
};
}  // namespace

void veillerReductions() {
    Reductions::veiller();
}

}  // namespace ui

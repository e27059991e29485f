// Preloaded (LD_PRELOAD) by the desktop tests into the program they start;
// the program itself knows nothing of it. It holds a window of the program
// back as it shows, the program standing still meanwhile, as a test asks:
// - BULLARO_RETENUE_FENETRES names a file: while it does not exist, no
//   window of the program shows but a message box; the first other window
//   to show waits for that file. A test thus has a message box of one copy
//   on the screen before another copy's windows come, however fast that
//   copy starts.
// - BULLARO_RETENUE_MESSAGE names a file: the first message box to show
//   makes the file named with ".retenue" added, then waits for the file
//   named, before it is on the screen. A test thus has time for what a user
//   does between the start and the box, however fast it comes.
// - BULLARO_LENTEUR names a file: while it exists, the first window to show
//   (no tooltip nor pop-up menu) makes the program a busy one, as a heavy
//   window that loads its parts is: what the program has asked of the
//   window system so far reaches it (a window it hid is gone from the
//   screen), the file named with ".lent" added tells the test that it is
//   busy, and it is until the file is gone and for longer than the
//   double-click time by its own clock, handling its timers and its own
//   events meanwhile, but none of the user's; then the window shows, and
//   the program handles the clicks and keys that came meanwhile.

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStyleHints>
#include <QThread>
#include <QWidget>
#include <utility>

namespace {

// What is held back: the windows but message boxes, a message box, or the
// first window (the program made busy).
enum class Quoi { Fenetres, Message, Lenteur };

class Retenue : public QObject {
  public:
    Retenue(QString feu, Quoi quoi) : feu_(std::move(feu)), quoi_(quoi) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // A window's show event comes before the window is mapped.
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        const auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow()) return false;
        switch (quoi_) {
            case Quoi::Lenteur:
                if (occupe_ || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup ||
                    !QFile::exists(feu_))
                    return false;
                occupe();
                break;
            case Quoi::Fenetres:
                if (qobject_cast<const QMessageBox*>(w)) return false;
                while (!QFile::exists(feu_)) QThread::msleep(10);
                break;
            case Quoi::Message:
                if (!qobject_cast<const QMessageBox*>(w)) return false;
                QFile(feu_ + ".retenue").open(QIODevice::WriteOnly);
                while (!QFile::exists(feu_)) QThread::msleep(10);
                break;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return false;
    }

  private:
    void occupe() {
        occupe_ = true;
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            xcb_flush(x11->connection());
        QElapsedTimer depuis;
        depuis.start();
        QFile(feu_ + ".lent").open(QIODevice::WriteOnly);
        const int doubleClic = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        while (QFile::exists(feu_) || !depuis.hasExpired(2 * doubleClic)) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(10);
        }
    }

    QString feu_;
    Quoi quoi_;
    bool occupe_ = false;
};

void installer() {
    const std::pair<const char*, Quoi> variables[] = {{"BULLARO_RETENUE_FENETRES", Quoi::Fenetres},
                                                      {"BULLARO_RETENUE_MESSAGE", Quoi::Message},
                                                      {"BULLARO_LENTEUR", Quoi::Lenteur}};
    for (const auto& [variable, quoi] : variables) {
        const QString feu = qEnvironmentVariable(variable);
        if (!feu.isEmpty())
            QCoreApplication::instance()->installEventFilter(new Retenue(feu, quoi));
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installer)

// Preloaded (LD_PRELOAD) by the desktop tests into the program they start;
// the program itself knows nothing of it. While the file named by
// BULLARO_RETENUE_FENETRES does not exist, no window of the program shows but
// a message box: the first other window to show waits for that file, the
// program standing still meanwhile. A test thus has a message box of one
// copy on the screen before another copy's windows come, however fast that
// copy starts.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

namespace {

class Retenue : public QObject {
  public:
    explicit Retenue(QString feu) : feu_(std::move(feu)) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // A window's show event comes before the window is mapped.
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        const auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || qobject_cast<const QMessageBox*>(w)) return false;
        while (!QFile::exists(feu_)) QThread::msleep(10);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return false;
    }

  private:
    QString feu_;
};

void installer() {
    const QString feu = qEnvironmentVariable("BULLARO_RETENUE_FENETRES");
    if (!feu.isEmpty()) QCoreApplication::instance()->installEventFilter(new Retenue(feu));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installer)

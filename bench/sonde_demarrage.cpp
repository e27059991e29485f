// Start-up probe of the launch benchmark. The benchmark preloads this
// library into the program it starts (LD_PRELOAD); the program itself knows
// nothing of it. Once a visible top-level window has been painted, with the
// list named by BULLARO_SONDE_LISTE holding entries when that variable is
// set, the probe waits BULLARO_SONDE_ATTENTE_MS (default 500) for the
// program to settle and prints one line on standard error:
//
//   bullaro-sonde: affiche=<ns> rss=<kB> pic=<kB> remplissages=<n> webengine=<0|1>
//
// affiche: CLOCK_MONOTONIC time of that first paint; rss and pic: the
// resident size then and its peak; remplissages: how many times the list
// was filled from empty; webengine: whether a Qt WebEngine library is mapped.
// Then it ends the process at once.

#include <time.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

qint64 maintenantNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A "Name:   1234 kB" line of /proc/self/status.
long champStatut(const QByteArray& nom) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(nom + ':'))
            return ligne.mid(nom.size() + 1).trimmed().split(' ')[0].toLong();
    return -1;
}

bool webEngineProjete() {
    QFile f(QStringLiteral("/proc/self/maps"));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("libQt6WebEngine");
}

class Sonde : public QObject {
  public:
    Sonde() : liste_(qgetenv("BULLARO_SONDE_LISTE")) {
        bool ok = false;
        const int a = qEnvironmentVariableIntValue("BULLARO_SONDE_ATTENTE_MS", &ok);
        attente_ = ok ? a : 500;
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!liste_.isEmpty() && !suivie_ && o->objectName() == QLatin1String(liste_)) suivre(w);
        if (e->type() == QEvent::Paint && affiche_ == 0 && w->isVisible()) {
            QWidget* fenetre = w->window();
            if (fenetre->isVisible() && remplie()) {
                affiche_ = maintenantNs();
                QTimer::singleShot(attente_, [this] { conclure(); });
            }
        }
        return false;
    }

  private:
    void suivre(QWidget* w) {
        auto* vue = qobject_cast<QAbstractItemView*>(w);
        if (!vue || !vue->model()) return;
        suivie_ = vue;
        connect(vue->model(), &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int premiere, int) {
                    if (!parent.isValid() && premiere == 0) ++remplissages_;
                });
    }
    bool remplie() const {
        if (liste_.isEmpty()) return true;
        return suivie_ && suivie_->isVisible() && suivie_->model()->rowCount() > 0;
    }
    void conclure() {
        std::fprintf(stderr,
                     "bullaro-sonde: affiche=%lld rss=%ld pic=%ld remplissages=%d webengine=%d\n",
                     static_cast<long long>(affiche_), champStatut("VmRSS"), champStatut("VmHWM"),
                     remplissages_, webEngineProjete() ? 1 : 0);
        std::fflush(stderr);
        ::_exit(0);
    }

    QByteArray liste_;
    int attente_ = 500;
    QPointer<QAbstractItemView> suivie_;
    qint64 affiche_ = 0;
    int remplissages_ = 0;
};

void installer() {
    QCoreApplication::instance()->installEventFilter(new Sonde);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installer)

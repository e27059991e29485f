// The statistics window on a large collection, as the launcher's tools
// button opens it: the page written (link clean-up, counts, page text, file)
// and the window shown with the page painted in its view. Also the page's
// own cost step by step, a jump to the end of the page, and the memory the
// window adds to the program (the whole process tree: the program and any
// process it started), once it is shown and at its peak.
// Usage: bench_stats [ALBUMS ...] (default: 20000 100000)

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/collection.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "output/stats.h"
#include "stockage/reglages.h"

namespace {

// A field of /proc/PID/status in kB ("VmRSS", "VmHWM"); 0 when missing.
qint64 statutKo(qint64 pid, const char* champ) {
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray cle = QByteArray(champ) + ':';
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(cle)) return l.mid(cle.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// This process and every process below it.
std::vector<qint64> arbre() {
    std::vector<qint64> pids{QCoreApplication::applicationPid()};
    std::vector<std::pair<qint64, qint64>> parents;  // pid, parent
    for (const QString& d : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok) continue;
        QFile f("/proc/" + d + "/stat");
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray s = f.readAll();
        const QList<QByteArray> apres = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (apres.size() > 1) parents.push_back({pid, apres[1].toLongLong()});
    }
    for (size_t i = 0; i < pids.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == pids[i]) pids.push_back(pid);
    return pids;
}

// Resident size of the process tree, and the sum of the peaks since the
// last remise(), in MB.
double residentMo() {
    qint64 ko = 0;
    for (qint64 pid : arbre()) ko += statutKo(pid, "VmRSS");
    return ko / 1024.0;
}
double picMo() {
    qint64 ko = 0;
    for (qint64 pid : arbre()) ko += statutKo(pid, "VmHWM");
    return ko / 1024.0;
}
// Starts the peaks again from the current resident sizes; false when the
// system does not let it (the peak is then not measured).
bool remiseDuPic() {
    bool ok = true;
    for (qint64 pid : arbre()) {
        QFile f(QString("/proc/%1/clear_refs").arg(pid));
        ok = f.open(QIODevice::WriteOnly) && f.write("5") == 1 && ok;
    }
    return ok && picMo() < residentMo() + 1;
}

// Counts the paints of a widget.
class Peintures : public QObject {
  public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

// Runs the event loop until `fait` or 60 s.
template <class F>
void attendre(F fait) {
    QDeadlineTimer fin(60000);
    while (!fait() && !fin.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the event loop for `ms` (work a view puts off until after its first
// paint is counted in the memory).
void laisserTourner(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Ouverture {
    qint64 ms = 0;       // button to page painted
    qint64 fin = 0;      // jump to the end of the page, painted
    double ajoutMo = 0;  // resident size added, once shown
    double picMo = -1;   // peak added while opening; -1: not measurable
    bool ok = false;
};

// What the launcher's tools button does (the page written, the window
// shown), the window shown without its modal loop so the bench can watch.
Ouverture ouvrir() {
    Ouverture o;
    const double avant = residentMo();
    const bool pic = remiseDuPic();
    const double avantPic = picMo();
    QElapsedTimer t;
    t.start();
    auto* w = qobject_cast<Stats*>(fenetres::instance(QStringLiteral("Stats")));
    if (!w) return o;
    w->Statistiques();
    QWidget* v = w->WebBrowser1;
    auto* zone = qobject_cast<QAbstractScrollArea*>(v);
    Peintures p;
    (zone ? zone->viewport() : v)->installEventFilter(&p);
    w->show();
    attendre([&] { return p.n > 0; });
    o.ms = t.elapsed();
    o.ok = p.n > 0;

    laisserTourner(300);
    o.ajoutMo = residentMo() - avant;

    // The end of the page, as the scroll bar's end shows it.
    const int n = p.n;
    t.restart();
    if (zone) {
        QScrollBar* b = zone->verticalScrollBar();
        b->setValue(b->maximum());
        attendre([&] { return p.n > n; });
        o.fin = t.elapsed();
        o.ok = o.ok && b->maximum() > 0 && p.n > n;
    }
    laisserTourner(100);
    if (pic) o.picMo = picMo() - avantPic;
    v->removeEventFilter(&p);

    // Closed as its close button does: the window unloads.
    w->hide();
    fenetres::oublier(QStringLiteral("Stats"), w);
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return o;
}

bool mesurer(const QString& racine, TailleCollection taille) {
    const QString dossier = QDir(racine).filePath(QString::number(taille.albums));
    GenererCollection(dossier, taille);
    reglages::utiliserFichier(QDir(dossier).filePath("reglages.ini"));
    param::setSplashAuto("0");
    const bool grand = taille.albums >= 100000;
    const qint64 cibleMs = grand ? 2000 : 400;
    const double cibleMo = grand ? 100 : 30;

    // The page's own cost, step by step.
    QElapsedTimer t;
    t.start();
    const DonneesStatistiques d = CalculerStatistiques();
    const qint64 calcul = t.restart();
    const QByteArray page = PageStatistiques(d, LibellesStatistiques(), param::FondScreen());
    const qint64 texte = t.restart();
    const bool ecrit = EcrireStatistiques(LibellesStatistiques());
    const qint64 tout = t.elapsed();
    size_t entrees = 0;
    for (const SectionStats& s : d.sections) entrees += s.entrees.size();
    std::printf(
        "%d albums, %zu entry rows, page of %.1f MB: clean-up and counts %lld ms, page text "
        "%lld ms, whole page written %lld ms\n",
        taille.albums, entrees, page.size() / 1048576.0, static_cast<long long>(calcul),
        static_cast<long long>(texte), static_cast<long long>(tout));

    // The window, over the main window as the program shows it.
    EnregistrerFenetreStats();
    Main([] { OuvrirFenetrePrincipale(); });
    laisserTourner(200);
    std::vector<Ouverture> o;
    for (int i = 0; i < 3; ++i) o.push_back(ouvrir());
    std::vector<qint64> ms;
    bool ok = ecrit;
    for (const Ouverture& x : o) {
        ms.push_back(x.ms);
        ok = ok && x.ok;
    }
    std::sort(ms.begin(), ms.end());
    const qint64 mediane = ms[1];
    std::printf(
        "  window shown with its page: %lld, %lld, %lld ms, median %lld ms (target <= %lld ms)\n",
        static_cast<long long>(o[0].ms), static_cast<long long>(o[1].ms),
        static_cast<long long>(o[2].ms), static_cast<long long>(mediane),
        static_cast<long long>(cibleMs));
    std::printf("  jump to the end of the page: %lld ms\n", static_cast<long long>(o[0].fin));
    const double ajout = std::max({o[0].ajoutMo, o[1].ajoutMo, o[2].ajoutMo});
    const double pic = std::max({o[0].picMo, o[1].picMo, o[2].picMo});
    if (pic < 0)
        std::printf(
            "  memory added by the window (process tree): %.0f MB once shown, peak not "
            "measurable here (target <= %.0f MB)\n",
            ajout, cibleMo);
    else
        std::printf(
            "  memory added by the window (process tree): %.0f MB once shown, %.0f MB at its "
            "peak (target <= %.0f MB)\n",
            ajout, pic, cibleMo);
    ok = ok && mediane <= cibleMs && ajout <= cibleMo && pic <= cibleMo;
    std::printf("  %s\n", ok ? "within target" : "OVER TARGET");

    delete Frmmain::instance();
    fenetres::oublierTout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reglages::utiliserEmplacementParDefaut();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tailles;
    for (int i = 1; i < argc; ++i)
        if (const int n = QByteArray(argv[i]).toInt(); n > 0) tailles.push_back(n);
    if (tailles.empty()) tailles = {20000, 100000};
    QTemporaryDir dir;
    bool ok = true;
    for (int n : tailles) {
        TailleCollection t;
        t.albums = n;
        ok = mesurer(dir.path(), t) && ok;
    }
    return ok ? 0 : 1;
}

// Launch of the real program on a generated collection: the time from the
// start of the process until the main window is shown with its list filled,
// and the resident size after start, beside the same figures for an empty
// Qt Widgets window started the same way in the same run.
//
// Each program runs on a virtual X display that the bench starts when Xvfb
// is installed, offscreen otherwise (QT_QPA_PLATFORM, when set, chooses),
// with a home, settings and data folder of its own (HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME), the launcher turned off in its settings, and the start-up
// probe preloaded (sonde_demarrage.cpp), which reports when the window is
// painted. The program is the build's; its collection, generated, is the
// kadro.mdb of its data folder ($XDG_DATA_HOME/Bullaro).
// One unmeasured start first upgrades the collection and warms the caches;
// the figures are the medians of the runs after it.
//
// Usage: bench_demarrage [ALBUMS ...] (default: 20000 100000)

#include <time.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/collection.h"

namespace {

constexpr int kEssais = 7;

qint64 maintenantNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Mesure {
    bool ok = false;
    double ms = 0;
    double rssMo = 0;
    int remplissages = 0;
    bool webEngine = false;
};

struct Figures {
    double ms = 0;
    double rssMo = 0;
    int remplissages = 0;
    bool webEngine = false;
    bool ok = false;
};

double mediane(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A folder with a home, settings and a data folder of its own.
class Environnement {
  public:
    explicit Environnement(const QString& racine) : racine_(racine) {
        for (const char* d : {"home", "config/Bullaro", "donnees", "cache"})
            QDir().mkpath(QDir(racine).filePath(QString::fromLatin1(d)));
        // The launcher stays closed: the start ends with the main window.
        QFile ini(QDir(racine).filePath("config/Bullaro/Bullaro V1.2.ini"));
        if (ini.open(QIODevice::WriteOnly)) ini.write("[Settings]\nSplashAuto=0\n");
    }
    ~Environnement() {
        if (xvfb_.state() != QProcess::NotRunning) {
            xvfb_.terminate();
            xvfb_.waitForFinished(5000);
        }
    }
    // The display the programs run on: QT_QPA_PLATFORM when set, else a
    // virtual X display of the bench's own, else offscreen.
    QString preparerAffichage() {
        const QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        if (e.contains("QT_QPA_PLATFORM")) return e.value("QT_QPA_PLATFORM");
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (!xvfb.isEmpty()) {
            for (int n = 90 + QCoreApplication::applicationPid() % 100; n < 300; ++n) {
                if (QFile::exists(QString("/tmp/.X%1-lock").arg(n))) continue;
                xvfb_.start(xvfb, {QString(":%1").arg(n), "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp"});
                const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
                for (int i = 0; i < 100 && !QFile::exists(socket); ++i) xvfb_.waitForFinished(50);
                if (xvfb_.state() != QProcess::Running) break;
                affichage_ = QString(":%1").arg(n);
                return "xcb (Xvfb " + affichage_ + ")";
            }
        }
        return QStringLiteral("offscreen");
    }
    // The environment of a start; `donnees` is the XDG data folder whose
    // Bullaro folder holds the collection (none for the empty window).
    QProcessEnvironment pour(const QString& liste, const QString& donnees = QString()) const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        if (!affichage_.isEmpty()) {
            e.insert("QT_QPA_PLATFORM", "xcb");
            e.insert("DISPLAY", affichage_);
        } else if (!e.contains("QT_QPA_PLATFORM")) {
            e.insert("QT_QPA_PLATFORM", "offscreen");
        }
        e.insert("HOME", QDir(racine_).filePath("home"));
        e.insert("XDG_CONFIG_HOME", QDir(racine_).filePath("config"));
        e.insert("XDG_DATA_HOME", donnees.isEmpty() ? QDir(racine_).filePath("donnees") : donnees);
        e.insert("XDG_CACHE_HOME", QDir(racine_).filePath("cache"));
        e.insert("LD_PRELOAD", QStringLiteral(BULLARO_SONDE));
        if (!liste.isEmpty()) e.insert("BULLARO_SONDE_LISTE", liste);
        return e;
    }

  private:
    QString racine_;
    QProcess xvfb_;
    QString affichage_;
};

Mesure lancer(const QString& programme, const QProcessEnvironment& env) {
    Mesure m;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(programme);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 debut = maintenantNs();
    p.start();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return m;
    }
    static const QRegularExpression re(
        R"(bullaro-sonde: affiche=(\d+) rss=(\d+) pic=(\d+) remplissages=(\d+) webengine=(\d))");
    const QString sortie = QString::fromLocal8Bit(p.readAllStandardError());
    const auto r = re.match(sortie);
    if (!r.hasMatch()) {
        std::fprintf(stderr, "%s: no start-up report\n%s\n", qPrintable(programme),
                     qPrintable(sortie.right(2000)));
        return m;
    }
    m.ok = true;
    m.ms = double(r.captured(1).toLongLong() - debut) / 1e6;
    m.rssMo = r.captured(2).toDouble() / 1024.0;
    m.remplissages = r.captured(4).toInt();
    m.webEngine = r.captured(5) == "1";
    return m;
}

// The starts of one program, measured in turns with the others' so that a
// busy machine weighs on all of them alike.
struct Programme {
    QString nom;
    QString chemin;
    QProcessEnvironment env;
    int albums = 0;  // 0 for the empty window
    std::vector<Mesure> mesures;

    Figures figures() const {
        Figures f;
        f.ok = !mesures.empty();
        std::vector<double> ms, rss;
        for (const Mesure& m : mesures) {
            f.ok = f.ok && m.ok;
            if (!m.ok) continue;
            ms.push_back(m.ms);
            rss.push_back(m.rssMo);
            f.remplissages = std::max(f.remplissages, m.remplissages);
            f.webEngine = f.webEngine || m.webEngine;
        }
        f.ms = mediane(ms);
        f.rssMo = mediane(rss);
        return f;
    }
};

void afficher(const char* quoi, const Figures& f) {
    std::printf("  %-28s %8.0f ms  RSS %6.1f MB", quoi, f.ms, f.rssMo);
    if (f.remplissages) std::printf("  list filled %d time(s)", f.remplissages);
    std::printf("  WebEngine mapped: %s%s\n", f.webEngine ? "yes" : "no", f.ok ? "" : "  FAILED");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> tailles;
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0) tailles.push_back(n);
    if (tailles.empty()) tailles = {20000, 100000};

    QTemporaryDir racine;
    Environnement env(racine.path());
    const QString affichage = env.preparerAffichage();
    bool ok = true;

    std::vector<Programme> programmes;
    programmes.push_back(
        {"empty Qt Widgets window", QStringLiteral(FENETRE_VIDE), env.pour(QString()), 0, {}});
    for (const int n : tailles) {
        TailleCollection taille;
        taille.albums = n;
        // The program's data folder under a data home of its own.
        const QString donnees = QDir(racine.path()).filePath(QString("donnees%1").arg(n));
        GenererCollection(QDir(donnees).filePath("Bullaro"), taille);
        programmes.push_back({QString("Bullaro, %1 albums").arg(n),
                              QDir(QStringLiteral(BULLARO_PROGRAM_DIR)).filePath("bullaro"),
                              env.pour(QStringLiteral("Liste"), donnees),
                              n,
                              {}});
    }
    for (Programme& p : programmes) lancer(p.chemin, p.env);  // unmeasured: upgrade, caches
    for (int i = 0; i < kEssais; ++i)
        for (Programme& p : programmes) p.mesures.push_back(lancer(p.chemin, p.env));

    std::printf("launch to main window shown with its list filled, median of %d starts, %s\n",
                kEssais, qPrintable(affichage));
    const Figures vide = programmes.front().figures();
    struct Resultat {
        int albums;
        Figures f;
    };
    std::vector<Resultat> resultats;
    for (const Programme& p : programmes) {
        const Figures f = p.figures();
        afficher(qPrintable(p.nom), f);
        ok = ok && f.ok;
        if (p.albums) resultats.push_back({p.albums, f});
    }

    // Targets: 0.45 s, that is 2.5 times the empty window (0.19 s where
    // they were set), at 20,000 albums; 5 times (0.95 s) at 100,000; 90 MB
    // after start; one fill of the list; no WebEngine before the web import
    // window; cost no worse than linear in the collection's size.
    std::printf(
        "targets: at 20000 albums <= 2.5 x the empty window (<= 450 ms), at 100000 <= 5 x "
        "(<= 950 ms); RSS <= 90 MB; list filled once; no WebEngine mapped; (ours - empty) "
        "growing no faster than the albums\n");
    // Offscreen, the empty window reaches no display server at all and
    // starts several times faster than on a display, so the ratio means
    // nothing there: the times themselves are held to the targets.
    const bool ecran = affichage.startsWith("xcb");
    if (!ecran)
        std::printf("  (offscreen: the ratio is shown but the times are held to the targets)\n");
    const Resultat* r20 = nullptr;
    for (const Resultat& r : resultats) {
        const double ratio = vide.ms > 0 ? r.f.ms / vide.ms : 0;
        const double limite = r.albums == 20000 ? 2.5 : r.albums == 100000 ? 5.0 : 0;
        const double limiteMs = r.albums == 20000 ? 450 : r.albums == 100000 ? 950 : 0;
        const bool temps = limite == 0 || (ecran ? ratio <= limite : r.f.ms <= limiteMs);
        const bool bon = temps && r.f.rssMo <= 90 && r.f.remplissages == 1 && !r.f.webEngine;
        std::printf("  %6d albums: %.2f x the empty window", r.albums, ratio);
        if (limite > 0) std::printf(" (target <= %.1f)", limite);
        std::printf(", RSS %.1f MB (target <= 90)%s\n", r.f.rssMo, bon ? "" : "  MISSED");
        ok = ok && bon;
        if (r.albums == 20000) r20 = &r;
    }
    for (const Resultat& r : resultats) {
        if (!r20 || r.albums <= 20000) continue;
        const double croissance = (r.f.ms - vide.ms) / std::max(1.0, r20->f.ms - vide.ms);
        const double lineaire = double(r.albums) / 20000;
        std::printf("  growth 20000 -> %d albums: %.2f x (linear: %.2f x)%s\n", r.albums,
                    croissance, lineaire, croissance <= lineaire ? "" : "  MISSED");
        ok = ok && croissance <= lineaire;
    }
    return ok ? 0 : 1;
}

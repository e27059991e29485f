// The real program, started as a user starts it (offscreen), on a data
// folder of the test's own, with the start-up probe of the launch benchmark
// preloaded (bench/sonde_demarrage.cpp): once its main window is painted
// with the album list filled, the probe reports how often the list was
// filled and whether a web engine library is mapped, and ends the program.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/precharger.h"
#include "support/programme.h"

namespace {

class Programme : public TestProgramme {
  protected:
    // Starts the program on the collection of `programme` and returns what
    // the probe reported ("" when it reported nothing).
    QString demarrer() {
        const QDir r(racine.path());
        EXPECT_TRUE(r.mkpath("donnees/Bullaro") && r.mkpath("config/Bullaro") && r.mkpath("home") &&
                    r.mkpath("session"));
        EXPECT_TRUE(
            QFile::copy(programme.chemin("kadro.mdb"), r.filePath("donnees/Bullaro/kadro.mdb")));
        QFile ini(r.filePath("config/Bullaro/Bullaro V1.2.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\nSplashAuto=0\n");
        ini.close();

        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("HOME", r.filePath("home"));
        e.insert("XDG_CONFIG_HOME", r.filePath("config"));
        e.insert("XDG_DATA_HOME", r.filePath("donnees"));
        e.insert("XDG_RUNTIME_DIR", r.filePath("session"));  // a session of its own
        e.insert("LD_PRELOAD", prechargees(QStringLiteral(BULLARO_SONDE)));
        e.insert("BULLARO_SONDE_LISTE", "Liste");
        e.insert("BULLARO_SONDE_ATTENTE_MS", "300");
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(BULLARO_EXECUTABLE), {});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the program did not end";
        }
        const QString sortie = QString::fromLocal8Bit(p.readAllStandardError());
        const auto m = QRegularExpression("bullaro-sonde: .*").match(sortie);
        EXPECT_TRUE(m.hasMatch()) << sortie.toStdString();
        return m.captured(0);
    }
    QTemporaryDir racine;
};

TEST_F(Programme, StartsWithItsListFilledOnceAndNoWebEngine) {
    for (int i = 1; i <= 30; ++i) {
        sql("INSERT INTO Album (Num, NAlbum) VALUES (?, '1')", {i});
        sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (?, ?)", {i, QString("Album %1").arg(i)});
    }
    const QString rapport = demarrer();
    EXPECT_TRUE(rapport.contains(" remplissages=1 ")) << rapport.toStdString();
    // The executable links no web engine and maps none before the web
    // import window is opened.
    EXPECT_TRUE(rapport.contains(" webengine=0")) << rapport.toStdString();
}

}  // namespace

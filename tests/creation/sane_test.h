#pragma once
// SANE's virtual "test" scanners, configured through a SANE_CONFIG_DIR of
// the tests' own.

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace sanetest {

// Where SANE's backends are installed on the usual systems.
inline bool peripheriquePresent() {
    for (const char* d : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib/aarch64-linux-gnu/sane",
                          "/usr/lib64/sane", "/usr/lib/sane", "/usr/local/lib/sane"})
        if (QFileInfo::exists(QString(d) + "/libsane-test.so.1")) return true;
    return false;
}

inline const char* const RaisonAbsence =
    "SANE's test backend (libsane-test.so.1) is not installed here";

// SANE reads where its configuration lies once per process: every test of
// the process shares one folder and rewrites the files in it.
inline const QTemporaryDir& dossier() {
    static QTemporaryDir d;
    return d;
}

inline bool ecrire(const QString& nom, const QString& texte) {
    QFile f(dossier().filePath(nom));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(texte.toUtf8()) == texte.toUtf8().size();
}

// Two virtual scanners, 8-bit grey, 50 dpi over 80 x 100 mm (157 x 196
// pixels); `lignes` change or add options of the test backend. `dll` lists
// the backends SANE loads ("" for none).
inline bool configurer(const QStringList& lignes = {}, const QString& dll = "test\n") {
    if (!dossier().isValid()) return false;
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(dossier().path()));
    QStringList tout{"number_of_devices 2",
                     "mode Gray",
                     "depth 8",
                     "resolution 50.0",
                     "tl_x 0.0",
                     "tl_y 0.0",
                     "br_x 80.0",
                     "br_y 100.0",
                     "three-pass false",
                     "test-picture \"Solid black\""};
    tout << lignes;
    return ecrire("dll.conf", dll) && ecrire("test.conf", tout.join('\n') + '\n');
}

}  // namespace sanetest

#pragma once
// SANE's virtual "test" scanners, configured through a SANE_CONFIG_DIR of
// the tests' own.

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace sanetest {

// The test backend where SANE's backends are installed on the usual
// systems; "" when there is none.
inline QString moduleDeTest() {
    for (const char* d : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib/aarch64-linux-gnu/sane",
                          "/usr/lib64/sane", "/usr/lib/sane", "/usr/local/lib/sane"})
        if (QFileInfo::exists(QString(d) + "/libsane-test.so.1"))
            return QString(d) + "/libsane-test.so.1";
    return QString();
}

inline bool peripheriquePresent() {
    return !moduleDeTest().isEmpty();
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
#if defined(__SANITIZE_ADDRESS__)
    // The test backend stays mapped once SANE lets it go, so that the reader
    // buffer it keeps when a scan is cancelled under way is named by the
    // leak check (scripts/lsan.supp) instead of lying in an unknown module.
    static const bool garde = [] {
        const QString m = moduleDeTest();
        return !m.isEmpty() &&
               dlopen(QFile::encodeName(m).constData(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    }();
    (void)garde;
#endif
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

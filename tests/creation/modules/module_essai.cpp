// Web engine modules for the tests of the browser's module loader: one of
// the program's interface version, one of another, one from before modules
// had a version. None holds an engine: its maker ends the process.

#include <cstdlib>

#include "creation/moteur_navigateur.h"

#define EXPORTE extern "C" __attribute__((visibility("default")))

#ifdef VERSION_ESSAI
EXPORTE int bullaro_version_moteur_navigateur() {
    return VERSION_ESSAI;
}
#endif

EXPORTE MoteurNavigateur* bullaro_creer_moteur_navigateur(QWidget*,
                                                          const MoteurNavigateur::Rappels&) {
    std::abort();
}

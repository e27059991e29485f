#pragma once
// The windows the program opens by name (the launcher's dialogs, the lists,
// the search, the statistics...), each registered once: the program does it
// at the start, and so do the tests that open every window.

#include "creation/acquisition.h"
#include "creation/bdnet.h"
#include "creation/facile.h"
#include "creation/manuelle.h"
#include "launcher/polices.h"
#include "launcher/splash.h"
#include "output/impression.h"
#include "output/recherche.h"
#include "output/stats.h"

inline void EnregistrerFenetres() {
    EnregistrerLanceur();
    EnregistrerManuelle();
    EnregistrerFacile();
    EnregistrerFenetresApparence();
    EnregistrerFenetreImpression();
    EnregistrerBDNet();
    EnregistrerFenetreRecherche();
    EnregistrerFenetreStats();
    EnregistrerFenetreAcquisition();
}

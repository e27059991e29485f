// Starts Bullaro: fills the interface texts and opens the main window.

#include <QApplication>

#include "core/etat.h"
#include "core/textes.h"
#include "creation/facile.h"
#include "creation/bdnet.h"
#include "creation/acquisition.h"
#include "creation/manuelle.h"
#include "launcher/polices.h"
#include "launcher/splash.h"
#include "mainwindow/frmmain.h"
#include "output/impression.h"
#include "output/recherche.h"
#include "output/stats.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(TitreProduit);
    Etat().DossierProgramme = QApplication::applicationDirPath();
    EnregistrerLanceur();
    EnregistrerManuelle();
    EnregistrerFacile();
    EnregistrerFenetresApparence();
    EnregistrerFenetreImpression();
    EnregistrerBDNet();
    EnregistrerFenetreRecherche();
    EnregistrerFenetreStats();
    EnregistrerFenetreAcquisition();
    bool ouverte = false;
    Main([&] { ouverte = OuvrirFenetrePrincipale(); });
    if (!ouverte) return 0;
    return app.exec();
}

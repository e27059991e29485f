// Starts Bullaro: makes the user's data folder ready, fills the interface
// texts and opens the main window.

#include <QApplication>

#include "app/fenetres.h"
#include "core/donnees.h"
#include "core/etat.h"
#include "core/textes.h"
#include "mainwindow/frmmain.h"
#include "platform/interaction/clavierdevant.h"
#include "platform/moteurweb_asan.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Where the user is as the program starts: a box shown before any
    // window takes the keyboard only if the user has not gone elsewhere.
    ui::noterLeDepart();
    // A name without the version, so that the data folder stays the same
    // from one release to the next.
    QApplication::setApplicationName(QStringLiteral("Bullaro"));
    const QString dossierExecutable = QApplication::applicationDirPath();
    Etat().DossierInstallation = TrouverDossierInstallation(dossierExecutable);
    Etat().DossierDonnees = DossierDonneesUtilisateur();
    // Earlier builds kept the collection beside the executable.
    if (!DemarrerDossierDonnees(dossierExecutable)) return 1;
    EnregistrerFenetres();
    bool ouverte = false;
    Main([&] { ouverte = OuvrirFenetrePrincipale(); });
    if (!ouverte) return 0;
    return app.exec();
}

// Starts Bullaro: fills the interface texts and opens the main window.

#include <QApplication>

#include "core/etat.h"
#include "core/textes.h"
#include "mainwindow/frmmain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(TitreProduit);
    Etat().DossierProgramme = QApplication::applicationDirPath();
    bool ouverte = false;
    Main([&] { ouverte = OuvrirFenetrePrincipale(); });
    if (!ouverte) return 0;
    return app.exec();
}

// Starts Bullaro: fills the interface texts and opens the main window.

#include <QApplication>

#include "core/etat.h"
#include "core/textes.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(TitreProduit);
    Etat().DossierProgramme = QApplication::applicationDirPath();
    Main(nullptr);
    return 0;
}

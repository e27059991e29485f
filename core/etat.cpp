/*
 * Keeps one program-wide EtatProgramme, built on the first call to Etat(), and reads interface
 * texts and data or installation paths from it; the folder helpers depend on start-up having set
 * both folders first.
 */
#include "core/etat.h"

#include <QCoreApplication>
#include <QDir>

#include "stockage/texte.h"

const QString& ChampVide() {
    static const QString v(855, QChar('.'));
    return v;
}

bool EstChampVide(const QString& caption) {
    return caption == ChampVide() || texte::EstVide(caption);
}

// Resets every field to its default but keeps both folders, so code run after a reset still finds
// the data and installation files.
void EtatProgramme::reinitialiser() {
    const QString donnees = DossierDonnees;
    const QString installation = DossierInstallation;
    *this = EtatProgramme();
    DossierDonnees = donnees;
    DossierInstallation = installation;
}

EtatProgramme& Etat() {
    static EtatProgramme e = [] {
        EtatProgramme x;
        if (QCoreApplication::instance()) {
            // The program's start-up sets both; until then, the executable's.
            x.DossierDonnees = QCoreApplication::applicationDirPath();
            x.DossierInstallation = x.DossierDonnees;
        }
        return x;
    }();
    return e;
}

QString Texte(int n) {
    // A number outside the table yields an empty text instead of reading past its end.
    if (n < 0 || n >= NombreTextes) return QString();
    return Etat().TableTraduction[n];
}

QString CheminDonnees(const QString& nom) {
    return QDir(Etat().DossierDonnees).filePath(nom);
}

QString CheminInstallation(const QString& nom) {
    return QDir(Etat().DossierInstallation).filePath(nom);
}

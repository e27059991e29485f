#include "core/etat.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/texte.h"

const QString& ChampVide() {
    static const QString v(855, QChar('.'));
    return v;
}

bool EstChampVide(const QString& caption) {
    return caption == ChampVide() || texte::EstVide(caption);
}

void EtatProgramme::reinitialiser() {
    const QString dossier = DossierProgramme;
    *this = EtatProgramme();
    DossierProgramme = dossier;
}

EtatProgramme& Etat() {
    static EtatProgramme e = [] {
        EtatProgramme x;
        if (QCoreApplication::instance())
            x.DossierProgramme = QCoreApplication::applicationDirPath();
        return x;
    }();
    return e;
}

QString Texte(int n) {
    if (n < 0 || n >= NombreTextes) return QString();
    return Etat().TableTraduction[n];
}

QString CheminProgramme(const QString& nom) {
    return QDir(Etat().DossierProgramme).filePath(nom);
}

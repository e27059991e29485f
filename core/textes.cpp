#include "core/textes.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/texte.h"

namespace {
const QString kSeparateur = QStringLiteral(":#:");
}

bool AppliquerLigneLangue(const QString& ligne) {
    const int premier = ligne.indexOf(kSeparateur);
    if (premier < 0) return false;
    const QString indexTexte = ligne.left(premier);
    QString valeur = ligne.mid(premier + kSeparateur.size());
    const int second = valeur.indexOf(kSeparateur);
    if (second >= 0) valeur.truncate(second);
    valeur.remove('\t');
    valeur = texte::Trim(valeur);
    const auto n = texte::EnNombre(texte::Trim(indexTexte));
    if (!n) return false;
    // The range is checked on the rounded number itself, so that a number
    // beyond every integer type is never converted.
    const double arrondi = std::nearbyint(*n);
    if (!(arrondi >= 0 && arrondi < NombreTextes)) return false;
    Etat().TableTraduction[static_cast<int>(arrondi)] = valeur;
    return true;
}

bool ChargerFichierLangue(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    for (const QString& ligne : texte::Lignes(texte::DepuisWindows1252(octets)))
        AppliquerLigneLangue(ligne);
    return true;
}

void ChargerTextesAuDemarrage() {
    const QString chemin = CheminProgramme("defaut.lng");
    const QFileInfo fi(chemin);
    if (fi.exists() && fi.isFile() && !fi.isHidden() && ChargerFichierLangue(chemin)) return;
    ChargerTextesParDefaut();
}

void Main(const std::function<void()>& ouvrirFenetrePrincipale) {
    ChargerTextesAuDemarrage();
    if (ouvrirFenetrePrincipale) ouvrirFenetrePrincipale();
}

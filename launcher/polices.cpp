#include "launcher/polices.h"

#include <QLocale>
#include <cmath>

#include "core/apparence.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "platform/texte.h"

namespace polices {

const QStringList& Tailles() {
    static const QStringList t = {"08", "09", "10", "11", "12", "14", "16", "18", "20"};
    return t;
}

Choix LireChoix() {
    Choix c;
    c.couleur = param::Forecolor();
    c.gras = param::FontBold();
    c.italique = param::FontItalic();
    const auto taille = texte::EnNombre(param::lire("Color", "FontSize", "10"));
    if (taille && *taille > 0) c.taille = *taille;
    c.police = param::FontName();
    return c;
}

int LigneTaille(double taille) {
    const double entier = std::trunc(taille);
    const QStringList& t = Tailles();
    for (int i = 0; i < t.size(); ++i)
        if (t[i].toDouble() == entier) return i + 1;
    return 0;
}

QString TexteTaille(double taille) {
    QLocale l = QLocale::system();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(taille, 'g', QLocale::FloatingPointShortest);
}

void EnregistrerChoix(const Choix& c) {
    param::setForecolor(c.couleur);
    param::setFontBold(c.gras);
    param::setFontItalic(c.italique);
    param::ecrire("Color", "FontSize", TexteTaille(c.taille));
    param::setFontName(c.police);
    Etat().CouleurSelection = CouleurSelectionPour(c.couleur);
}

}  // namespace polices

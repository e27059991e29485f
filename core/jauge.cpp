/*
 * Turns rating levels 1 to 5 into a gauge's width and tooltip, and steps a gauge from one level to
 * the next. AffichageCodeNote reads a stored value as a level, AffichageNiveau looks the level up
 * in kNiveaux, and montrer applies the width and tooltip. ChangerNote reads the gauge's own width
 * back, so the width is the state each step starts from.
 */
#include "core/jauge.h"

#include <array>

#include "core/etat.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "stockage/texte.h"

namespace {
struct Niveau {
    int largeur;
    int texte;
};
// Levels 1 to 5.
constexpr std::array<Niveau, 5> kNiveaux = {
    {{250, 185}, {500, 181}, {700, 182}, {950, 183}, {1155, 184}}};

void montrer(QWidget* jauge, const AffichageNote& a) {
    ui::setLargeur(jauge, a.largeur);
    jauge->setToolTip(a.infobulle);
}
}  // namespace

AffichageNote AffichageNiveau(int niveau) {
    // A level outside 1 to 5, such as 0 or 6, shows as level 1.
    if (niveau < 1 || niveau > 5) niveau = 1;
    const Niveau& n = kNiveaux[niveau - 1];
    // Level 5 has no blank in front of its text.
    const QString texte = Texte(n.texte) + " ";
    // Level 3 gives width 700 and a tooltip of " ", text 182 and " ".
    return {n.largeur, niveau == 5 ? texte : " " + texte};
}

AffichageNote AffichageCodeNote(const QVariant& stocke) {
    int niveau = 1;
    if (!stocke.isNull()) {
        const auto n = texte::EnNombre(stocke.toString());
        // A stored 1, any other number or text that is not a number keeps level 1.
        if (n && (*n == 2 || *n == 3 || *n == 4 || *n == 5)) niveau = static_cast<int>(*n);
    }
    return AffichageNiveau(niveau);
}

std::optional<int> NiveauSuivant(int largeurTwips) {
    // Level 5's width, 1155, is the only one above 1100, so level 5 wraps to 1.
    if (largeurTwips > 1100) return 1;
    // Widths 250, 500, 700 and 950 step to levels 2 to 5; a width such as 600 matches none and
    // gives nothing.
    for (int i = 0; i < 4; ++i)
        if (largeurTwips == kNiveaux[i].largeur) return i + 2;
    return std::nullopt;
}

Jauge::Jauge(QWidget* parent) : ctl::Bouton(parent) {
    setCommande(true);
    setPlat(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x33, 0x66, 0xcc));
    p.setColor(QPalette::Button, QColor(0x33, 0x66, 0xcc));
    setPalette(p);
    setFocusPolicy(Qt::NoFocus);
}

void AfficherNote(QWidget* jauge, const QVariant& stocke) {
    montrer(jauge, AffichageCodeNote(stocke));
}

void ChangerNote(QWidget* jauge) {
    const auto niveau = NiveauSuivant(ui::largeur(jauge));
    if (!niveau) return;
    montrer(jauge, AffichageNiveau(*niveau));
    ui::setTag(jauge, QString::number(*niveau));
}

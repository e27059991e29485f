#pragma once
// What every small dialog of the field editors shares: a window without the
// system's frame, the frame picture behind everything (SSSplash1), the
// product title twice on the title band (Titre(0) over its shadow Titre(1))
// and the close button Quit with its normal and pressed pictures.

#include <QDialog>
#include <QPixmap>
#include <array>

#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"

struct CadreDialogue {
    ctl::Image* SSSplash1 = nullptr;
    std::array<ctl::Etiquette*, 2> Titre{};
    ctl::Bouton* Quit = nullptr;
};

// Builds the frame on `dialogue` (size in twips) with a frame picture drawn
// for that size. The picture is stretched over the dialog when the setting
// Splash / Splash is 0, and shown at its own size otherwise.
CadreDialogue ConstruireCadreDialogue(QDialog* dialogue, int largeur, int hauteur);

// A latched command button of these dialogs: brown plate, white caption.
ctl::Bouton* CreerBoutonCommande(QWidget* parent, const QString& nom, int gauche, int haut,
                                 int largeur, int hauteur);

#pragma once
// Where the frame's buttons and the launcher's controls stand, in twips:
// the windows are built from it, and whatever drives them from outside (the
// desktop tests, through the X server) finds their controls by it.

#include <QRect>

namespace plan {

// The frame's minimise and close buttons, at the right of the title band of
// a window `largeur` twips wide; from the window's top left corner.
constexpr QRect mini(int largeur) {
    return {largeur - 870, 68, 345, 345};
}
constexpr QRect quitter(int largeur) {
    return {largeur - 480, 68, 345, 345};
}

namespace lanceur {

constexpr int Largeur = 8700;
constexpr int Hauteur = 6000;

// The five pages lie on top of each other, right of the page selectors.
constexpr int GauchePages = 2040;
constexpr int HautPages = 600;
constexpr int LargeurPage = Largeur - GauchePages - 180;
constexpr int HauteurPage = 4200;

// The pages' order in the column of their selectors, from the top: views,
// creation, tools, interface, about.
constexpr int OrdreMenus[5] = {0, 1, 3, 4, 2};

// Page selector Menu(i), from the window's corner.
constexpr QRect menu(int i) {
    int rang = 0;
    while (rang < 4 && OrdreMenus[rang] != i) ++rang;
    return {150, 720 + rang * 720, 1620, 600};
}

// The buttons of the pages, from their page's corner.
constexpr int LargeurTri = (LargeurPage - 4 * 150) / 3;
constexpr QRect tri(int i) {  // Tris(i), three by three
    return {150 + (i % 3) * (LargeurTri + 150), 300 + (i / 3) * 1200, LargeurTri, 960};
}
constexpr QRect creation(int i) {  // Creation(i), one under another
    return {600, 360 + i * 1260, LargeurPage - 1200, 960};
}
constexpr QRect lien() {  // Liens(0), under the product's name
    return {(LargeurPage - 3000) / 2, 2400, 3000, 720};
}
constexpr int LargeurOutil = (LargeurPage - 3 * 300) / 2;
constexpr QRect outil(int i) {  // Outils(i), two by three
    return {300 + (i % 2) * (LargeurOutil + 300), 300 + (i / 2) * 1260, LargeurOutil, 960};
}
constexpr QRect interf(int i) {  // Interf(i), one under another
    return {600, 600 + i * 1440, LargeurPage - 1200, 960};
}

// A button of a page, from the window's corner.
constexpr QRect dansLaFenetre(const QRect& surLaPage) {
    return surLaPage.translated(GauchePages, HautPages);
}

}  // namespace lanceur
}  // namespace plan

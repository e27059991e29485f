#pragma once
// Why a dialog of the program moves when its title band is dragged, though
// the window system draws no title bar on it: its own title band (a picture
// and captions, drawn by the program) is made one.

#include <QList>

class QWidget;

namespace ui {

// Makes what the drawn title band of `fenetre` shows (its picture, its
// captions: `poignees`) a title bar: the left button pressed on them within
// the top `hauteur` twips of the window moves the window with the pointer,
// by the window manager's own move; where the window system has none, the
// window follows the pointer until the button is released.
void barreDeTitre(QWidget* fenetre, const QList<QWidget*>& poignees, int hauteur);

}  // namespace ui

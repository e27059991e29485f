#pragma once
// The layout rule of every control: where it stands, in twips, and how tall
// its font makes it.
//
// ui::placer() keeps the twips rectangle it is given beside the control (the
// kit's record, disposition.h) and converts it to pixels only to set the
// widget's geometry; the getters give back the kept twips as long as the
// widget still stands where they put it (a width set to 970 reads back 970,
// where 970 / 15 pixels would read back 975).
//
// Text controls (labels on one line, buttons with a caption, check boxes,
// options) are never shorter than one line of their font: placed shorter,
// or given a larger font, they grow down, and a smaller font gives back
// the height they were placed at. A layout that places the rows below from
// their bottoms moves them. The controls follow their own font changes
// (suivrePolice); a caption's width is the captions' rule (legendes.h).

#include <QEvent>
#include <QRect>
#include <QString>

#include "platform/twips.h"

class QWidget;

namespace ui {

// Places a control, or a window. A window of one size (tailleFixe) keeps
// one size: the size it is given here.
void placer(QWidget* w, int gauche, int haut, int largeur, int hauteur);
QRect geometrieTwips(const QWidget* w);
int gauche(const QWidget* w);
int haut(const QWidget* w);
int largeur(const QWidget* w);
int hauteur(const QWidget* w);
void setGauche(QWidget* w, int twips);
void setHaut(QWidget* w, int twips);
void setLargeur(QWidget* w, int twips);
void setHauteur(QWidget* w, int twips);

// A new control of kind T in `parent`, with its object name, placed in twips.
template <class T>
T* creer(QWidget* parent, const QString& nom, int gauche, int haut, int largeur, int hauteur) {
    auto* c = new T(parent);
    c->setObjectName(nom);
    placer(c, gauche, haut, largeur, hauteur);
    return c;
}

// The least height in twips that control `w` takes for its font; 0 for a
// control whose height does not follow its font.
int hauteurTexte(const QWidget* w);
// The height in twips `w` was placed at, before its text made it taller.
int hauteurBase(const QWidget* w);
// Gives `w` the height its present font needs (called by the controls
// themselves when their font or caption changes).
void suivrePolice(QWidget* w);

// A text control that follows its font: each change of font gives it the
// height the new font needs (suivrePolice). The kit's label, button, check
// box and option are made on it.
template <class Base>
class SuitPolice : public Base {
  public:
    using Base::Base;

  protected:
    void changeEvent(QEvent* e) override {
        Base::changeEvent(e);
        if (e->type() == QEvent::FontChange) suivrePolice(this);
    }
};

// Makes a control at least `hauteur` twips high (a row of captions as tall
// as its tallest), keeping the height it was placed at as its base.
void grandir(QWidget* w, int hauteur);

}  // namespace ui

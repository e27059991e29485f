#pragma once
// What the album sheet's units share: the main window's controls by name,
// twips geometry shorthands and the loading guard.

#include <QString>

#include "platform/controles/bouton.h"
#include "platform/elements.h"
#include "platform/placement.h"

namespace album {

// The main window's control of that name (an array element is "Nom(i)"), or
// nullptr. Names are looked up once and remembered while the control lives.
QWidget* controle(const QString& nom);
template <class T>
T* controle(const QString& nom) {
    return qobject_cast<T*>(controle(nom));
}
template <class T>
T* element(const QString& nom, int index) {
    return controle<T>(ui::nomElement(nom, index));
}

// Sets the caption of a button, label or panel.
void legende(QWidget* w, const QString& texte);
QString legende(const QWidget* w);

inline int bas(const QWidget* w) {
    return ui::haut(w) + ui::hauteur(w);
}
inline int droite(const QWidget* w) {
    return ui::gauche(w) + ui::largeur(w);
}
// Moves a control, keeping its size; with a width, sizes it too, never past
// what shows of the page it lies on: on a tab's scrolled page, which is
// narrower than the tab, it ends 50 before the page's right edge at the
// most, so that a value shortened to its width shows its "…" whole.
void poser(QWidget* w, int gauche, int haut);
void poser(QWidget* w, int gauche, int haut, int largeur);

// Raises ChargementEnCours for its lifetime (and puts back what it was).
class GardeChargement {
  public:
    GardeChargement();
    ~GardeChargement();
    GardeChargement(const GardeChargement&) = delete;
    GardeChargement& operator=(const GardeChargement&) = delete;

  private:
    bool avant_;
};

// Loads element `index` of a line array (a copy of element 0, hidden).
ctl::Bouton* chargerLigne(const QString& nom, int index);
// Unloads elements 1 and up of a line array.
void dechargerLignes(const QString& nom);
// Number of elements of an array.
int nombre(const QString& nom);

}  // namespace album

#pragma once
// Controls found by name, and control arrays: controls of one kind that
// share a name and differ by an index, the element's objectName being the
// name with its index ("Btn_Detail_Film(3)"). A window defines the first
// elements; the others are loaded at run time as copies of the first and
// may be unloaded again.

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace ui {

QString nomElement(const QString& nom, int index);  // "Nom(3)"

// The descendant of `racine` with this object name, or nullptr.
QWidget* controle(const QObject* racine, const QString& nom);
template <class T>
T* controle(const QObject* racine, const QString& nom) {
    return qobject_cast<T*>(controle(racine, nom));
}

// Element `index` of the control array `nom`, or nullptr.
QWidget* element(const QObject* racine, const QString& nom, int index);
template <class T>
T* element(const QObject* racine, const QString& nom, int index) {
    return qobject_cast<T*>(element(racine, nom, index));
}

// Indices of the elements present, in increasing order.
QList<int> indicesElements(const QObject* racine, const QString& nom);
// Number of elements present (the design-time ones and those loaded since).
int nombreElements(const QObject* racine, const QString& nom);
// Loads element `index` at run time: a copy of the array's first element
// (same kind, container, geometry, font, colours, caption and tag), hidden.
// Returns the element already present under that index, or nullptr when the
// array has no element to copy.
QWidget* chargerElement(const QObject* racine, const QString& nom, int index);
// Unloads an element loaded at run time; design-time elements stay.
bool dechargerElement(const QObject* racine, const QString& nom, int index);

// The top-level window with this object name, or nullptr.
QWidget* fenetre(const QString& nom);

}  // namespace ui

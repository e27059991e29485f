#pragma once
// What a control carries besides Qt's own properties: a text "Tag" any
// control may hold for the program's use, and whether it shows the custom
// pointer (the picture pointer) rather than the default one. A control
// array's element loaded at run time carries those of its first element.

#include <QString>

class QObject;
class QWidget;

namespace ui {

QString tag(const QObject* o);
void setTag(QObject* o, const QString& valeur);

// The custom pointer (the picture pointer) or the default one.
void pointeurPerso(QWidget* w, bool perso);
bool aPointeurPerso(const QWidget* w);

// Gives `cible` the Tag and the pointer mark of `source` (elements.h).
void copierTagEtPointeur(const QObject* source, QObject* cible);

}  // namespace ui

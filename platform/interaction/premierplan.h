#pragma once
// A message box kept in front of every window of the desktop until it is
// answered: the one a start shows when it cannot go on (another copy runs
// on the collection), while another copy's windows may come up over it.

#include <QString>

#include "platform/interaction/messages.h"

class QWidget;

namespace ui {

// A message box as message() shows it, kept above the windows of every
// program (and of every other copy) from the moment it shows until it is
// answered.
Reponse messageDevantTout(Style style, const QString& texte, const QString& titre = QString());

// Called by the seam on each message box before it shows: the box asked for
// by messageDevantTout gets the state that keeps it above.
void preparerPremierPlan(QWidget* boite);

}  // namespace ui

#pragma once
// Each new action of the user (a key, a click), told once however many
// widgets the event passes through: what the program ties to "the next time
// the user acts" (a failure reported once until then) starts here.

#include <functional>

namespace ui {

// Calls `nouvelleAction` at each new action of the user from now on: a key
// or a click anywhere but in a message box. The event that a widget hands on
// to its parents is one action. The first call made once the application
// exists watches for good, with its `nouvelleAction`; later calls change
// nothing.
void veillerActions(std::function<void()> nouvelleAction);

}  // namespace ui

#pragma once
// The core's test seams: steps tests make fail, apart from what the program
// uses. By default each does nothing.

#include <QString>
#include <functional>

#include "core/restauration.h"

// Called at each step of a collection's move into the data folder (each
// file copied, made ready or removed); a test makes it throw to stop the
// move there, as if the program were killed.
std::function<void()>& InterruptionDeplacement();

// Called before each step of a restore; a non-empty text makes the step
// fail with that reason.
std::function<QString(EtapeRestauration)>& PanneRestauration();

#pragma once
// The core's outcomes as a failure message shows them: by their names.

#include <ostream>

#include "core/donnees.h"
#include "core/restauration.h"

void PrintTo(ResultatRestauration::Etat e, std::ostream* os);
void PrintTo(PreparationDonnees::Etat e, std::ostream* os);
void PrintTo(EtapeRestauration e, std::ostream* os);

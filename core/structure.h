#pragma once
// What a collection file lacks of the program's form, said in words.

#include <QString>

#include "stockage/format/structure.h"

// What the open database lacks of StructureCollection(), in words; "" when
// nothing is missing. The columns that the start-up upgrade appends count
// only with `apresMiseAJour`.
QString StructureManquante(dao::Database& db, bool apresMiseAJour);

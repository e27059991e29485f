#pragma once
// A library of the tests preloaded into the real program they start.

#include <QString>

// The value of LD_PRELOAD that preloads `bibliotheque`. A program built with
// AddressSanitizer wants its runtime first among preloaded libraries: it goes
// before the library.
QString prechargees(const QString& bibliotheque);

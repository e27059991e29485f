#pragma once
// The texts the program adds to its 311 interface texts (messages about the
// data folder, restores, a damaged collection, the browser module...). Each
// one is written in French and in English at its place of use; the interface
// language chooses: French when the interface texts are French, English for
// every other language.

#include <QString>

// `francais` or `anglais` (UTF-8), whichever the interface language takes.
QString Dire(const char* francais, const char* anglais);

// True when the interface texts are French.
bool InterfaceEnFrancais();

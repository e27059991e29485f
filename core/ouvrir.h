#pragma once
// Hands a file or a web address to the user's default program. When it
// cannot be opened (no such file, no program of the desktop takes it), a
// message in the interface language says so with its path or address.

#include <QString>

// Each returns false, after the message, when it is refused at once (no such
// file, not an address); otherwise true, the desktop being asked meanwhile
// whether it has a program for it: without one, the message comes once that
// is known, and nothing is opened.
bool OuvrirFichier(const QString& chemin);
bool OuvrirAdresse(const QString& adresse);

// A record's picture: only a file that reads as a picture, and that the
// desktop takes for one (not a script that happens to hold picture data).
// An empty path opens nothing and says nothing.
bool OuvrirImage(const QString& chemin);

// "Site Web": the address of the setting Settings/SiteAuteur when it holds
// one, otherwise the help page that comes with the program.
bool OuvrirSiteWeb();

#pragma once
// The desktop's programs: a file or a web page handed to the user's default
// program. The desktop's opener says nothing when it finds no program for
// it, so the desktop is asked first, and the caller is told when there is
// none (it then says so to the user itself).

#include <QString>
#include <functional>
#include <optional>

namespace ui {

// Opens an existing file, or a web address (http, https or mailto), in the
// user's default program. Anything else is refused and false returned.
// Otherwise true, and the desktop is first asked whether it has a program to
// start for it (programmeDuBureau), without waiting for the answer: when it
// has none, nothing is opened and `sansProgramme` runs, once that is known.
bool ouvrirFichier(const QString& chemin, std::function<void()> sansProgramme = {});
bool ouvrirAdresse(const QString& adresse, std::function<void()> sansProgramme = {});

}  // namespace ui

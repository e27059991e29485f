#pragma once
// The desktop's programs: a file or a web page handed to the user's default
// program. The desktop's opener says nothing when it finds no program, so
// the desktop is asked first, and the program says so itself.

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
// Whether the desktop's opener has a program for a type ("text/html",
// "x-scheme-handler/http"): a web browser the opener falls back on, or the
// desktop's default for the type; nothing when that cannot be known (no
// xdg-mime). `reponse` gets it at once when a browser is found; otherwise
// once xdg-mime has told the default, the interface going on meanwhile,
// with the hourglass pointer until the answer has come.
void programmeDuBureau(const QString& type, std::function<void(std::optional<bool>)> reponse);

}  // namespace ui

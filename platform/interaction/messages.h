#pragma once
// Message boxes: every one the program shows goes through here, in front of
// the window it concerns, and tests answer them (platform/essais.h); and
// the notices that ask for nothing.

#include <QString>
#include <functional>

class QObject;

namespace ui {

enum class Style { Critique, Question, Information, Avertissement };
enum class Reponse { Ok, Oui, Non };

// A message box, in front of the modal window on screen (else of the active
// one); the caption defaults to the product title. A question
// starts on `parDefaut` (Oui or Non): Enter gives that answer, Esc gives No.
Reponse message(Style style, const QString& texte, const QString& titre = QString(),
                Reponse parDefaut = Reponse::Oui);
// A message box as message() shows it, kept above the windows of every
// program (and of every other copy) from the moment it shows until it is
// answered: the one a start shows when it cannot go on (another copy runs
// on the collection), while another copy's windows may come up over it. It
// asks the window manager for the keyboard as it shows, unless the user has
// gone to another window or program since the start, and again when one of
// those windows takes it from the box as it comes, so that Enter answers it
// where the window manager grants that; never from a window or a program
// the user goes to, which keeps every key typed there.
Reponse messageDevantTout(Style style, const QString& texte, const QString& titre = QString());
// A message box whose `detail` (a technical reason, in the words of whoever
// gave it) is shown only on request, under the text; the caption is the
// product title.
Reponse messageAvecDetail(Style style, const QString& texte, const QString& detail);
// The message boxes on screen now, and what waits for them: `f` runs once
// none is open (at once when none is), unless `contexte` has gone.
int messagesOuverts();
void apresLesMessages(QObject* contexte, std::function<void()> f);

// A notice that asks for nothing: the program shows it in its main window's
// count line, `detail` under the pointer (setAfficheurAvis). Recorded in a
// scenario's trace as "avis".
void avis(const QString& texte, const QString& detail = QString());
void setAfficheurAvis(std::function<void(const QString& texte, const QString& detail)> f);

}  // namespace ui

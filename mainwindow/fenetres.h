#pragma once
// The program's dialogs by name ("Splash", "Impression", "Recherche",
// "Manuelle", ...). Each is one instance, created on first use by the
// function its module registers, and reused after.
//
// Showing goes through a small navigator: the outermost call shows the
// dialog modally and waits; a dialog asked for while another one of the
// chain is open (a dialog that shows the launcher again as it closes, the
// launcher opening a tool) is queued and shown by that outermost call once
// the open one has closed, so no modal loop ever runs inside another
// dialog's own.

#include <QString>
#include <functional>

class QWidget;

namespace fenetres {

using Createur = std::function<QWidget*()>;

void enregistrer(const QString& nom, Createur createur);
bool connue(const QString& nom);
// The dialog's single instance, created on first use; nullptr when no module
// registered it.
QWidget* instance(const QString& nom);

// Forgets `fenetre` as the instance of `nom` (when it is), so that the next
// use creates a fresh one: for dialogs that unload themselves as they close.
void oublier(const QString& nom, QWidget* fenetre);

// Shows the dialog modally (see above). A name nobody registered does
// nothing.
void afficher(const QString& nom);
// True while a chain of dialogs is being shown.
bool navigationEnCours();
// Shows again, modally, the dialog the taskbar window restores. When a
// dialog of the chain stays on screen beneath it (the launcher under the
// loans dialog), it opens over that one at once rather than after it has
// closed; otherwise as afficher(). A dialog on screen already is left so.
void restaurer(const QString& nom);

// The dialog that a restore code of EcranReduit reopens; "" for none.
QString nomPourCode(int ecranReduit);
// The restore code of the texture dialog.
constexpr int CodeTextures = 12;

// Forgets every registration and instance (tests).
void oublierTout();

}  // namespace fenetres

#pragma once
// What the tests of the program hold the widget kit's seams by, apart from
// what the program itself uses.
//
// Every message box, file or colour dialog, pop-up menu, modal window and
// opening in the desktop's programs goes through the seam (interaction/).
// While a Scenario exists, none of them is shown: the tests queue the
// answers and read what was asked.

#include <QColor>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/interaction/messages.h"

class QFileDialog;
class QWidget;

namespace ui {

// One request of the seam, as the scenario recorded it.
struct Trace {
    QString genre;  // "message", "ouvrir", "enregistrer", "couleur", "menu", "modal", "shell",
                    // "avis"
    QString texte;
    QString titre;
    Style style = Style::Information;
    Reponse parDefaut = Reponse::Ok;  // a question's default button (Oui or Non)
    QString detail;                   // a message's detail, shown on request
};

// While a Scenario exists, nothing is shown: each request takes the next
// answer queued for its kind (or a safe default: OK, No, cancel) and is
// recorded in the trace.
class Scenario {
  public:
    Scenario();
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    void repondre(Reponse r) { reponses.push_back(r); }
    // The name chosen in the next file dialog; for a name refused there,
    // the next one queued is chosen in the same dialog.
    void choisirFichier(const QString& chemin) { fichiers.push_back(chemin); }
    void choisirCouleur(std::optional<QColor> c) { couleurs.push_back(c); }
    // Chooses the action with this object name (or, failing that, this text);
    // "" chooses nothing.
    void choisirMenu(const QString& action) { menus.push_back(action); }
    // Runs once the window with this object name is shown modally; the
    // handler is expected to close it. Handlers for one name run in order.
    void surModal(const QString& objectName, std::function<void(QWidget*)> f) {
        modaux.push_back({objectName, std::move(f)});
    }

    // While true, the desktop has no program for anything it is handed:
    // each request is recorded as usual and its sansProgramme runs at once.
    bool refuserOuvertures = false;

    std::vector<Trace> trace;
    QStringList messages() const;  // texts of the message boxes shown
    QStringList ouverts() const;   // what was handed to the default program
    // Menu actions offered at each menu request (object names).
    std::vector<QStringList> menusOfferts;

    std::deque<Reponse> reponses;
    std::deque<QString> fichiers;
    std::deque<std::optional<QColor>> couleurs;
    std::deque<QString> menus;
    struct Modal {
        QString nom;
        std::function<void(QWidget*)> f;
    };
    std::deque<Modal> modaux;
};

Scenario* scenario();

// ---- What the tests look at inside the seam -------------------------------
// Each is part of the mechanism named beside it, and defined there; the
// program itself has no use for it outside that file.

// The file dialogs (interaction/dialoguefichier):
// Converts the "Description|pattern" filter form to a Qt name filter.
QString filtreQt(const QString& filtre);
// The file dialog behind fichierAOuvrir and fichierAEnregistrer: its list of
// types shows each description of the filter once, as written; it opens
// large enough for its columns, and writes the dates and sizes of the files
// in the interface language (langue()).
QFileDialog* dialogueFichier(QWidget* parent, const QString& titre, const QString& filtre,
                             const QString& dossier, bool enregistrer);
// Size of the file dialogs, in twips (less on a smaller screen).
constexpr int LargeurDialogueFichier = 13500;
constexpr int HauteurDialogueFichier = 8400;

// The click hold-back (interaction/clics):
// Whether clicks are held back now: every click, not only the rest of a
// double-click that is still to be handled.
bool clicsRetenus();

// The desktop's programs (interaction/bureau):
// Whether the desktop's opener has a program for a type ("text/html",
// "x-scheme-handler/http"): a web browser the opener falls back on, or the
// desktop's default for the type; nothing when that cannot be known (no
// xdg-mime). `reponse` gets it at once when a browser is found; otherwise
// once xdg-mime has told the default, the interface going on meanwhile,
// with the hourglass pointer until the answer has come.
void programmeDuBureau(const QString& type, std::function<void(std::optional<bool>)> reponse);

// ---- For the seam's own files --------------------------------------------

// Records a request in the present scenario's trace (none: nothing).
void tracer(const QString& genre, const QString& texte, const QString& titre = QString(),
            Style style = Style::Information, Reponse parDefaut = Reponse::Ok,
            const QString& detail = QString());

}  // namespace ui

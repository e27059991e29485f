#pragma once
// The file dialogs: every file the user chooses, to open or to save under,
// is chosen here. They are the program's own (not the desktop's), so that
// they speak the interface language, dates and sizes included.

#include <QLocale>
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace ui {

// File dialogs. The filter is written "Description|pattern;pattern|...".
// The result is the chosen full path, or "" when cancelled. A name chosen to
// save under that `refus` gives a text for is refused before anything else
// (the dialog's question on replacing an existing file included): a warning
// says that text, and the dialog stays for another name.
using Refus = std::function<QString(const QString& chemin)>;
QString fichierAOuvrir(const QString& titre, const QString& filtre, const QString& dossier);
QString fichierAEnregistrer(const QString& titre, const QString& filtre, const QString& dossier,
                            const QString& nomPropose = QString(), const Refus& refus = {});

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

// The interface language, for what the standard dialogs write themselves
// (dates and sizes in the file dialogs). The program sets it whenever its
// interface texts change; the default locale until then.
void setLangue(const QLocale& langue);
QLocale langue();

}  // namespace ui

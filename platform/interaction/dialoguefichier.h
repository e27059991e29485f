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

// The interface language, for what the standard dialogs write themselves
// (dates and sizes in the file dialogs). The program sets it whenever its
// interface texts change; the default locale until then.
void setLangue(const QLocale& langue);
QLocale langue();

}  // namespace ui

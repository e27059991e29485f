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
// The result is the chosen full path, or "" when cancelled.
// To save under: `nomReel` gives the name a file chosen there will really
// take (an extension the program adds to a name typed without one); the
// result is that name, and it is the one the dialog asks about: an existing
// file of that name is replaced only once the user has said yes to the
// dialog's question (the dialog's own words), and No leaves the dialog for
// another name. A name that `refus` gives a text for (the real name) is
// refused before anything else, that question included: a warning says that
// text, and the dialog stays for another name.
using Refus = std::function<QString(const QString& chemin)>;
using NomReel = std::function<QString(const QString& chemin)>;
QString fichierAOuvrir(const QString& titre, const QString& filtre, const QString& dossier);
QString fichierAEnregistrer(const QString& titre, const QString& filtre, const QString& dossier,
                            const QString& nomPropose = QString(), const Refus& refus = {},
                            const NomReel& nomReel = {});

// The interface language, for what the standard dialogs write themselves
// (dates and sizes in the file dialogs). The program sets it whenever its
// interface texts change; the default locale until then.
void setLangue(const QLocale& langue);
QLocale langue();

}  // namespace ui

// The language menu of the menu bar: the language files of the folder
// "langues", one item each in the taskbar window's menu; the one picked
// becomes defaut.lng of the program folder, for this start and the next.

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "core/etat.h"
#include "core/textes.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/pop.h"
#include "platform/interaction.h"

namespace {
// Copies the picked file over defaut.lng through a temporary file, so that a
// copy that fails halfway leaves the former defaut.lng whole.
bool copierLangue(const QString& source, const QString& cible) {
    const QString temporaire = cible + ".tmp";
    QFile::remove(temporaire);
    if (!QFile::copy(source, temporaire)) return false;
    QFile::setPermissions(
        temporaire, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    if (QFile::exists(cible) && !QFile::remove(cible)) {
        QFile::remove(temporaire);
        return false;
    }
    return QFile::rename(temporaire, cible);
}
}  // namespace

void Frmmain::AfficherPays() {
    EtatProgramme& e = Etat();
    Pop* pop = Pop::instance();
    e.FichierLangueChoisi.clear();
    pop->viderPayss();

    // Ordinary files only (no folders, no hidden or system files), in the
    // order the file system gives them.
    const QStringList fichiers =
        QDir(CheminProgramme("langues"))
            .entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Readable, QDir::Unsorted);
    for (int k = 0; k < fichiers.size(); ++k) {
        QAction* a = pop->chargerPayss(k);
        a->setText(fichiers[k]);
        a->setVisible(true);
    }
    if (pop->Payss[0]->text().isEmpty()) {
        pop->Payss[0]->setVisible(false);
        return;
    }
    pop->executer(ui::menu(pop->MenuPays, QCursor::pos()));
    if (e.FichierLangueChoisi.isEmpty()) return;

    const QString actif = CheminProgramme("defaut.lng");
    // A pick that cannot become defaut.lng still applies to this start.
    const QString source =
        copierLangue(e.FichierLangueChoisi, actif) ? actif : e.FichierLangueChoisi;
    // A file that cannot be read leaves every text as it was.
    if (!ChargerFichierLangue(source)) return;
    Traduire();
    if (LTDroit->caption() != Liste->texteSelection())
        ListeBasse();
    else
        ListeHaute();
}

// The language menu of the menu bar: the language files of the folder
// "langues", one item each in the taskbar window's menu; the one picked
// becomes defaut.lng of the data folder, for this start and the next.

#include <QCursor>
#include <QDir>
#include <QMenu>

#include "core/etat.h"
#include "core/textes.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/pop.h"
#include "platform/fichiers.h"
#include "platform/interaction.h"

void Frmmain::AfficherPays() {
    EtatProgramme& e = Etat();
    Pop* pop = Pop::instance();
    e.FichierLangueChoisi.clear();
    pop->viderPayss();

    // Ordinary files only (no folders, no hidden or system files), in the
    // order the file system gives them.
    const QStringList fichiers =
        QDir(CheminDonnees("langues"))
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

    const QString actif = CheminDonnees("defaut.lng");
    // A pick that cannot become defaut.lng still applies to this start; a
    // copy that fails halfway leaves the former defaut.lng whole.
    const QString source =
        CopierFichier(e.FichierLangueChoisi, actif).isEmpty() ? actif : e.FichierLangueChoisi;
    // A file that cannot be read leaves every text as it was.
    if (!ChargerFichierLangue(source)) return;
    AppliquerLangueQt();  // the standard dialogs follow the new language
    Traduire();
    if (LTDroit->caption() != Liste->texteSelection())
        ListeBasse();
    else
        ListeHaute();
    // The entry shown is normally not loaded again: its pages are laid out
    // again for the new texts' widths.
    disposerFicheAffichee();
}

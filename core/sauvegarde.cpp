#include "core/sauvegarde.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdlib>

#include "core/base.h"
#include "core/etat.h"
#include "platform/fichiers.h"
#include "platform/interaction.h"

namespace {

// The real path of a file that may not exist yet: its folder resolved
// through links, then its own name (itself resolved when it exists).
QString cheminReel(const QString& chemin) {
    const QFileInfo fi(chemin);
    if (fi.exists()) return fi.canonicalFilePath();
    const QString dossier = fi.absoluteDir().canonicalPath();
    if (dossier.isEmpty()) return fi.absoluteFilePath();
    return QDir(dossier).filePath(fi.fileName());
}

}  // namespace

QString FichierProtege(const QString& cible) {
    const QString reelle = cheminReel(cible);
    const QFileInfo fr(reelle);
    for (const QString& donnee : {CheminBase(), CheminCatalogue()}) {
        const QString nom = QFileInfo(donnee).fileName();
        // The same file reached through another spelling, a link or a
        // second name of the same data.
        if (MemeFichier(reelle, donnee)) return nom;
        // The file's name in its own folder, in any letter case, also
        // when that file does not exist (yet).
        const QString dossier = QFileInfo(donnee).absoluteDir().canonicalPath();
        if (!dossier.isEmpty() && fr.absolutePath() == dossier &&
            fr.fileName().compare(nom, Qt::CaseInsensitive) == 0)
            return nom;
    }
    return QString();
}

void SauvegarderBase() {
    const QString cible = ui::fichierAEnregistrer(Texte(297), Texte(298), Etat().DossierDonnees);
    if (cible.isEmpty()) return;

    const QString protege = FichierProtege(cible);
    if (!protege.isEmpty()) {
        ui::message(ui::Style::Information, Texte(299) + " (" + protege + ") !!!");
        return;
    }

    const QString erreur = CopierFichier(CheminBase(), cheminReel(cible));
    if (!erreur.isEmpty()) {
        ui::message(ui::Style::Critique,
                    Texte(0) + "\n" + QDir::toNativeSeparators(cible) + "\n" + erreur);
        return;
    }
    ui::message(ui::Style::Information, Texte(300));
}

std::function<void()>& FinProgramme() {
    static std::function<void()> fin = [] {
        if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
        else
            std::exit(0);
    };
    return fin;
}

void QuitterApplication() {
    const ui::Reponse r = ui::message(ui::Style::Question, Texte(296) + " " + TitreProduit + " ?");
    if (r != ui::Reponse::Oui) return;
    const QString travail = CheminDonnees("temp.bmp");
    if (QFileInfo::exists(travail)) QFile::remove(travail);
    FinProgramme()();
}

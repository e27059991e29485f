#include "core/sauvegarde.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdlib>

#include "core/base.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "platform/dao.h"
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

// The name a backup is written under: ".mdb" is added to a name without an
// extension, so that the restore dialog lists it. What follows the last dot
// is an extension when it holds a letter and no blank ("copie.bak"); digits
// ("collection 12.05.2024") or words ("M. Dupont") are part of the name.
QString avecExtension(const QString& cible) {
    if (QFileInfo(cible).isDir()) return cible;
    const QString nom = QFileInfo(cible).fileName();
    const qsizetype point = nom.lastIndexOf('.');
    const QString suffixe = point < 0 ? QString() : nom.mid(point + 1);
    const bool extension =
        !suffixe.isEmpty() && !suffixe.contains(' ') &&
        std::any_of(suffixe.begin(), suffixe.end(), [](QChar c) { return c.isLetter(); });
    if (extension) return cible;
    return cible + (cible.endsWith('.') ? QStringLiteral("mdb") : QStringLiteral(".mdb"));
}

}  // namespace

QString DossierSauvegardes() {
    const QString dossier = param::DossierSauvegarde();
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) return dossier;
    return Etat().DossierDonnees;
}

QString FichierProtege(const QString& cible) {
    const QString reelle = cheminReel(cible);
    const QFileInfo fr(reelle);
    for (const QString& donnee : {CheminBase(), CheminCatalogue()}) {
        const QFileInfo fd(donnee);
        // The same file reached through another spelling, a link or a
        // second name of the same data.
        if (MemeFichier(reelle, donnee)) return fd.fileName();
        // The file's name in its own folder, in any letter case, also
        // when that file does not exist (yet); and the names SQLite gives
        // the file's journal and write-ahead log, which it would take as
        // the file's own at the next opening and then delete.
        const QString dossier = fd.absoluteDir().canonicalPath();
        for (const char* suffixe : {"", "-journal", "-wal", "-shm"}) {
            const QString nom = fd.fileName() + QLatin1String(suffixe);
            if (MemeFichier(reelle, fd.absoluteDir().filePath(nom)) ||
                (!dossier.isEmpty() && fr.absolutePath() == dossier &&
                 fr.fileName().compare(nom, Qt::CaseInsensitive) == 0))
                return nom;
        }
    }
    return QString();
}

void SauvegarderBase() {
    const QString choisi = ui::fichierAEnregistrer(Texte(297), Texte(298), DossierSauvegardes());
    if (choisi.isEmpty()) return;
    const QString cible = avecExtension(choisi);

    const QString protege = FichierProtege(cible);
    if (!protege.isEmpty()) {
        ui::message(ui::Style::Information, Texte(299) + " (" + protege + ") !!!");
        return;
    }

    bool plein = false;
    const QString erreur = CopierFichier(CheminBase(), cheminReel(cible), &plein);
    if (!erreur.isEmpty()) {
        ui::message(ui::Style::Critique,
                    Texte(0) + "\n" + QDir::toNativeSeparators(cible) + "\n" +
                        (plein ? Dire("Le disque est plein : la sauvegarde n'a pas été faite.",
                                      "The disk is full: the backup was not made.")
                               : Dire("La sauvegarde n'a pas pu être écrite.",
                                      "The backup could not be written.")) +
                        "\n" + erreur);
        return;
    }
    param::setDossierSauvegarde(QFileInfo(cible).absolutePath());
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
    dao::fermerConnexionEnReserve();
    NoterEtatBase();
    FinProgramme()();
}

/*
 * Opens files, picture files and web addresses with the desktop's default program and reports each
 * failure in a critical message. signaler always returns false, so each check can return its
 * result directly. Local checks come first: the file exists and reads as a picture. A desktop
 * refusal is reported either through the callback passed to ui or directly when the ui call itself
 * returns false.
 */
#include "core/ouvrir.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

#include "core/dire.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "platform/interaction/bureau.h"
#include "platform/interaction/messages.h"
#include "stockage/texte.h"

namespace {

QString natif(const QString& chemin) {
    return QDir::toNativeSeparators(QFileInfo(chemin).absoluteFilePath());
}

bool signaler(const QString& texte) {
    ui::message(ui::Style::Critique, texte);
    return false;
}

bool introuvable(const QString& chemin) {
    return signaler(Dire("Ce fichier est introuvable :\n%1", "This file cannot be found:\n%1")
                        .arg(natif(chemin)));
}

bool refuse(const QString& quoi) {
    return signaler(Dire("Aucun programme du bureau n'a pu ouvrir :\n%1",
                         "No program of the desktop could open:\n%1")
                        .arg(quoi));
}

}  // namespace

bool OuvrirFichier(const QString& chemin) {
    // A missing path or a folder is reported as not found.
    if (!QFileInfo(chemin).isFile()) return introuvable(chemin);
    const QString n = natif(chemin);
    // The native absolute path is computed once, for the message. When ui::ouvrirFichier returns
    // false, refuse runs here and its false is returned.
    return ui::ouvrirFichier(chemin, [n] { refuse(n); }) || refuse(n);
}

bool OuvrirAdresse(const QString& adresse) {
    const QString a = adresse.trimmed();
    // The message shows the address trimmed.
    return ui::ouvrirAdresse(adresse, [a] { refuse(a); }) || refuse(a);
}

bool OuvrirImage(const QString& chemin) {
    if (chemin.isEmpty()) return false;
    if (!QFileInfo(chemin).isFile()) return introuvable(chemin);
    QImageReader lecteur(chemin);
    // Both tests must pass: the content must read as a picture, and the MIME type found for the
    // file must start with "image/".
    lecteur.setDecideFormatFromContent(true);
    if (!lecteur.canRead() ||
        !QMimeDatabase().mimeTypeForFile(chemin).name().startsWith(QLatin1String("image/")))
        return signaler(Dire("Ce fichier n'est pas une image lisible :\n%1",
                             "This file is not a readable picture:\n%1")
                            .arg(natif(chemin)));
    // A readable picture then goes through OuvrirFichier, with the same refusal handling.
    return OuvrirFichier(chemin);
}

bool OuvrirSiteWeb() {
    const QString adresse = texte::Trim(param::SiteAuteur());
    // A setting that is blank after Trim falls back to Help/index.htm under the installation path.
    if (!adresse.isEmpty()) return OuvrirAdresse(adresse);
    return OuvrirFichier(CheminInstallation(QStringLiteral("Help/index.htm")));
}

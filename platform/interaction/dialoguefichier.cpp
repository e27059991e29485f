#include "platform/interaction/dialoguefichier.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScreen>
#include <QTreeView>
#include <memory>

#include "platform/essais.h"
#include "platform/interaction/apresfermeture.h"
#include "platform/interaction/barredestaches.h"
#include "platform/interaction/messages.h"
#include "platform/twips.h"

namespace ui {

namespace {
QLocale& langueInterface() {
    static QLocale l;
    return l;
}
}  // namespace

QString filtreQt(const QString& filtre) {
    const QStringList parts = filtre.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList motifs;
        for (QString m : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            // Qt separates patterns with blanks and reads only plain ASCII
            // ones: a blank or another character inside a file name matches
            // any one character instead. The dialog shows the description
            // alone (dialogueFichier), so these marks are never seen.
            static const QString lus = QStringLiteral("_.,*?+;#-[]@{}/!<>$%&=^~:|");
            m = m.trimmed();
            for (QChar& c : m) {
                const bool alnum = c.unicode() < 0x80 && c.isLetterOrNumber();
                if (!alnum && !lus.contains(c)) c = '?';
            }
            motifs << m;
        }
        out << parts[i].trimmed() + " (" + motifs.join(' ') + ")";
    }
    return out.join(";;");
}

namespace {
// The dates and sizes of a file dialog's list, written in the interface
// language rather than in the system's.
class ModeleFichiers : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && fichiers && (index.column() == 1 || index.column() == 3)) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == 3)
                return langue().toString(fichiers->lastModified(source), QLocale::ShortFormat);
            return fichiers->isDir(source) ? QString()
                                           : langue().formattedDataSize(fichiers->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};
}  // namespace

namespace {
// Whether the user lets a file chosen to save under replace the existing
// file of its real name: the file dialog's own question, in its words (those
// of Qt's catalogue for the interface language), with the dialog's title.
// Yes when there is no such file.
bool remplacementAccepte(const QString& reel, const QString& titre) {
    const QFileInfo existant(reel);
    if (!existant.exists() || existant.isDir()) return true;
    static const char* const question = "%1 already exists.\nDo you want to replace it?";
    QString texte = QCoreApplication::translate("QFileDialog", question);
    if (texte == QLatin1String(question) && langue().language() == QLocale::French)
        texte = QStringLiteral("Le fichier %1 existe déjà\nVoulez-vous l'écraser ?");
    return message(Style::Question, texte.arg(existant.fileName()), titre, Reponse::Non) ==
           Reponse::Oui;
}

// A file dialog that refuses, before anything else, the names its `refus`
// gives a text for, and asks about the name a file will really take.
class DialogueFichier : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    Refus refus;
    NomReel nomReel;

    void accept() override {
        const QString choisi = selectedFiles().value(0);
        if (choisi.isEmpty() || QFileInfo(choisi).isDir()) return QFileDialog::accept();
        const QString reel = nomReel ? nomReel(choisi) : choisi;
        if (refus) {
            if (const QString texte = refus(reel); !texte.isEmpty()) {
                message(Style::Avertissement, texte);
                return;
            }
        }
        // The dialog asks itself about the name it shows; about another
        // name, the question is asked here and the dialog's own left out.
        if (reel == choisi) return QFileDialog::accept();
        if (!remplacementAccepte(reel, windowTitle())) return;
        setOption(QFileDialog::DontConfirmOverwrite, true);
        QFileDialog::accept();
        setOption(QFileDialog::DontConfirmOverwrite, false);
    }
};
}  // namespace

QFileDialog* dialogueFichier(QWidget* parent, const QString& titre, const QString& filtre,
                             const QString& dossier, bool enregistrer) {
    auto* d = new DialogueFichier(parent, titre, dossier);
    // The program's own dialog, which speaks the interface language, not
    // the desktop's.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setProxyModel(new ModeleFichiers(d));
    // Each type is listed under its description as the filter gives it,
    // once; its patterns are not repeated after it.
    d->setOption(QFileDialog::HideNameFilterDetails);
    d->setNameFilters(filtreQt(filtre).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    d->setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

    // Size, type and date as wide as what they show; the name takes the rest.
    if (auto* vue = d->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* entete = vue->header();
        entete->setStretchLastSection(false);
        entete->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < entete->count(); ++c)
            entete->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    QSize taille(px(LargeurDialogueFichier), px(HauteurDialogueFichier));
    if (QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen())
        taille = taille.boundedTo(ecran->availableGeometry().size() * 9 / 10);
    d->resize(taille);
    return d;
}

void setLangue(const QLocale& l) {
    langueInterface() = l;
}

QLocale langue() {
    return langueInterface();
}

namespace {
// The dialog as a scenario answers it: each name queued is chosen in turn
// until one is taken, as the dialog's user would choose them.
QString repondreFichier(const QString& genre, const QString& titre, const QString& dossier,
                        const Refus& refus = {}, const NomReel& nomReel = {}) {
    Scenario* s = scenario();
    tracer(genre, dossier, titre);
    while (!s->fichiers.empty()) {
        const QString f = s->fichiers.front();
        s->fichiers.pop_front();
        if (f.isEmpty()) return f;
        const QString reel = nomReel ? nomReel(f) : f;
        if (const QString texte = refus ? refus(reel) : QString(); !texte.isEmpty()) {
            message(Style::Avertissement, texte);
            continue;
        }
        if (reel != f && !remplacementAccepte(reel, titre)) continue;
        return reel;
    }
    return QString();
}
}  // namespace

namespace {
QString choisirFichier(QFileDialog* d) {
    const std::unique_ptr<QFileDialog> garde(d);
    veillerReductions();
    if (d->exec() != QDialog::Accepted) return QString();
    return d->selectedFiles().value(0);
}
}  // namespace

QString fichierAOuvrir(const QString& titre, const QString& filtre, const QString& dossier) {
    const Ouvreur o = ouvreur();
    const QString f = scenario() ? repondreFichier("ouvrir", titre, dossier)
                                 : choisirFichier(dialogueFichier(QApplication::activeWindow(),
                                                                  titre, filtre, dossier, false));
    fermee(o);
    return f;
}

QString fichierAEnregistrer(const QString& titre, const QString& filtre, const QString& dossier,
                            const QString& nomPropose, const Refus& refus, const NomReel& nomReel) {
    const Ouvreur o = ouvreur();
    QString f;
    if (scenario()) {
        f = repondreFichier("enregistrer", titre, dossier, refus, nomReel);
    } else {
        QFileDialog* d =
            dialogueFichier(QApplication::activeWindow(), titre, filtre, dossier, true);
        static_cast<DialogueFichier*>(d)->refus = refus;
        static_cast<DialogueFichier*>(d)->nomReel = nomReel;
        if (!nomPropose.isEmpty()) d->selectFile(nomPropose);
        f = choisirFichier(d);
        if (!f.isEmpty() && nomReel) f = nomReel(f);
    }
    fermee(o);
    return f;
}

}  // namespace ui

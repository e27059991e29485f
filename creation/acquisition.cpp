/*
 * Lets the user open or scan a picture, turn it a quarter left or right, mirror it either way, and
 * save it as a bitmap, in a dialog window. The seven tool buttons of Btn_ScanS all lead to
 * Btn_ScanS_Click, which runs one tool at a time under occupe_; minimizing, quitting and closing
 * are refused while it is set. PhotoScan1 holds the working picture, PhotoScan2 the result of the
 * last tool, and PhotoScan shows it fitted into the frame by placerPhoto. The tools other than
 * open and scan are enabled after a picture is opened or scanned, and disabled again once it is
 * saved.
 */
#include "creation/acquisition.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <cmath>

#include "core/etat.h"
#include "creation/images_scan.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/elements.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/messages.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/scanner.h"

namespace {

// Layout on the background panel, in twips.
constexpr int kLargeurFenetre = 10800;
constexpr int kHauteurFenetre = 8400;
constexpr int kMat = 6435;  // the black mat behind the frame
// The frame is 240 twips smaller than the mat, so it sits 120 twips inside it on each side.
constexpr int kCadre = 6195;
constexpr int kGaucheMat = 2002;
constexpr int kHautMat = 300;
constexpr int kLargeurOutil = 1700;
constexpr int kHauteurOutil = 495;

}  // namespace

// Fixed settings of the window, handed to FenetreDialogue's constructor.
FenetreDialogue::Description Acquisition::description() {
    Description d;
    d.nom = QStringLiteral("Acquisition");
    d.code = 8;
    d.image = images::Cadre::GrandEcran;
    d.largeur = kLargeurFenetre;
    d.hauteur = kHauteurFenetre;
    d.texteTitre = 303;
    d.fermeture = Fermeture::Decharger;
    d.retour = Retour::Lanceur;
    d.cacheLanceur = true;
    return d;
}

Acquisition::Acquisition() : FenetreDialogue(description()) {
    QWidget* z = zone();

    // Label1 fills the mat area with black behind the frame and the picture.
    Label1 = ui::creer<ctl::Etiquette>(z, "Label1", kGaucheMat, kHautMat, kMat, kMat);
    Label1->setAutoFillBackground(true);
    QPalette noir = Label1->palette();
    noir.setColor(QPalette::Window, Qt::black);
    Label1->setPalette(noir);

    // (6435 - 6195) / 2 = 120.
    const int marge = (kMat - kCadre) / 2;
    Cadre =
        ui::creer<ctl::Etiquette>(z, "Cadre", kGaucheMat + marge, kHautMat + marge, kCadre, kCadre);

    // The picture starts on the frame's rectangle; placerPhoto resizes it to each picture.
    PhotoScan =
        ui::creer<ctl::Image>(z, "PhotoScan", kGaucheMat + marge, kHautMat + marge, kCadre, kCadre);
    PhotoScan->setEtirer(true);

    // The progress bar of a rotation, along the bottom.
    const int hautBarre = kHautMat + kMat + 300;
    // The bar sits 300 twips under the mat, at 300 + 6435 + 300 = 7035. PbCadre outlines the full
    // width, and Pb grows inside it from width 0.
    PbCadre = ui::creer<ctl::Etiquette>(z, "PbCadre", kGaucheMat, hautBarre, kMat, 75);
    PbCadre->setFrameShape(QFrame::Box);
    Pb = ui::creer<ctl::Etiquette>(z, "Pb", kGaucheMat, hautBarre, 0, 75);
    Pb->setAutoFillBackground(true);
    Pb->setFrameShape(QFrame::Box);
    Pb->setLineWidth(1);
    QPalette bleu = Pb->palette();
    bleu.setColor(QPalette::Window, QColor(0, 0, 0x40));
    Pb->setPalette(bleu);
    PbCadre->hide();
    Pb->hide();

    // Open, quarter turn left and mirror top-bottom on the left of the
    // frame; save, quarter turn right, mirror left-right and scan on its
    // right.
    const int gauche = (kGaucheMat - kLargeurOutil) / 2;
    // gauche = (2002 - 1700) / 2 = 151, centring the buttons in the margin left of the mat; droite
    // = 2002 + 6435 + 151 = 8588.
    const int droite = kGaucheMat + kMat + gauche;
    struct Place {
        int x, rang;
    };
    // The entries follow the button index: 0 turn left, 1 turn right, 2 open, 3 save, 4 mirror
    // left-right, 5 mirror top-bottom, 6 scan. Button tops are 1500 + rank × 700, from 1500 to
    // 3600.
    const Place places[NombreOutils] = {{gauche, 1}, {droite, 1}, {gauche, 0}, {droite, 0},
                                        {droite, 2}, {gauche, 2}, {droite, 3}};
    for (int i = 0; i < NombreOutils; ++i) {
        auto* b = ui::creer<ctl::Bouton>(z, ui::nomElement("Btn_ScanS", i), places[i].x,
                                         1500 + places[i].rang * 700, kLargeurOutil, kHauteurOutil);
        Btn_ScanS[static_cast<size_t>(i)] = b;
        brancherBouton(b);
        // The index is captured by value, so each button reports its own.
        connect(b, &ctl::Bouton::clic, this, [this, i](bool v) { Btn_ScanS_Click(i, v); });
    }
    // Until a picture is opened or scanned, only open and scan are offered.
    activerOutils(false);
}

void Acquisition::Traduire() {
    FenetreDialogue::Traduire();
    for (int i = 0; i < NombreOutils; ++i)
        Btn_ScanS[static_cast<size_t>(i)]->setCaption(Texte(2 + i));
    MessageErreurScan =
        QString(23, QLatin1Char(' ')) + Texte(0) + QStringLiteral("\r\r") + Texte(1);
}

void Acquisition::Form_Load() {
    setWindowIcon(Frmmain::instance()->windowIcon());
}

void Acquisition::activerOutils(bool actifs) {
    // Buttons 0 to the last but one: every tool except the scan. Open stays
    // usable in every case.
    for (int i = 0; i <= NombreOutils - 2; ++i)
        Btn_ScanS[static_cast<size_t>(i)]->setEnabled(actifs || i == 2);
}

void Acquisition::Btn_ScanS_Click(int index, bool valeur) {
    if (!valeur) return;
    ctl::Bouton* b = Btn_ScanS[static_cast<size_t>(index)];
    // Runs on every return, the dropped click included, so the button never stays pressed.
    const auto relacher = qScopeGuard([b] {
        b->setValeur(false);
        b->setCouleurTexte(Qt::black);
    });
    // A click let through by a rotation's events waits for nothing: it is
    // dropped.
    if (occupe_) return;
    occupe_ = true;
    // Declared after relacher, so occupe_ is cleared before the button is released.
    const auto libre = qScopeGuard([this] { occupe_ = false; });
    switch (index) {
        case 0:
            PivoterGauche();
            break;
        case 1:
            PivoterDroite();
            break;
        case 2:
            OuvrirImage();
            // OuvrirImage leaves the name empty when the dialog is cancelled; a chosen file that
            // could not be read still enables the tools.
            if (!NomFichierDialogue.isEmpty()) activerOutils(true);
            break;
        case 3: {
            bool saved = false;
            SauvegarderImage(saved);
            // A saved picture is taken off the screen, so its tools go with it.
            if (saved) activerOutils(false);
            break;
        }
        case 4:
            RetournerHorizontal();
            break;
        case 5:
            RetournerVertical();
            break;
        case 6:
            Scanner();
            break;
        default:
            break;
    }
}

QImage Acquisition::imagePhoto() const {
    return PhotoScan->image().toImage();
}

void Acquisition::setImagePhoto(const QImage& image) {
    PhotoScan->setImage(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void Acquisition::placerPhoto(int margeHauteur, int margeLargeur) {
    const auto p = scan::PlacementDansCadre(PhotoScan1.width(), PhotoScan1.height(),
                                            ui::geometrieTwips(Cadre), margeHauteur, margeLargeur);
    // An empty picture keeps its place: there is nothing to fit.
    if (!p) return;
    const QRect r = p->arrondi();
    ui::placer(PhotoScan, r.x(), r.y(), r.width(), r.height());
}

void Acquisition::AjusterImageScan() {
    PhotoScan->setEtirer(true);
    setImagePhoto(PhotoScan1);
    placerPhoto(scan::MargeFichier, scan::MargeFichier);
}

void Acquisition::pivoter(bool gauche) {
    PhotoScan1 = imagePhoto();
    // With no picture shown, nothing is turned and no hourglass appears.
    if (PhotoScan1.isNull()) return;
    ui::sablier(true);
    const auto fin = qScopeGuard([] { ui::sablier(false); });
    scan::SuiviRotation suivi;
    suivi.debut = [this] {
        PbCadre->show();
        Pb->show();
    };
    suivi.etape = [this](double fraction) {
        // At fraction 0.5 the bar covers half of PbCadre's width.
        const float largeur = static_cast<float>(fraction * ui::largeur(PbCadre));
        ui::setLargeur(Pb, static_cast<int>(std::lround(largeur)));
        // repaint paints at once instead of queueing, so the bar moves while the rotation runs.
        Pb->repaint();
    };
    suivi.fin = [this] {
        PbCadre->hide();
        Pb->hide();
        ui::setLargeur(Pb, 0);
    };
    PhotoScan2 = scan::PivoterImage(PhotoScan1, gauche, suivi);
    PhotoScan->hide();
    // The turned picture goes through the work file before it becomes the working copy and is
    // shown.
    PhotoScan1 = scan::PasserParFichierTravail(PhotoScan2, false);
    AjusterImageScan();
    PhotoScan->show();
}

void Acquisition::retourner(bool gaucheDroite) {
    PhotoScan1 = imagePhoto();
    if (PhotoScan1.isNull()) return;
    ui::sablier(true);
    const auto fin = qScopeGuard([] { ui::sablier(false); });
    PhotoScan2 = scan::RetournerImage(
        PhotoScan1, gaucheDroite ? scan::Miroir::GaucheDroite : scan::Miroir::HautBas);
    PhotoScan->hide();
    PhotoScan1 = scan::PasserParFichierTravail(PhotoScan2, true);
    AjusterImageScan();
    PhotoScan->show();
}

void Acquisition::PivoterGauche() {
    pivoter(true);
}

void Acquisition::PivoterDroite() {
    pivoter(false);
}

void Acquisition::RetournerHorizontal() {
    retourner(true);
}

void Acquisition::RetournerVertical() {
    retourner(false);
}

void Acquisition::OuvrirImage() {
    // Emptied first, so a cancelled dialog leaves it empty for the click handler's test.
    NomFichierDialogue.clear();
    const scan::Dialogue d = scan::DialogueOuverture(ui::tag(PhotoScan));
    const QString f = ui::fichierAOuvrir(d.titre, d.filtre, d.dossier);
    NomFichierDialogue = f;
    if (f.isEmpty()) return;
    ui::sablier(true);
    // The chosen file is kept as the picture's tag, which the next open and save dialogs start
    // from.
    ui::setTag(PhotoScan, f);
    PhotoScan->hide();
    // A file that cannot be read leaves the working copy as it was, and the
    // rest of the open runs with it.
    const QImage lue = scan::LireImage(f);
    if (!lue.isNull()) PhotoScan1 = lue.convertToFormat(QImage::Format_RGB32);
    // After a failed read, the working copy is refitted and shown as before.
    PhotoScan2 = PhotoScan1;
    AjusterImageScan();
    PhotoScan->show();
    ui::sablier(false);
}

void Acquisition::SauvegarderImage(bool& Saved) {
    const scan::Dialogue d = scan::DialogueSauvegarde(ui::tag(PhotoScan), NomFichierDialogue);
    // The suggested name is kept even when the dialog is then cancelled.
    NomFichierDialogue = d.nom;
    const QString nom = ui::fichierAEnregistrer(
        d.titre, d.filtre, d.dossier, d.nom.isEmpty() ? QString() : QFileInfo(d.nom).fileName());
    Saved = !nom.isEmpty();
    if (!Saved) return;
    NomFichierDialogue = nom;
    ui::sablier(true);
    // What is written is the picture on screen, not PhotoScan1.
    PhotoScan2 = imagePhoto();
    const bool ecrit = scan::EcrireBitmap(PhotoScan2, nom);
    ui::sablier(false);
    if (!ecrit) {
        // The picture stays on screen, and the tools with it.
        Saved = false;
        ui::message(ui::Style::Critique, Texte(0) + QStringLiteral(" (") + nom + QLatin1Char(')'));
        return;
    }
    // After a successful write the picture is cleared from the screen.
    setImagePhoto(QImage());
}

void Acquisition::Scanner() {
    // Any answer but 1 from the source selection shows the scan error and stops.
    if (scanner::SelectionnerSource(this, Texte(8)) != 1) {
        ui::message(ui::Style::Critique, MessageErreurScan);
        return;
    }
    const QImage acquise = scanner::Acquerir();
    // An empty acquisition stops without a message and leaves the tools as they were.
    if (acquise.isNull()) return;
    activerOutils(true);
    PhotoScan1 = acquise.convertToFormat(QImage::Format_RGB32);
    PhotoScan->hide();
    PhotoScan->setEtirer(true);
    setImagePhoto(PhotoScan1);
    // Scans are fitted with their own margins, opened and edited pictures with scan::MargeFichier.
    placerPhoto(scan::MargeScanHauteur, scan::MargeScanLargeur);
    PhotoScan->show();
}

void Acquisition::Mini_Click(bool valeur) {
    // While a tool runs, the minimize button is released and shows its normal picture again, and
    // the window stays.
    if (valeur && occupe_) {
        Mini->setValeur(false);
        imageBouton::montrerNormale(Mini);
        return;
    }
    FenetreDialogue::Mini_Click(valeur);
}

void Acquisition::Quit_Click(bool valeur) {
    // Likewise the quit button is released and the window stays open.
    if (valeur && occupe_) {
        Quit->setValeur(false);
        return;
    }
    FenetreDialogue::Quit_Click(valeur);
}

void Acquisition::fermer() {
    // The surfaces are in use until the tool ends.
    if (occupe_) return;
    FenetreDialogue::fermer();
}

void EnregistrerFenetreAcquisition() {
    // The window is registered under the same name its description gives it.
    fenetres::enregistrer(QStringLiteral("Acquisition"), [] { return new Acquisition; });
}

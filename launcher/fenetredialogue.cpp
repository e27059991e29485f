#include "launcher/fenetredialogue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <exception>
#include <limits>

#include "core/etat.h"
#include "core/parametres.h"
#include "launcher/plan.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/pop.h"
#include "platform/barredetitre.h"
#include "platform/clavier.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/interaction/clics.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/taillefixe.h"
#include "platform/twips.h"

namespace {
const char* const kNormale = "imageNormale";

}  // namespace

FenetreDialogue::FenetreDialogue(const Description& d)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), d_(d) {
    setObjectName(d_.nom);
    setWindowTitle(TitreProduit);
    creerCadre();
}

void FenetreDialogue::creerCadre() {
    const int W = d_.largeur, H = d_.hauteur;
    ui::placer(this, 0, 0, W, H);

    SSSplash1 = ui::creer<ctl::Image>(this, "SSSplash1", 0, 0, W, H);
    SSSplash1->setEtirer(true);

    const int bande = images::HauteurBandeTitre;
    if (d_.fond) {
        Fond = ui::creer<ctl::Cadre>(this, "Fond", 180, bande + 90, W - 360, H - bande - 270);
        Fond->setBiseau(ctl::Panneau::Enfonce);
    }

    // Each title is a dark shadow under its light text.
    QFont police = font();
    police.setBold(true);
    police.setPointSize(11);
    const int lTitre = 3000;
    const int nTitres = d_.texteTitre >= 0 ? 4 : 2;
    for (int i = 0; i < nTitres; ++i) {
        const bool ombre = i % 2 == 0;
        const int l = i < 2 ? 180 : lTitre + 180;
        const int w = i < 2 ? lTitre : W - lTitre - 1400;
        Titre[static_cast<size_t>(i)] = ui::creer<ctl::Etiquette>(
            this, ui::nomElement("Titre", i), l + (ombre ? 15 : 0), 60 + (ombre ? 15 : 0), w, 360);
        ctl::Etiquette* t = Titre[static_cast<size_t>(i)];
        t->setFont(police);
        t->setAlignment((i < 2 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        t->setCouleurTexte(ombre ? QColor(60, 40, 24) : QColor(255, 248, 232));
    }

    const QRect mini = plan::mini(W), quitter = plan::quitter(W);
    Mini = ui::creer<ctl::Bouton>(this, "Mini", mini.x(), mini.y(), mini.width(), mini.height());
    Quit = ui::creer<ctl::Bouton>(this, "Quit", quitter.x(), quitter.y(), quitter.width(),
                                  quitter.height());
    imageBouton::preparer(Mini, images::mini(false), images::mini(true));
    imageBouton::preparer(Quit, images::quitter(false), images::quitter(true));
    for (ctl::Bouton* b : {Mini, Quit}) {
        connect(b, &ctl::Bouton::entree, this, [b] { imageBouton::montrerEnfoncee(b); });
        connect(b, &ctl::Bouton::sortie, this, [b] { imageBouton::montrerNormale(b); });
    }
    // A click of the mouse on either is the only one it takes: the rest of a
    // double-click would land on the window the frame uncovers as it goes.
    connect(Mini, &ctl::Bouton::clic, this, [this](bool v) {
        if (const auto instant = Mini->clicSouris()) ui::clicQuiFerme(*instant);
        Mini_Click(v);
    });
    connect(Quit, &ctl::Bouton::clic, this, [this](bool v) {
        if (const auto instant = Quit->clicSouris()) ui::clicQuiFerme(*instant);
        Quit_Click(v);
    });

    // The title band moves the window. Its size is the one the program
    // gives it: the window manager neither resizes nor maximises it.
    ui::barreDeTitre(this, {SSSplash1, Titre[0], Titre[1], Titre[2], Titre[3]}, bande);
    ui::tailleFixe(this);

    if (d_.commentaire) {
        Commentaire = ui::creer<ctl::Panneau>(this, "Commentaire", 180, H - 540, W - 360, 360);
        Commentaire->setBiseau(ctl::Panneau::Aucun);
        Commentaire->setCouleurFond(QColor(0, 0, 0, 0));
        Commentaire->setAlignement(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QWidget* FenetreDialogue::zone() const {
    return Fond ? static_cast<QWidget*>(Fond) : const_cast<FenetreDialogue*>(this);
}

void FenetreDialogue::Traduire() {
    Mini->setToolTip(Texte(9));
    Quit->setToolTip(Texte(10));
    if (Titre[2]) {
        Titre[2]->setCaption(Texte(d_.texteTitre));
        Titre[3]->setCaption(Titre[2]->caption());
    }
}

QPixmap FenetreDialogue::imageFondPrincipale() {
    return Frmmain::instance()->Fond->imageFond();
}

QPixmap FenetreDialogue::imageBarrePrincipale() {
    return Frmmain::instance()->TGauche->image();
}

void FenetreDialogue::appliquerImageCadre() {
    // A copy of the taskbar window's frame picture of that size; the
    // launcher keeps its own.
    QPixmap image;
    Pop* pop = Pop::instance();
    ctl::Image* const ecrans[3] = {pop->GrandEcran, pop->Ecran, pop->PetitEcran};
    const int k = static_cast<int>(d_.image);
    if (k >= 0 && k < 3) image = pop->imageEcran(ecrans[k]);
    if (image.isNull()) image = images::cadre(d_.image, size());
    SSSplash1->setImage(image);
    // With a non-zero setting the picture control takes the picture's own
    // size instead of its designed one.
    SSSplash1->setEtirer(param::Splash() == 0);
}

void FenetreDialogue::changerHauteur(int hauteur) {
    if (hauteur == d_.hauteur) return;
    d_.hauteur = hauteur;
    const QRect t = ui::geometrieTwips(this);
    ui::placer(this, t.x(), t.y(), d_.largeur, hauteur);
    garderSurEcran();
    ui::setHauteur(SSSplash1, hauteur);
    if (Fond) ui::setHauteur(Fond, hauteur - images::HauteurBandeTitre - 270);
    if (Commentaire) ui::setHaut(Commentaire, hauteur - 540);
    if (charge_) appliquerImageCadre();
}

QScreen* FenetreDialogue::ecranDe(const QWidget* w) {
    if (!w) return QGuiApplication::primaryScreen();
    QScreen* ecran = nullptr;
    qint64 aire = 0;
    const QRect g = w->geometry();
    for (QScreen* e : QGuiApplication::screens()) {
        const QRect commun = e->geometry().intersected(g);
        const qint64 a = qint64(commun.width()) * commun.height();
        if (a > aire) {
            aire = a;
            ecran = e;
        }
    }
    if (!ecran) ecran = w->screen();
    return ecran ? ecran : QGuiApplication::primaryScreen();
}

void FenetreDialogue::garderSurEcran() {
    QScreen* e = ecranDe(this);
    if (!e) return;
    const QRect r = e->availableGeometry();
    const QPoint p(std::clamp(x(), r.left(), std::max(r.left(), r.right() + 1 - width())),
                   std::clamp(y(), r.top(), std::max(r.top(), r.bottom() + 1 - height())));
    if (p != pos()) ui::placer(this, ui::twips(p.x()), ui::twips(p.y()), d_.largeur, d_.hauteur);
}

int FenetreDialogue::hauteurEcran() const {
    QScreen* e = ecranDe(this);
    return e ? ui::twips(e->availableGeometry().height()) : std::numeric_limits<int>::max() / 2;
}

void FenetreDialogue::centrerSur(QScreen* e) {
    if (!e) return;
    const QRect r = e->availableGeometry();
    ui::placer(this, ui::twips(r.left() + (r.width() - width()) / 2),
               ui::twips(r.top() + (r.height() - height()) / 2), d_.largeur, d_.hauteur);
}

void FenetreDialogue::charger() {
    if (charge_) return;
    charge_ = true;
    // In the middle of the screen of the window it opens over (the main
    // window's when none is active): there first, so that a height that
    // follows the font is weighed against that screen, and again once it
    // has.
    QWidget* dessous = QApplication::activeWindow();
    if ((!dessous || dessous == this) && Frmmain::existe()) dessous = Frmmain::instance();
    QScreen* ecran = ecranDe(dessous);
    centrerSur(ecran);
    Traduire();
    if (Fond) Fond->setImageFond(imageFondPrincipale());
    appliquerImageCadre();
    ParametreCouleur();
    Titre[0]->setCaption(TitreProduit);
    Titre[1]->setCaption(TitreProduit);
    if (d_.cacheLanceur)
        if (QWidget* s = ui::fenetre(QStringLiteral("Splash"))) s->hide();
    centrerSur(ecran);
    Form_Load();
    // Tab in visual order, every control showing when it has the keyboard;
    // Esc and the close button already close, so Tab skips the frame's two.
    ui::ordonnerClavier(this, {Mini, Quit});
}

void FenetreDialogue::showEvent(QShowEvent* e) {
    fermeture_ = false;
    // Shown again where it was left, it comes back whole on the screen: a
    // drag may have left it past an edge or under the taskbar, where it
    // would open unseen.
    if (charge_ && !e->spontaneous()) garderSurEcran();
    charger();
    // A window shown again as it was left finds its field again.
    QWidget* champ = champ_ && champ_->isVisibleTo(this) ? champ_.data() : premierChamp();
    if (champ) champ->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(e);
}

void FenetreDialogue::hideEvent(QHideEvent* e) {
    if (QWidget* champ = focusWidget(); champ && champ != Mini && champ != Quit) champ_ = champ;
    QWidget::hideEvent(e);
}

QWidget* FenetreDialogue::premierChamp() const {
    // A field where typing is expected comes first; a window of buttons
    // alone opens on its first button.
    for (const bool boutons : {false, true}) {
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (w == Mini || w == Quit || w->window() != this) continue;
            const bool bouton = qobject_cast<QAbstractButton*>(w) != nullptr;
            if (bouton != boutons) continue;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && ui::enVue(w)) return w;
        }
    }
    return nullptr;
}

void FenetreDialogue::presser(ctl::Bouton* b) {
    if (b && b->isEnabled()) b->click();
}

void FenetreDialogue::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape:
            presser(Quit);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On a button, Enter presses that button; elsewhere it runs
            // the window's main action.
            if (auto* b = qobject_cast<ctl::Bouton*>(focusWidget()); b && b->window() == this) {
                presser(b);
                return;
            }
            if (Entree()) return;
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(e);
}

void FenetreDialogue::Mini_Click(bool valeur) {
    if (!valeur) return;
    Pop* pop = Pop::instance();
    pop->setWindowState(pop->windowState() | Qt::WindowMinimized);
    Mini->setValeur(false);
    imageBouton::montrerNormale(Mini);
    hide();
    Frmmain::instance()->hide();
    Etat().EcranReduit = d_.code;
    pop->show();
}

void FenetreDialogue::Quit_Click(bool valeur) {
    if (!valeur) return;
    Quit->setValeur(false);
    fermer();
}

void FenetreDialogue::fermer() {
    const Description d = d_;  // the window may be gone below
    if (d.retour == Retour::LanceurPuisDecharger) afficherLanceur();
    if (d.fermeture == Fermeture::Cacher)
        hide();
    else
        decharger();
    switch (d.retour) {
        case Retour::Lanceur:
            afficherLanceur();
            break;
        case Retour::RegleCreation: {
            ctl::Bouton* b = Frmmain::instance()->Btn_Quit;
            if (ui::tag(b) == QLatin1String("1"))
                ui::setTag(b, QString());
            else
                afficherLanceur();
            break;
        }
        case Retour::RegleListe: {
            ctl::Bouton* m = Frmmain::instance()->Menu[1];
            if (ui::tag(m) != QLatin1String("M"))
                afficherLanceur();
            else
                ui::setTag(m, QString());
            break;
        }
        case Retour::Rien:
        case Retour::LanceurPuisDecharger:
            break;
    }
}

void FenetreDialogue::decharger() {
    fermeture_ = true;
    close();
    deleteLater();
}

void FenetreDialogue::closeEvent(QCloseEvent* e) {
    // A close from outside (the window system, a shortcut) goes the same
    // way as the close button.
    if (!fermeture_) {
        e->ignore();
        fermer();
        return;
    }
    e->accept();
}

void FenetreDialogue::afficherLanceur() {
    QWidget* s = ui::fenetre(QStringLiteral("Splash"));
    if (s && s->isVisible()) return;
    try {
        fenetres::afficher(QStringLiteral("Splash"));
    } catch (const std::exception&) {
    }
}

void FenetreDialogue::brancherBouton(ctl::Bouton* b) {
    if (b) b->setSurvolColore(true);
}

namespace imageBouton {

void preparer(ctl::Bouton* b, const QPixmap& normale, const QPixmap& enfoncee) {
    b->setProperty(kNormale, normale);
    b->setImageEnfoncee(enfoncee);
    b->setImageRelachee(normale);
}

void montrerNormale(ctl::Bouton* b) {
    b->setImageRelachee(b->property(kNormale).value<QPixmap>());
}

void montrerEnfoncee(ctl::Bouton* b) {
    b->setImageRelachee(b->imageEnfoncee());
}

bool montreEnfoncee(const ctl::Bouton* b) {
    return !b->imageEnfoncee().isNull() &&
           b->imageRelachee().cacheKey() == b->imageEnfoncee().cacheKey();
}

}  // namespace imageBouton

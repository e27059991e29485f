#pragma once
// The frame every dialog of the program wears: the launcher, the creation
// dialogs, the list, search and statistics windows, the font, texture and
// loans dialogs and picture acquisition.
//
// A dialog is a frameless window with its own dressing:
//   SSSplash1   the frame picture (border and title band), behind everything:
//               a copy of the taskbar window's GrandEcran, Ecran or
//               PetitEcran picture, stretched over the window (the launcher
//               wears its own);
//   Fond        the background panel, showing the main window's background
//               texture; the dialog's own controls go on it (see zone());
//   Titre(0/1)  the product title, in the title band (a shadow and its text);
//   Titre(2/3)  the window's own name, beside it (dialogs only);
//   Mini, Quit  the minimise and close buttons (tooltips: texts 9 and 10);
//   Commentaire the comment line (only where the window has one).
// Dragged by its title band (the frame picture's band, the titles), the
// window moves (ui::barreDeTitre). It is of one size (ui::tailleFixe): the
// window manager can neither resize nor maximise it, and the program
// changes it through ui::placer() (or ui::setHauteur()...).
//
// Writing a new dialog:
//
//   class Polices : public FenetreDialogue {
//     public:
//       Polices() : FenetreDialogue(cadre()) { ...create controls on zone()... }
//       void Traduire() override {
//           FenetreDialogue::Traduire();          // tooltips, Titre(2)/(3)
//           ...own captions and T_Libelle...
//       }
//       void ParametreCouleur() override { AppliquerCouleurControle(...) ... }
//     protected:
//       void Form_Load() override { ...own load steps, after the frame's... }
//     private:
//       static Description cadre() {
//           Description d;
//           d.nom = "Polices";              // registry name and objectName
//           d.code = 11;                    // restore code (EcranReduit)
//           d.image = images::Cadre::PetitEcran;
//           d.texteTitre = 213;             // text of Titre(2)/(3)
//           d.cacheLanceur = true;          // the load hides the launcher
//           d.retour = Retour::Lanceur;     // where the close returns
//           return d;
//       }
//   };
//   fenetres::enregistrer("Polices", [] { return new Polices; });
//
// Life of a dialog:
//  - it is created by the dialog registry (mainwindow/fenetres.h) and shown
//    with fenetres::afficher(name); the launcher hides itself before it asks
//    for a dialog, except the loans dialog, which it shows over itself;
//  - its load runs at its first display (or through charger()): Traduire,
//    background picture, frame picture and the Splash/Splash auto-size
//    setting, ParametreCouleur, the product title, hiding the launcher when
//    the description asks, then the window's own Form_Load; it opens in the
//    middle of the screen of the window it opens over, and keeps to the
//    screen it is on after (shown again, or taller for a font);
//  - Mini (while down) minimises it into the taskbar window: the taskbar
//    window minimised, the window and the main window hidden (the window
//    stays loaded), its restore code in EcranReduit, the taskbar window
//    shown; restoring the taskbar window shows it again as it was left.
//    Minimised by the window manager instead (its taskbar, its keys), it
//    stays open and the windows it blocks go with it, until one of them is
//    brought back (ui::modal);
//  - it opens with the keyboard in its first field (premierChamp()); Tab
//    goes through its controls in their visual order, each showing when it
//    has the keyboard (ui::ordonnerClavier); Esc does what a click on Quit
//    does; Space or Enter presses the button that has the keyboard, and
//    Enter elsewhere, where the field that has the keyboard leaves it, runs
//    the window's main action (Entree()) when it has one;
//  - Quit (while down), or any other close of the window, runs fermer():
//    the window unloads (it is deleted; the registry makes a fresh one next
//    time) or only hides (Fermeture::Cacher), then the return rule applies:
//    the launcher shown again, or the creation-flag rule (the main window's
//    Btn_Quit tag "1"), or the list-flag rule (its Menu(1) tag "M").
//
// Action buttons are latched toggle buttons: a click handler acts only when
// its button is down and releases it as part of its work; brancherBouton()
// gives them the blue-on-hover text of every dialog.

#include <QPointer>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <array>

#include "launcher/images.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/panneau.h"

class FenetreDialogue : public QWidget {
    Q_OBJECT

  public:
    // What a close does to the window itself.
    enum class Fermeture {
        Decharger,  // unloads: the next opening loads a fresh window
        Cacher,     // hides: the next opening shows it as it was left
    };
    // Where a close returns.
    enum class Retour {
        Rien,                  // nowhere: back to whatever was beneath
        Lanceur,               // the launcher, after the window has gone
        LanceurPuisDecharger,  // the launcher first (it stayed beneath), then the window goes
        RegleCreation,         // the main window when its Btn_Quit tag is "1" (cleared), else
                               // the launcher
        RegleListe,            // the main window when its Menu(1) tag is "M" (cleared), else
                               // the launcher
    };

    struct Description {
        QString nom;    // name in the dialog registry, and objectName
        int code = 99;  // restore code stored in EcranReduit by Mini
        images::Cadre image = images::Cadre::GrandEcran;
        int largeur = 9000;  // size in twips
        int hauteur = 6600;
        int texteTitre = -1;  // text shown by Titre(2)/(3); -1: the window has neither
        Fermeture fermeture = Fermeture::Decharger;
        Retour retour = Retour::Lanceur;
        bool cacheLanceur = false;  // the load hides the launcher
        bool fond = true;           // the window has Fond
        bool commentaire = false;   // the window has Commentaire
    };

    explicit FenetreDialogue(const Description& d);

    const Description& description() const { return d_; }

    // Frame controls; null where the window has none.
    ctl::Cadre* Fond = nullptr;
    ctl::Image* SSSplash1 = nullptr;
    std::array<ctl::Etiquette*, 4> Titre{};
    ctl::Bouton* Mini = nullptr;
    ctl::Bouton* Quit = nullptr;
    ctl::Panneau* Commentaire = nullptr;

    // The container of the window's own controls: Fond, or the window
    // itself when it has no Fond. Its twips origin is the window's.
    QWidget* zone() const;

    // Copies the window's texts: here the frame's part (tooltips of Mini and
    // Quit, Titre(2) and Titre(3)). An override calls it first.
    virtual void Traduire();
    // Applies the stored colour and font settings to the window's controls.
    virtual void ParametreCouleur() {}

    // Gives the window another height (twips), its frame following: for a
    // window whose rows grow with the user's font. It stays on its screen.
    void changerHauteur(int hauteur);
    // The height in twips of the room for windows on the window's screen.
    int hauteurEcran() const;
    // The screen a window is on: the one that holds the most of it, or, on
    // none, the last one it was on.
    static QScreen* ecranDe(const QWidget* w);

    // Runs the load now, unless it has run.
    void charger();
    bool charge() const { return charge_; }

    // Handlers of the frame buttons (the toggle-button idiom: they act only
    // when the button went down).
    virtual void Mini_Click(bool valeur);
    virtual void Quit_Click(bool valeur);

    // The close of the window: hides or unloads it, then applies the return
    // rule of its description.
    virtual void fermer();

    // Shows the launcher modally, unless it is on screen already. A failure
    // to show it is ignored.
    static void afficherLanceur();

    // Gives a latched action button the hover colours: blue text while the
    // pointer is over it, black after.
    static void brancherBouton(ctl::Bouton* b);

    // The main window's background picture and its bar picture (TGauche),
    // for the window's lists, panels and border images.
    static QPixmap imageFondPrincipale();
    static QPixmap imageBarrePrincipale();

  protected:
    // The window's own load steps, after the frame's.
    virtual void Form_Load() {}
    // The field that has the keyboard when the window opens: by default the
    // first one in the keyboard order that takes it, a field where typing
    // is expected before any button, the frame's buttons aside; nullptr
    // when none does.
    virtual QWidget* premierChamp() const;
    // Enter, where the field that has the keyboard leaves it: runs the
    // window's main action and returns true; false when it has none.
    virtual bool Entree() { return false; }
    // Runs `b` as a click of the user does.
    static void presser(ctl::Bouton* b);
    // Unloads the window: closes it and deletes it once the current event
    // has been handled (the registry then makes a fresh one).
    void decharger();

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void creerCadre();
    // Moves the window, where it stands past an edge of the room for
    // windows of its screen, back inside it (its top left corner first when
    // it is larger).
    void garderSurEcran();
    void centrerSur(QScreen* ecran);
    void appliquerImageCadre();

    Description d_;
    bool charge_ = false;
    bool fermeture_ = false;
    QPointer<QWidget> champ_;  // the field that had the keyboard when the window went
};

// Image toggle buttons hold a normal and a pressed picture; the picture
// they show while up is one of the two (while down they show the pressed
// one).
namespace imageBouton {
void preparer(ctl::Bouton* b, const QPixmap& normale, const QPixmap& enfoncee);
void montrerNormale(ctl::Bouton* b);
void montrerEnfoncee(ctl::Bouton* b);
// True when the button shows its pressed picture while up.
bool montreEnfoncee(const ctl::Bouton* b);
}  // namespace imageBouton

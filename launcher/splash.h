#pragma once
// The launcher: the hub the main window opens at start-up and from its
// first menu-bar button. Five pages chosen by five page selectors: the view
// of the main list, the three creation modes, the about page with the
// maker's web link, the tools (loans, statistics, restore, list output,
// picture acquisition, backup) and the interface options (textures, fonts
// and colours). A comment line explains the button under the pointer; a
// check box decides whether the launcher opens at start-up.
//
// The dialogs it opens are found by name in the dialog registry; a name
// nobody registered does nothing and the launcher stays; a dialog opens
// once the click that asked for it is over, never inside it. The statistics
// window is asked to write its page through its invokable Statistiques().

#include <array>

#include "launcher/fenetredialogue.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/panneau.h"

class Splash : public FenetreDialogue {
    Q_OBJECT

  public:
    Splash();

    std::array<ctl::Bouton*, 5> Menu{};
    std::array<ctl::Panneau*, 5> Frames{};
    std::array<ctl::Bouton*, 9> Tris{};
    std::array<ctl::Bouton*, 3> Creation{};
    std::array<ctl::Bouton*, 1> Liens{};
    std::array<ctl::Bouton*, 6> Outils{};
    std::array<ctl::Bouton*, 2> Interf{};
    ctl::CaseACocher* SphashAuto = nullptr;

    // The launcher's texts, copied at each load: the hover comments and the
    // texts of the restore.
    enum Libelle {
        LibCreation = 0,  // 3 entries
        LibInterf = 3,    // 2
        LibLiens = 5,     // 1
        LibMenu = 6,      // 5
        LibOutils = 11,   // 6
        LibTitreRestauration = 17,
        LibFiltreRestauration = 18,
        LibRestaurationFaite = 19,
        NombreLibelles = 20
    };
    std::array<QString, NombreLibelles> T_Libelle;

    void Traduire() override;

    // Replaces the collection database with a copy the user picks, then
    // reloads the main list.
    void Restaurer();

    // Handlers (Value: the button's new state).
    void Menu_Click(int index, bool valeur);
    void Tris_Click(int index, bool valeur);
    void Creation_Click(int index, bool valeur);
    void Interf_Click(int index, bool valeur);
    void Outils_Click(int index, bool valeur);
    void Liens_Click(int index, bool valeur);
    void SphashAuto_Click(int valeur);  // -1 ticked, 0 cleared
    void Quit_Click(bool valeur) override;

    // The launcher's close: releases the main window's launcher button,
    // unloads, stores restore code 99 and reloads the album list after a
    // creation.
    void fermer() override;

    // The comment shown while the pointer is over a button.
    QString commentaire(const ctl::Bouton* b) const;

  protected:
    void Form_Load() override;
    // Hidden (for a dialog, or minimised): the comment of the button under
    // the pointer goes; the pointer is no longer over the launcher.
    void hideEvent(QHideEvent* e) override;

  private:
    void survol(ctl::Bouton* b, bool entre);
    void ouvrir(const QString& nom);
    ctl::Bouton* creerBouton(QWidget* parent, const QString& nom, int index, const QRect& r,
                             bool selecteur);
};

// Registers the launcher with the dialog registry.
void EnregistrerLanceur();

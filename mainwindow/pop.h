#pragma once
// The taskbar window: a small window off the screen that carries the
// program's taskbar entry while the main window hides, restores the
// minimised window, owns the main window's list menu and runs the view
// switch and creation commands of the function keys.

#include <QWidget>
#include <array>

#include "platform/controles.h"

class QAction;
class QMenu;

class Pop : public QWidget {
    Q_OBJECT
  public:
    static Pop* instance();

    // The frame pictures the dialogs copy when they load: Ecran (list output,
    // search), PetitEcran (fonts and colours, loans, textures, the field
    // editors) and GrandEcran (creation, picture acquisition, statistics).
    ctl::Image* Ecran = nullptr;
    ctl::Image* PetitEcran = nullptr;
    ctl::Image* GrandEcran = nullptr;

    // The list menu of the main window's three lists. The main window pops
    // it up and hands the chosen item to executer().
    QMenu* MenuPrincipal = nullptr;
    QAction* ajouter = nullptr;
    QAction* modifie = nullptr;
    QAction* supprime = nullptr;

    // Pop's own copies of the view titles and count suffixes (entries 1 to
    // 18) and of the delete question (entry 19), taken when it loads.
    std::array<QString, 20> T_Libelle;
    void Traduire();

    // The view switch of F1 to F9 (views 0 to 8) and the creation commands
    // of F10 to F12 (0 manual, 1 quick, 2 web import).
    void LL_Click(int index);
    void crea_Click(int index);

    // Runs the command chosen in one of the menus; nullptr does nothing.
    void executer(QAction* action);
    void modifie_Click();

  protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    Pop();
};

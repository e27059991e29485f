#pragma once
// The taskbar window: it carries the program's taskbar entry while the main
// window hides, restores the minimised window, owns every context menu of
// the main window and carries out their commands, runs the view switch and
// creation commands of the function keys, and keeps the frame pictures the
// dialogs copy.
//
// It never reaches the screen itself: while it is visible and minimised, a
// small window of its own (entreeBarre()) is the taskbar entry the user
// restores or closes; otherwise the main window carries the program's entry.
//
// The main window pops a menu up with ui::menu() and hands the chosen item
// to executer(). The tag of the window names the list that the commands of
// MenuPrincipal act on: "Liste", "LFilms" or "ListeExl".

#include <QPointer>
#include <QWidget>
#include <array>

#include "platform/controles/image.h"

class QAction;
class QMenu;

class Pop : public QWidget {
    Q_OBJECT
  public:
    static Pop* instance();
    ~Pop() override;

    // The frame pictures the dialogs copy when they load: Ecran (list output,
    // search), PetitEcran (fonts and colours, loans, textures) and
    // GrandEcran (creation, picture acquisition, statistics).
    ctl::Image* Ecran = nullptr;
    ctl::Image* PetitEcran = nullptr;
    ctl::Image* GrandEcran = nullptr;
    // The picture of one of them, drawn the first time it is asked for.
    QPixmap imageEcran(ctl::Image* ecran);

    // The list menu of the main window's three lists.
    QMenu* MenuPrincipal = nullptr;
    QAction* ajouter = nullptr;
    QAction* modifie = nullptr;
    QAction* supprime = nullptr;
    // The field menu of the dates, price-quote lines and contributor lines.
    QMenu* MenuSuppDate = nullptr;
    QAction* modifier = nullptr;
    QAction* supprimer = nullptr;
    // The picture menus of the cover and of the dedication pictures; the tag
    // of MenuPhotoDedi holds the dedication picture's index.
    QMenu* MenuPhoto = nullptr;
    QAction* Visu = nullptr;
    QAction* modifphoto = nullptr;
    QAction* Supphoto = nullptr;
    QMenu* MenuPhotoDedi = nullptr;
    QAction* visu2 = nullptr;
    QAction* modifimageDedi = nullptr;
    QAction* suppimagededi = nullptr;
    // The language menu: items "Payss(0)", "Payss(1)", ... one per language
    // file; item 0 always exists.
    QMenu* MenuPays = nullptr;
    QList<QAction*> Payss;
    // Never shown: the view switch and creation commands as menu items.
    QMenu* MenuCharger = nullptr;
    std::array<QAction*, 9> LL{};
    QMenu* CCreation = nullptr;
    std::array<QAction*, 3> crea{};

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

    // The commands.
    void ajouter_Click();
    void modifie_Click();
    void supprime_Click();
    void modifier_Click();
    void supprimer_Click();
    void Visu_Click();
    void visu2_Click();
    void Payss_Click(int index);
    // Language items: item 0 emptied, the others unloaded / item k loaded.
    void viderPayss();
    QAction* chargerPayss(int index);

    // The taskbar entry while the window is visible and minimised; nullptr
    // otherwise.
    QWidget* entreeBarre() const;

  protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    Pop();
    void majEntreeBarre();
    QPointer<QWidget> entree_;
    QMenu* creerMenu(const QString& nom);
    QAction* creerAction(QMenu* menu, const QString& nom);
    bool restauration_ = false;  // the restore asked for since the window last went down
};

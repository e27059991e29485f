#pragma once
// The value picker: the user chooses one value for one field of a detail
// page, a name out of its lookup list or a day out of a calendar, or, opened
// with a list code (LSerie, LDessin, ...), maintains one lookup list. The
// opener sets the field-edit context (ChampEnCours, ValeurEnCours,
// IndexEnCours) and shows it modally (dialog "FrmModif"). Each opening
// builds the picker afresh and each closing unloads it.

#include <QDialog>
#include <QString>
#include <array>

#include "mainwindow/choix.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"

class QCalendarWidget;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class FrmModif : public QDialog {
    Q_OBJECT
  public:
    explicit FrmModif(QWidget* parent = nullptr);

    ctl::Image* SSSplash1 = nullptr;
    std::array<ctl::Etiquette*, 2> Titre{};
    QTreeWidget* Liste = nullptr;
    QLineEdit* Saisie = nullptr;
    QCalendarWidget* SaisieDate = nullptr;
    std::array<ctl::Bouton*, 3> Menu{};
    ctl::Bouton* Valider = nullptr;
    ctl::Bouton* Quit = nullptr;

    // Texts for the reload of the upper list after a name change.
    std::array<QString, 10> T_Libelle;

    void RendreDateVisible();
    void RendreDateInVisible();
    // True when the list already holds the entry box's text (blanks around
    // and letter case aside).
    bool VerifierExist() const;
    // The key of the list entry picked (clicked, preselected or reached by
    // typing) while the entry box still shows its text.
    std::optional<qint32> entreeChoisie() const;
    void Traduire();

    void Liste_Click(QTreeWidgetItem* item);
    void Saisie_Change();
    void SaisieDate_Click(const QDate& jour);
    void Menu_Click(int index, bool valeur);
    void Valider_Click(bool valeur);
    void Quit_Click(bool valeur);

    // The mode fixed at the opening.
    ModeChoix mode() const { return mode_; }

  protected:
    void done(int resultat) override;
    // Enter adds the typed entry while maintaining a list, and confirms the
    // value otherwise.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Form_Load();
    void confirmer();
    void majBoutonSupprimer(QTreeWidgetItem* item);
    void enregistrer(const BrancheValider& b);
    void quitter();
    void fermer();

    ModeChoix mode_ = ModeChoix::Liste;
    bool ferme_ = false;
    bool clic_ = false;  // a list click is writing the entry box
    // The entry the field holds when the picker opens, and the entry box's
    // text then: confirmed without another entry chosen, the field keeps
    // that entry, also when another one bears its text.
    std::optional<qint32> cleChamp_;
    QString saisieInitiale_;
    bool choisieParClic_ = false;
    // The entry last highlighted, once the typed text matches none: the
    // entry being renamed.
    QTreeWidgetItem* renommee_ = nullptr;
};

// Shows the picker for the field-edit context already set.
void AfficherChoix();

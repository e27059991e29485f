#pragma once
// The one-line editor: the user types the new text of one plain text field
// of the detail pages. The opener puts the kind code (CodeFiche, "0" to "8")
// in Valider's tag, the field name in TSaisie's tag and the field's present
// text in TSaisie, then shows it modally (dialog "FrmModif2"). Valider or
// Enter hands the field name and the text, exactly as typed, to the save
// pair of the kind and calls the kind's saver; a blank text saves nothing.
// Closing unloads the dialog: the next opening starts afresh.

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"

class QLineEdit;

// The save pair and the saver of a kind code, as the editor's OK button
// carries it ("0" to "8"); nothing for any other text.
struct DestinationSaisie {
    QString* champ = nullptr;
    QString* valeur = nullptr;
    void (*enregistrer)() = nullptr;
};
std::optional<DestinationSaisie> DestinationCodeFiche(const QString& code);

class FrmModif2 : public QDialog {
    Q_OBJECT
  public:
    explicit FrmModif2(QWidget* parent = nullptr);

    void Traduire();

    ctl::Image* SSSplash1 = nullptr;
    std::array<ctl::Etiquette*, 2> Titre{};
    QLineEdit* TSaisie = nullptr;
    ctl::Bouton* Valider = nullptr;
    ctl::Bouton* Quit = nullptr;

    void Valider_Click(bool valeur);
    void Quit_Click(bool valeur);

  protected:
    void done(int resultat) override;

  private:
    void fermer();
};

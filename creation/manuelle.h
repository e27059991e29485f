#pragma once
// Manual creation of one album: the user types the title, number, series,
// publisher, flags, genre, the three persons and a comment, and each click
// of "Créer" adds one album through CreerAlbum. The fields keep their values
// after a creation, so similar albums are entered by changing a few fields.
//
// Opened from the launcher's creation page, or from the main window (F10 and
// the add command of an album list, which mark the main window's close
// button with "1" so that the close returns to the main window). Closing
// unloads the window: every opening starts empty, with fresh lists.

#include <QDate>
#include <QString>
#include <array>

#include "launcher/fenetredialogue.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class Manuelle : public FenetreDialogue {
    Q_OBJECT

  public:
    Manuelle();

    std::array<QLineEdit*, 2> Saisie{};           // 0 title, 1 series
    std::array<QComboBox*, 6> Liste{};            // 0 number, 1 genre, 2 artist, 3 colourist,
                                                  // 4 scenario writer, 5 publisher
    ctl::Bouton* Dateparu = nullptr;              // the publication date, as its caption
    std::array<ctl::CaseACocher*, 3> InfoSupp{};  // 0 paperback, 1 colour, 2 omnibus
    QPlainTextEdit* Histoire = nullptr;
    std::array<ctl::Etiquette*, 10> Label{};
    std::array<ctl::Bouton*, 1> BtnCreer{};

    // The confirmation message (text 11).
    std::array<QString, 1> T_Libelle;

    void Traduire() override;
    void ParametreCouleur() override;

    void BtnCreer_Click(int index, bool valeur);
    void Dateparu_Click(bool valeur);

  protected:
    void Form_Load() override;
    // Lays the fields out, the rows as tall as their font needs.
    void disposer();
    // Enter creates the album, as "Créer" does.
    bool Entree() override {
        presser(BtnCreer[0]);
        return true;
    }
};

// The caption of the date button for a date: the name of its month in the
// interface's language, a blank and its year ("mars 2024").
QString LibelleMois(const QDate& date);

// Registers Manuelle with the dialog registry.
void EnregistrerManuelle();

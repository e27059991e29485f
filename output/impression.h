#pragma once
// The list dialog: the user ticks the information fields, chooses the order
// (album title or series) and writes the list as an HTML page or a text file,
// which then opens in the default program. Every choice is stored the moment
// it is made, so the dialog opens again as the user left it.

#include <array>

#include "launcher/fenetredialogue.h"
#include "output/listes.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/panneau.h"

class Impression : public FenetreDialogue {
    Q_OBJECT

  public:
    Impression();

    void Traduire() override;

    // The order rule: stores the order; the series order ticks and locks the
    // series box, which the series list never reads.
    void Options_Click(int index);
    // Stores box `index` ("-1" ticked, "0" clear).
    void Sel_Click(int index);
    // Writes the list in format `index` (0 HTML, 1 text) while the button is
    // down, then releases it.
    void Editer_Click(int index, bool valeur);

    // The choices as the controls show them.
    ChoixListe choix(FormatListe format) const;

    std::array<QString, NombreLibellesListe> T_Libelle;

    std::array<ctl::CaseACocher*, NombreChampsListe> Sel{};
    ctl::Option* Sel1 = nullptr;
    std::array<ctl::Option*, 2> Options{};
    std::array<ctl::Bouton*, 2> Editer{};
    ctl::Cadre* Chargement = nullptr;
    ctl::Panneau* Pb = nullptr;
    ctl::Cadre* FrEdit = nullptr;
    std::array<ctl::Etiquette*, 4> Label1{};  // elements 2 and 3

  protected:
    void Form_Load() override;

  private:
    void creerControles();
    // Sizes the field boxes' columns for their captions in their font.
    void disposerCases();
    bool forcage_ = false;  // a value set by code: no setting is written
};

// Makes the dialog known to the dialog registry under "Impression".
void EnregistrerFenetreImpression();

#pragma once
// Borrowers and loans: the borrowers of table Pret, the albums lent to one of
// them (Album.NPret, Album.DPret), the end of a loan and the removal of a
// borrower who has nothing on loan, and the dialog that shows them.
// Borrowers and loans are recorded on the album sheet; this module only
// lists and removes them.

#include <QString>
#include <array>
#include <vector>

#include "core/listeprincipale.h"
#include "launcher/fenetredialogue.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"

namespace pret {

// Every borrower by name: key NPret, text the name in capitals. Throws
// dao::Erreur when the collection cannot be read.
std::vector<EntreeListe> LireEmprunteurs();

// The albums lent to borrower `nPret`, by their number in the series: key
// the album's Num, text its title in capitals. An album without a title row
// is not listed. Throws dao::Erreur when the collection cannot be read.
std::vector<EntreeListe> LirePrets(qint64 nPret);

// Removes borrower `nPret`; true once it is gone (also when there was no
// such borrower). A borrower with a listed loan is kept (false). Throws
// dao::Erreur on a database failure.
bool SupprimerEmprunteur(qint64 nPret);

// Ends the loan of album `num`: DPret "" and NPret 0. False when the album
// does not exist. Throws dao::Erreur on a database failure.
bool FinirPret(qint64 num);

}  // namespace pret

// The dialog "Pret": the borrowers, the loans of the highlighted borrower,
// and the removal of a borrower without loans or of one loan.
class Pret : public FenetreDialogue {
    Q_OBJECT

  public:
    Pret();

    void Traduire() override;
    void ParametreCouleur() override;

    // Handlers.
    void LPers_Click();
    void LPret_Click();
    void Del_Click(bool valeur);

    ctl::ListeRapport* LPers = nullptr;
    ctl::ListeRapport* LPret = nullptr;
    ctl::Bouton* Del = nullptr;
    std::array<ctl::Etiquette*, 2> Label1{};
    std::array<ctl::Image*, 2> TGauche{};
    std::array<ctl::Image*, 2> TBas{};

    // The questions asked before a borrower (0) or a loan (1) is removed.
    std::array<QString, 2> T_Libelle;

  protected:
    void Form_Load() override;
};

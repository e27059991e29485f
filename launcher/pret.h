#pragma once
// Borrowers and loans: the borrowers of table Pret, the albums lent to one of
// them (Album.NPret, Album.DPret), the end of a loan and the removal of a
// borrower who has nothing on loan. Borrowers and loans are recorded on the
// album sheet; this module only lists and removes them.

#include <QString>
#include <vector>

#include "core/listeprincipale.h"

namespace pret {

// Every borrower by name: key NPret, text the name in capitals. Throws
// dao::Erreur when the collection cannot be read.
std::vector<EntreeListe> LireEmprunteurs();

// The albums lent to borrower `nPret`, by their number in the series: key
// the album's Num, text its title in capitals. An album without a title row
// is not listed. Throws dao::Erreur when the collection cannot be read.
std::vector<EntreeListe> LirePrets(qint64 nPret);

// Removes borrower `nPret`. A borrower with a listed loan is kept (false);
// so is one that does not exist. Throws dao::Erreur on a database failure.
bool SupprimerEmprunteur(qint64 nPret);

// Ends the loan of album `num`: DPret "" and NPret 0. False when the album
// does not exist. Throws dao::Erreur on a database failure.
bool FinirPret(qint64 num);

}  // namespace pret

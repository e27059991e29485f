/*
 * Gives gtest the names of the core's restore and data-preparation outcomes, and of the restore
 * steps. Each function passes its enum's named values to ImprimerNom. A value not listed prints as
 * its type name with its number, so a new enumerator still shows up readably in a failure message.
 */
#include "support/imprimer_coeur.h"

#include "support/imprimer.h"

void PrintTo(ResultatRestauration::Etat e, std::ostream* os) {
    // For example, an unlisted value 7 prints "ResultatRestauration::Etat(7)".
    ImprimerNom(e,
                {{ResultatRestauration::Restauree, "Restauree"},
                 {ResultatRestauration::MemeFichier, "MemeFichier"},
                 {ResultatRestauration::PasUneBase, "PasUneBase"},
                 {ResultatRestauration::EchecCopie, "EchecCopie"}},
                "ResultatRestauration::Etat", os);
}

void PrintTo(PreparationDonnees::Etat e, std::ostream* os) {
    ImprimerNom(e,
                {{PreparationDonnees::Prete, "Prete"},
                 {PreparationDonnees::Deplacee, "Deplacee"},
                 {PreparationDonnees::Echec, "Echec"}},
                "PreparationDonnees::Etat", os);
}

void PrintTo(EtapeRestauration e, std::ostream* os) {
    ImprimerNom(e,
                {{EtapeRestauration::CopieTravail, "CopieTravail"},
                 {EtapeRestauration::Verification, "Verification"},
                 {EtapeRestauration::CopieSecurite, "CopieSecurite"},
                 {EtapeRestauration::Remplacement, "Remplacement"},
                 {EtapeRestauration::Ouverture, "Ouverture"},
                 {EtapeRestauration::RemiseEnPlace, "RemiseEnPlace"}},
                "EtapeRestauration", os);
}

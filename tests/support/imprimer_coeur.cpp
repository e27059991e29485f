#include "support/imprimer_coeur.h"

void PrintTo(ResultatRestauration::Etat e, std::ostream* os) {
    switch (e) {
        case ResultatRestauration::Restauree:
            *os << "Restauree";
            return;
        case ResultatRestauration::MemeFichier:
            *os << "MemeFichier";
            return;
        case ResultatRestauration::PasUneBase:
            *os << "PasUneBase";
            return;
        case ResultatRestauration::EchecCopie:
            *os << "EchecCopie";
            return;
    }
    *os << "ResultatRestauration::Etat(" << static_cast<int>(e) << ")";
}

void PrintTo(PreparationDonnees::Etat e, std::ostream* os) {
    switch (e) {
        case PreparationDonnees::Prete:
            *os << "Prete";
            return;
        case PreparationDonnees::Deplacee:
            *os << "Deplacee";
            return;
        case PreparationDonnees::Echec:
            *os << "Echec";
            return;
    }
    *os << "PreparationDonnees::Etat(" << static_cast<int>(e) << ")";
}

void PrintTo(EtapeRestauration e, std::ostream* os) {
    switch (e) {
        case EtapeRestauration::CopieTravail:
            *os << "CopieTravail";
            return;
        case EtapeRestauration::Verification:
            *os << "Verification";
            return;
        case EtapeRestauration::CopieSecurite:
            *os << "CopieSecurite";
            return;
        case EtapeRestauration::Remplacement:
            *os << "Remplacement";
            return;
        case EtapeRestauration::Ouverture:
            *os << "Ouverture";
            return;
        case EtapeRestauration::RemiseEnPlace:
            *os << "RemiseEnPlace";
            return;
    }
    *os << "EtapeRestauration(" << static_cast<int>(e) << ")";
}

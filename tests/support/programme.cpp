#include "support/programme.h"

#include "core/base.h"
#include "core/etat.h"
#include "core/sauvegarde.h"
#include "core/textes.h"
#include "stockage/essais.h"
#include "stockage/instance.h"

DossierProgrammeTest::DossierProgrammeTest() : fin_(FinProgramme()) {
    // The test's folder is both the data folder and the folder of the files
    // that come with the program: a test puts there what it reads.
    Etat().DossierDonnees = chemin();
    Etat().DossierInstallation = chemin();
    Etat().reinitialiser();
    ChargerTextesParDefaut();
}

DossierProgrammeTest::~DossierProgrammeTest() {
    // The program's lock goes with the test's folder, and its folder's
    // kind is the system's again.
    Etat().VerrouProgramme.reset();
    instance::RemplacerSurLeReseau(nullptr);
    FinProgramme() = fin_;
}

dao::Database TestProgramme::base() {
    return OuvrirBase();
}

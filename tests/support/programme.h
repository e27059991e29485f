#pragma once
// A data folder of the test's own: a blank collection database, the
// built-in texts, settings in a file of its own and fresh program-wide state.
// The same folder stands for the files that come with the program, so a
// test that needs one writes it there; livre() reaches those of the build.

#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "stockage/dao.h"
#include "support/dossier.h"
#include "support/imprimer_coeur.h"

class DossierProgrammeTest : public DossierTest {
  public:
    DossierProgrammeTest();
    ~DossierProgrammeTest();

  private:
    // How the program ends, as the test found it: a test that replaces it
    // leaves no stale one behind.
    std::function<void()> fin_;
};

// A test of the program on the collection database of its data folder.
class TestProgramme : public TestSurUneBase {
  protected:
    DossierProgrammeTest programme;
    dao::Database base() override;
};

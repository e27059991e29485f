#pragma once
// The cases of a test that this machine cannot run (no sandbox, no FUSE
// view...), said once the test has run the rest: as a skip, which a failure
// of the rest outweighs. A skip's mark printed part-way through would make
// ctest report the whole test as skipped, a failure after it too.

#include <gtest/gtest.h>

#include <string>

class CasLaisses {
  public:
    void laisser(const std::string& cas, const std::string& pourquoi) {
        texte_ += (texte_.empty() ? "" : "; ") + cas + ": " + pourquoi;
    }
    bool vide() const { return texte_.empty(); }
    const std::string& texte() const { return texte_; }

  private:
    std::string texte_;
};

// At the end of a test: the cases left out, as a skip, where nothing failed.
#define DIRE_CAS_LAISSES(laisses)                            \
    if (!(laisses).vide() && !::testing::Test::HasFailure()) \
    GTEST_SKIP() << "left out: " << (laisses).texte()

#pragma once
// A folder of the test's own that the test makes read-only, and writable
// again: a small disk of its own (support/disque.h) turned read-only where
// one can be mounted (the superuser), else a folder whose write permission
// is taken away, which holds back any other account. The system then
// refuses a write there as on a read-only disk (EROFS) or as to an account
// without the right (EACCES): parDisque() tells which. The superuser, whom
// permissions do not hold back, has none without mount: pret() is false.

#include <QString>

#include "support/disque.h"

class DossierEnLectureSeule {
  public:
    explicit DossierEnLectureSeule(int kilooctets = 1024);
    ~DossierEnLectureSeule();
    DossierEnLectureSeule(const DossierEnLectureSeule&) = delete;
    DossierEnLectureSeule& operator=(const DossierEnLectureSeule&) = delete;

    bool pret() const;
    bool parDisque() const { return disque_.pret(); }
    // The folder, or a file in it.
    QString chemin(const QString& nom = QString()) const { return disque_.chemin(nom); }
    // The folder read-only, or writable again.
    bool lectureSeule(bool oui);
    // The small disk it lies on, to fill up where parDisque().
    PetitDisque& disque() { return disque_; }

  private:
    PetitDisque disque_;
};

#define EXIGER_LECTURE_SEULE(d)                                                                 \
    if (!(d).pret())                                                                            \
    GTEST_SKIP() << "a read-only folder for the superuser, whom permissions do not hold back, " \
                    "needs a small disk of its own and mount"

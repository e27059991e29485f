#pragma once
// A small disk of the test's own, to fill up or make read-only: a tmpfs
// mounted in a mount namespace private to the test process, so that nothing
// of it outlives the process or shows outside it. Mounting needs the
// superuser on a system that allows it; elsewhere pret() is false and the
// tests that need it are skipped.

#include <QString>
#include <QTemporaryDir>

class PetitDisque {
  public:
    explicit PetitDisque(int kilooctets = 1024);
    ~PetitDisque();
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;

    bool pret() const { return monte_; }
    // The disk's folder, or a file in it.
    QString chemin(const QString& nom = QString()) const;
    // Takes every free byte of the disk but `reste`.
    void remplir(qint64 reste = 0);
    // Gives back the bytes remplir() took.
    void vider();
    // The disk read-only, or writable again.
    bool lectureSeule(bool oui);

  private:
    QTemporaryDir point_;
    bool monte_ = false;
};

#define EXIGER_PETIT_DISQUE(d) \
    if (!(d).pret()) GTEST_SKIP() << "a small disk of its own needs the superuser and mount"

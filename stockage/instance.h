#pragma once
// Tells whether another copy of the program is already running.

#include <QString>
#include <memory>

class QLockFile;

namespace instance {

// What taking a lock came to.
enum class Prise {
    Tenue,       // this process holds the lock
    AutreCopie,  // another running process holds it
    Refusee,     // its folder cannot be made or written
    Perimee,     // the lock of a process that has ended cannot be removed
    Echec,       // the system refused for another reason
};

class Garde {
  public:
    // The lock lives in the folder given (made when missing).
    Garde(const QString& nom, const QString& dossier);
    ~Garde();
    // Tenue when this process now holds the lock; AutreCopie only when
    // another running process holds it; otherwise why it could not be
    // taken. The lock goes with the guard, or at the latest when the process
    // ends normally.
    Prise prendre();
    // The same, true for Tenue.
    bool acquerir() { return prendre() == Prise::Tenue; }
    const QString& nom() const { return nom_; }
    // The lock file's path.
    QString fichier() const;

  private:
    QString nom_;
    std::unique_ptr<QLockFile> verrou;
};

}  // namespace instance

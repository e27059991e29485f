#pragma once
// Tells whether another copy of the program is already running.

#include <QString>
#include <memory>

class QLockFile;

namespace instance {

// The user's own folder for such locks: the runtime folder the session
// gives (XDG_RUNTIME_DIR), which no other user can write; `repli` when there
// is none.
QString DossierVerrous(const QString& repli);

class Garde {
  public:
    // The lock lives in the folder given (made when missing).
    Garde(const QString& nom, const QString& dossier);
    ~Garde();
    // True when this process now holds the lock; false when another running
    // process holds it. The lock goes with the guard, or at the latest when
    // the process ends normally.
    bool acquerir();
    const QString& nom() const { return nom_; }

  private:
    QString nom_;
    std::unique_ptr<QLockFile> verrou;
};

}  // namespace instance

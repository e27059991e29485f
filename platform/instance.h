#pragma once
// Tells whether another copy of the program is already running.

#include <QString>
#include <memory>

class QLockFile;

namespace instance {

class Garde {
  public:
    // The lock lives in the folder given, or the system's temporary folder.
    explicit Garde(const QString& nom, const QString& dossier = QString());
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

#include "platform/instance.h"

#include <QDir>
#include <QLockFile>

namespace instance {

Garde::Garde(const QString& nom, const QString& dossier) : nom_(nom) {
    const QString d = dossier.isEmpty() ? QDir::tempPath() : dossier;
    verrou = std::make_unique<QLockFile>(QDir(d).filePath(nom + ".lock"));
    verrou->setStaleLockTime(0);  // a lock whose process has gone is taken over
}

Garde::~Garde() = default;

bool Garde::acquerir() {
    return verrou->isLocked() || verrou->tryLock(0);
}

}  // namespace instance

#include "stockage/instance.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace instance {

namespace {
// The locks this process holds. The program's lock is held by a window that
// is never unloaded: what is still held when the process ends normally
// (leaving main, or exit()) is removed then.
std::vector<QLockFile*>& tenus() {
    static auto* t = [] {
        std::atexit([] {
            for (QLockFile* v : tenus()) v->unlock();
        });
        return new std::vector<QLockFile*>;
    }();
    return *t;
}
}  // namespace

Garde::Garde(const QString& nom, const QString& dossier) : nom_(nom) {
    QDir().mkpath(dossier);
    verrou = std::make_unique<QLockFile>(QDir(dossier).filePath(nom + ".lock"));
    verrou->setStaleLockTime(0);  // a lock whose process has gone is taken over
}

Garde::~Garde() {
    std::erase(tenus(), verrou.get());
}

QString Garde::fichier() const {
    return verrou->fileName();
}

Prise Garde::prendre() {
    if (verrou->isLocked()) return Prise::Tenue;
    if (verrou->tryLock(0)) {
        tenus().push_back(verrou.get());
        return Prise::Tenue;
    }
    switch (verrou->error()) {
        case QLockFile::LockFailedError: {
            // Held by a running process (one of another machine cannot be
            // looked at), or left by one that has ended in a folder that
            // does not let it go.
            qint64 pid = 0;
            QString hote, programme;
            if (!verrou->getLockInfo(&pid, &hote, &programme) || pid <= 0) return Prise::Perimee;
            const bool ici = hote.isEmpty() || hote == QSysInfo::machineHostName();
            const bool vivant = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
            return !ici || vivant ? Prise::AutreCopie : Prise::Perimee;
        }
        case QLockFile::PermissionError:
            return Prise::Refusee;
        default:
            return QFileInfo(verrou->fileName()).absoluteDir().exists() ? Prise::Echec
                                                                        : Prise::Refusee;
    }
}

}  // namespace instance

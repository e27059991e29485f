#include "platform/instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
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

QString DossierVerrous(const QString& repli) {
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!session.isEmpty() && QDir::isAbsolutePath(session) && QFileInfo(session).isDir())
        return session;
    return repli;
}

Garde::Garde(const QString& nom, const QString& dossier) : nom_(nom) {
    QDir().mkpath(dossier);
    verrou = std::make_unique<QLockFile>(QDir(dossier).filePath(nom + ".lock"));
    verrou->setStaleLockTime(0);  // a lock whose process has gone is taken over
}

Garde::~Garde() {
    std::erase(tenus(), verrou.get());
}

bool Garde::acquerir() {
    if (verrou->isLocked()) return true;
    if (!verrou->tryLock(0)) return false;
    tenus().push_back(verrou.get());
    return true;
}

}  // namespace instance

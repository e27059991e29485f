/*
 * Moves a test's forked process from the superuser to the ordinary account, and checks and opens a
 * folder so that account can reach it. When the test runs under an ordinary account, both
 * functions do nothing and succeed.
 */
#include "support/compte.h"

#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/fourche.h"

namespace {
constexpr uid_t kPersonne = 65534;
}  // namespace

bool DevenirOrdinaire() {
    if (::geteuid() != 0) return true;
    // The groups and the group must be dropped first, because after setuid the process no longer
    // has the right to change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kPersonne) != 0 || ::setuid(kPersonne) != 0)
        return false;
    // As a process the account started: others of the account may look at
    // it (a change of account makes it private).
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

std::optional<QByteArray> SousUnCompteOrdinaire(const std::function<QByteArray()>& f) {
    return DansUnProcessus(DevenirOrdinaire, f);
}

QByteArray OuvrirAuCompteOrdinaire(const QString& dossier) {
    if (::geteuid() != 0) return {};
    // The loop starts at the folder's parent, because cdUp() runs before the first check. Each
    // folder up to the root must let others enter it (S_IXOTH), or the folder below cannot be
    // reached.
    for (QDir d(QFileInfo(dossier).absoluteFilePath()); d.cdUp();) {
        struct stat s {};
        if (::stat(QFile::encodeName(d.path()).constData(), &s) != 0 || !(s.st_mode & S_IXOTH))
            return "an ordinary account may not enter " + QFile::encodeName(d.path());
        if (d.isRoot()) break;
    }
    // Only the folder itself is opened to everyone. Folders above it keep their modes.
    if (::chmod(QFile::encodeName(dossier).constData(), 0777) != 0)
        return "the folder cannot be opened to an ordinary account";
    return {};
}

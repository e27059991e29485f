#include "support/compte.h"

#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr uid_t kPersonne = 65534;
}  // namespace

std::optional<QByteArray> SousUnCompteOrdinaire(const std::function<QByteArray()>& f) {
    int tube[2];
    if (::pipe(tube) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kPersonne) != 0 ||
                ::setuid(kPersonne) != 0)
                ::_exit(4);
            // As a process the account started: others of the account may
            // look at it (a change of account makes it private).
            ::prctl(PR_SET_DUMPABLE, 1);
        }
        const QByteArray dit = f();
        ::_exit(::write(tube[1], dit.constData(), dit.size()) == dit.size() ? 0 : 5);
    }
    ::close(tube[1]);
    QByteArray dit;
    char tampon[4096];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) dit.append(tampon, n);
    ::close(tube[0]);
    int etat = 0;
    if (pid < 0 || ::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return std::nullopt;
    return dit;
}

QByteArray OuvrirAuCompteOrdinaire(const QString& dossier) {
    if (::geteuid() != 0) return {};
    for (QDir d(QFileInfo(dossier).absoluteFilePath()); d.cdUp();) {
        struct stat s {};
        if (::stat(QFile::encodeName(d.path()).constData(), &s) != 0 || !(s.st_mode & S_IXOTH))
            return "an ordinary account may not enter " + QFile::encodeName(d.path());
        if (d.isRoot()) break;
    }
    if (::chmod(QFile::encodeName(dossier).constData(), 0777) != 0)
        return "the folder cannot be opened to an ordinary account";
    return {};
}

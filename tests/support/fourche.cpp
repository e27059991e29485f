/*
 * Runs a function in a forked child and sends its bytes back to the parent through a pipe.
 */
#include "support/fourche.h"

#include <sys/wait.h>
#include <unistd.h>

std::optional<QByteArray> DansUnProcessus(const std::function<bool()>& preparer,
                                          const std::function<QByteArray()>& f) {
    int tube[2];
    if (::pipe(tube) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        // _exit skips the test's atexit handlers and static destructors in the child.
        if (!preparer()) ::_exit(4);
        const QByteArray dit = f();
        ::_exit(::write(tube[1], dit.constData(), dit.size()) == dit.size() ? 0 : 5);
    }
    ::close(tube[1]);
    QByteArray dit;
    char tampon[4096];
    // The parent reads until end of file before it waits, so a child with a large result never
    // blocks on a full pipe.
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) dit.append(tampon, n);
    ::close(tube[0]);
    int etat = 0;
    if (pid < 0 || ::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return std::nullopt;
    return dit;
}

/*
 * Mounts a tmpfs of a given size on a temporary folder, inside a mount namespace the process makes
 * once for itself, and can fill it, empty it or remount it read-only.
 */
#include "support/disque.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace {

// Once per process: mounts made from here on stay in this process.
bool espacePrive() {
    // The static is computed on the first call only. Every later disk reuses that result and that
    // namespace.
    static const bool fait = [] {
        if (::geteuid() != 0) return false;
        if (::unshare(CLONE_NEWNS) != 0) return false;
        // Without marking / and everything under it private, the new mounts could still propagate
        // back to the shared mounts outside the process.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return fait;
}

}  // namespace

PetitDisque::PetitDisque(int kilooctets) {
    if (!point_.isValid() || !espacePrive()) return;
    // For example, 1024 kilobytes gives "size=1024k".
    const QByteArray options = "size=" + QByteArray::number(kilooctets) + "k";
    monte_ = ::mount("tmpfs", QFile::encodeName(point_.path()).constData(), "tmpfs", 0,
                     options.constData()) == 0;
}

PetitDisque::~PetitDisque() {
    // A lazy detach still unmounts when files on the disk are open.
    if (monte_) ::umount2(QFile::encodeName(point_.path()).constData(), MNT_DETACH);
}

QString PetitDisque::chemin(const QString& nom) const {
    return nom.isEmpty() ? point_.path() : QDir(point_.path()).filePath(nom);
}

void PetitDisque::remplir(qint64 reste) {
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(point_.path()).constData(), &s) != 0) return;
    // For example, with 10000 bytes free and `reste` 0, the loop writes 4096, 4096 and then 1808
    // bytes. The last subtraction takes `libre` below zero, which ends the loop.
    qint64 libre = static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize) - reste;
    QFile f(chemin(".remplissage"));
    // Append adds to what an earlier call wrote. Unbuffered sends each block to the disk at once,
    // so a full disk stops the loop.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
    const QByteArray bloc(4096, '\0');
    while (libre > 0 && f.write(bloc.constData(), qMin<qint64>(bloc.size(), libre)) > 0)
        libre -= bloc.size();
}

void PetitDisque::vider() {
    QFile::remove(chemin(".remplissage"));
}

bool PetitDisque::lectureSeule(bool oui) {
    // Without MS_RDONLY the remount makes the disk writable again.
    return ::mount(nullptr, QFile::encodeName(point_.path()).constData(), nullptr,
                   MS_REMOUNT | (oui ? MS_RDONLY : 0), nullptr) == 0;
}

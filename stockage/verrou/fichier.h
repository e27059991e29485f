#pragma once
// The lock's file calls: what lies at a name opened, read, placed and
// removed, never followed (a link), waited on (a pipe) nor read past its
// first bytes; and whether a name and an open file, or two open files, are
// one file. Every call goes through sansInterruption(): a signal is never
// taken for a refusal of the disk. Attributes are asked of the file system
// anew each time: a view that caches them (FUSE, for about a second) would
// otherwise show a file another path has just written as empty.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <optional>
#include <utility>

namespace instance {

// A descriptor closed with its scope unless kept.
struct Descripteur {
    int fd;
    explicit Descripteur(int f) : fd(f) {}
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
    int garder() { return std::exchange(fd, -1); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
};

// The file's attributes as the file system gives them now (statx of
// `chemin` from `fd`, as statx(2) takes them).
bool statFrais(int fd, const char* chemin, int drapeaux, struct statx* x);

// What a file is, as this process sees it: its device and inode, and the
// type of the file system that gives it. Two processes that see one file
// so, whatever path or mount of the folder each took, share its kernel
// locks; a view of the folder (FUSE, an overlay's merged folder) shows it as
// another file system's, or another device's.
struct Identite {
    quint32 majeur = 0, mineur = 0;
    quint64 inode = 0;
    quint64 type = 0;
    bool operator==(const Identite&) const = default;
};

// The open file's identity; nothing when the system does not give it.
std::optional<Identite> identite(int fd);

// Whether the open file is the one at `chemin` now (never through a link).
bool memeFichier(int fd, const QByteArray& chemin);

// Whether two open files are one: what was opened under a name stays what it
// was when the name is given to another file since, or removed.
bool memeOuvert(int a, int b);

// A lock file's first bytes (up to 1 KB) as they are on the disk, its size
// asked anew first. Nothing when it cannot be read.
std::optional<QByteArray> lireFrais(int fd);

// Opens a plain file for reading, never through a link nor waiting on it.
int ouvrirLecture(const QByteArray& chemin);

// Whether the error says a name a view shows is gone: removed since, or
// stale (a view's entry, a network file system's handle).
bool disparu(int e);

// Whether the system refuses a change of the folder for want of rights or
// because its disk is read-only.
bool refusDroits(int e);

// Gives the file at `de` (open as `fd`, or -1) the name `vers` unless a file
// has that name: a hard link (`*lie`: `de` keeps its name), or, where the
// file system makes none, a rename that replaces nothing. 0, or the
// system's error number.
int placer(const QByteArray& de, const QByteArray& vers, int fd, bool* lie);

// Removes the name. 0, or the system's error number.
int retirer(const QByteArray& chemin);

}  // namespace instance

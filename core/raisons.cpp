/*
 * Turns a system error number from a failed file step into one sentence in the interface language.
 * A fixed table pairs one or more error numbers with a French and an English wording. The first
 * row holding the number supplies the words. A number found in no row is shown with its value and
 * the C library's own message. Either way, the words are wrapped in the same "The system says: …"
 * frame.
 */
#include "core/raisons.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "core/dire.h"

QString RaisonSysteme(int numero) {
    // The reasons a file step of the lock, the record of work files, the
    // backup and the restore can be given, on a local disk, a network one
    // or a FUSE one.
    static const struct {
        // Several numbers can share one row when the user is told the same thing, as with EACCES
        // and EPERM, or the three connection failures.
        std::initializer_list<int> numeros;
        const char* francais;
        const char* anglais;
    } mots[] = {
        {{EROFS}, "le disque est en lecture seule", "read-only file system"},
        {{EACCES, EPERM}, "permission refusée", "permission denied"},
        {{EISDIR}, "c'est un dossier", "is a directory"},
        {{ENOENT}, "fichier ou dossier introuvable", "no such file or directory"},
        {{ENOTDIR}, "une partie du chemin n'est pas un dossier", "not a directory"},
        {{ENOSPC}, "le disque est plein", "no space left on device"},
        {{EDQUOT}, "votre quota de place sur ce disque est atteint", "disk quota exceeded"},
        {{EFBIG}, "fichier trop grand", "file too large"},
        {{ENAMETOOLONG}, "nom de fichier trop long", "file name too long"},
        {{EEXIST}, "le fichier existe déjà", "file exists"},
        {{EBUSY, ETXTBSY}, "le fichier est occupé", "device or resource busy"},
        {{EIO}, "erreur de lecture ou d'écriture sur le disque", "input/output error"},
        {{EMFILE, ENFILE}, "trop de fichiers ouverts", "too many open files"},
        {{ELOOP},
         "trop de liens symboliques, ou un lien à la place d'un fichier",
         "too many levels of symbolic links, or a link in a file's place"},
        {{ENOLCK}, "plus aucun verrou disponible", "no locks available"},
        {{EOPNOTSUPP},
         "opération non prise en charge par ce système de fichiers",
         "operation not supported by this file system"},
        {{ENOSYS}, "fonction non prise en charge par le système", "function not implemented"},
        {{EINVAL}, "demande refusée comme invalide", "invalid argument"},
        {{EINTR}, "appel interrompu", "interrupted system call"},
        {{EBADF}, "fichier ouvert dans un mode qui ne le permet pas", "bad file descriptor"},
        {{ESTALE}, "le fichier n'est plus connu du serveur", "stale file handle"},
        {{EAGAIN}, "ressource momentanément indisponible", "resource temporarily unavailable"},
        {{EXDEV}, "les deux fichiers ne sont pas sur le même disque", "cross-device link"},
        {{ENOMEM}, "mémoire insuffisante", "out of memory"},
        {{ENXIO, ENODEV}, "aucun périphérique de ce nom", "no such device"},
        {{ENOMEDIUM}, "aucun support dans le lecteur", "no medium found"},
        {{ENOTEMPTY}, "le dossier n'est pas vide", "directory not empty"},
        {{EMLINK}, "trop de liens vers ce fichier", "too many links"},
        {{EOVERFLOW}, "valeur trop grande", "value too large for defined data type"},
        {{ENOTTY}, "opération sans objet pour ce fichier", "inappropriate ioctl for device"},
        {{EDEADLK},
         "le verrou bloquerait deux programmes l'un par l'autre",
         "resource deadlock avoided"},
        {{EUCLEAN}, "le système de fichiers est endommagé", "structure needs cleaning"},
        {{ENOKEY},
         "la clé de chiffrement de ce dossier n'est pas disponible",
         "required key not available"},
        {{ETIMEDOUT}, "le serveur ne répond pas", "connection timed out"},
        {{ENOTCONN},
         "le système de fichiers n'est plus relié à son serveur",
         "transport endpoint is not connected"},
        {{EHOSTDOWN, EHOSTUNREACH}, "le serveur est injoignable", "host is unreachable"},
        {{ENETDOWN, ENETUNREACH}, "le réseau est injoignable", "network is unreachable"},
        {{ECONNREFUSED, ECONNRESET, ECONNABORTED},
         "le serveur a refusé ou coupé la connexion",
         "the server refused or reset the connection"},
        {{EREMOTEIO}, "erreur de lecture ou d'écriture sur le serveur", "remote I/O error"},
        {{ECANCELED}, "opération annulée", "operation canceled"},
    };
    // Linear search over the rows, then over each row's numbers. If two macros had the same value
    // on a platform, the earlier row would win.
    const auto m = std::find_if(std::begin(mots), std::end(mots), [&](const auto& m) {
        return std::find(m.numeros.begin(), m.numeros.end(), numero) != m.numeros.end();
    });
    // Any other: its number, and the system's own words.
    const QString texte = m != std::end(mots)
                              ? Dire(m->francais, m->anglais)
                              : Dire("erreur système n° %1 (%2)", "system error %1 (%2)")
                                    .arg(numero)
                                    .arg(QString::fromLocal8Bit(std::strerror(numero)));
    // Each result gets this frame, so callers can append the sentence after their own text without
    // adding a prefix. For example, ENOSPC in English gives "The system says: no space left on
    // device." An unlisted number such as 0 gives "The system says: system error 0 (…)." with the
    // library's message in the parentheses.
    return Dire("Le système répond : %1.", "The system says: %1.").arg(texte);
}

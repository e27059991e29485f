/*
 * Builds and reads back a lock file's lines: contenuVerrou writes them for this process, analyser
 * turns bytes read into a Tenant, and ceSysteme and ceDemarrage compare what it carries with this
 * machine and boot. The file line is read only in the exact form texteIdentite writes.
 */
#include "stockage/verrou/lignes.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <charconv>

#include "stockage/verrou/processus.h"

namespace instance {

namespace {

const QByteArray kFichier = "fichier:";

// "fichier:<major>:<minor>:<inode>:<type in hexadecimal>".
QByteArray texteIdentite(const Identite& i) {
    return kFichier + QByteArray::number(i.majeur) + ':' + QByteArray::number(i.mineur) + ':' +
           QByteArray::number(i.inode) + ':' + QByteArray::number(i.type, 16);
}

std::optional<Identite> identiteLue(const QByteArray& ligne) {
    if (!ligne.startsWith(kFichier)) return std::nullopt;
    const QList<QByteArray> champs = ligne.mid(kFichier.size()).split(':');
    if (champs.size() != 4) return std::nullopt;
    bool ok[4] = {};
    const Identite i{champs[0].toUInt(&ok[0]), champs[1].toUInt(&ok[1]),
                     champs[2].toULongLong(&ok[2]), champs[3].toULongLong(&ok[3], 16)};
    // The rewrite check refuses any form texteIdentite would not write: "fichier:08:1:5:ef53"
    // parses to 8 but rewrites as "fichier:8:1:5:ef53", so it is refused, as are signs, spaces and
    // uppercase hex.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || texteIdentite(i) != ligne) return std::nullopt;
    return i;
}

}  // namespace

bool Tenant::ceSysteme() const {
    if (!lu) return false;
    // A machine id carried decides alone; the host name counts only when none is carried, and an
    // empty one never matches.
    if (!machine.isEmpty()) return machine == QSysInfo::machineUniqueId();
    return !hote.isEmpty() && hote == QSysInfo::machineHostName();
}

bool Tenant::ceDemarrage() const {
    // An empty boot id never matches, and the boot is compared only once the machine matches.
    return ceSysteme() && !demarrage.isEmpty() && demarrage == QSysInfo::bootUniqueId();
}

Tenant analyser(const std::optional<QByteArray>& octets) {
    Tenant t;
    if (!octets) return t;
    t.lu = true;
    t.nul = !octets->isEmpty() && octets->count('\0') == octets->size();
    t.vide = octets->isEmpty() || t.nul;
    // Counts newline bytes, so a last line without one is not counted: "12\nprog" gives 1.
    t.lignes = static_cast<int>(octets->count('\n'));
    const QList<QByteArray> lignes = octets->split('\n');
    const auto ligne = [&](int i) {
        return i < lignes.size() ? lignes[i].trimmed() : QByteArray();
    };
    // Decimal digits, as a copy writes its id: nothing else names a process.
    const QByteArray pid = ligne(0);
    int n = 0;
    const auto [fin, erreur] = std::from_chars(pid.constData(), pid.constData() + pid.size(), n);
    // An empty line fails in from_chars before front() is reached; "0", "007", "-5", "12x" and
    // values too large for int leave pid at 0.
    if (erreur == std::errc() && fin == pid.constData() + pid.size() && n > 0 && pid.front() != '0')
        t.pid = n;
    t.programme = ligne(1);
    t.hote = QString::fromUtf8(ligne(2));
    t.machine = ligne(3);
    t.demarrage = ligne(4);
    t.espace = ligne(5);
    t.fichier = identiteLue(ligne(6));
    return t;
}

QByteArray contenuVerrou(const std::optional<Identite>& fichier) {
    const QString programme = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    // The file line is added only when an identity is given, so a file holds six or seven lines.
    return QByteArray::number(::getpid()) + '\n' + programme.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n' + espaceDe("/proc/self") + '\n' +
           (fichier ? texteIdentite(*fichier) + '\n' : QByteArray());
}

QString hoteLisible(const QString& hote) {
    QString r;
    for (const QChar c : hote)
        if (c.isPrint()) r += c;
    return r.left(64);
}

}  // namespace instance

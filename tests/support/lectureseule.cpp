/*
 * Makes a folder read-only either by remounting its small disk or by taking away its write
 * permission, whichever this account can do.
 */
#include "support/lectureseule.h"

#include <unistd.h>

#include <QFile>

namespace {
const QFile::Permissions kEcriture = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions kLecture = QFile::ReadOwner | QFile::ExeOwner;
}  // namespace

DossierEnLectureSeule::DossierEnLectureSeule(int kilooctets) : disque_(kilooctets) {}

DossierEnLectureSeule::~DossierEnLectureSeule() {
    // Writable again, so that its files can be removed with it.
    if (!parDisque()) QFile::setPermissions(chemin(), kEcriture);
}

bool DossierEnLectureSeule::pret() const {
    // Permissions hold back any account except the superuser.
    return parDisque() || ::geteuid() != 0;
}

bool DossierEnLectureSeule::lectureSeule(bool oui) {
    if (parDisque()) return disque_.lectureSeule(oui);
    // Read-only keeps the execute bit, so files in the folder can still be reached.
    return pret() && QFile::setPermissions(chemin(), oui ? kLecture : kEcriture);
}

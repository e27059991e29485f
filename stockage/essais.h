#pragma once
// The data layer's test seams: what tests replace or read of it, apart from
// what the program uses. The program itself never calls them.

#include <QString>
#include <QStringList>
#include <functional>

namespace instance {

// Replaces what SurLeReseau answers (a folder others may share, or a local
// one); an empty function gives it back.
void RemplacerSurLeReseau(std::function<bool(const QString& dossier)> f);

// Called by Garde::prendre() between opening the lock file and asking for
// its kernel locks, with the open file: tests delay there, as a loaded
// machine does, to widen the window in which copies started together meet.
// By default nothing.
std::function<void(int fd)>& AvantVerrouNoyau();

}  // namespace instance

// Replaces the clock the record of work files dates its lines by (seconds
// since 1970); an empty function gives it back.
void RemplacerHorlogeTravaux(std::function<qint64()> secondes);

// The paths a record of work files notes, kept ones included.
QStringList FichiersTravailNotes(const QString& registre);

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

// Called by Garde::prendre() with the open file between making its own lock
// file and placing it at the lock's name, and between opening the lock file
// found there and asking for its kernel locks: tests delay there, as a
// loaded machine does, to widen the window in which copies started together
// meet. By default nothing.
std::function<void(int fd)>& AvantVerrouNoyau();

// Makes this process reach lock files as a copy reaching their folder
// through a view of its own does (a FUSE view, an overlay's merged folder),
// so that copies meeting across two paths are tried where no view can be
// mounted: the kernel locks other processes hold on the lock file it finds
// are not seen, and what it reads of the file at the lock's name is what the
// function makes of the bytes on the disk (a view that cached the file's
// size earlier shows it empty or cut short). A lock file set aside under a
// name no view has seen reads whole. An empty function (the default)
// reaches them directly.
std::function<QByteArray(const QByteArray& surLeDisque)>& Vue();

// Whether the process is to be judged as one of another account, whose
// program and open files this process may not look at (tests run as the
// superuser, who may look at every process). By default none is.
std::function<bool(qint64 pid)>& AutreCompte();

// Called once this copy's lock file has the lock's name, before it is read
// back there: tests take it from the name there, as a program that does
// not know the lock (or a hand) may. By default nothing.
std::function<void()>& ApresPlacement();

// Called with the path a lock file found at the lock's name has just been
// set aside under (as an ended copy's), before it is read there: tests
// remove it there, as a copy that holds the lock removes an ended copy's
// file it finds set aside. By default nothing.
std::function<void(const QByteArray& ecarte)>& ApresEcart();

// Called with the path of a set-aside lock file a copy has just opened to
// see whose it is, before it looks at it: tests remove it from there, as a
// copy that puts it back at the lock's name does. By default nothing.
std::function<void(const QByteArray& ecarte)>& EcarteOuvert();

// Called with the path a copy that steps back or lets go has just taken its
// lock file from the lock's name to, before it removes it there: tests
// place another copy's at the name meanwhile. By default nothing.
std::function<void(const QByteArray& ecarte)>& PendantRetrait();

// Called as a copy whose lock file has been placed decides to step back for
// another copy's lock (its own at the name while a running copy's lies set
// aside, or its own set aside while a running copy's stays at the name),
// before it does: tests hold it there, as a loaded machine may, while the
// other copy goes on. By default nothing.
std::function<void()>& AvantRecul();

// Called with the process a lock file names once it is found running,
// before what it runs and holds is looked at: tests end it there, as a
// process may end during the check. By default nothing.
std::function<void(qint64 pid)>& PendantExamen();

}  // namespace instance

// Replaces the clock the record of work files dates its lines by (seconds
// since 1970); an empty function gives it back.
void RemplacerHorlogeTravaux(std::function<qint64()> secondes);

// The paths a record of work files notes, kept ones included.
QStringList FichiersTravailNotes(const QString& registre);

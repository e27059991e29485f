#pragma once
// The system's reasons for a failed file step, said in the interface
// language: the lock, the start, the record of work files, the backup and
// the restore give them.

#include <QString>

// The system's reason for a failed file step (its error number: a read-only
// disk, a permission refused, a folder in the file's place...), in words of
// the interface language: "Le système répond : ...". A number no row names
// is given with the system's own words.
QString RaisonSysteme(int numero);

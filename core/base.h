#pragma once
// The collection database kadro.mdb of the data folder, the reference
// catalogue that comes with the program, and the schema upgrade run at every
// start.

#include <QString>
#include <functional>
#include <optional>

#include "platform/dao.h"

QString CheminBase();
QString CheminCatalogue();

// While it lives, every operation on the collection database works on
// another file instead (the start-up upgrade tried on a copy).
class BaseRemplacee {
  public:
    explicit BaseRemplacee(const QString& chemin);
    ~BaseRemplacee();
    BaseRemplacee(const BaseRemplacee&) = delete;
    BaseRemplacee& operator=(const BaseRemplacee&) = delete;

  private:
    QString avant_;
};

// Opens the collection database for one operation (read-write).
dao::Database OuvrirBase();
// Opens the reference catalogue, read only.
dao::Database OuvrirCatalogue();

// Runs f, skipping it when a database statement in it fails: the
// "skip the failing statement and go on" mode of loaders and handlers.
// Returns false when f failed.
bool Essayer(const std::function<void()>& f);

// The one-character sort key of an album number within its series:
// number + 65 as a character code; nothing when the number is not numeric or
// the code falls outside 0..255.
std::optional<QChar> CleTriAlbum(const QString& numeroAlbum);

// Appends the columns that older files lack and recomputes the sort key of
// every series link. Reports nothing and ignores every failure.
void MettreAJourStructureBase();

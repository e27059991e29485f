#pragma once
// Album creation: the only way an album enters the collection. The creation
// dialogs gather sixteen values and call CreerAlbum once per album.

#include <QString>
#include <optional>

#include "core/base.h"

// Role of a person on an album, as LierAuteurAlbum takes it.
enum RoleAuteur { RoleDessinateur = 0, RoleScenariste = 1, RoleColoriste = 2 };

// Adds one album: the Album row with its creation defaults, the genre,
// publisher and series found by name (by the rule of dao::MemeNom: letter
// case and blanks at both ends ignored, accents counted) or created, the
// three persons linked in their roles, the link rows and the LAlbums list
// entry (title cut to 50 characters). An empty name creates and links
// nothing. The flags are check-box states: -1 ticked, 0 clear; the colour
// code is 1 when `couleur` is -1 and 2 otherwise.
//
// The whole creation is one unit of work: when a step fails nothing of the
// album stays in the database and the dao::Erreur reaches the caller. A
// caller creating many albums may wrap the calls in a dao::Transaction of
// its own; each album stays whole either way.
//
// The album goes into the collection, or into the collection file `base`
// (a copy a restore tries).
void CreerAlbum(const QString& titre, const QString& numero, const QString& serie,
                const QString& dateParu, const QString& editeur, int broche, int couleur,
                int integrale, const QString& genre, const QString& dessinateur,
                const QString& coloriste, const QString& scenariste, const QString& histoire,
                const QString& photo1, const QString& photo2, const QString& prixA,
                const QString& base = CheminBase());

// Finds the person by family name or creates him, sets his role flag, and
// links him to the album in that role (setting the role on an existing link
// row of the same person and album). Returns the person's key; nothing when
// the name is empty. Throws dao::Erreur. In the collection, or in the
// collection file `base`.
std::optional<qint32> LierAuteurAlbum(const QString& nom, int role, qint32 album,
                                      const QString& base = CheminBase());

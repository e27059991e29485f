#pragma once
// Where the picture paths of a record live, and the one write that stores a
// path. A picture is never copied: the record keeps the full path of the
// file the user chose, or "" once the picture is removed.

#include <QString>
#include <optional>

struct CiblePhoto {
    QString table;
    QString cle;  // key column
};

// The row that receives a cover picture of the record shown: an album opened
// from the album strip goes to LAlbums; a press title opened from a
// publisher's press list to PresseKadro; otherwise the view decides (nothing
// for collections, which have no pictures, or an unknown view).
std::optional<CiblePhoto> CiblePhotoAffichee(bool ficheListeHaute, bool presseDEditeur, int vue);

// Writes `chemin` into the picture column of the row whose `colonneCle`
// equals `cle`: Photo1/Photo2 (genre 1) or dedi1/dedi2 (genre 2) by
// `emplacement` 1 or 2. A row that does not exist gets nothing. Throws
// dao::Erreur when the database cannot be written.
void EnregistrerCheminPhoto(const QString& table, int emplacement, qint32 cle,
                            const QString& colonneCle, const QString& chemin, int genre);

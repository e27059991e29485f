/*
 * Finds which table and key column receive a cover picture of the record shown, and stores a
 * picture path in one of a row's two picture columns. The first function only chooses the table
 * and key column, and the second writes into a table named that way.
 */
#include "core/photos.h"

#include "core/base.h"
#include "stockage/dao.h"

std::optional<CiblePhoto> CiblePhotoAffichee(bool ficheListeHaute, bool presseDEditeur, int vue) {
    if (!ficheListeHaute) {
        if (presseDEditeur) return CiblePhoto{"PresseKadro", "NPressKadro"};
        return CiblePhoto{"LAlbums", "NAlbum"};
    }
    // Only reached for a record opened from the upper list. Views 2, 3 and 4 share the author
    // table.
    switch (vue) {
        case 0:
            return CiblePhoto{"LAlbums", "NAlbum"};
        case 1:
            return CiblePhoto{"Serie", "NSerie"};
        case 2:
        case 3:
        case 4:
            return CiblePhoto{"Auteurs", "NAuteur"};
        case 5:
            return CiblePhoto{"ExLibris", "NExLibris"};
        case 6:
            return CiblePhoto{"PresseKadro", "NPressKadro"};
        case 7:
            return CiblePhoto{"Editeur", "NEdit"};
        default:
            return std::nullopt;
    }
}

void EnregistrerCheminPhoto(const QString& table, int emplacement, qint32 cle,
                            const QString& colonneCle, const QString& chemin, int genre) {
    // The table and key column names are pasted into the SQL text, while the key is bound as a
    // parameter.
    dao::exigerIdentifiant(table);
    dao::exigerIdentifiant(colonneCle);
    // For example, genre 2 with emplacement 1 gives dedi1, and genre 1 with emplacement 2 gives
    // Photo2. Any emplacement other than 1 takes the second column, and any genre other than 2
    // takes a Photo column.
    const QString colonne = genre == 2 ? (emplacement == 1 ? "dedi1" : "dedi2")
                                       : (emplacement == 1 ? "Photo1" : "Photo2");
    dao::Database db = OuvrirBase();
    dao::Recordset rs =
        db.openRecordset("SELECT * From " + table + " where " + colonneCle + " = ?", {cle});
    // No matching row means nothing is written and no error is raised.
    if (rs.recordCount() <= 0) return;
    rs.edit();
    rs.setField(0, cle);
    rs.setField(colonne, chemin);
    rs.update();
}

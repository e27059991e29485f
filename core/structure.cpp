#include "core/structure.h"

#include <QStringList>

#include "core/dire.h"

const std::vector<TableNecessaire>& StructureCollection() {
    static const std::vector<TableNecessaire> s = {
        {"Album",
         {"Num",         "NAlbum",    "QualKadro", "NbPage",   "ISBN",        "Histoire",
          "Commentaire", "NPays",     "EtatKadro", "DepotL",   "NCouverture", "DPret",
          "NPret",       "DA",        "PrixA",     "ISSN",     "Dateparu",    "Broche",
          "Couleur",     "Integrale", "SerieLim",  "EDitOrig", "HSerie",      "NGenre",
          "NEdit",       "NumSerie",  "NDessin",   "NScen",    "NColor"},
         {"Coffret"}},
        {"LAlbums",
         {"NAlbum", "TAlbum", "Photo1", "Photo2", "Histoire", "dedi1", "dedi2", "LieuD", "DateD",
          "EtatD"},
         {"TAlbumTri"}},
        {"Serie",
         {"NSerie", "Nom", "NGenre", "NoteG", "NoteD", "NoteS", "SiteWeb1", "SiteWeb2",
          "Commentaire", "cote", "NEditeur", "Histoire", "Photo1", "Photo2"},
         {"NomTri"}},
        {"Auteurs",
         {"NAuteur", "Nom", "Dessin", "Scena", "Color", "Prenom", "SurNom", "DateNaiss",
          "LieuNaiss", "NPays", "web1", "web2", "Photo1", "Photo2", "Commentaire"},
         {"NomTri", "PrenomTri"}},
        {"Editeur",
         {"NEdit", "Nom", "adresse1", "adresse2", "ville", "CP", "NPays", "Tel", "Site", "Photo1",
          "Photo2"},
         {"NomTri"}},
        {"ExLibris",
         {"NExLibris", "Nom", "NSerie", "NDessin", "NLibrairie", "DAchat", "PrixA", "Dedicace",
          "Signe", "TypeExlibris", "Comm", "Photo1", "Photo2"},
         {"NomTri"}},
        {"PresseKadro",
         {"NPressKadro", "NPresseKadro", "Nom", "NEdit", "DAchat", "PrixA", "DepotLegale",
          "Parution", "Reliure", "HS", "Comm", "Photo1", "Photo2"},
         {"NomTri"}},
        {"Genre", {"NGenre", "Nom"}, {"NomTri"}},
        {"Coll", {"NColl", "Nom"}, {"NomTri"}},
        {"Pays", {"NPays", "Nom"}, {"NomTri"}},
        {"Metier", {"NMetier", "Nom"}, {"NomTri"}},
        {"Pret", {"NPret", "Nom"}, {"NomTri"}},
        {"Librairie", {"NLibrairie", "Nom"}, {"NomTri"}},
        {"Inter", {"NInter", "Nom", "Prenom"}, {"NomTri", "PrenomTri"}},
        {"SerieAlbums", {"NSerie", "NAlbum"}, {"NumeroAlbum2"}},
        {"AuteursAlbums", {"NAuteur", "NAlbum", "Dessin", "Scena", "Color"}},
        {"EditeurAlbums", {"NEdit", "NAlbum"}},
        {"CollAlbums", {"NColl", "NAlbum"}},
        {"GenreAlbums", {"NGenre", "NAlbum"}},
        {"PaysAlbum", {"NPays", "NAlbum"}},
        {"CotesAlbum", {"NAlbum", "Mois", "Cotes"}},
        {"InterMetier", {"NAlbum", "NInter", "NMetier"}},
        // Made by the start-up upgrade: albums whose sort key it looks at again.
        {"CleTriARevoir", {}, {"NAlbum"}},
        // Made when the name keys are computed: the folding that wrote them.
        {"ClesNoms", {}, {"Revision", "Unicode"}},
    };
    return s;
}

QString StructureManquante(dao::Database& db, bool apresMiseAJour) {
    QStringList tables, colonnes;
    for (const TableNecessaire& t : StructureCollection()) {
        const QString table = QLatin1String(t.table);
        if (!db.tableExists(table)) {
            // A table the upgrade makes counts only after it.
            if (apresMiseAJour || !t.colonnes.empty()) tables << table;
            continue;
        }
        auto voir = [&](const std::vector<const char*>& liste) {
            for (const char* c : liste)
                if (!db.columnExists(table, QLatin1String(c)))
                    colonnes << table + "." + QLatin1String(c);
        };
        voir(t.colonnes);
        if (apresMiseAJour) voir(t.colonnesMiseAJour);
    }
    QStringList manque;
    if (!tables.isEmpty())
        manque << Dire("tables absentes : ", "missing tables: ") + tables.join(", ");
    if (!colonnes.isEmpty())
        manque << Dire("colonnes absentes : ", "missing columns: ") + colonnes.join(", ");
    return manque.join(" ; ");
}

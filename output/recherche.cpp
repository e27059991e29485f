#include "output/recherche.h"

#include "core/base.h"
#include "core/listeprincipale.h"
#include "platform/dao.h"

namespace {

const CategorieRecherche kCategories[NombreCategoriesRecherche] = {
    {"LAlbums", "NAlbum", "", "TAlbum", "TAlbum", 39},
    {"Serie", "NSerie", "", "Nom", "Nom", 50},
    {"Auteurs", "NAuteur", "Dessin", "Nom", "Nom", 52},
    {"Auteurs", "NAuteur", "Scena", "Nom", "Nom", 209},
    {"Auteurs", "NAuteur", "Color", "Nom", "Nom", 56},
    {"ExLibris", "NExLibris", "", "Nom", "Nom", 58},
    // Press titles are found by their issue number, listed in title order.
    {"PresseKadro", "NPressKadro", "", "NPresseKadro", "Nom", 60},
    {"Editeur", "NEdit", "", "Nom", "Nom", 62},
    {"Coll", "NColl", "", "Nom", "Nom", 64},
};

}  // namespace

const CategorieRecherche* CategorieDeRecherche(int k) {
    if (k < 0 || k >= NombreCategoriesRecherche) return nullptr;
    return &kCategories[k];
}

QString RequeteRecherche(int k) {
    const CategorieRecherche* c = CategorieDeRecherche(k);
    if (!c) return QString();
    QString sql = "Select " + c->cle + ", " + c->nom + " From " + c->table + " where " + c->cle;
    if (c->role.isEmpty())
        sql += " > 0 ";
    else
        sql += " > 0 and " + c->role + " = -1 ";
    sql += "   order by " + c->ordre + " asc";
    return sql;
}

namespace {

// The comparison, given the text's length and its upper case.
bool correspond(const QVariant& nom, qsizetype longueur, const QString& texteMaj, bool debut) {
    if (nom.isNull()) return false;
    const QString n = nom.toString();
    if (debut) {
        if (n.size() < longueur) return false;
        return n.left(longueur).toUpper() == texteMaj;
    }
    return n.toUpper().contains(texteMaj);
}

}  // namespace

bool NomCorrespond(const QVariant& nom, const QString& texte, bool debut) {
    return correspond(nom, texte.size(), texte.toUpper(), debut);
}

std::vector<ResultatRecherche> LireResultatsRecherche(const QString& requete, int icone, bool debut,
                                                      const QString& texte) {
    const QString texteMaj = texte.toUpper();
    std::vector<ResultatRecherche> resultats;
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset(requete);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant nom = rs.field(1);
        if (!correspond(nom, texte.size(), texteMaj, debut)) continue;
        resultats.push_back({CleElement(rs.entier(0)), nom.toString(), icone});
    }
    rs.close();
    db.close();
    return resultats;
}

std::vector<ResultatRecherche> Rechercher(int k, bool debut, const QString& texte) {
    if (!CategorieDeRecherche(k)) return {};
    return LireResultatsRecherche(RequeteRecherche(k), k + 1, debut, texte);
}

#include "core/listeprincipale.h"

#include "core/base.h"
#include "core/etat.h"
#include "platform/dao.h"
#include "platform/texte.h"

namespace {
const VueListe kVues[NombreVues] = {
    {"LAlbums", "TAlbum", 39, 38, "", "", 1},
    {"Serie", "Nom", 50, 51, "SerieAlbums", "NSerie", 2},
    {"Auteurs", "Nom", 52, 53, "AuteursAlbums", "NAuteur", 3},
    {"Auteurs", "Nom", 209, 210, "AuteursAlbums", "NAuteur", 4},
    {"Auteurs", "Nom", 56, 57, "AuteursAlbums", "NAuteur", 5},
    {"ExLibris", "Nom", 58, 59, "", "", 6},
    {"PresseKadro", "Nom", 60, 61, "", "", 7},
    {"editeur", "Nom", 62, 172, "EditeurAlbums", "Nedit", 8},
    {"Coll", "Nom", 64, 65, "CollAlbums", "NColl", 9},
};

// The role column of the persons' views.
QString roleVue(int vue) {
    switch (vue) {
        case 2:
            return QStringLiteral("Dessin");
        case 3:
            return QStringLiteral("Scena");
        case 4:
            return QStringLiteral("Color");
        default:
            return QString();
    }
}

QString texteEntree(const dao::Recordset& rs, int vue) {
    if (vue >= 2 && vue <= 4) {
        const QString prenom = rs.hasField("Prenom") ? rs.texte("Prenom") : QString();
        return TextePersonne(prenom, rs.texte(1));
    }
    if (vue == 6) return TextePresse(rs.field(1), rs.texte(2));
    return rs.texte(1);
}
}  // namespace

QString VueListe::titre() const {
    return (texteTitre == 52 ? QStringLiteral(" +") : QStringLiteral(" ")) + Texte(texteTitre) +
           " ";
}

QString VueListe::suffixe() const {
    return " " + Texte(texteSuffixe);
}

const VueListe* DefinitionVue(int vue) {
    return vue >= 0 && vue < NombreVues ? &kVues[vue] : nullptr;
}

QString CleElement(qint64 numero) {
    return "N " + texte::Str(numero);
}

qint64 NumeroDeCle(const QString& cle) {
    return static_cast<qint64>(texte::Val(cle.mid(1)));
}

QString TextePersonne(const QString& prenom, const QString& nom) {
    if (texte::EstVide(prenom)) return nom;
    return texte::Trim(prenom) + ", " + nom;
}

QString TextePresse(const QVariant& numero, const QString& nom) {
    const qint64 n = numero.isNull() ? 0 : static_cast<qint64>(texte::Val(numero.toString()));
    return texte::Str(n) + " - " + nom;
}

std::vector<EntreeListe> LireEntreesVue(const QString& table, const QString& ordre, int vue) {
    dao::exigerIdentifiant(table);
    dao::exigerIdentifiant(ordre);
    QString sql = "SELECT * From " + table;
    const QString role = roleVue(vue);
    if (!role.isEmpty()) sql += " where " + role + " <> 0";
    // Names in French order: by the folded key, then as written.
    sql += " order by " + dao::ColonneCle(ordre) + " asc, " + ordre + " asc";
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset(sql);
    std::vector<EntreeListe> r;
    r.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant cle = rs.field(0);
        if (cle.isNull()) continue;  // a row without key cannot be shown
        r.push_back({static_cast<qint32>(cle.toLongLong()), texteEntree(rs, vue)});
    }
    return r;
}

std::vector<EntreeListe> LireAlbumsLies(int vue, const QString& tableLiens, const QString& cleLiens,
                                        qint64 numero) {
    // Each link with the title of its album, in one statement; a link whose
    // album has no title row is left out.
    const QString titre = QStringLiteral(
        "(SELECT t.TAlbum From LAlbums t where t.NAlbum = l.NAlbum order by t.NAlbum asc "
        "limit 1)");
    const QString avecTitre = QStringLiteral(
        " and l.NAlbum is not null and exists (SELECT 1 From LAlbums t where t.NAlbum = "
        "l.NAlbum)");
    QString sql;
    const QString role = roleVue(vue);
    if (!role.isEmpty()) {
        sql = "SELECT l.NAlbum, " + titre + " From AuteursAlbums l where l.NAuteur = ? and l." +
              role + " <> 0" + avecTitre + " order by l.NAuteur asc, l.NAlbum asc";
    } else {
        dao::exigerIdentifiant(tableLiens);
        dao::exigerIdentifiant(cleLiens);
        sql = "SELECT l.NAlbum, " + titre + " From " + tableLiens + " l where l." + cleLiens +
              " = ?" + avecTitre + " order by ";
        sql += vue == 1 ? QStringLiteral("l.NumeroAlbum2 asc")
                        : "l." + cleLiens + " desc, l.NAlbum asc";
    }
    dao::Database db = OuvrirBase();
    dao::Recordset liens = db.openRecordset(sql, {numero});
    std::vector<EntreeListe> r;
    r.reserve(static_cast<size_t>(liens.recordCount()));
    for (; !liens.eof(); liens.moveNext())
        r.push_back({static_cast<qint32>(liens.entier(0)), liens.texte(1)});
    return r;
}

std::vector<EntreeListe> LirePressesEditeur(qint32 nEdit) {
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset(
        "SELECT * From PresseKadro where NEdit = ? order by NPressKadro asc", {nEdit});
    std::vector<EntreeListe> r;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant cle = rs.field(0);
        if (cle.isNull()) continue;
        r.push_back({static_cast<qint32>(cle.toLongLong()), TextePresse(rs.field(1), rs.texte(2))});
    }
    return r;
}

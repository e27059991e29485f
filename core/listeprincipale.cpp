#include "core/listeprincipale.h"

#include <cstdio>
#include <limits>

#include "core/base.h"
#include "core/etat.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {
const VueListe kVues[NombreVues] = {
    {"LAlbums", "TAlbum", "NAlbum, TAlbum", 39, 38, "", "", 1},
    {"Serie", "Nom", "NSerie, Nom", 50, 51, "SerieAlbums", "NSerie", 2},
    {"Auteurs", "Nom", "NAuteur, Nom, Prenom", 52, 53, "AuteursAlbums", "NAuteur", 3},
    {"Auteurs", "Nom", "NAuteur, Nom, Prenom", 209, 210, "AuteursAlbums", "NAuteur", 4},
    {"Auteurs", "Nom", "NAuteur, Nom, Prenom", 56, 57, "AuteursAlbums", "NAuteur", 5},
    {"ExLibris", "Nom", "NExLibris, Nom", 58, 59, "", "", 6},
    {"PresseKadro", "Nom", "NPressKadro, NPresseKadro, Nom", 60, 61, "", "", 7},
    {"editeur", "Nom", "NEdit, Nom", 62, 172, "EditeurAlbums", "Nedit", 8},
    {"Coll", "Nom", "NColl, Nom", 64, 65, "CollAlbums", "NColl", 9},
};

// The columns read for the entries of `table` in view `vue`: those its
// items show when the table is the view's own, every column otherwise.
QString colonnesLues(const QString& table, int vue) {
    const VueListe* v = DefinitionVue(vue);
    if (v && v->table.compare(table, Qt::CaseInsensitive) == 0) return v->colonnes;
    return QStringLiteral("*");
}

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

// The item text of a row of view `vue`; `prenom` is the position of the
// first name in the row (-1 when it has none).
QString texteEntree(const dao::Ligne& l, int vue, int prenom) {
    if (vue >= 2 && vue <= 4)
        return TextePersonne(prenom >= 0 ? l.texte(prenom) : QString(), l.texte(1));
    if (vue == 6) return TextePresse(l.field(1), l.texte(2));
    return l.texte(1);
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
    // "N " and the number with its leading blank, written at once: a long
    // list makes one key per entry.
    char tampon[32];
    const int n = std::snprintf(tampon, sizeof tampon, numero >= 0 ? "N  %lld" : "N %lld",
                                static_cast<long long>(numero));
    return QString::fromLatin1(tampon, n);
}

qint64 NumeroDeCle(const QString& cle) {
    // Keys are 32-bit: a larger number names no record (and would name
    // another one once narrowed).
    return texte::PartieEntiere(texte::Val(cle.mid(1)), std::numeric_limits<qint32>::min(),
                                std::numeric_limits<qint32>::max())
        .value_or(0);
}

QString TextePersonne(const QString& prenom, const QString& nom) {
    if (texte::EstVide(prenom)) return nom;
    return texte::Trim(prenom) + ", " + nom;
}

QString TextePresse(const QVariant& numero, const QString& nom) {
    const qint64 n = numero.isNull() ? 0
                                     : texte::PartieEntiere(texte::Val(numero.toString()),
                                                            std::numeric_limits<qint64>::min(),
                                                            std::numeric_limits<qint64>::max())
                                           .value_or(0);
    return texte::Str(n) + " - " + nom;
}

std::vector<EntreeListe> LireEntreesVue(const QString& table, const QString& ordre, int vue) {
    dao::exigerIdentifiant(table);
    dao::exigerIdentifiant(ordre);
    QString sql = "SELECT " + colonnesLues(table, vue) + " From " + table;
    const QString role = roleVue(vue);
    if (!role.isEmpty()) sql += " where " + role + " <> 0";
    // Names in French order: by the folded key, then as written.
    sql += " order by " + dao::ColonneCle(ordre) + " asc, " + ordre + " asc";
    dao::Database db = OuvrirBase();
    std::vector<EntreeListe> r;
    int prenom = -2;
    db.parcourir(sql, {}, [&](const dao::Ligne& l) {
        if (prenom == -2) prenom = l.position(QStringLiteral("Prenom"));
        if (l.estNul(0)) return;  // a row without key cannot be shown
        r.push_back({static_cast<qint32>(l.entier(0)), texteEntree(l, vue, prenom)});
    });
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
    std::vector<EntreeListe> r;
    db.parcourir(sql, {numero}, [&](const dao::Ligne& l) {
        r.push_back({static_cast<qint32>(l.entier(0)), l.texte(1)});
    });
    return r;
}

std::vector<EntreeListe> LirePressesEditeur(qint32 nEdit) {
    dao::Database db = OuvrirBase();
    std::vector<EntreeListe> r;
    db.parcourir(
        "SELECT NPressKadro, NPresseKadro, Nom From PresseKadro where NEdit = ? order by "
        "NPressKadro asc",
        {nEdit}, [&](const dao::Ligne& l) {
            const QVariant cle = l.field(0);
            if (cle.isNull()) return;
            r.push_back(
                {static_cast<qint32>(cle.toLongLong()), TextePresse(l.field(1), l.texte(2))});
        });
    return r;
}

#include "creation/facile.h"

#include <cmath>

#include "core/base.h"
#include "core/creationalbum.h"
#include "core/decodage.h"
#include "core/etat.h"
#include "platform/dao.h"
#include "platform/texte.h"

namespace {

struct Groupe {
    const char* libelle;
    const char* de;
    const char* a;
};

constexpr Groupe kGroupes[NombreGroupesFacile] = {
    {"0-9", "", "A"},  {"A-B", "A", "C"}, {"C-D", "C", "E"}, {"E-F", "E", "G"}, {"G-H", "G", "I"},
    {"I-J", "I", "K"}, {"K-L", "K", "M"}, {"M-N", "M", "O"}, {"O-P", "O", "Q"}, {"Q-R", "Q", "S"},
    {"S-T", "S", "U"}, {"U-V", "U", "W"}, {"W-X", "W", "Y"}, {"Y-Z", "Y", "["}};

QString clair(const dao::Recordset& rs, const char* colonne) {
    return DecoderTexte(rs.texte(QString::fromLatin1(colonne)));
}

}  // namespace

// ---- The catalogue list --------------------------------------------------

QString CleFacile(qint64 numero) {
    return "A" + texte::Str(numero);
}

std::optional<qint64> NumeroFacile(const QString& cle) {
    bool ok = false;
    const qint64 n = texte::Trim(cle.mid(1)).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

QString TexteFacile(const QString& titre, const QString& tome) {
    const QString t = texte::Trim(titre);
    const QString n = texte::Trim(tome);
    if (n.isEmpty()) return t;
    return t + QString::fromUtf8("  (N° ") + n + ")";
}

QString LibelleNombreFacile(int albums, const QString& suffixe) {
    return texte::Str(albums) + " " + suffixe;
}

CatalogueFacile LireCatalogueFacile(const std::function<void(int, int)>& avancement) {
    CatalogueFacile r;
    try {
        dao::Database cat = OuvrirCatalogue();
        dao::Recordset rs = cat.openRecordset("SELECT * From Kadro order by Serie desc");
        const int total = rs.recordCount();
        r.elements.reserve(total);
        for (; !rs.eof(); rs.moveNext()) {
            if (avancement) avancement(static_cast<int>(r.elements.size()), total);
            ElementFacile e;
            e.cle = CleFacile(rs.entier("Numero"));
            e.texte = TexteFacile(rs.texte("Titre"), clair(rs, "Tome"));
            r.elements.push_back(std::move(e));
        }
    } catch (const dao::Erreur& e) {
        r.elements.clear();
        r.erreur = e.message();
    }
    return r;
}

// ---- Letter groups -------------------------------------------------------

QString LibelleGroupeFacile(int groupe) {
    if (groupe < 0 || groupe >= NombreGroupesFacile) return QString();
    return QString::fromLatin1(kGroupes[groupe].libelle);
}

std::optional<PlageFacile> PlageGroupeFacile(int groupe) {
    if (groupe < 0 || groupe >= NombreGroupesFacile) return std::nullopt;
    return PlageFacile{QString::fromLatin1(kGroupes[groupe].de),
                       QString::fromLatin1(kGroupes[groupe].a)};
}

bool DansPlageFacile(const QString& texte, const QString& de, const QString& a) {
    // Plain code-unit comparison: upper and lower case differ, and an empty
    // first character lies below every bound but the empty one.
    const QString premier = texte::Trim(texte).left(1);
    return premier >= de && premier < a;
}

void Boucler(std::vector<ElementFacile>& elements, const QString& de, const QString& a, bool etat) {
    for (ElementFacile& e : elements)
        if (DansPlageFacile(e.texte, de, a)) e.coche = etat;
}

void SelectionnerAlbum(std::vector<ElementFacile>& elements, int groupe, bool etat) {
    if (const auto p = PlageGroupeFacile(groupe)) Boucler(elements, p->de, p->a, etat);
}

// ---- The detail of one catalogue entry ------------------------------------

QString FormatTome(const QString& tome) {
    const auto n = texte::EnNombre(tome);
    if (!n || !std::isfinite(*n) || std::fabs(*n) >= 1e15) return tome;
    // Halves go away from zero, as number formats round.
    const qint64 entier = static_cast<qint64>(std::round(*n));
    const QString chiffres = QString::number(entier < 0 ? -entier : entier);
    return (entier < 0 ? "-" : "") + chiffres.rightJustified(3, '0');
}

DetailFacile LireDetailFacile(dao::Database& catalogue, qint64 numero) {
    DetailFacile d;
    dao::Recordset rs = catalogue.openRecordset(
        "SELECT * From Kadro  where Numero = ? order by Serie desc", {numero});
    if (rs.eof()) return d;
    d.trouve = true;
    d.Data[1] = FormatTome(clair(rs, "Tome"));
    d.Data[0] = rs.texte("Titre");
    d.Data[3] = clair(rs, "Serie");
    d.Data[2] = clair(rs, "Dateparu");
    d.Data[4] = clair(rs, "Genre");
    d.Data[5] = clair(rs, "Dessin");
    d.Data[6] = clair(rs, "Scena");
    d.Data[7] = clair(rs, "Editeur");
    d.InfoSupp[0] = clair(rs, "Carton") == QString::fromUtf8("cartonné") ? 0 : -1;
    d.InfoSupp[1] = clair(rs, "Couleur") == MotCouleurCatalogue ? -1 : 0;
    d.InfoSupp[2] = rs.entier("Integrale") != 0 ? -1 : 0;
    return d;
}

DetailFacile LireDetailFacile(qint64 numero) {
    dao::Database cat = OuvrirCatalogue();
    return LireDetailFacile(cat, numero);
}

// ---- Creation of the ticked entries --------------------------------------

BilanFacile CreerAlbumsFacile(const std::vector<qint64>& numeros,
                              const std::function<void(int, const DetailFacile&)>& avant,
                              const std::function<void(int, bool)>& apres) {
    BilanFacile bilan;
    try {
        dao::Database cat = OuvrirCatalogue();
        dao::Database base = OuvrirBase();
        // One unit around the run: CreerAlbum opens the same connection and
        // nests a unit of its own per album, so a failing album is taken
        // back whole while the others wait for the end of the run.
        dao::Transaction lot(base);
        for (int i = 0; i < static_cast<int>(numeros.size()); ++i) {
            DetailFacile d;
            bool cree = false;
            try {
                d = LireDetailFacile(cat, numeros[i]);
                if (avant) avant(i, d);
                CreerAlbum(d.Data[0], d.Data[1], d.Data[3], d.Data[2], d.Data[7], d.InfoSupp[0],
                           d.InfoSupp[1], d.InfoSupp[2], d.Data[4], d.Data[5], QString(), d.Data[6],
                           " ", " ", " ", " ");
                cree = true;
                bilan.creees.push_back(i);
            } catch (const dao::Erreur& e) {
                bilan.echecs.push_back({i, d.Data[0], e.message()});
            }
            if (apres) apres(i, cree);
        }
        lot.commit();
    } catch (const dao::Erreur& e) {
        bilan.creees.clear();
        bilan.erreur = e.message();
    }
    return bilan;
}

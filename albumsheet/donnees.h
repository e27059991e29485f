#pragma once
// The album sheet's database side: what one album shows, read as plain
// values, and the writes of its savers. Nothing here touches a widget; each
// function works in the connection it is given and throws dao::Erreur when a
// statement fails.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "stockage/dao.h"

namespace album {

// Caption of a value: ChampVide when there is none or it is blank, else the
// stored text unchanged.
QString TexteValeur(const QVariant& v);
// A picture path: "" when there is none or it is blank, else the stored text.
QString CheminValeur(const QVariant& v);
// Caption of an album number: also ChampVide for a number equal to 0
// ("0", "00", "000").
QString TexteNumeroAlbum(const QVariant& v);
// A key read from a linking column: 0 when empty, blank or not a number.
qint32 CleLiee(const QVariant& v);
// "Prenom<separateur>Nom", or the family name alone when the first name is
// empty or blank.
QString NomPersonne(const QVariant& nom, const QVariant& prenom, const QString& separateur);

// The Album row of an album.
struct LigneAlbum {
    QVariant qualite;  // QualKadro
    QVariant numero;   // NAlbum
    qint32 serie = 0;  // NumSerie
    QVariant nbPage, isbn;
    QString histoire, commentaire;
    QVariant etat;  // EtatKadro
    QVariant depotLegal;
    QVariant couleur, couverture;  // Couleur, NCouverture
    QVariant datePret;
    QString emprunteur;  // NPret as text ("0" when none)
    QVariant dateAchat, prixAchat;
    // SerieLim, Coffret, EDitOrig, HSerie, Integrale, Broche.
    std::array<bool, 6> cases{};
    qint32 scenariste = 0, dessinateur = 0, coloriste = 0;
    QVariant editeur;  // NEdit as read
    QVariant issn, dateParution;
};
std::optional<LigneAlbum> LireLigneAlbum(dao::Database& db, qint32 num);

// The first genre, country or collection linked to an album: its name and
// key. `lien` is GenreAlbums, PaysAlbum or CollAlbums; the name table is
// Genre, Pays or Coll.
struct Lien {
    QString nom;
    QString cle;
};
enum class GenreLien { Genre, Pays, Coll };
std::optional<Lien> LireLien(dao::Database& db, GenreLien genre, qint32 num);

// Name lookups; nothing when no row matches.
std::optional<QString> LireNomSerie(dao::Database& db, qint32 cle);
std::optional<QString> LireNomEmprunteur(dao::Database& db, qint32 cle);
// The person's display name ("Prenom, Nom") when the person has the role
// `role` ("Dessin", "Scena" or "Color").
std::optional<QString> LireNomAuteur(dao::Database& db, qint32 cle, const QString& role);
// The publisher's name when its column `filtre` ("NEdit" or "NPays") is not
// 0. A null key finds nothing.
std::optional<QString> LireNomEditeur(dao::Database& db, const QVariant& cle,
                                      const QString& filtre);

// Price quotes of an album in display order (text order of the date, then
// the value in descending order). A null text reads as null.
struct Cote {
    QVariant mois, cotes;
};
std::vector<Cote> LireCotes(dao::Database& db, qint32 num);

// Contributor lines of an album: the person and the job, each with its key
// (0 when the linked row does not exist) and its caption (empty when it does
// not exist).
struct Intervenant {
    qint32 cleInter = 0;  // the person found, 0 when none
    QString nom;
    qint32 cleMetier = 0;  // the trade found, 0 when none
    QString metier;
    // The keys the link row holds, even of a person or trade that is gone:
    // the row that a change of the line replaces.
    qint32 lienInter = 0, lienMetier = 0;
};
std::vector<Intervenant> LireIntervenants(dao::Database& db, qint32 num);

// The LAlbums row: picture paths and dedication.
struct LigneLAlbum {
    QString photo1, photo2;  // "" when null or blank
    QString dedi1, dedi2;    // "" when null, else as stored
    QVariant lieu, date, etat;
};
std::optional<LigneLAlbum> LireLigneLAlbum(dao::Database& db, qint32 num);

// Writes one column of a row found by its key column: the row is edited,
// the key written back and the column written. Returns false when no row
// has the key. A value the column refuses leaves the column as it was and
// is reported through `refuse` (the row is still updated).
bool EcrireColonne(dao::Database& db, const QString& table, const QString& colonneCle, qint32 cle,
                   const QString& colonne, const QVariant& valeur, bool* refuse = nullptr);

// Replaces a price quote of album `num`: the first row equal to `ancienne`
// goes (when `ancienneStockee`), and `nouvelle` is added unless such a row
// exists already or both its texts are empty. Texts compare as the database
// compares names; a null stored text counts as empty.
void RemplacerCote(dao::Database& db, qint32 num, bool ancienneStockee, const Cote& ancienne,
                   const QString& nouveauMois, const QString& nouvelleCote);

// The key of the contributor named by a line's person text ("Prenom, Nom"
// or "Nom"), found by family name or added; 0 for an empty text.
qint32 CleIntervenant(dao::Database& db, const QString& texte);
// The key of the job of this text (exactly as shown), found or added; 0 for
// an empty text.
qint32 CleMetier(dao::Database& db, const QString& texte);
// Replaces the album's contributor link (ancienInter, ancienMetier) by
// (inter, metier): the first old row goes, the new one is added unless it
// exists already or both keys are 0.
void RemplacerIntervenant(dao::Database& db, qint32 num, qint32 ancienInter, qint32 ancienMetier,
                          qint32 inter, qint32 metier);

}  // namespace album

#pragma once
// What the record pages read from the collection database and write back,
// as plain values: one record of each kind with its captions worked out,
// and the one-column write the savers share. The pages apply these values
// to the main window's controls.
//
// Every reader throws dao::Erreur when the database cannot be read and
// returns nothing when no row has the key. A default-constructed record is
// what a page shows when its record cannot be read: every caption empty
// (ChampVide), every key 0, no picture.

#include <QString>
#include <QVariant>
#include <optional>

#include "core/etat.h"

// The caption of a stored text (album::TexteValeur), trimmed.
QString LegendeValeurEpuree(const QVariant& v);

struct FicheSerie {
    qint32 genre = 0;
    qint32 editeur = 0;
    QVariant noteG, noteD, noteS;  // stored CodeNote levels
    QString siteWeb1 = ChampVide();
    QString siteWeb2 = ChampVide();
    QString cote = ChampVide();  // at least two digits
    QString commentaire, histoire;
    QString photo1, photo2;
};
std::optional<FicheSerie> LireFicheSerie(qint32 cle);

struct FicheAuteur {
    QString nom = ChampVide();
    QString prenom = ChampVide();
    QString surnom = ChampVide();
    QString naissance = ChampVide();
    QString lieu = ChampVide();
    QString lien1 = ChampVide();
    QString lien2 = ChampVide();
    bool dessin = false, scena = false, color = false;
    qint32 pays = 0;
    QString commentaire;
    QString photo1, photo2;
};
std::optional<FicheAuteur> LireFicheAuteur(qint32 cle);

struct FicheEditeur {
    QString nom = ChampVide();
    QString adresse1 = ChampVide();
    QString adresse2 = ChampVide();
    QString ville = ChampVide();
    QString cp = ChampVide();
    QString tel = ChampVide();
    QString site = ChampVide();
    qint32 pays = 0;
    QString photo1, photo2;
};
std::optional<FicheEditeur> LireFicheEditeur(qint32 cle);

struct FicheExLibris {
    QString description = ChampVide();
    qint32 serie = 0, dessinateur = 0, librairie = 0;
    QString dateAchat = ChampVide();
    QString prix = ChampVide();
    // Nothing: the check box or option keeps its state.
    std::optional<int> dedicace, signe;
    std::optional<int> type;  // CodeTypeExLibris 0 to 7
    QString commentaire;
    QString photo1, photo2;
};
std::optional<FicheExLibris> LireFicheExLibris(qint32 cle);

struct FichePresse {
    QString numero = ChampVide();
    QString nom = ChampVide();
    qint32 editeur = 0;
    QString dateAchat = ChampVide();
    QString prix = ChampVide();
    QString depot = ChampVide();
    std::optional<int> parution;  // CodeParution 0 to 7; nothing shows no text
    std::optional<bool> reliure, horsSerie;
    QString commentaire;
    QString photo1, photo2;
};
std::optional<FichePresse> LireFichePresse(qint32 cle);

// The name of series `cle`, when a row has that key and a name.

// Writes `valeur` into `colonne` of the row of `table` whose key column
// `cle` holds `num` (an empty `colonne` writes nothing). Returns false when
// no row has that key. Throws dao::Erreur when the database cannot be
// written or the column refuses the value; the row then keeps its values.
bool EcrireColonne(const QString& table, const QString& cle, qint32 num, const QString& colonne,
                   const QVariant& valeur);

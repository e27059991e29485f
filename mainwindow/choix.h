#pragma once
// What the value picker needs to know about each field code (ChampEnCours)
// and the few database steps behind it, as plain values: how the picker
// opens, which lookup table its maintenance buttons edit, whether an entry
// is still in use, what its OK button does per code, and finding (or
// creating) the entry of a typed name. The picker (frmmodif.h) applies them
// to its widgets and to the main window.

#include <QString>
#include <QVariant>
#include <optional>

// ---- Opening --------------------------------------------------------------

enum class ModeChoix { Liste, Maintenance, Date };

// Where the picker takes the field's present value from.
enum class SourceValeur {
    Aucune,           // none: empty list and entry box
    ValeurEnCours,    // the field-edit context
    Legende,          // the caption of a main-window control (`controle`)
    SelectionListe,   // the selected entry of the main window's upper list
    SelectionPresse,  // the selected entry of the publisher's press list
};

struct OuvertureChoix {
    ModeChoix mode = ModeChoix::Liste;
    QString table;  // table listed; "" lists nothing
    SourceValeur source = SourceValeur::Aucune;
    QString controle;
};

// How the picker opens for a field code; a code it does not know opens an
// empty list.
OuvertureChoix OuvertureDuChamp(const QString& champ);

// ---- Lookup-list maintenance ----------------------------------------------

struct TableEntrees {
    QString table;
    QString cle;            // key column
    bool personne = false;  // names are "first name, family name"
    QString role;           // role flag a new or renamed person gets, "" none
};

// The table that the add, rename and delete buttons edit for a field code;
// nothing for a code without one (the buttons then do nothing).
std::optional<TableEntrees> TableMaintenance(const QString& champ);

// Whether the entry `cle` of `table` is referred to by any album, link row
// or other record (series, persons, publishers, press titles, ex-libris),
// and so must not be deleted. Throws dao::Erreur when the database cannot
// be read.
bool EntreeUtilisee(const QString& table, qint32 cle);

// Adds (cle 0) or renames the entry `cle` of the table with the name typed.
// A person's "first name, family name" goes into Prenom and Nom. Returns the
// key of an added entry. Throws dao::Erreur when the database refuses.
std::optional<qint32> EcrireEntree(const TableEntrees& t, qint32 cle, const QString& texte);
// Deletes the entry `cle`. Throws dao::Erreur when the database refuses.
void SupprimerEntree(const TableEntrees& t, qint32 cle);

// ---- Saving the chosen value ----------------------------------------------

enum class Paire { Album, Serie, Auteur, Editeur, ExLibris, Presse };

struct BrancheValider {
    QString code;
    QString controle;            // main-window button that shows the value
    bool element = false;        // element IndexEnCours of the control array
    bool date = false;           // a date of the calendar
    bool legendeBrute = false;   // caption = entry, even blank
    Paire paire = Paire::Album;  // pair whose name half receives the code
    // The value half: the entry itself, the key of the entry looked up, or
    // nothing.
    enum class Valeur { Rien, Saisie, Cle } valeur = Valeur::Rien;
    Paire paireValeur = Paire::Album;       // pair whose value half receives it
    std::optional<TableEntrees> recherche;  // lookup table
    QString lien;                           // album link table rewritten, "" none
    void (*enregistrer)() = nullptr;        // saver; none for collections
    int rechargement = -1;                  // view whose upper list is reloaded
};

// The branch of a field code; nullptr for a code the OK button ignores.
const BrancheValider* BrancheDuChamp(const QString& champ);

// The key of the entry chosen: `choisie`, the entry picked in the list, when
// it is still there; else the entry the text typed names (dao::MemeNom; a
// person as lists show persons, see TrouverPersonneTexte), or one created
// with that name when there is none. An existing person gets the role flag
// of the table. Nothing for a blank text. Throws dao::Erreur when the
// database refuses.
std::optional<qint32> CleDeLEntree(const TableEntrees& t, const QString& texte,
                                   std::optional<qint32> choisie = std::nullopt);

// The key of the entry that the field `champ` of the record `fiche`
// (NumEnCours) holds, read from the collection: the album's series,
// publisher, persons, borrower, first genre, country or collection, the
// ex-libris' series, artist or bookshop, the press title's publisher, the
// person's country, the series' publisher or genre, the publisher's
// country. Nothing for a field without one or a record without it. Throws
// dao::Erreur when the database cannot be read.
std::optional<qint32> CleDuChamp(const QString& champ, qint32 fiche);

// "first name, family name" split at the first comma, both trimmed; the
// first name is empty without a comma.
struct NomPersonne {
    QString prenom;
    QString nom;
};
NomPersonne DecouperPersonne(const QString& texte);

// ---- Dates ----------------------------------------------------------------

class QDate;
class QLocale;

// The day a date caption names, read in the language given, that of the
// interface ("05 mars 2004", "5/3/2004", ...); nothing when it cannot be read.
std::optional<QDate> LireDate(const QString& legende, const QLocale& langue);
// A day as the calendar writes it: "dd MMMM yyyy" in the language given,
// that of the interface.
QString TexteDate(const QDate& jour, const QLocale& langue);

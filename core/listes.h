#pragma once
// Filling the value picker's choice list and the creation dialog's
// drop-down lists from the lookup tables. The readers return plain values;
// the Remplir... functions apply them to the widgets.

#include <QString>
#include <QStringList>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;

// The item data role that holds a list item's key ("N " and the record key
// with its leading blank).
constexpr int RoleCleElement = Qt::UserRole;

struct ElementChoix {
    QString cle;
    QString texte;
    bool preselectionne = false;
};

struct ListeChoix {
    std::vector<ElementChoix> elements;
    // The text for the picker's entry box: the value, "" for an empty field.
    QString saisie;
    // True when an entry was preselected (the rename button is then enabled).
    bool preselection = false;
};

// The rows of a lookup table for the value picker opened with the field
// code `champ` (ChampEnCours) on a field whose current value is `valeur`
// (a caption, ChampVide, or "" for none). The author role codes list only
// the persons of that role and show "first name, family name"; the press
// codes show "issue - title". The row whose name (its second column) equals,
// ignoring letter case, the family-name part of the value (the text after
// its first comma, trimmed) is preselected; the last such row wins. A failing
// query leaves the list as far as it got.
ListeChoix LireListeChoix(const QString& table, const QString& champ, const QString& valeur);

// Applies LireListeChoix(table, ChampEnCours, valeur) to the picker: appends
// the items to `liste`, selects and shows the preselected one, enables
// `menu1` when there is one (it keeps its state otherwise) and writes the
// entry box `saisie` (which sets off its type-ahead). `menu1` and `saisie`
// may be null.
void RemplirListeChoix(const QString& table, QTreeWidget* liste, const QString& valeur,
                       QAbstractButton* menu1, QLineEdit* saisie);
void RemplirListeChoix(const QString& table, QListWidget* liste, const QString& valeur,
                       QAbstractButton* menu1, QLineEdit* saisie);

// The names (second column) of every row of `table` in name order; for
// Auteurs the family names of every person whatever his roles.
QStringList LireNomsTable(const QString& table);

// Appends LireNomsTable(table) to a drop-down list (it is not emptied first).
void RemplirListeNoms(QComboBox* liste, const QString& table);

#pragma once
// The search: finds the records of one kind (one of the nine views of the
// main list) whose name starts with, or holds, a typed text.
//
// The searched text never reaches the SQL text: each category has a fixed
// query, and the rows it returns are matched one by one. Letters are
// compared in upper case (an accented lowercase letter matches its accented
// capital); accents and blanks are compared as they are.

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

#include "launcher/fenetredialogue.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"

class QComboBox;
class QLineEdit;

// One category of the search, by view code 0 to 8.
struct CategorieRecherche {
    QString table;  // the view's table
    QString cle;    // its key column
    QString role;   // role column of the persons ("" for none)
    QString nom;    // the column compared and shown
    QString ordre;  // the column the rows are sorted by
    int texte;      // interface text of the category's name
};

constexpr int NombreCategoriesRecherche = 9;

// The category of view code k; nullptr outside 0..8.
const CategorieRecherche* CategorieDeRecherche(int k);

// The fixed query of category k: its key and name columns, rows with a key
// above 0 (persons only with their role), in name order. "" outside 0..8.
QString RequeteRecherche(int k);

// True when the name matches the searched text: with `debut`, the name
// begins with the text; otherwise the text occurs in the name. A null name
// never matches; an empty text matches every other name.
bool NomCorrespond(const QVariant& nom, const QString& texte, bool debut);

struct ResultatRecherche {
    QString cle;    // the list item key of the record, as in the main list
    QString texte;  // the name as stored
    int icone = 0;  // small icon of the main window's image list
};

// Runs a category query (first column the key, second the name) and keeps
// the matching rows, in the query's order. Throws dao::Erreur when the
// collection cannot be read.
std::vector<ResultatRecherche> LireResultatsRecherche(const QString& requete, int icone, bool debut,
                                                      const QString& texte);

// The whole search of category k (icon k + 1). Throws dao::Erreur when the
// collection cannot be read.
std::vector<ResultatRecherche> Rechercher(int k, bool debut, const QString& texte);

// ---------------------------------------------------------------------------
// The search dialog: a category, a text and where it must occur; a
// double-click on a result shows the record in the main window.

class Recherche : public FenetreDialogue {
    Q_OBJECT

  public:
    Recherche();

    // Fills the category list with the nine category texts and selects the
    // albums.
    void ChargerTris();
    // Fills a result list with the rows of a category query that match the
    // text.
    void RecupererFind(const QString& requete, ctl::ListeRapport* liste, int icone, bool debut,
                       const QString& texte);
    void Traduire() override;

    // Handlers.
    void ListeTri_Click();
    void Menu_Click(int index, bool valeur);
    void Liste_DblClick();

    // The nine category texts.
    std::array<QString, NombreCategoriesRecherche> T_Libelle;

    ctl::Cadre* Frames0 = nullptr;   // Frames(0)
    ctl::Cadre* Frames10 = nullptr;  // Frames(10)
    QComboBox* ListeTri = nullptr;
    QLineEdit* Saisie = nullptr;
    std::array<ctl::Option*, 2> OptRec{};
    ctl::Bouton* Menu2 = nullptr;  // Menu(2)
    ctl::ListeRapport* Liste = nullptr;
    ctl::Etiquette* Label1 = nullptr;
    ctl::Etiquette* Label2 = nullptr;
    std::array<ctl::Image*, 2> TGauche{};

  protected:
    void Form_Load() override;
    // The search opens with the keyboard in its text box; Enter searches,
    // or, in the results, shows the result chosen.
    QWidget* premierChamp() const override { return Saisie; }
    bool Entree() override;
};

// Makes the search dialog known to the dialog registry under "Recherche".
void EnregistrerFenetreRecherche();

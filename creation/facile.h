#pragma once
// Quick creation from the reference catalogue Kadrobase.kadro: the list of
// the catalogue's albums, ticked by hand or by letter group, the detail of
// one catalogue entry and the creation of every ticked entry in one run.
//
// The catalogue is only ever read. The functions below work on plain values;
// the window Facile applies them to its controls.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "launcher/fenetredialogue.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"

class QPlainTextEdit;
namespace dao {
class Database;
}

// ---- The catalogue list --------------------------------------------------

// One entry of the list: key "A" + Str(Numero), the shown text and its tick.
struct ElementFacile {
    QString cle;
    QString texte;
    bool coche = false;
    // What the text is made of (TexteFacile): the title and the plain
    // number in the series.
    QString titre;
    QString tome;
};

// The list in the order of the catalogue query. When the catalogue is
// missing or cannot be read the list is empty and `erreur` says why.
struct CatalogueFacile {
    std::vector<ElementFacile> elements;
    // Each text the detail's boxes Data(0) to Data(7) will show for one of
    // the entries, once: what their size comes from.
    std::array<QStringList, 8> valeurs;
    QString erreur;
};

// Reads every catalogue row. `avancement(fait, total)` is called before each
// row with the number of entries read so far.
CatalogueFacile LireCatalogueFacile(const std::function<void(int, int)>& avancement = {});

// The key of catalogue number `numero`: "A 12" for 12.
QString CleFacile(qint64 numero);
// The catalogue number held by a key (its text from the second character on,
// blanks removed); nothing when it is not a number.
std::optional<qint64> NumeroFacile(const QString& cle);
// The shown text: the trimmed title, followed by "  (N° tome)" when the
// trimmed plain number in the series is not empty.
QString TexteFacile(const QString& titre, const QString& tome);
// The caption of the count label: the number of albums, one blank, the
// suffix (text 38).
QString LibelleNombreFacile(int albums, const QString& suffixe);

// ---- Letter groups -------------------------------------------------------

// The fourteen letter groups "0-9", "A-B", ... "Y-Z" under the list.
constexpr int NombreGroupesFacile = 14;
QString LibelleGroupeFacile(int groupe);

// A half-open range [de, a) of first characters, compared character code by
// character code; an empty `de` has no lower bound.
struct PlageFacile {
    QString de;
    QString a;
};
// The range of group 0 to 13; nothing for any other number.
std::optional<PlageFacile> PlageGroupeFacile(int groupe);
// Whether a shown text falls in a range, judged on the first character of
// the trimmed text (an empty text lies below every letter).
bool DansPlageFacile(const QString& texte, const QString& de, const QString& a);
// Sets the tick of every item in [de, a) to `etat`; the others keep theirs.
void Boucler(std::vector<ElementFacile>& elements, const QString& de, const QString& a, bool etat);
// Boucler over the range of a letter group; another number does nothing.
void SelectionnerAlbum(std::vector<ElementFacile>& elements, int groupe, bool etat);

// ---- The detail of one catalogue entry ------------------------------------

// What the detail panel shows: Data(0) to Data(7) and the states of the
// three boxes InfoSupp(0) paperback, (1) in colour, (2) omnibus, as -1
// ticked and 0 clear. Everything empty and clear when the row is not found.
struct DetailFacile {
    bool trouve = false;
    std::array<QString, 8> Data;
    std::array<int, 3> InfoSupp{};
};

// The catalogue's own word for an album in colour: the catalogue stores it
// in French whatever the interface language.
inline const QString MotCouleurCatalogue = QStringLiteral("Couleur");

// A number in the series with three digits at least ("7" gives "007"); a
// text that is not a number comes back unchanged.
QString FormatTome(const QString& tome);

// Reads one catalogue entry. Throws dao::Erreur when the catalogue cannot
// be read.
DetailFacile LireDetailFacile(qint64 numero);
DetailFacile LireDetailFacile(dao::Database& catalogue, qint64 numero);

// ---- Creation of the ticked entries --------------------------------------

struct EchecFacile {
    int position = 0;  // in the numbers given
    QString titre;
    QString erreur;
};

struct BilanFacile {
    // Positions (in the numbers given) of the albums created and kept.
    std::vector<int> creees;
    // Albums that could not be created; the others were kept.
    std::vector<EchecFacile> echecs;
    // Set when the run could not start or its end could not be written:
    // then no album of the run was kept.
    QString erreur;
};

// Creates one album through CreerAlbum for each catalogue number, in order,
// from the catalogue's values (the colourist left empty, no comment, no
// pictures, no price). The whole run is one unit of work written at its end;
// an album that fails is left out whole and reported, and the run goes on.
// `avant(position, detail)` is called before each creation and
// `apres(position, cree)` after it.
BilanFacile CreerAlbumsFacile(const std::vector<qint64>& numeros,
                              const std::function<void(int, const DetailFacile&)>& avant = {},
                              const std::function<void(int, bool)>& apres = {});

// ---- The window ----------------------------------------------------------

// The quick-creation window "Facile": the catalogue list LAlbum with its
// count and letter groups, the detail panel of the selected entry and the
// create button. Closing or minimising it only hides it, so the list, its
// ticks and the detail stay as they were until the program ends.
class Facile : public FenetreDialogue {
    Q_OBJECT

  public:
    Facile();

    void Traduire() override;
    void ParametreCouleur() override;

    // Handlers.
    void LAlbum_Click();
    void BtnCreer_Click(int index, bool valeur);
    void Sel_Click(int index);

    // Ticks or clears every item whose text begins in [de, a), or the items
    // of letter group 0 to 13.
    void Boucler(const QString& de, const QString& a, bool etat);
    void SelectionnerAlbum(int groupe, bool etat);

    // Fills LAlbum from the catalogue (the load does it once).
    void RemplirListe();
    // The list's heading, its count and its items' texts in the interface
    // language.
    void TraduireListe();
    // Shows a catalogue entry in the detail panel.
    void AfficherDetail(const DetailFacile& d);

    ctl::Image* TGauche = nullptr;
    ctl::Image* TBas = nullptr;
    ctl::Etiquette* Label1 = nullptr;
    ctl::ListeRapport* LAlbum = nullptr;
    ctl::Etiquette* NbAlbum = nullptr;
    std::array<ctl::CaseACocher*, NombreGroupesFacile> Sel{};
    ctl::Defilement* Detail = nullptr;
    std::array<ctl::Etiquette*, 9> Label{};
    std::array<QPlainTextEdit*, 8> Data{};
    std::array<ctl::CaseACocher*, 3> InfoSupp{};
    QPlainTextEdit* Histoire = nullptr;
    std::array<ctl::Bouton*, 1> BtnCreer{};
    ctl::Panneau* S = nullptr;
    ctl::Etiquette* Label2 = nullptr;
    ctl::Panneau* Pb = nullptr;

    // The confirmation message (text 11) and the count suffix (text 38).
    std::array<QString, 2> T_Libelle;

  protected:
    void Form_Load() override;
    // Lays the detail panel out for its present font.
    void disposerDetail();
    // The width in twips box Data(data) needs to show on one line each
    // value of the catalogue it will show, and the lines it then takes at
    // `largeur` twips: those of the value that wraps to most.
    int besoinValeurs(int data) const;
    int lignesValeurs(int data, int largeur) const;
    // Places the detail's rows with their right edge at `droite`; returns
    // the bottom of the last one.
    int placerDetail(int droite);
    // Enter creates the ticked albums, as "Créer" does.
    bool Entree() override {
        presser(BtnCreer[0]);
        return true;
    }
    bool event(QEvent* e) override;

  private:
    // Each box's values, the catalogue's, and what they take in the font
    // the box has (measured once for that font).
    std::array<QStringList, 8> valeurs_;
    // The title and number each item's text is made of, and the language
    // the texts were made in.
    std::vector<std::pair<QString, QString>> titresTomes_;
    bool textesEnFrancais_ = true;
    struct Mesures {
        QString police;
        int besoin = -1;
        std::map<int, int> lignes;  // by width
    };
    mutable std::array<Mesures, 8> mesures_;
    Mesures& mesures(int data) const;
};

// Registers the window "Facile" with the dialog registry.
void EnregistrerFacile();

#pragma once
// The text appearance the user chooses for the whole program (section Color
// of the settings): font name, size, bold, italic and text colour, and the
// dialog where the user chooses it.

#include <QString>
#include <QStringList>
#include <array>

#include "launcher/fenetredialogue.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"

namespace polices {

struct Choix {
    QString police = QStringLiteral("Verdana");
    double taille = 10;
    bool gras = false;
    bool italique = false;
    qint64 couleur = 0;  // Windows RGB
};

// The sizes offered, in this order: "08" to "20".
const QStringList& Tailles();

// The stored choice; absent keys give their defaults. Only "Vrai" sets bold
// or italic; a colour or size text that is not a number gives 0 or 10.
Choix LireChoix();

// The size row (from 1) of a size: the row whose value is the size's whole
// part; 0 when none is.
int LigneTaille(double taille);

// A size as stored: the shortest decimal text, with the user's decimal
// separator ("10", "10,5").
QString TexteTaille(double taille);

// The font families of the display's font names, once each, in their order:
// a name the font system gives with its maker, "C059 [urw]", is the family
// "C059"; names that differ only in letter case are one family.
QStringList Familles(const QStringList& noms);

// Writes Forecolor, FontBold, FontItalic, FontSize and FontName in this
// order and derives CouleurSelection from the colour.
void EnregistrerChoix(const Choix& c);

}  // namespace polices

// ---- The font and colour dialog ------------------------------------------

// The dialog "Polices": the user tries a font, size, style and text colour
// on a sample and "Appliquer" stores them and lays the main window out
// again. Nothing is stored before "Appliquer".
class Polices : public FenetreDialogue {
    Q_OBJECT

  public:
    Polices();

    void Traduire() override;
    // Fills Police with the display's fonts; the main list's font is
    // highlighted and given to the sample.
    void ChargerPolices();

    // Handlers.
    void Police_Click();
    void Taille_Click();
    void Options_Click(int index, int valeur);
    void Couleur_Click(bool valeur);
    void Valider_Click(bool valeur);

    // The sample's present values: what "Appliquer" stores.
    polices::Choix Echantillon() const;

    ctl::ListeRapport* Police = nullptr;
    ctl::ListeRapport* Taille = nullptr;
    std::array<ctl::CaseACocher*, 2> Options{};
    ctl::Bouton* Couleur = nullptr;
    ctl::Cadre* SSFrame1 = nullptr;
    ctl::Etiquette* TExemple = nullptr;
    ctl::Bouton* Valider = nullptr;
    ctl::Etiquette* Label1 = nullptr;
    ctl::Etiquette* Label2 = nullptr;
    ctl::Image* TGauche = nullptr;
    ctl::Image* TBas = nullptr;
    ctl::Image* TCentre = nullptr;
    ctl::Image* TBas2 = nullptr;

    // The colour dialog's title.
    std::array<QString, 1> T_Libelle;

  protected:
    void Form_Load() override;
    // Sizes the sample for its word in its font.
    void ajusterEchantillon();
    // Enter applies, as "Appliquer" does.
    bool Entree() override {
        presser(Valider);
        return true;
    }
};

// Registers the font, texture and loans dialogs with the dialog registry.
void EnregistrerFenetresApparence();

#pragma once
// The background textures: the JPEG pictures of the folder "Fond Ecran" of
// the data folder, the pictures the user adds to it, and the texture
// chosen for the main window (Settings FondScreen and RepFondScreen).
// File names are matched without regard to letter case.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "launcher/fenetredialogue.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"

namespace textures {

// The texture folder, with its final separator.
QString Dossier();

// One row per file of the folder whose name ends with ".jpg" in any case:
// the name less its last four characters, in capitals. Sorted by name; an
// empty list when the folder is missing.
QStringList LireTextures();

// The file of the texture folder named `nomFichier` whatever its letter
// case; the folder followed by the name when there is none.
QString CheminTexture(const QString& nomFichier);

// The row text of a picture added to the folder: its own name up to its
// first ".", in its own case.
QString TexteAjout(const QString& nomFichier);

// Copies the picture `source` into the texture folder under its own name,
// replacing a file of that name (letter case aside); the folder is made
// when missing. Returns the row text, or nothing when the copy failed (the
// folder then keeps what it held).
std::optional<QString> AjouterTexture(const QString& source);

// The row of the texture the main window shows (Settings FondScreen) when
// it is a ".jpg" picture of the texture folder; "" otherwise.
QString LigneEnUsage();

// Stores texture `nomFichier` as the main window's background (FondScreen,
// and the folder in RepFondScreen) and returns the stored path.
QString EnregistrerTexture(const QString& nomFichier);

}  // namespace textures

// The dialog "Textures": the user previews a texture of the folder on the
// dialog's own background, adds pictures to the folder and applies the
// chosen one to the main window.
class Textures : public FenetreDialogue {
    Q_OBJECT

  public:
    Textures();

    void Traduire() override;

    // Handlers.
    void ListeFond_Click();
    void Apercu_Click(int valeur);
    void TextureSuppl_Click(bool valeur);
    void Valider_Click(bool valeur);

    ctl::ListeRapport* ListeFond = nullptr;
    ctl::Panneau* Visu = nullptr;
    ctl::CaseACocher* Apercu = nullptr;
    ctl::Bouton* TextureSuppl = nullptr;
    ctl::Bouton* Valider = nullptr;
    ctl::Etiquette* Label1 = nullptr;

    // The open dialog's title and filter.
    std::array<QString, 2> T_Libelle;

  protected:
    void Form_Load() override;
    // Enter applies, as "Appliquer" does.
    bool Entree() override {
        presser(Valider);
        return true;
    }
};

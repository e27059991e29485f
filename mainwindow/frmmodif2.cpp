/*
 * Maps each kind code to a pair of fields in the program state and a saver, then builds the
 * one-line editor around a single text box. On confirmation, Valider_Click writes the field name
 * and the typed text into the code's pair and calls the saver, in that order, since the saver
 * reads the pair. Both buttons end in fermer, and done removes the dialog from the window
 * registry.
 */
#include "mainwindow/frmmodif2.h"

#include <QLineEdit>

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
#include "mainwindow/dialogue.h"
#include "mainwindow/fenetres.h"
#include "platform/clavier.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

// Codes "0" to "3" all write the album pair but differ in saver: "0" and "1" share one, while "2"
// and "3" each have their own. Any other text, the empty tag included, yields nothing, and the
// editor then saves nothing.
std::optional<DestinationSaisie> DestinationCodeFiche(const QString& code) {
    EtatProgramme& e = Etat();
    if (code == "0" || code == "1")
        return DestinationSaisie{&e.ChampAlbum, &e.ValeurAlbum, EnregistrerAlbum};
    if (code == "2") return DestinationSaisie{&e.ChampAlbum, &e.ValeurAlbum, EnregistrerCote};
    if (code == "3") return DestinationSaisie{&e.ChampAlbum, &e.ValeurAlbum, EnregistrerLAlbum};
    if (code == "4") return DestinationSaisie{&e.ChampSerie, &e.ValeurSerie, EnregistrerChampSerie};
    if (code == "5")
        return DestinationSaisie{&e.ChampAuteur, &e.ValeurAuteur, EnregistrerChampAuteur};
    if (code == "6")
        return DestinationSaisie{&e.ChampEditeur, &e.ValeurEditeur, EnregistrerChampEditeur};
    if (code == "7")
        return DestinationSaisie{&e.ChampExLibris, &e.ValeurExLibris, EnregistrerChampExLibris};
    if (code == "8")
        return DestinationSaisie{&e.ChampPresse, &e.ValeurPresse, EnregistrerChampPresse};
    return std::nullopt;
}

FrmModif2::FrmModif2(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmModif2");
    setAttribute(Qt::WA_DeleteOnClose);
    const CadreDialogue cadre = ConstruireCadreDialogue(this, 5700, 1860);
    SSSplash1 = cadre.SSSplash1;
    Titre = cadre.Titre;
    Quit = cadre.Quit;

    TSaisie = new QLineEdit(this);
    TSaisie->setObjectName("TSaisie");
    ui::placer(TSaisie, 240, 720, 5220, 360);
    Valider = CreerBoutonCommande(this, "Valider", 3900, 1260, 1560, 390);
    Valider->setCouleurTexte(Qt::white);

    connect(Valider, &ctl::Bouton::clic, this, &FrmModif2::Valider_Click);
    connect(Quit, &ctl::Bouton::clic, this, &FrmModif2::Quit_Click);
    // Enter does not call Valider_Click itself; it switches Valider on, the same state a click
    // gives.
    connect(TSaisie, &QLineEdit::returnPressed, this, [this] { Valider->setValeur(true); });
    // Hover colouring: yellow while the pointer is over Valider, back to the white set at creation
    // when it leaves.
    connect(Valider, &ctl::Bouton::entree, this,
            [this] { Valider->setCouleurTexte(QColor(255, 255, 0)); });
    connect(Valider, &ctl::Bouton::sortie, this, [this] { Valider->setCouleurTexte(Qt::white); });

    // Load.
    Traduire();
    for (ctl::Etiquette* t : Titre) t->setCaption(TitreProduit);
    ui::ordonnerClavier(this, {Quit});
    TSaisie->setFocus();
}

void FrmModif2::Traduire() {
    Quit->setToolTip(Texte(10));
    Valider->setCaption(Texte(176));
}

void FrmModif2::Valider_Click(bool valeur) {
    // Only the pressed state acts; a clic carrying false, such as one that could follow the reset
    // below, returns at once.
    if (!valeur) return;
    const QString texte = TSaisie->text();
    if (!texte::EstVide(texte)) {
        // The kind code is read from Valider's tag at confirmation time, so the opener must have
        // set it before the user confirms.
        if (const auto d = DestinationCodeFiche(ui::tag(Valider))) {
            *d->champ = ui::tag(TSaisie);
            *d->valeur = texte;
            // A saver that cannot write leaves the record as it was.
            Essayer(d->enregistrer);
        }
    }
    // Valider is released and the dialog closes whether or not anything was saved.
    Valider->setValeur(false);
    fermer();
}

void FrmModif2::Quit_Click(bool valeur) {
    if (!valeur) return;
    Quit->setValeur(false);
    fermer();
}

void FrmModif2::fermer() {
    close();
}

void FrmModif2::done(int resultat) {
    // However it closes, the next opening builds a fresh dialog, even
    // before this one is gone.
    fenetres::oublier(QStringLiteral("FrmModif2"), this);
    QDialog::done(resultat);
}

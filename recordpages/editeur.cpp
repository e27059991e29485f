// The publisher page (page 7): name, web site, address, country and
// telephone; and the opening of the one-line editor for the text fields of
// every detail page.

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

#include "core/base.h"
#include "core/etat.h"
#include "mainwindow/fenetres.h"
#include "platform/controles/listerapport.h"
#include "platform/elements.h"
#include "platform/interaction/dialogues.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "recordpages/commun.h"
#include "recordpages/fiches.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

using namespace pages;

// The record is read under Essayer: a failed read gives an empty FicheEditeur, and a read that
// finds nothing leaves the fields as they were and the country key at 0. Chargement keeps the
// savers from writing while the fields are filled.
void AfficherEditeur(qint32 cle) {
    ui::Sablier sablier;
    Chargement chargement;
    std::optional<FicheEditeur> fiche;
    if (!Essayer([&] { fiche = LireFicheEditeur(cle); })) fiche = FicheEditeur{};
    if (fiche) {
        SetLegende("NomE", fiche->nom);
        SetLegende("AdressE(0)", fiche->adresse1);
        SetLegende("AdressE(1)", fiche->adresse2);
        SetLegende("VilleE", fiche->ville);
        SetLegende("CPE", fiche->cp);
        SetLegende("TelE", fiche->tel);
        SetLegende("SiteE", fiche->site);
        SetPhotos(fiche->photo1, fiche->photo2);
    }
    const qint32 pays = fiche ? fiche->pays : 0;

    // The placeholder stays when the country lookup fails.
    QString nomPays = ChampVide();
    Essayer([&] { LireNomPays(pays, nomPays); });
    SetLegende("PaysE", nomPays);

    // The layout runs after the captions are set, so each row gets the size of its new text; the
    // picture comes last.
    DisposerFicheEditeur();
    AfficherRecto();
}

void DisposerFicheEditeur() {
    Colorer({"LNomE", "LAdressE", "LVilleE", "LCPE", "LPAysE", "LTelE", "LSiteE", "NomE"});
    if (QWidget* f = Fenetre())
        for (int i : ui::indicesElements(f, QStringLiteral("AdressE")))
            Colorer(Element(QStringLiteral("AdressE"), i));
    Colorer({"VilleE", "CPE", "PaysE", "TelE", "SiteE"});

    Disposition disposition(6);
    // The width of Detail_Film(7) gives the page's right edge; each field ends 500 before it.
    const int w = ui::largeur(Element("Detail_Film", 7));
    auto c = [](const char* nom) { return Controle(QString::fromUtf8(nom)); };
    auto jusquAuBord = [w](QWidget* x) { ui::setLargeur(x, w - ui::gauche(x) - 500); };
    // Each caption takes the room of the page (ui::ajusterLegende).
    auto seule = [w](QWidget* l, int haut) { placerLegendes(haut, {{l, 100, w - 500}}); };

    seule(c("LNomE"), 200);
    // NomE is set 200 narrower than a field stretched to the edge: with w = 9000 it gets 8300,
    // where jusquAuBord would give 8400.
    Poser(c("NomE"), 100, Bas(c("LNomE")) + 100, w - 500 - 200);
    seule(c("LSiteE"), Bas(c("NomE")) + 500);
    Poser(c("SiteE"), 100, Bas(c("LSiteE")) + 100);
    jusquAuBord(c("SiteE"));
    Poser(c("Separateur(9)"), 100, Bas(c("SiteE")) + 500, w - 500 - 100);
    seule(c("LAdressE"), Bas(c("Separateur(9)")) + 500);
    Poser(c("AdressE(0)"), 100, Bas(c("LAdressE")) + 100);
    jusquAuBord(c("AdressE(0)"));
    // The second address line sits under the first, with the same left edge and width.
    Poser(c("AdressE(1)"), ui::gauche(c("AdressE(0)")), Bas(c("AdressE(0)")) + 100,
          ui::largeur(c("AdressE(0)")));
    const int g = ui::gauche(c("AdressE(0)"));  // the rows below line up on it
    seule(c("LVilleE"), Bas(c("AdressE(1)")) + 500);
    Poser(c("VilleE"), g, Bas(c("LVilleE")) + 100);
    jusquAuBord(c("VilleE"));
    seule(c("LCPE"), Bas(c("VilleE")) + 500);
    Poser(c("CPE"), g, Bas(c("LCPE")) + 100);
    jusquAuBord(c("CPE"));
    seule(c("LPAysE"), Bas(c("CPE")) + 500);
    Poser(c("PaysE"), g, Bas(c("LPAysE")) + 100);
    jusquAuBord(c("PaysE"));
    seule(c("LTelE"), Bas(c("PaysE")) + 500);
    Poser(c("TelE"), g, Bas(c("LTelE")) + 100);
    jusquAuBord(c("TelE"));
    disposition.finir(c("TelE"));
}

void EnregistrerChampEditeur() {
    EtatProgramme& e = Etat();
    // The pending field and value are cleared even while loading, so a stale pair is never saved
    // later.
    const QString champ = std::exchange(e.ChampEditeur, QString());
    const QString valeur = std::exchange(e.ValeurEditeur, QString());
    if (EnChargement()) return;

    static const std::pair<const char*, const char*> kColonnes[] = {{"AdressE(0)", "adresse1"},
                                                                    {"AdressE(1)", "adresse2"},
                                                                    {"CPE", "CP"},
                                                                    {"VilleE", "ville"},
                                                                    {"TelE", "Tel"},
                                                                    {"SiteE", "Site"}};
    Ecriture w;
    for (const auto& [nom, colonne] : kColonnes) {
        if (champ == QLatin1String(nom)) {
            // The column gets the value as typed, while a blank value shows the placeholder in the
            // caption.
            w = {colonne, valeur, {{champ, texte::EstVide(valeur) ? ChampVide() : valeur}}};
            break;
        }
    }
    if (champ == "NomE") {
        // A blank name gives back the name the list shows.
        QString nom = valeur;
        if (texte::EstVide(nom)) {
            auto* l = Controle<ctl::ListeRapport>("Liste");
            nom = l ? l->texteSelection() : QString();
        }
        // The name also becomes the text of the selected list entry. A blank name with no list
        // writes an empty name.
        w = {"Nom", nom, {{"NomE", nom}}, nom};
    } else if (champ == "PaysE") {
        // The value picker leaves the country's key in the album pair.
        const QString pays = e.ValeurAlbum;
        w = {"NPays", texte::EstVide(pays) ? QVariant(0) : QVariant(pays)};
    }
    // A field that matches none of the cases leaves the column empty, which by Enregistrer's rule
    // writes nothing.
    Enregistrer("Editeur", "NEdit", w);
}

void SaisirChampTexte(int code, QWidget* bouton, const QString& champ) {
    // The editor of the previous edit unloads itself once closed; take a
    // fresh one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* editeur = fenetres::instance(QStringLiteral("FrmModif2"));
    if (!editeur) return;
    // The Valider button's tag carries the code of the field being edited.
    ui::setTag(ui::controle(editeur, QStringLiteral("Valider")), QString::number(code));
    const QString legende = bouton ? bouton->property("caption").toString() : QString();
    if (auto* saisie = ui::controle<QLineEdit>(editeur, QStringLiteral("TSaisie"))) {
        // A placeholder caption opens as an empty line, so it is not saved as a real value.
        saisie->setText(legende == ChampVide() ? QString() : legende);
        ui::setTag(saisie, champ);
    }
    // Blocks until the one-line editor closes.
    ui::modal(editeur);
}

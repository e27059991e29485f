/*
 * Fills the main window's upper list with the entries of one view, lays out the panes around it,
 * and highlights and shows its first entry. AfficherListeTri resets the album display before
 * reloading through the view's definition. ChargerAlbumsLies fills the lower strip with the albums
 * linked to the selected entry. State passes between calls through tags: Liste's tag holds the
 * view number and LTDroit's tag holds the 1-based row highlighted.
 */
#include "mainwindow/listes.h"

#include <QFileInfo>

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "stockage/texte.h"

// With garderElements, the entries already listed are kept only when the list already shows this
// view and is not empty; otherwise the list is cleared and read again.
void ChargerListe(const QString& table, const QString& ordre, const QString& titre,
                  const QString& suffixe, int vue, bool garderElements) {
    Frmmain* f = Frmmain::instance();
    const bool garder =
        garderElements && ui::tag(f->Liste) == QString::number(vue) && f->Liste->nombre() > 0;
    ui::sablier(true);
    if (garder) {
        // The entries stay; only the highlight goes back to the first one.
        const int marque = static_cast<int>(texte::Val(ui::tag(f->LTDroit)));
        if (marque >= 1 && marque <= f->Liste->nombre()) {
            f->Liste->setCouleurElement(marque, f->Liste->couleurTexte());
            f->Liste->setGrasElement(marque, false);
        }
    } else {
        f->Liste->effacer();
    }
    // Recorded so the next call can tell whether the same view is shown, and so ChargerAlbumsLies
    // knows the view.
    ui::setTag(f->Liste, QString::number(vue));
    f->Liste->setImages(f->Img);

    // Panes for the view.
    const int H = ui::hauteur(f->Gauche) - 2 * ui::haut(f->Liste);
    const int lDroit = ui::largeur(f->Droit);
    const int lBarre = ui::largeur(f->BarreVert);
    // Places pages 1 to 9 to the right of the vertical bar, shows page 0 and hides the buttons of
    // pages 1 to 9.
    auto groupeA = [&] {
        for (int k = 1; k < 10; ++k) {
            ctl::Cadre* p = f->Detail_Film[k];
            ui::placer(p, lBarre - 50, ui::haut(p), lDroit - lBarre, ui::hauteur(p));
        }
        if (f->Detail_Film[0]->isHidden()) f->Detail_Film[0]->show();
        for (int k = 1; k < 10; ++k) f->Btn_Detail_Film[k]->hide();
        f->BarreVert->show();
    };
    if (vue == 0) {
        ui::setHauteur(f->Liste, H);
        for (QWidget* w :
             std::initializer_list<QWidget*>{f->TCentre, f->LTCentre, f->LTCentre2, f->LFilms})
            w->hide();
        groupeA();
        for (int k = 1; k < 10; ++k) {
            // View 0 then shows the buttons of pages 1 to 4 only.
            f->Btn_Detail_Film[k]->setVisible(k <= 4);
            f->Btn_Detail_Film[k]->update();
        }
    } else {
        f->LFilms->effacer();
        // A publisher's press list shown in place of the strip would cover
        // the new strip: the strip comes back.
        f->ListeExL->hide();
        f->LTCentre->setCaption(f->T_Libelle[21]);
        // Views 6 and 8 hide the pages instead of laying them out.
        if (vue == 6 || vue == 8) {
            f->masquerPages();
        } else {
            groupeA();
        }
        ui::setHauteur(f->Liste, H / 2);
        ui::setHaut(f->TCentre, ui::haut(f->Liste) + ui::hauteur(f->Liste));
        ui::setHaut(f->LTCentre, ui::haut(f->TCentre));
        ui::setHaut(f->LTCentre2, ui::haut(f->TCentre));
        // The strip takes the list's height less the lower title bar's and starts just under
        // TCentre.
        ui::setHauteur(f->LFilms, ui::hauteur(f->Liste) - ui::hauteur(f->TGauche));
        ui::setHaut(f->LFilms, ui::haut(f->TCentre) + ui::hauteur(f->TCentre));
        f->TCentre->show();
        f->LFilms->show();
    }

    // The loading panel, in the middle of the window.
    ctl::Panneau* c = f->Chargement;
    size_t total = static_cast<size_t>(f->Liste->nombre());
    bool lue = true;
    // Panel and reading happen only when the entries are not kept; total then remains the count of
    // the kept entries.
    if (!garder) {
        ui::setGauche(c, (ui::largeur(f->Fond) - ui::largeur(c)) / 2);
        ui::setHaut(c, (ui::hauteur(f->Fond) - ui::hauteur(c)) / 2);
        c->raise();
        f->Pb->setPourcentage(0);
        c->show();
        c->repaint();

        std::vector<EntreeListe> entrees;
        // A failed read leaves entries empty, so total is 0 and lue is false.
        lue = Essayer([&] { entrees = LireEntreesVue(table, ordre, vue); });
        const VueListe* def = DefinitionVue(vue);
        const int icone = def ? def->icone : vue + 1;
        std::vector<ctl::ListeRapport::Element> elements;
        elements.reserve(entrees.size());
        total = entrees.size();
        for (size_t i = 0; i < total; ++i) {
            elements.push_back(
                ctl::ListeRapport::element(CleElement(entrees[i].cle), entrees[i].texte, icone));
            // Counting from i+1 makes the last entry reach 100, and total is above zero inside the
            // loop. The bar is repainted only at multiples of ten: with 250 entries it changes
            // about every 2.5 entries but repaints ten times.
            const int pourcent = static_cast<int>((i + 1) * 100 / total);
            if (pourcent != f->Pb->pourcentage()) {
                f->Pb->setPourcentage(pourcent);
                if (pourcent % 10 == 0) f->Pb->repaint();
            }
        }
        f->Liste->ajouterTout(std::move(elements));
    }

    f->LTGauche->setCaption(titre);
    ui::setTag(f->LTGauche, titre);
    // A list that could not be read counts nothing.
    f->ecrireCompte(lue ? texte::Str(static_cast<qint64>(total)) + suffixe : QString());
    f->LBGauche->repaint();

    // Row 1 is selected, coloured and bolded, and LTDroit's tag is set to "1", the row a later
    // kept reload resets. The photo path comes from RectoVerso[0]'s tag; a missing file or a
    // failed load shows PasPhoto.
    if (f->Liste->nombre() > 0) {
        f->Liste->selectionner(1);
        f->LTDroit->setCaption(f->Liste->texte(1));
        f->Liste->setCouleurElement(1, Etat().CouleurSelection);
        f->Liste->setGrasElement(1, true);
        ui::setTag(f->LTDroit, QStringLiteral("1"));
        f->Btn_Detail_Film[0]->setValeur(true);
        f->RectoVerso[0]->setValeur(true);
        const QString chemin = texte::Trim(ui::tag(f->RectoVerso[0]));
        bool chargee = false;
        if (!chemin.isEmpty() && QFileInfo::exists(chemin)) chargee = f->Photo->charger(chemin);
        if (!chargee) f->Photo->setImage(f->PasPhoto->image());
        f->ImageTemp->setImage(f->Photo->image());
        AjusterPhoto(f->Cadre, f->Photo);
    }

    c->hide();
    ui::sablier(false);
}

void AfficherListeTri(int vue, bool garderElements) {
    Frmmain* f = Frmmain::instance();
    Etat().NumEnCours = 0;
    // Every loaded copy of the Mois and Cotes elements is unloaded except index 0.
    for (const QString& nom : {QStringLiteral("Mois"), QStringLiteral("Cotes")})
        for (int i : ui::indicesElements(f, nom))
            if (i > 0) ui::dechargerElement(f, nom, i);
    PlacerInfosAlbum();
    PlacerCaracteristiques();
    f->LTCentre->hide();
    f->LTCentre2->show();
    if (const VueListe* v = DefinitionVue(vue)) {
        ChargerListe(v->table, v->ordre, v->titre(), v->suffixe(), vue, garderElements);
        // Views 5 and 6 give the list back the full height after ChargerListe halved it.
        if (vue == 5 || vue == 6)
            ui::setHauteur(f->Liste, ui::hauteur(f->Gauche) - 2 * ui::haut(f->Liste));
        f->ListeHaute();
        if (vue == 7) {
            f->LTCentre->show();
            f->LTCentre2->hide();
        }
    }
    // The custom pointer is used only over a list that has entries.
    ui::pointeurPerso(f->Liste, f->Liste->nombre() > 0);
}

void ChoisirTableAlbums(int vue) {
    const VueListe* v = DefinitionVue(vue);
    // Views without a link table leave the strip as it is.
    if (!v || v->tableLiens.isEmpty()) return;
    ChargerAlbumsLies(v->tableLiens, v->cleLiens);
}

void ChargerAlbumsLies(const QString& tableLiens, const QString& cleLiens) {
    Frmmain* f = Frmmain::instance();
    ui::sablier(true);
    f->LFilms->effacer();
    f->LFilms->setImages(f->Img);
    const qint64 entree = NumeroDeCle(f->Liste->cleSelection());
    bool nombre = false;
    const int vue = ui::tag(f->Liste).toInt(&nombre);
    std::vector<EntreeListe> albums;
    // A view tag that is not a number is passed as -1; a failed read leaves the strip empty.
    Essayer([&] { albums = LireAlbumsLies(nombre ? vue : -1, tableLiens, cleLiens, entree); });
    std::vector<ctl::ListeRapport::Element> elements;
    elements.reserve(albums.size());
    for (const EntreeListe& a : albums)
        elements.push_back(ctl::ListeRapport::element(CleElement(a.cle), a.texte, 1));
    f->LFilms->ajouterTout(std::move(elements));
    // An empty strip leaves the tag unchanged.
    if (f->LFilms->nombre() > 0) ui::setTag(f->LFilms, QStringLiteral("1"));
    ui::sablier(false);
}

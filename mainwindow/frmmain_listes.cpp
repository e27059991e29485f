// The main window's lists: showing the selected entry on the detail pages,
// function keys, the right button, renaming in place, the publisher's press
// list and the switch between the album strip and the press list.

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/parametres.h"
#include "core/tables.h"
#include "mainwindow/choix.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/listes.h"
#include "mainwindow/pop.h"
#include "platform/controles/bouton.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/interaction/dialogues.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

namespace {
// Decides which record the detail pages show, driven by the main window's lists. A selection in
// the upper list goes through ListeHaute, and one in the album strip through ListeBasse. Either
// one sets Etat().NumEnCours, moves the bold highlight and loads the page chosen by the upper
// list's tag. NumEnCours, FicheListeHaute, vueAffichee_ and presseDEditeur_ together record which
// entry is shown and from which list, so repeated selections are skipped and later reloads,
// layouts and renames reach that same record. Renames write through the Etat() field/value pairs,
// and a change in EchecsBase marks a failed write. Controls keep small integers in their tags (the
// last marked item, the open page, the shown face), which entierTag reads back through texte::Val.
int entierTag(const QObject* o) {
    return static_cast<int>(texte::Val(ui::tag(o)));
}
}  // namespace

// Items are numbered from 1, and an index outside 1..nombre() is ignored. A marked item gets the
// selection colour and bold, and an unmarked one gets the list's own text colour and normal
// weight.
void Frmmain::marquer(ctl::ListeRapport* l, int index, bool marque) {
    if (index < 1 || index > l->nombre()) return;
    l->setCouleurElement(index, marque ? Etat().CouleurSelection : l->couleurTexte());
    l->setGrasElement(index, marque);
}

void Frmmain::pointeurListe(ctl::ListeRapport* l) {
    // The custom pointer is set only while the list holds at least one item.
    ui::pointeurPerso(l, l->nombre() > 0);
}

// ---- Showing the selected entry ------------------------------------------

void Frmmain::masquerPages() {
    // Each page is moved back to left 0 across the whole right pane before it is hidden, so it no
    // longer leaves room for the page bar, which is hidden too.
    const int lDroit = ui::largeur(Droit);
    for (ctl::Cadre* p : Detail_Film) {
        ui::placer(p, 0, ui::haut(p), lDroit, ui::hauteur(p));
        p->hide();
    }
    BarreVert->hide();
}

void Frmmain::ListeHaute() {
    EtatProgramme& etat = Etat();
    const int lDroit = ui::largeur(Droit);
    const int lBarre = ui::largeur(BarreVert);

    // An empty list hides every page and blanks the title. The method then goes on, but the
    // selection test below ends it when nothing is selected.
    if (Liste->nombre() == 0) {
        masquerPages();
        LTDroit->setCaption(QString());
        // No entry is shown any more: the next one is shown in full, even
        // the one shown before.
        vueAffichee_.clear();
    }
    const int sel = Liste->selection();
    if (sel == 0) return;
    const qint64 numero = NumeroDeCle(Liste->cle(sel));
    // Already shown: the same record of the same view. (A view switch that
    // keeps NumEnCours must still show the new view's entry.)
    if (numero == etat.NumEnCours && etat.FicheListeHaute && ui::tag(Liste) == vueAffichee_) return;

    Icone_DEco->setImage(Img->image(Liste->icone(sel)));

    // LTDroit's tag holds the index marked last. If the list has shrunk below it, the tag is
    // clamped: a tag of 12 on an 8-item list becomes 8, and item 8 is unmarked. If the old index
    // is the new selection, it is marked again so it stays bold.
    marquer(Liste, sel, true);
    int p = entierTag(LTDroit);
    if (Liste->nombre() < p) {
        p = Liste->nombre();
        ui::setTag(LTDroit, QString::number(p));
    }
    marquer(Liste, p, false);
    if (p == sel) marquer(Liste, sel, true);
    ui::setTag(LTDroit, QString::number(sel));

    TDroit->setImage(TGauche->image());
    etat.NumEnCours = static_cast<qint32>(numero);
    // An entry chosen in the upper list is never the publisher's press record, so the reload and
    // layout helpers fall back to the view's own page.
    presseDEditeur_ = false;
    vueAffichee_ = ui::tag(Liste);

    // Every scroll area's height is set from the left pane's height, less twice the list's top and
    // less the scroll area's own top.
    for (ctl::Defilement* s : SSScroll)
        ui::setHauteur(s, ui::hauteur(Gauche) - 2 * ui::haut(Liste) - ui::haut(s));

    const QString vue = ui::tag(Liste);
    const qint32 cle = etat.NumEnCours;
    bool nombre = false;
    // code is the tag read as an integer, and nombre tells whether the tag parsed. vueAlbums holds
    // when texte::Val reads the tag as 0.
    const int code = vue.toInt(&nombre);
    const bool vueAlbums = static_cast<int>(texte::Val(vue)) == 0;
    // The pages beside the page bar take their width before the loader lays
    // them out: after the publisher or collection view they still span the
    // whole pane.
    if (vueAlbums || (code >= 1 && code <= 6))
        for (ctl::Cadre* p : Detail_Film)
            ui::placer(p, lBarre, ui::haut(p), lDroit - lBarre, ui::hauteur(p));
    // Sets the first page's caption, and the same text as its button's tag.
    auto pagePhotos = [this](const QString& t) {
        Detail_Film[0]->setCaption(t);
        ui::setTag(Btn_Detail_Film[0], t);
    };
    // Presses page button k only while the shown entry came from the strip: FicheListeHaute is
    // still the old value here and is set true only near the end.
    auto presserSiBasse = [this, &etat](int k) {
        if (!etat.FicheListeHaute) Btn_Detail_Film[k]->setValeur(true);
    };
    if (vue == "0") {
        pagePhotos(T_Libelle[29]);
        chargerFicheAlbum(cle);
    } else if (vue == "1") {
        pagePhotos(T_Libelle[29]);
        AfficherSerie(cle);
        presserSiBasse(0);
    } else if (vue == "2" || vue == "3" || vue == "4") {
        pagePhotos(T_Libelle[0]);
        AfficherAuteur(cle);
        presserSiBasse(0);
    } else if (vue == "5") {
        pagePhotos(T_Libelle[0]);
        AfficherExLibris(cle);
        presserSiBasse(0);
    } else if (vue == "6") {
        pagePhotos(T_Libelle[0]);
        AfficherPresse(cle);
        presserSiBasse(0);
    } else if (vue == "7") {
        // The publisher page takes the full pane width. Its scroll area is 80 narrower and 350
        // shorter than the page.
        ui::setLargeur(Detail_Film[7], lDroit);
        ui::setLargeur(SSScroll[6], ui::largeur(Detail_Film[7]) - 80);
        ui::setHauteur(SSScroll[6], ui::hauteur(Detail_Film[7]) - 350);
        AfficherEditeur(cle);
        ChargerListePresseKadro(cle);
        presserSiBasse(7);
    } else if (vue == "8") {
        // View 8 loads no record here, and its pages are hidden further down.
        presserSiBasse(0);
    }

    // The window's tag holds the index of the page left open.
    const int ouverte = entierTag(this);
    if (vueAlbums) {
        // The open page alone: a page of the view shown before (the
        // publisher's, over the whole pane) would show another record.
        for (int k = 0; k < 10; ++k) Detail_Film[k]->setVisible(k == ouverte);
        BarreVert->show();
    } else {
        // A tag that did not parse as a number passes -1.
        ChoisirTableAlbums(nombre ? code : -1);
        if (code >= 1 && code <= 6) {
            for (int k = 0; k < 10; ++k) {
                ctl::Cadre* p = Detail_Film[k];
                if (k == ouverte) {
                    p->show();
                    Btn_Detail_Film[k]->setValeur(true);
                } else {
                    p->hide();
                }
            }
            for (int k = 1; k < 10; ++k) Btn_Detail_Film[k]->hide();
            // Each record kind's own page button: view 1 gives 5, views 2 to 4 give 6, view 5
            // gives 8, view 6 gives 9. That button is moved into button 1's slot, the only one of
            // buttons 1..9 left visible.
            const int propre = code == 1 ? 5 : code <= 4 ? 6 : code == 5 ? 8 : 9;
            ui::setGauche(Btn_Detail_Film[propre], ui::gauche(Btn_Detail_Film[1]));
            ui::setHaut(Btn_Detail_Film[propre], ui::haut(Btn_Detail_Film[1]));
            Btn_Detail_Film[propre]->show();
            BarreVert->show();
        } else if (code == 7 || code == 8) {
            masquerPages();
        }
    }

    if (Btn_Detail_Film[0]->isHidden()) Btn_Detail_Film[0]->show();
    LTDroit->setCaption(Liste->texte(sel));
    pointeurListe(LFilms);
    pointeurListe(ListeExL);
    // Marks the shown entry as coming from the upper list. ListeBasse and the renames test this
    // flag.
    etat.FicheListeHaute = true;

    // In the publisher view, page 7 replaces page 0, and its button takes button 0's top.
    if (vue == "7") {
        Detail_Film[7]->show();
        Btn_Detail_Film[0]->hide();
        Detail_Film[0]->hide();
        Btn_Detail_Film[7]->show();
        ui::setHaut(Btn_Detail_Film[7], ui::haut(Btn_Detail_Film[0]));
    }

    // The strip's count, while the strip shows below the list (in the
    // ex-libris and press views it lies hidden behind the list, and the
    // list's own count stays).
    if (!LFilms->isHidden() && ui::haut(LFilms) >= ui::haut(Liste) + ui::hauteur(Liste))
        ecrireCompte(texte::Str(LFilms->nombre()) + " " + T_Libelle[2]);
}

// Shows the album selected in the strip on the four album pages.
void Frmmain::ListeBasse() {
    EtatProgramme& etat = Etat();
    if (LFilms->nombre() == 0) return;
    const int sel = LFilms->selection();
    if (sel == 0) return;
    const qint64 numero = NumeroDeCle(LFilms->cle(sel));
    // Skipped only when that album is already shown from the strip itself and no publisher press
    // record has replaced it.
    if (numero == etat.NumEnCours && !etat.FicheListeHaute && !presseDEditeur_) return;

    const int lDroit = ui::largeur(Droit);
    const int lBarre = ui::largeur(BarreVert);
    // Every page is hidden and placed beside the page bar. Page 0 alone is shown again once the
    // album is loaded.
    for (ctl::Cadre* p : Detail_Film) {
        p->hide();
        ui::placer(p, lBarre, ui::haut(p), lDroit - lBarre, ui::hauteur(p));
    }
    CadreBouton->hide();
    LTDroit->setCaption(LFilms->texte(sel));
    TDroit->setImage(TCentre->image());
    BarreVert->show();
    // Tag "0" records page 0 as the open page, which ListeHaute later reads back as the page to
    // keep open.
    ui::setTag(this, QStringLiteral("0"));
    Icone_DEco->setImage(Img->image(LFilms->icone(sel)));
    marquer(LFilms, sel, true);
    // Only the album sheet's buttons 0..4 stay visible.
    for (int k = 0; k < 10; ++k) Btn_Detail_Film[k]->setVisible(k <= 4);

    // With a single item, there is no earlier mark in the strip to clear.
    if (LFilms->nombre() > 1) {
        const int p = entierTag(LFilms);
        marquer(LFilms, p, false);
        if (p == sel) marquer(LFilms, sel, true);
        ui::setTag(LFilms, QString::number(sel));
    }

    etat.NumEnCours = static_cast<qint32>(numero);
    presseDEditeur_ = false;
    ChargerAlbum(etat.NumEnCours);
    PlacerIntervenants();
    PlacerDedicace();

    Detail_Film[0]->show();
    Btn_Detail_Film[0]->setValeur(true);
    // The click handler is called directly so page 0 is laid out even when its button was already
    // down.
    Btn_Detail_Film_Click(0, true);
    etat.FicheListeHaute = false;
    // Restores the face the switch shows: index 0 when the front button is down, otherwise 1.
    RectoVerso_Click(RectoVerso[0]->valeur() ? 0 : 1, true);
    CadreBouton->show();
}

// The album on its sheet, its contributor lines and dedication placed,
// under a hidden page bar.
void Frmmain::chargerFicheAlbum(qint32 cle) {
    CadreBouton->hide();
    ChargerAlbum(cle);
    PlacerIntervenants();
    PlacerDedicace();
    CadreBouton->show();
}

// Reloads the record NumEnCours without touching any list. A publisher's press record takes
// precedence, and an entry from the strip always reloads as an album. View 8 reloads nothing.
void Frmmain::rechargerFicheAffichee() {
    const EtatProgramme& etat = Etat();
    // An empty upper list shows nothing.
    if (Liste->nombre() == 0) return;
    const qint32 cle = etat.NumEnCours;
    if (presseDEditeur_) {
        AfficherPresse(cle);
        return;
    }
    const QString vue = etat.FicheListeHaute ? vueAffichee_ : QStringLiteral("0");
    if (vue == "0") {
        chargerFicheAlbum(cle);
    } else if (vue == "1") {
        AfficherSerie(cle);
    } else if (vue == "2" || vue == "3" || vue == "4") {
        AfficherAuteur(cle);
    } else if (vue == "5") {
        AfficherExLibris(cle);
    } else if (vue == "6") {
        AfficherPresse(cle);
    } else if (vue == "7") {
        AfficherEditeur(cle);
    }
}

// Lays out again the pages of the entry shown: the album sheet's four tabs,
// or the page of the record kind.
void Frmmain::disposerFicheAffichee() {
    // The same precedence as the reload: the press record first, then the view the entry was shown
    // from. An entry from the strip always counts as view "0".
    if (presseDEditeur_) {
        DisposerFichePresse();
        return;
    }
    const QString vue = Etat().FicheListeHaute ? vueAffichee_ : QStringLiteral("0");
    if (vue == "0") {
        PlacerInfosAlbum();
        PlacerCaracteristiques();
        PlacerIntervenants();
        PlacerDedicace();
    } else if (vue == "1") {
        DisposerFicheSerie();
    } else if (vue == "2" || vue == "3" || vue == "4") {
        DisposerFicheAuteur();
    } else if (vue == "5") {
        DisposerFicheExLibris();
    } else if (vue == "6") {
        DisposerFichePresse();
    } else if (vue == "7") {
        DisposerFicheEditeur();
    }
}

// Face switch of the cover page: shows the front (0) or back (1) picture.
void Frmmain::RectoVerso_Click(int index, bool valeur) {
    // Only a press of button 0 or 1 acts, and a release is ignored.
    if (!valeur || index < 0 || index > 1) return;
    // Cadre's tag holds the face shown before, and that face's button is enabled again. The chosen
    // button is disabled so it cannot be pressed twice.
    const int avant = entierTag(Cadre);
    if (avant == 0 || avant == 1) RectoVerso[avant]->setEnabled(true);
    RectoVerso[1 - index]->setEnabled(true);
    RectoVerso[index]->setEnabled(false);
    if (!RectoVerso[index]->valeur()) RectoVerso[index]->setValeur(true);
    ui::setTag(Cadre, QString::number(index));
    // The chosen button's tag names the picture handed to afficherCouverture.
    afficherCouverture(ui::tag(RectoVerso[index]));
}

// ---- List events ----------------------------------------------------------

void Frmmain::Liste_Click() {
    // The popup's tag names the list the next menu command acts on.
    ui::setTag(Pop::instance(), QStringLiteral("Liste"));
    ListeHaute();
}

void Frmmain::toucheFonction(int touche, Qt::KeyboardModifiers modificateurs) {
    // With Shift, Ctrl, Alt or Meta held, the key is ignored.
    if (modificateurs &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    // F1..F9 reach LL_Click with indexes 0..8, so F3 gives 2. F10..F12 reach crea_Click with 0..2,
    // after Btn_Quit's tag is set to "1".
    if (touche >= Qt::Key_F1 && touche <= Qt::Key_F9) {
        Pop::instance()->LL_Click(touche - Qt::Key_F1);
    } else if (touche >= Qt::Key_F10 && touche <= Qt::Key_F12) {
        ui::setTag(Btn_Quit, QStringLiteral("1"));
        Pop::instance()->crea_Click(touche - Qt::Key_F10);
    }
}

void Frmmain::Liste_KeyDown(int touche, Qt::KeyboardModifiers modificateurs) {
    toucheFonction(touche, modificateurs);
    // Focus goes back to the list after a command the key may have opened.
    Liste->setFocus();
}

void Frmmain::Liste_KeyUp() {
    // A selection moved by a key is shown once the key is released.
    ListeHaute();
}

void Frmmain::LFilms_Click() {
    ui::setTag(Pop::instance(), QStringLiteral("LFilms"));
    ListeBasse();
}

void Frmmain::LFilms_KeyDown(int touche, Qt::KeyboardModifiers modificateurs) {
    // The strip shares the upper list's function keys and then takes the focus back.
    Liste_KeyDown(touche, modificateurs);
    LFilms->setFocus();
}

void Frmmain::LFilms_KeyUp() {
    ListeBasse();
}

void Frmmain::Liste_MouseDown(Qt::MouseButton bouton, QPoint global) {
    if (bouton != Qt::RightButton) return;
    Pop* pop = Pop::instance();
    ui::setTag(pop, QStringLiteral("Liste"));
    // The right button selects the item under the pointer: that entry is
    // shown, so that the delete rule below and the commands of the menu
    // concern the entry the user right-clicked.
    const EtatProgramme& etat = Etat();
    // Showing is skipped when the selected record is already shown from this list, in this view,
    // and not as a press record.
    if (Liste->selection() > 0 &&
        (NumeroDeCle(Liste->cleSelection()) != etat.NumEnCours || !etat.FicheListeHaute ||
         presseDEditeur_ || ui::tag(Liste) != vueAffichee_))
        ListeHaute();
    // Delete is enabled by view. View 0 always enables it. View 1 enables it only when both the
    // strip and the press list are empty. Views 2 to 8 enable it only when the strip is empty. Any
    // other value leaves its state as it was.
    const int vue = param::Tris();
    if (vue == 0)
        pop->supprime->setEnabled(true);
    else if (vue == 1)
        pop->supprime->setEnabled(LFilms->nombre() == 0 && ListeExL->nombre() == 0);
    else if (vue >= 2 && vue <= 8)
        pop->supprime->setEnabled(LFilms->nombre() == 0);
    pop->executer(ui::menu(pop->MenuPrincipal, global));
}

void Frmmain::LFilms_MouseUp(Qt::MouseButton bouton, QPoint global) {
    if (bouton != Qt::RightButton) return;
    Pop* pop = Pop::instance();
    // Strip and press-list items can always be deleted from the menu.
    pop->supprime->setEnabled(true);
    ui::setTag(pop, QStringLiteral("LFilms"));
    pop->executer(ui::menu(pop->MenuPrincipal, global));
}

void Frmmain::ListeExL_MouseUp(Qt::MouseButton bouton, QPoint global) {
    if (bouton != Qt::RightButton) return;
    Pop* pop = Pop::instance();
    pop->supprime->setEnabled(true);
    ui::setTag(pop, QStringLiteral("ListeExl"));
    pop->executer(ui::menu(pop->MenuPrincipal, global));
}

// ---- Renaming in place ----------------------------------------------------

namespace {
// A blank rename gives the item back the name shown; true when blank.
bool renommageVide(ctl::ListeRapport* l, ctl::Etiquette* titre, QString* texte) {
    // The blank test is texte::EstVide. The item and the edited text both take the title's
    // caption.
    if (!texte::EstVide(*texte)) return false;
    if (l->selection() > 0) l->setTexte(l->selection(), titre->caption());
    *texte = titre->caption();
    return true;
}

// Follows the writes of a rename: refused() is true when one of them failed
// (the failure has been said); the item then keeps its text, and the title
// is given back the name it showed.
class Renommage {
  public:
    // Takes the title's caption and the failure count when it is built, so it must be constructed
    // before the first write and after the record to rename is shown.
    Renommage(ctl::Etiquette* titre, bool* annuler)
        : titre_(titre), nom_(titre->caption()), echecs_(Etat().EchecsBase), annuler_(annuler) {}
    bool refuse() const {
        // An unchanged failure count means every write since construction succeeded.
        if (Etat().EchecsBase == echecs_) return false;
        // A null annuler is allowed. Only the title is restored then.
        if (annuler_) *annuler_ = true;
        titre_->setCaption(nom_);
        return true;
    }

  private:
    ctl::Etiquette* titre_;
    QString nom_;
    int echecs_;
    bool* annuler_;
};
}  // namespace

void Frmmain::Liste_AfterLabelEdit(QString* t, bool* annuler) {
    if (renommageVide(Liste, LTDroit, t)) return;
    EtatProgramme& etat = Etat();
    // The edited item is written, not some other record shown meanwhile.
    if (NumeroDeCle(Liste->cleSelection()) != etat.NumEnCours || !etat.FicheListeHaute ||
        presseDEditeur_)
        ListeHaute();
    // Built after the re-show, so the caption it keeps is that of the record being renamed.
    const Renommage renommage(LTDroit, annuler);
    const char* legende = nullptr;  // the record page's caption of the name
    // Tris selects which field of which table takes the new name.
    switch (param::Tris()) {
        case 0:
            etat.ChampAlbum = QStringLiteral("TAlbum");
            etat.ValeurAlbum = *t;
            EnregistrerLAlbum();
            break;
        case 1:
            etat.ChampSerie = QStringLiteral("Nom");
            etat.ValeurSerie = *t;
            EnregistrerChampSerie();
            break;
        case 2:
        case 3:
        case 4: {
            // A person's name is split into a first and a last name and written as two separate
            // fields.
            const auto [prenom, nom] = DecouperPersonne(*t);
            etat.ChampAuteur = QStringLiteral("Prenom");
            etat.ValeurAuteur = prenom;
            EnregistrerChampAuteur();
            etat.ChampAuteur = QStringLiteral("Nom");
            etat.ValeurAuteur = nom;
            EnregistrerChampAuteur();
            break;
        }
        case 5:
            legende = "DescriptionX";
            etat.ChampExLibris = QStringLiteral("Nom");
            etat.ValeurExLibris = *t;
            EnregistrerChampExLibris();
            break;
        case 6:
            // renommerPresse splits the number from the name itself.
            renommerPresse(t);
            break;
        case 7:
            legende = "NomE";
            etat.ChampEditeur = QStringLiteral("NomE");
            etat.ValeurEditeur = *t;
            EnregistrerChampEditeur();
            break;
        case 8:
            etat.ChampColl = QStringLiteral("Nom");
            etat.ValeurColl = *t;
            Essayer([] { EnregistrerCollection(); });
            break;
        default:
            break;
    }
    // On a failed write, neither captions nor the title change.
    if (renommage.refuse()) return;
    // legende names the record page's button that shows the name. Only views 5 and 7 set one.
    if (legende)
        if (auto* b = ui::controle<ctl::Bouton>(this, QString::fromLatin1(legende)))
            b->setCaption(*t);
    LTDroit->setCaption(*t);
}

void Frmmain::renommerPresse(QString* t) {
    EtatProgramme& etat = Etat();
    const int echecs = etat.EchecsBase;
    // Splits at the first dash: "12 - Titre" gives "12" and "Titre" once trimmed. Without a
    // number, as in "Titre" or "-Titre", the number becomes "0" and the edited text becomes "0 -
    // Titre".
    const int tiret = t->indexOf('-');
    QString numero = tiret < 0 ? QString() : t->left(tiret);
    QString nom = tiret < 0 ? *t : t->mid(tiret + 1);
    if (texte::EstVide(numero)) {
        numero = QStringLiteral("0");
        *t = "0 - " + texte::Trim(nom);
    }
    numero = texte::Trim(numero);
    nom = texte::Trim(nom);
    etat.ChampPresse = QStringLiteral("NumP");
    etat.ValeurPresse = numero;
    EnregistrerChampPresse();
    etat.ChampPresse = QStringLiteral("NomP");
    etat.ValeurPresse = nom;
    EnregistrerChampPresse();
    // The page's buttons change only when both writes succeeded.
    if (etat.EchecsBase != echecs) return;
    if (auto* b = ui::controle<ctl::Bouton>(this, "NumP")) b->setCaption(numero);
    if (auto* b = ui::controle<ctl::Bouton>(this, "NomP")) b->setCaption(nom);
}

void Frmmain::LFilms_AfterLabelEdit(QString* t, bool* annuler) {
    if (renommageVide(LFilms, LTDroit, t)) return;
    EtatProgramme& etat = Etat();
    // The strip's rename needs the shown entry to be the selected album, shown from the strip and
    // not as a press record.
    if (NumeroDeCle(LFilms->cleSelection()) != etat.NumEnCours || etat.FicheListeHaute ||
        presseDEditeur_)
        ListeBasse();
    const Renommage renommage(LTDroit, annuler);
    etat.ChampAlbum = QStringLiteral("TAlbum");
    etat.ValeurAlbum = *t;
    EnregistrerLAlbum();
    if (!renommage.refuse()) LTDroit->setCaption(*t);
}

void Frmmain::ListeExL_AfterLabelEdit(QString* t, bool* annuler) {
    if (renommageVide(ListeExL, LTDroit, t)) return;
    // A press rename needs the selected press record to be shown as the publisher's press.
    // ListeExL_Click sets that up.
    if (NumeroDeCle(ListeExL->cleSelection()) != Etat().NumEnCours || !presseDEditeur_)
        ListeExL_Click();
    const Renommage renommage(LTDroit, annuler);
    renommerPresse(t);
    if (!renommage.refuse()) LTDroit->setCaption(*t);
}

// ---- The publisher's press list -------------------------------------------

void Frmmain::ChargerListePresseKadro(qint32 nEdit) {
    // Each entry becomes an item with icon 1 and a key built from its record number, added to the
    // cleared list in one call.
    ListeExL->setImages(Img);
    std::vector<EntreeListe> entrees;
    Essayer([&] { entrees = LirePressesEditeur(nEdit); });
    ListeExL->effacer();
    std::vector<ctl::ListeRapport::Element> elements;
    elements.reserve(entrees.size());
    for (const EntreeListe& e : entrees)
        elements.push_back(ctl::ListeRapport::element(CleElement(e.cle), e.texte, 1));
    ListeExL->ajouterTout(std::move(elements));
}

void Frmmain::ListeExL_Click() {
    EtatProgramme& etat = Etat();
    // An empty press list falls back to showing the upper list's entry.
    if (ListeExL->nombre() == 0) {
        ListeHaute();
        return;
    }
    // With nothing selected the first press title is shown.
    if (ListeExL->selection() == 0) ListeExL->selectionner(1);
    const int sel = ListeExL->selection();
    LTDroit->setCaption(ListeExL->texte(sel));
    etat.NumEnCours = static_cast<qint32>(NumeroDeCle(ListeExL->cle(sel)));
    Detail_Film[0]->setCaption(T_Libelle[0]);
    ui::setTag(Btn_Detail_Film[0], Detail_Film[0]->caption());
    // Only page button 0 and the press page's button 9 stay. Button 9 takes button 1's slot.
    for (int k = 1; k < 10; ++k) Btn_Detail_Film[k]->hide();
    for (int k = 1; k < 10; ++k) Detail_Film[k]->hide();
    ui::setHaut(Btn_Detail_Film[9], ui::haut(Btn_Detail_Film[1]));
    ui::setGauche(Btn_Detail_Film[9], ui::gauche(Btn_Detail_Film[1]));
    Btn_Detail_Film[9]->show();
    Btn_Detail_Film[0]->show();
    Btn_Detail_Film[0]->setValeur(true);
    Btn_Detail_Film_Click(0, true);  // also when the button was already down
    BarreVert->show();
    const int lBarre = ui::largeur(BarreVert);
    // Pages 0 and 9 sit beside the page bar and fill the rest of the pane.
    ui::setGauche(Detail_Film[0], lBarre);
    ui::setGauche(Detail_Film[9], lBarre);
    ui::setLargeur(Detail_Film[9], ui::largeur(Droit) - lBarre);
    ui::setLargeur(Detail_Film[0], ui::largeur(Detail_Film[9]));
    AfficherPresse(etat.NumEnCours);
    // These flags make reloads, layouts and renames use the press record, and make the strip and
    // upper list re-show their own entry.
    etat.FicheListeHaute = false;
    presseDEditeur_ = true;
}

void Frmmain::LTCentre_Click() {
    // Acts only while the trimmed left title is T_Libelle[15]. The centre caption switches between
    // T_Libelle[21] and T_Libelle[22].
    if (texte::Trim(LTGauche->caption()) != T_Libelle[15]) return;
    if (LTCentre->caption() == T_Libelle[21]) {
        LTCentre->setCaption(T_Libelle[22]);
        // The press list takes the strip's exact place and size, then shows its first or selected
        // title.
        ui::placer(ListeExL, ui::gauche(LFilms), ui::haut(LFilms), ui::largeur(LFilms),
                   ui::hauteur(LFilms));
        ListeExL->show();
        LFilms->hide();
        ListeExL_Click();
    } else {
        LTCentre->setCaption(T_Libelle[21]);
        LFilms->show();
        ListeExL->hide();
        // Back on the strip, its selected album is shown again.
        ListeBasse();
    }
}

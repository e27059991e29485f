#include "mainwindow/pop.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/ouvrir.h"
#include "core/parametres.h"
#include "core/sauvegarde.h"
#include "core/tables.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmmodif.h"
#include "mainwindow/listes.h"
#include "mainwindow/photos.h"
#include "platform/controles/bouton.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/elements.h"
#include "platform/interaction/messages.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

Pop* Pop::instance() {
    static QPointer<Pop> p;
    if (!p) p = new Pop;
    return p;
}

QMenu* Pop::creerMenu(const QString& nom) {
    auto* m = new QMenu(this);
    m->setObjectName(nom);
    return m;
}

QAction* Pop::creerAction(QMenu* menu, const QString& nom) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(nom);
    return a;
}

// Should the window system map it all the same (leaving the minimised state
// does on X11), it is an unmanaged point off the screen: no frame, no
// taskbar button, nothing drawn.
Pop::Pop()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus) {
    setObjectName("Pop");
    const char* const kEcrans[3] = {"PetitEcran", "Ecran", "GrandEcran"};
    ctl::Image** ecrans[3] = {&PetitEcran, &Ecran, &GrandEcran};
    // Their pictures are drawn when a dialog first asks for them.
    for (int k = 0; k < 3; ++k) {
        auto* i = new ctl::Image(this);
        i->setObjectName(QString::fromLatin1(kEcrans[k]));
        i->hide();
        *ecrans[k] = i;
    }

    MenuPrincipal = creerMenu("MenuPrincipal");
    ajouter = creerAction(MenuPrincipal, "ajouter");
    modifie = creerAction(MenuPrincipal, "modifie");
    supprime = creerAction(MenuPrincipal, "supprime");

    MenuSuppDate = creerMenu("MenuSuppDate");
    modifier = creerAction(MenuSuppDate, "modifier");
    supprimer = creerAction(MenuSuppDate, "supprimer");

    MenuPhoto = creerMenu("MenuPhoto");
    Visu = creerAction(MenuPhoto, "Visu");
    MenuPhoto->addSeparator();
    modifphoto = creerAction(MenuPhoto, "modifphoto");
    Supphoto = creerAction(MenuPhoto, "Supphoto");

    MenuPhotoDedi = creerMenu("MenuPhotoDedi");
    visu2 = creerAction(MenuPhotoDedi, "visu2");
    MenuPhotoDedi->addSeparator();
    modifimageDedi = creerAction(MenuPhotoDedi, "modifimageDedi");
    suppimagededi = creerAction(MenuPhotoDedi, "suppimagededi");
    ui::setTag(MenuPhotoDedi, QStringLiteral("0"));

    MenuPays = creerMenu("MenuPays");
    Payss << creerAction(MenuPays, ui::nomElement("Payss", 0));

    MenuCharger = creerMenu("MenuCharger");
    for (int k = 0; k < 9; ++k)
        LL[static_cast<size_t>(k)] = creerAction(MenuCharger, ui::nomElement("LL", k));
    CCreation = creerMenu("CCreation");
    for (int k = 0; k < 3; ++k)
        crea[static_cast<size_t>(k)] = creerAction(CCreation, ui::nomElement("crea", k));

    // Load.
    Traduire();
    // Never on the screen itself: minimised, a window of its own carries the
    // taskbar entry (entreeBarre()).
    setAttribute(Qt::WA_DontShowOnScreen);
    ui::placer(this, -1000, -1000, 15, 15);
    hide();
    setWindowTitle(QStringLiteral("Bullaro"));
}

QPixmap Pop::imageEcran(ctl::Image* ecran) {
    const ctl::Image* const ecrans[3] = {PetitEcran, Ecran, GrandEcran};
    for (int k = 0; k < 3; ++k)
        if (ecran == ecrans[k] && ecran->image().isNull()) ecran->setImage(dessins::ecran(k));
    return ecran ? ecran->image() : QPixmap();
}

void Pop::Traduire() {
    static const int kTextes[18] = {50, 51, 52, 53, 209, 210, 56, 57, 58,
                                    59, 60, 61, 62, 63,  64,  65, 39, 38};
    for (int i = 0; i < 18; ++i) T_Libelle[static_cast<size_t>(i + 1)] = Texte(kTextes[i]);
    T_Libelle[19] = Texte(211);
    crea[0]->setText(Texte(207));
    crea[1]->setText(Texte(37));
    crea[2]->setText(QStringLiteral("BD Net"));
    for (QAction* a : {Visu, visu2}) a->setText(Texte(212));
    for (QAction* a : {modifphoto, modifimageDedi}) a->setText(Texte(213));
    for (QAction* a : {Supphoto, suppimagededi}) a->setText(Texte(214));
    for (QAction* a : {modifier, modifie}) a->setText(Texte(174));
    for (QAction* a : {supprimer, supprime}) a->setText(Texte(175));
    ajouter->setText(Texte(173));
}

// ---- Function keys ----------------------------------------------------------

void Pop::LL_Click(int index) {
    Frmmain* f = Frmmain::instance();
    f->LTCentre->hide();
    f->LTCentre2->show();
    if (const VueListe* v = DefinitionVue(index)) {
        // Titles from Pop's own copies: entries 17 and 18 for the albums,
        // then two per view.
        const int titre = index == 0 ? 17 : 2 * index - 1;
        const QString prefixe = QStringLiteral(" ");
        ChargerListe(v->table, v->ordre, prefixe + T_Libelle[static_cast<size_t>(titre)] + " ",
                     " " + T_Libelle[static_cast<size_t>(titre + 1)], index);
        if (index == 5 || index == 6)
            ui::setHauteur(f->Liste, ui::hauteur(f->Gauche) - 2 * ui::haut(f->Liste));
        f->ListeHaute();
        if (index == 7) {
            f->LTCentre->show();
            f->LTCentre2->hide();
        }
    }
    param::setTris(index);
}

void Pop::crea_Click(int index) {
    static const char* const kNoms[3] = {"Manuelle", "Facile", "BDNet"};
    if (index >= 0 && index < 3) fenetres::afficher(QString::fromLatin1(kNoms[index]));
}

// ---- Menus ----------------------------------------------------------------

void Pop::executer(QAction* a) {
    if (!a) return;
    if (a == ajouter) return ajouter_Click();
    if (a == modifie) return modifie_Click();
    if (a == supprime) return supprime_Click();
    if (a == modifier) return modifier_Click();
    if (a == supprimer) return supprimer_Click();
    if (a == Visu) return Visu_Click();
    if (a == modifphoto) return ModifierPhoto(0);
    if (a == Supphoto) return ModifierPhoto(1);
    if (a == visu2) return visu2_Click();
    const int dedicace = static_cast<int>(texte::Val(ui::tag(MenuPhotoDedi)));
    if (a == modifimageDedi) return ChangerPhotoDedicace(dedicace, 0);
    if (a == suppimagededi) return ChangerPhotoDedicace(dedicace, 1);
    if (const int k = static_cast<int>(Payss.indexOf(a)); k >= 0) return Payss_Click(k);
    for (int k = 0; k < 9; ++k)
        if (a == LL[static_cast<size_t>(k)]) return LL_Click(k);
    for (int k = 0; k < 3; ++k)
        if (a == crea[static_cast<size_t>(k)]) return crea_Click(k);
}

namespace {
ctl::ListeRapport* listeDuTag(const QString& tag) {
    Frmmain* f = Frmmain::instance();
    if (tag == "Liste") return f->Liste;
    if (tag == "LFilms") return f->LFilms;
    if (tag == "ListeExl") return f->ListeExL;
    return nullptr;
}

void creationManuelle() {
    // The creation dialog will not go back to the launcher.
    ui::setTag(Frmmain::instance()->Btn_Quit, QStringLiteral("1"));
    fenetres::afficher(QStringLiteral("Manuelle"));
}

// Removes the selected item and selects its neighbour: the item before it,
// or the first one.
void retirerEtVoisin(ctl::ListeRapport* l) {
    const int p = l->selection();
    l->retirer(p);
    if (l->nombre() > 0)
        l->selectionner(p - 1 >= 1 ? p - 1 : 1);
    else
        Frmmain::instance()->ecrireCompte(QString());
}
}  // namespace

void Pop::ajouter_Click() {
    const QString t = ui::tag(this);
    if (t == "Liste") {
        static const char* const kCodes[9] = {"",       "LSerie",    "LDessin",      "LScena",
                                              "LColor", "LexLibris", "LPresseKadro", "LEditeur",
                                              "LColl"};
        const int vue = param::Tris();
        if (vue == 0) {
            creationManuelle();
        } else if (vue >= 1 && vue <= 8) {
            Etat().ChampEnCours = QString::fromLatin1(kCodes[vue]);
            AfficherChoix();
        }
    } else if (t == "LFilms") {
        creationManuelle();
    } else if (t == "ListeExl") {
        Etat().ChampEnCours = QStringLiteral("LLPresseKadro");
        AfficherChoix();
    }
}

void Pop::modifie_Click() {
    ctl::ListeRapport* l = listeDuTag(ui::tag(this));
    if (!l) return;
    l->setEditionAuto(true);
    l->setFocus();
    l->commencerEdition();
}

void Pop::supprime_Click() {
    const QString t = ui::tag(this);
    ctl::ListeRapport* l = listeDuTag(t);
    // An empty list, or no selected item: nothing to delete.
    if (!l || l->selection() == 0) return;
    const int sel = l->selection();
    const QString question = T_Libelle[19] + " '" + l->texte(sel) + "' ?";
    // A deletion is answered No unless the user chooses Yes.
    if (ui::message(ui::Style::Question, question, TitreProduit, ui::Reponse::Non) !=
        ui::Reponse::Oui)
        return;

    // The record deleted is the one the question names: the item the user
    // right-clicked, whatever the detail pages show.
    EtatProgramme& e = Etat();
    const qint32 affiche = e.NumEnCours;
    e.NumEnCours = static_cast<qint32>(NumeroDeCle(l->cle(sel)));
    bool supprime = true;
    if (t == "ListeExl") {
        supprime = Essayer([] { SupprimerFiche("PresseKadro", "NPressKadro"); });
        e.NumEnCours = affiche;
        if (supprime) l->retirer(sel);
        return;
    }
    if (t == "LFilms") {
        supprime = Essayer([] { SupprimerFiche("Album", "Num"); });
    } else {
        static const std::pair<const char*, const char*> kFiches[9] = {
            {"Album", "Num"},
            {"Serie", "NSerie"},
            {"Auteurs", "Dessin"},
            {"Auteurs", "Scena"},
            {"Auteurs", "Color"},
            {"ExLibris", "NExLibris"},
            {"Pressekadro", "NPresskadro"},
            {"Editeur", "NEdit"},
            {"Coll", "NColl"}};
        const int vue = param::Tris();
        if (vue >= 0 && vue <= 8) {
            const auto& [table, cle] = kFiches[vue];
            supprime = Essayer(
                [&] { SupprimerFiche(QString::fromLatin1(table), QString::fromLatin1(cle)); });
        }
    }
    if (!supprime) {
        e.NumEnCours = affiche;
        return;
    }
    retirerEtVoisin(l);
    // The entry selected now is shown afresh.
    e.NumEnCours = 0;
    Frmmain::instance()->ListeHaute();
}

void Pop::modifier_Click() {
    AfficherChoix();
}

void Pop::supprimer_Click() {
    EtatProgramme& e = Etat();
    Frmmain* f = Frmmain::instance();
    const QString c = e.ChampEnCours;
    auto bouton = [f](const QString& nom) { return ui::controle<ctl::Bouton>(f, nom); };
    auto ligne = [f, &e](const QString& nom) {
        return ui::element<ctl::Bouton>(f, nom, e.IndexEnCours);
    };

    // A line of price quote or of contributor: both halves emptied, the
    // line's saver deletes it and reloads the lines.
    if (c == "Cotes" || c == "Mois" || c == "NomI" || c == "ActI") {
        const bool cote = c == "Cotes" || c == "Mois";
        for (const char* nom : cote ? std::array{"Mois", "Cotes"} : std::array{"NomI", "ActI"})
            if (ctl::Bouton* b = ligne(QString::fromLatin1(nom))) b->setCaption(QString());
        e.ChampAlbum = c;
        e.ValeurAlbum.clear();
        Essayer(cote ? EnregistrerCote : EnregistrerIntervenant);
        return;
    }

    // A single date: emptied, saved empty, shown as the empty field.
    struct Date {
        const char* champ;
        const char* controle;
        QString EtatProgramme::*paire;
        void (*enregistrer)();
    };
    static const Date kDates[] = {
        {"DateD", "DateD", &EtatProgramme::ChampAlbum, EnregistrerLAlbum},
        {"DateParu", "Dateparu", &EtatProgramme::ChampAlbum, EnregistrerAlbum},
        {"DPret", "DPret", &EtatProgramme::ChampAlbum, EnregistrerAlbum},
        {"DA", "DA", &EtatProgramme::ChampAlbum, EnregistrerAlbum},
        {"DAX", "DAX", &EtatProgramme::ChampExLibris, EnregistrerChampExLibris},
        {"DAP", "DAP", &EtatProgramme::ChampPresse, EnregistrerChampPresse},
        {"Naiss", "Naiss", &EtatProgramme::ChampAuteur, EnregistrerChampAuteur}};
    for (const Date& d : kDates) {
        if (c != QLatin1String(d.champ)) continue;
        ctl::Bouton* b = bouton(QString::fromLatin1(d.controle));
        if (b) b->setCaption(QString());
        e.ValeurAlbum.clear();
        e.*d.paire = c;
        Essayer(d.enregistrer);
        if (b) b->setCaption(ChampVide());
        return;
    }
}

void Pop::Visu_Click() {
    OuvrirImage(texte::Trim(ui::tag(Frmmain::instance()->Photo)));
}

void Pop::visu2_Click() {
    const int i = static_cast<int>(texte::Val(ui::tag(MenuPhotoDedi)));
    QWidget* photo = ui::element(Frmmain::instance(), "PhotoDedi", i);
    OuvrirImage(photo ? texte::Trim(ui::tag(photo)) : QString());
}

// ---- Language items -------------------------------------------------------

void Pop::Payss_Click(int index) {
    if (index < 0 || index >= Payss.size()) return;
    Etat().FichierLangueChoisi = CheminDonnees("langues/" + Payss[index]->text());
}

void Pop::viderPayss() {
    while (Payss.size() > 1) delete Payss.takeLast();
    Payss[0]->setText(QString());
}

QAction* Pop::chargerPayss(int index) {
    while (Payss.size() <= index)
        Payss << creerAction(MenuPays, ui::nomElement("Payss", static_cast<int>(Payss.size())));
    return Payss[index];
}

// ---- Minimise, restore and close ------------------------------------------

namespace {
// The program's taskbar entry while it is minimised. Restoring it restores
// the taskbar window; closing it closes the taskbar window.
class EntreeBarre : public QWidget {
  public:
    EntreeBarre() : QWidget(nullptr, Qt::Window) {
        setObjectName(QStringLiteral("EntreeBarre"));
        setWindowTitle(QStringLiteral("Bullaro"));
        ui::placer(this, -1000, -1000, 15, 15);
    }

  protected:
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() != QEvent::WindowStateChange || (windowState() & Qt::WindowMinimized)) return;
        // Once the window system is done with the event.
        QTimer::singleShot(0, Pop::instance(), [] {
            Pop* pop = Pop::instance();
            if (pop->windowState() & Qt::WindowMinimized)
                pop->setWindowState(pop->windowState() & ~Qt::WindowMinimized);
        });
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        Pop::instance()->close();
    }
};
}  // namespace

Pop::~Pop() {
    delete entree_.data();
}

QWidget* Pop::entreeBarre() const {
    return entree_;
}

void Pop::majEntreeBarre() {
    const bool voulue = isVisible() && (windowState() & Qt::WindowMinimized);
    if (voulue && !entree_) {
        // A fresh window each time: the window system shows it minimised.
        entree_ = new EntreeBarre;
        entree_->setWindowIcon(windowIcon());
        entree_->showMinimized();
    } else if (!voulue && entree_) {
        entree_->hide();
        entree_->deleteLater();
        entree_ = nullptr;
    }
}

void Pop::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    majEntreeBarre();
}

void Pop::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    majEntreeBarre();
}

void Pop::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Only what the program does to it counts (a dialog's minimise, the
    // taskbar entry restored): it is never on the screen, and the window
    // system's own reports of those changes come after, sometimes once the
    // program has changed the state again.
    if (e->type() != QEvent::WindowStateChange || e->spontaneous()) return;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
        if (Frmmain::existe()) Frmmain::instance()->hide();
        majEntreeBarre();
        restauration_ = false;
        return;
    }
    // Restored from the taskbar: from minimised (or maximised) to normal.
    // A change that leaves the window normal restores nothing again.
    const auto avant = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    if (!(avant & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        majEntreeBarre();
        return;
    }
    if (Frmmain::existe()) Frmmain::instance()->show();
    majEntreeBarre();
    const int code = Etat().EcranReduit;
    if (code == 99) {
        show();
        return;
    }
    // Never a modal dialog inside the resize event itself; and one restore
    // for each time the window went down. Not one at a time: the dialog a
    // restore shows modally, and those that follow it (its close shows the
    // launcher, the launcher the loans), stay on screen as long as the user
    // keeps them, and a dialog of theirs minimised meanwhile is restored in
    // its turn.
    const QString nom = fenetres::nomPourCode(code);
    if (nom.isEmpty() || restauration_) return;
    restauration_ = true;
    QTimer::singleShot(0, this, [nom] { fenetres::restaurer(nom); });
}

void Pop::closeEvent(QCloseEvent* e) {
    e->ignore();
    QuitterApplication();
}

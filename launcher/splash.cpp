/*
 * The launcher: a column of five page selectors switches among five panels (views, creation,
 * about, tools, interface), and each page's buttons change the main window's list, open another
 * registered dialog in the launcher's place, or run a restore or a backup. Every button is built
 * by creerBouton, which gives it its two images and the hover handlers; survol colours it by its
 * group and puts the text from commentaire on the comment line. T_Libelle is filled by Traduire
 * and read by commentaire and Restaurer. The tags of Menu[0] and Tris[0] hold, as text, the index
 * of the page and of the view currently shown pressed, and the click handlers read and update
 * them.
 */
#include "launcher/splash.h"

#include <QApplication>
#include <QDir>
#include <QMetaObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <exception>

#include "core/base.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/ouvrir.h"
#include "core/parametres.h"
#include "core/restauration.h"
#include "core/sauvegarde.h"
#include "launcher/plan.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/listes.h"
#include "mainwindow/pop.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/interaction/clics.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/dialogues.h"
#include "platform/interaction/messages.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/twips.h"

namespace {

const QColor kNoir(0, 0, 0);
const QColor kBleu(0, 0, 255);
const QColor kRouge(255, 0, 0);
const QColor kJaune(255, 255, 0);

using namespace plan::lanceur;

// The frame's settings: its size from the plan, no background, a comment line and no return value;
// the numeric code is passed as it stands.
FenetreDialogue::Description descriptionLanceur() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Splash");
    d.code = 80;
    d.image = images::Cadre::Lanceur;
    d.largeur = Largeur;
    d.hauteur = Hauteur;
    d.fond = false;
    d.commentaire = true;
    d.retour = FenetreDialogue::Retour::Rien;
    return d;
}

// A failing step of a handler is skipped and the rest runs.
void essayer(const std::function<void()>& f) {
    // Only std::exception and its subclasses are swallowed; any other throw still leaves the
    // handler.
    try {
        f();
    } catch (const std::exception&) {
    }
}

// A click of the mouse that acts is the only one it takes: the rest of a
// double-click would land on the main window beneath while the launcher
// hides and the window comes, or ask the desktop for the page again while
// it has not answered.
void seulClic(const ctl::Bouton* b) {
    // A null button, or one that reports no mouse click, does nothing here.
    if (const auto instant = b ? b->clicSouris() : std::nullopt) ui::clicSansSuite(*instant);
}

// Tag text to index, -1 when it is not a number: "3" gives 3, "" gives -1, "99" gives 99, which
// the handlers' range checks then treat as no pressed button.
int indexDe(const QString& tag) {
    bool ok = false;
    const int i = tag.toInt(&ok);
    return ok ? i : -1;
}

// Index of `b` in `a`, or -1 when it is not one of its buttons; commentaire and survol use it to
// find a button's group.
template <size_t N>
int position(const std::array<ctl::Bouton*, N>& a, const ctl::Bouton* b) {
    for (size_t i = 0; i < N; ++i)
        if (a[i] == b) return static_cast<int>(i);
    return -1;
}

}  // namespace

Splash::Splash() : FenetreDialogue(descriptionLanceur()) {
    QFont gras = font();
    gras.setBold(true);

    // Page selectors, in a column: views, creation, tools, interface, about.
    for (const int i : OrdreMenus) {
        // Selectors are built in OrdreMenus order but stored at their own index, so Menu[i] always
        // matches page Frames[i]; each lambda captures its own i.
        Menu[i] = creerBouton(this, "Menu", i, menu(i), true);
        Menu[i]->setGroupe(1);
        connect(Menu[i], &ctl::Bouton::clic, this, [this, i](bool v) { Menu_Click(i, v); });
    }

    // The five pages share one place and start hidden; Menu_Click shows one at a time, and
    // Form_Load places them again on each load.
    for (int i = 0; i < 5; ++i) {
        auto* p = ui::creer<ctl::Panneau>(this, ui::nomElement("Frames", i), GauchePages, HautPages,
                                          LargeurPage, HauteurPage);
        p->setBiseau(ctl::Panneau::Aucun);
        p->setCouleurFond(QColor(0, 0, 0, 0));
        p->hide();
        Frames[static_cast<size_t>(i)] = p;
    }

    // Page 0: the nine views, three by three.
    for (int i = 0; i < 9; ++i) {
        // Group 2 for the views, apart from the selectors' group 1.
        Tris[i] = creerBouton(Frames[0], "Tris", i, tri(i), false);
        Tris[i]->setGroupe(2);
        connect(Tris[i], &ctl::Bouton::clic, this, [this, i](bool v) { Tris_Click(i, v); });
    }
    // Page 1: the three creation modes.
    for (int i = 0; i < 3; ++i) {
        Creation[i] = creerBouton(Frames[1], "Creation", i, creation(i), false);
        connect(Creation[i], &ctl::Bouton::clic, this, [this, i](bool v) { Creation_Click(i, v); });
    }
    // Page 2: about, with the maker's web link.
    auto* nom = ui::creer<ctl::Etiquette>(Frames[2], "NomProduit", 0, 600, LargeurPage, 900);
    nom->setAlignment(Qt::AlignCenter);
    QFont grand = font();
    grand.setBold(true);
    grand.setItalic(true);
    grand.setPointSize(26);
    nom->setFont(grand);
    nom->setCouleurTexte(QColor(92, 64, 40));
    nom->setCaption(TitreProduit);
    Liens[0] = creerBouton(Frames[2], "Liens", 0, lien(), false);
    connect(Liens[0], &ctl::Bouton::clic, this, [this](bool v) { Liens_Click(0, v); });
    // Page 3: the tools, two by three.
    for (int i = 0; i < 6; ++i) {
        Outils[i] = creerBouton(Frames[3], "Outils", i, outil(i), false);
        connect(Outils[i], &ctl::Bouton::clic, this, [this, i](bool v) { Outils_Click(i, v); });
    }
    // Page 4: textures and fonts.
    for (int i = 0; i < 2; ++i) {
        Interf[i] = creerBouton(Frames[4], "Interf", i, interf(i), false);
        connect(Interf[i], &ctl::Bouton::clic, this, [this, i](bool v) { Interf_Click(i, v); });
    }

    // The comment line sits 60 units below the pages' bottom, across their width.
    ui::placer(Commentaire, GauchePages, HautPages + HauteurPage + 60, LargeurPage, 660);
    Commentaire->setAlignement(Qt::AlignLeft | Qt::AlignVCenter);
    Commentaire->setCouleurTexte(QColor(92, 64, 40));
    QFont italique = font();
    italique.setItalic(true);
    Commentaire->setFont(italique);

    SphashAuto = ui::creer<ctl::CaseACocher>(this, "SphashAuto", GauchePages, Hauteur - 540,
                                             LargeurPage, 330);
    // Any non-zero state of the box is stored as -1, an unchecked one as 0.
    connect(SphashAuto, &ctl::CaseACocher::clic, this,
            [this](int v) { SphashAuto_Click(v ? -1 : 0); });
}

ctl::Bouton* Splash::creerBouton(QWidget* parent, const QString& nom, int index, const QRect& r,
                                 bool selecteur) {
    // `r` is in plan units; only the images need pixels, so the size is converted for them alone.
    auto* b = ui::creer<ctl::Bouton>(parent, ui::nomElement(nom, index), r.x(), r.y(), r.width(),
                                     r.height());
    const QSize taille(ui::px(r.width()), ui::px(r.height()));
    // Selectors and page buttons get different image pairs, each with a released and a pressed
    // state.
    if (selecteur)
        imageBouton::preparer(b, images::selecteur(taille, false), images::selecteur(taille, true));
    else
        imageBouton::preparer(b, images::bouton(taille, false), images::bouton(taille, true));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // Entering and leaving are wired here for every button, so survol runs for all groups.
    connect(b, &ctl::Bouton::entree, this, [this, b] { survol(b, true); });
    connect(b, &ctl::Bouton::sortie, this, [this, b] { survol(b, false); });
    return b;
}

void Splash::Traduire() {
    FenetreDialogue::Traduire();
    // The numbers are indices of interface texts passed to Texte, in the order of the buttons.
    static const int kMenu[5] = {257, 258, 259, 260, 261};
    for (int i = 0; i < 5; ++i) Menu[i]->setCaption(Texte(kMenu[i]));
    static const int kTris[9] = {268, 269, 270, 271, 272, 102, 273, 274, 275};
    for (int i = 0; i < 9; ++i) Tris[i]->setCaption(Texte(kTris[i]));
    for (int i = 0; i < 3; ++i) Creation[i]->setCaption(Texte(250 + i));
    Liens[0]->setCaption(Texte(256));
    // The first tool's caption starts with two spaces; the loop below starts at tool 1.
    Outils[0]->setCaption(QStringLiteral("  ") + Texte(262));
    static const int kOutils[6] = {0, 263, 264, 206, 265, 266};
    for (int i = 1; i < 6; ++i) Outils[i]->setCaption(Texte(kOutils[i]));
    Interf[0]->setCaption(Texte(253));
    Interf[1]->setCaption(Texte(254));
    SphashAuto->setCaption(Texte(267));

    const QString produit = TitreProduit;
    // Each group's hover texts go in at its own offset (LibCreation, LibInterf, LibLiens, LibMenu,
    // LibOutils), the same offsets commentaire reads with the button's index.
    for (int i = 0; i < 3; ++i) T_Libelle[LibCreation + i] = Texte(228 + i);
    T_Libelle[LibInterf] = Texte(231) + "  " + produit + " " + Texte(232);
    T_Libelle[LibInterf + 1] = Texte(231) + "  " + produit + " " + Texte(233);
    T_Libelle[LibLiens] = " " + Texte(234);
    T_Libelle[LibMenu + 0] = " " + Texte(235);
    T_Libelle[LibMenu + 1] = " " + Texte(236) + "  " + produit;
    T_Libelle[LibMenu + 2] = " " + Texte(237) + "  " + produit;
    T_Libelle[LibMenu + 3] = " " + Texte(238);
    T_Libelle[LibMenu + 4] = " " + Texte(239) + " " + produit + " " + Texte(241);
    static const int kCommOutils[6] = {242, 243, 244, 69, 245, 246};
    for (int i = 0; i < 6; ++i) T_Libelle[LibOutils + i] = Texte(kCommOutils[i]);
    // The restore's dialog title, file filter and success message, read by Restaurer.
    T_Libelle[LibTitreRestauration] = Texte(247);
    T_Libelle[LibFiltreRestauration] = Texte(248);
    T_Libelle[LibRestaurationFaite] = Texte(249);
}

void Splash::Form_Load() {
    // Cleared here so that fermer redraws the list only if lists changed while the launcher was
    // up.
    Etat().ListesModifiees = false;
    {
        // Showing the stored state is not a click of the box.
        const QSignalBlocker bloque(SphashAuto);
        SphashAuto->setValeur(param::SplashAuto(false) ? 1 : 0);
    }
    for (ctl::Panneau* p : Frames) ui::placer(p, GauchePages, HautPages, LargeurPage, HauteurPage);
    for (ctl::Bouton* b : Tris) {
        // Every view button takes the first one's released image.
        b->setImageRelachee(Tris[0]->imageRelachee());
        b->setCouleurTexte(kNoir);
    }
    for (ctl::Bouton* b : Creation) b->setCouleurTexte(kNoir);
    for (ctl::Bouton* b : Interf) b->setCouleurTexte(kNoir);
    for (ctl::Bouton* b : Outils) b->setCouleurTexte(kNoir);
    for (ctl::Bouton* b : Menu) b->setCouleurTexte(kJaune);

    const int vue = param::Tris();
    Menu[0]->setValeur(true);
    // A stored view outside 0..8 shows no button pressed but still goes into the tag, so
    // Tris_Click never finds it as the current view.
    if (vue >= 0 && vue < 9) imageBouton::montrerEnfoncee(Tris[static_cast<size_t>(vue)]);
    ui::setTag(Tris[0], QString::number(vue));
    // The tag "99" matches no page: on a first run Menu_Click(0) therefore shows page 0 and stores
    // "0"; otherwise "0" is stored directly and Menu[2] is set down.
    ui::setTag(Menu[0], QStringLiteral("99"));
    if (param::FirstTime()) {
        Menu_Click(0, true);
    } else {
        ui::setTag(Menu[0], QStringLiteral("0"));
        Menu[2]->setValeur(true);
    }
}

// ---- Pages and views -------------------------------------------------------

void Splash::Menu_Click(int index, bool valeur) {
    if (index < 0 || index > 4) return;
    ctl::Bouton* b = Menu[static_cast<size_t>(index)];
    // A release only puts back the resting colour; the page stays as it is.
    if (!valeur) {
        b->setCouleurTexte(kJaune);
        return;
    }
    b->setCouleurTexte(kBleu);
    for (int i = 0; i < 5; ++i)
        if (i != index) Frames[static_cast<size_t>(i)]->hide();
    // Example: tag "0" and a click on 3 hides the other pages, shows Menu[0] released, shows page
    // 3 and stores "3"; a click on the page already stored only shows its button pressed.
    const int enregistre = indexDe(ui::tag(Menu[0]));
    if (enregistre >= 0 && enregistre < 5)
        imageBouton::montrerNormale(Menu[static_cast<size_t>(enregistre)]);
    Frames[static_cast<size_t>(index)]->show();
    if (enregistre == index)
        imageBouton::montrerEnfoncee(b);
    else
        ui::setTag(Menu[0], QString::number(index));
}

void Splash::Tris_Click(int index, bool valeur) {
    if (index < 0 || index > 8) return;
    ctl::Bouton* b = Tris[static_cast<size_t>(index)];
    if (!valeur) {
        b->setCouleurTexte(kNoir);
        return;
    }
    b->setCouleurTexte(kRouge);
    // Clicking the view already shown only shows its button pressed and does not rebuild the list.
    const int enregistre = indexDe(ui::tag(Tris[0]));
    if (enregistre == index) {
        imageBouton::montrerEnfoncee(b);
        return;
    }
    if (enregistre >= 0 && enregistre < 9)
        imageBouton::montrerNormale(Tris[static_cast<size_t>(enregistre)]);
    Frmmain* f = Frmmain::instance();
    // The main window's left panel and scroll bars are hidden while AfficherListeTri rebuilds the
    // list, then the panel is shown again.
    f->Gauche->hide();
    for (ctl::Defilement* s : f->SSScroll) {
        s->hide();
        s->repaint();
    }
    AfficherListeTri(index);
    f->Gauche->show();
    // The new view is kept both in the tag, for the next click, and in the settings, for the next
    // run.
    ui::setTag(Tris[0], QString::number(index));
    param::setTris(index);
}

// ---- Dialogs ---------------------------------------------------------------

// Shows a dialog in place of the launcher: the launcher hides itself and the
// dialog opens once it has gone, never inside the click that asked for it
// (the launcher shown modally: once its display is over; shown any other
// way: once the click's event is over). A name nobody registered leaves the
// launcher on screen.
void Splash::ouvrir(const QString& nom) {
    if (!fenetres::connue(nom)) return;
    hide();
    // The deferred call has qApp as its context and takes `nom` by value, so it still runs after
    // the launcher is deleted.
    if (fenetres::navigationEnCours())
        fenetres::afficher(nom);
    else
        QTimer::singleShot(0, qApp, [nom] { fenetres::afficher(nom); });
}

void Splash::Creation_Click(int index, bool valeur) {
    // Only a press acts; the three names are those of dialogs looked up through fenetres.
    if (!valeur || index < 0 || index > 2) return;
    static const char* const kNoms[3] = {"Manuelle", "Facile", "BDNet"};
    // The hourglass lasts until the end of the handler, deferred opening included.
    ui::Sablier sablier;
    // The launcher may have gone by the end of the click.
    const QPointer<ctl::Bouton> b = Creation[static_cast<size_t>(index)];
    seulClic(b);
    essayer([&] {
        b->setCouleurTexte(kRouge);
        // The main window's first menu button is released, as in every tool and in fermer.
        Frmmain::instance()->Menu[0]->setValeur(false);
        b->setValeur(false);
    });
    essayer([&] { ouvrir(QLatin1String(kNoms[index])); });
    // The resting colour comes back only if the button still exists.
    if (b) b->setCouleurTexte(kNoir);
}

void Splash::Interf_Click(int index, bool valeur) {
    if (index < 0 || index > 1) return;
    ctl::Bouton* b = Interf[static_cast<size_t>(index)];
    if (!valeur) {
        b->setCouleurTexte(kNoir);
        return;
    }
    seulClic(b);
    ui::Sablier sablier;
    // The button pops back up at once: it acts as a push button, not as a toggle.
    b->setValeur(false);
    b->setCouleurTexte(kRouge);
    essayer([&] { ouvrir(index == 0 ? QStringLiteral("Textures") : QStringLiteral("Polices")); });
}

void Splash::Outils_Click(int index, bool valeur) {
    if (index < 0 || index > 5) return;
    // The launcher may have gone by the end of the click (a dialog shown
    // over it runs its own events meanwhile).
    const QPointer<Splash> moi(this);
    const QPointer<ctl::Bouton> b = Outils[static_cast<size_t>(index)];
    ui::Sablier sablier;
    Frmmain* f = Frmmain::instance();
    // Released on a press and on a release alike.
    essayer([&] { f->Menu[0]->setValeur(false); });
    if (valeur) {
        seulClic(b);
        b->setCouleurTexte(kBleu);
        b->setValeur(false);
        essayer([&] {
            switch (index) {
                case 0:
                    // Over the launcher, which stays on screen beneath.
                    if (QWidget* w = fenetres::instance(QStringLiteral("Pret"))) {
                        // The hourglass goes off before the modal loop, which would otherwise keep
                        // it through the whole dialog.
                        ui::sablier(false);
                        ui::modal(w);
                    }
                    break;
                case 1:
                    if (QWidget* w = fenetres::instance(QStringLiteral("Stats"))) {
                        // Statistiques is invoked only when the window declares it as a
                        // meta-method, and the window is opened either way.
                        if (w->metaObject()->indexOfMethod("Statistiques()") >= 0)
                            QMetaObject::invokeMethod(w, "Statistiques");
                        ouvrir(QStringLiteral("Stats"));
                    }
                    break;
                case 2:
                    // Restore and backup run inside the click; the launcher is shown again only if
                    // it survived them.
                    Restaurer();
                    if (moi) show();
                    break;
                case 3:
                    if (fenetres::connue(QStringLiteral("Impression"))) {
                        // The main window's tag is cleared before the print dialog opens.
                        ui::setTag(f, QString());
                        ouvrir(QStringLiteral("Impression"));
                    }
                    break;
                case 4:
                    ouvrir(QStringLiteral("Acquisition"));
                    break;
                case 5:
                    SauvegarderBase();
                    if (moi) show();
                    break;
                default:
                    break;
            }
        });
    }
    if (b) b->setCouleurTexte(kNoir);
}

void Splash::Liens_Click(int index, bool valeur) {
    if (index != 0) return;
    const QPointer<ctl::Bouton> b = Liens[0];
    if (!valeur) {
        b->setCouleurTexte(kNoir);
        return;
    }
    b->setCouleurTexte(kRouge);
    seulClic(b);
    // The button is released only if it still exists once the web page has been asked for.
    OuvrirSiteWeb();
    if (b) b->setValeur(false);
}

void Splash::SphashAuto_Click(int valeur) {
    // Stored as text: "-1" or "0" from the box's handler.
    param::setSplashAuto(QString::number(valeur));
}

// ---- Restore ---------------------------------------------------------------

void Splash::Restaurer() {
    // The file dialog opens in the backups folder; an empty name means it was cancelled, and then
    // only the check of the main window below runs.
    const QString fichier = ui::fichierAOuvrir(
        T_Libelle[LibTitreRestauration], T_Libelle[LibFiltreRestauration], DossierSauvegardes());
    if (!fichier.isEmpty()) {
        const ResultatRestauration r = RestaurerBase(fichier);
        switch (r.etat) {
            case ResultatRestauration::Restauree:
                // After a restore, what was recorded about damage to the former collection is
                // forgotten and the list is redrawn with the stored view.
                OublierDommagesBase();
                AfficherListeTri(param::Tris());
                ui::message(ui::Style::Information,
                            r.detail.isEmpty() ? T_Libelle[LibRestaurationFaite]
                                               : T_Libelle[LibRestaurationFaite] + "\n" + r.detail);
                break;
            case ResultatRestauration::MemeFichier:
            case ResultatRestauration::PasUneBase:
            case ResultatRestauration::EchecCopie:
                // Every refusal or failure shows the same critical message: a fixed text, the
                // chosen file in native form and the reason, with the technical text as extra
                // detail.
                ui::messageAvecDetail(
                    ui::Style::Critique,
                    Texte(0) + "\n" + QDir::toNativeSeparators(fichier) + "\n" + r.detail,
                    r.technique);
                break;
        }
    }
    Frmmain* f = Frmmain::instance();
    // With an empty list, the detail frames go back to the left edge and hide, and the vertical
    // bar and right caption clear, whatever the restore's result.
    if (f->Liste->nombre() == 0) {
        for (ctl::Cadre* p : f->Detail_Film) {
            ui::setGauche(p, 0);
            p->hide();
        }
        f->BarreVert->hide();
        f->LTDroit->setCaption(QString());
    }
}

// ---- Frame buttons ---------------------------------------------------------

void Splash::Quit_Click(bool) {
    // Any click closes the launcher.
    fermer();
}

void Splash::fermer() {
    Frmmain* f = Frmmain::instance();
    // Each step is tried alone, so a failing one never keeps the launcher from being unloaded.
    essayer([&] { f->Menu[0]->setValeur(false); });
    essayer([&] {
        f->Photo->raise();
        f->Photo->repaint();
    });
    decharger();
    // The value is set as it stands, after the launcher is unloaded.
    Etat().EcranReduit = 99;
    essayer([] { Pop::instance()->show(); });
    // The first view is redrawn only if lists changed since Form_Load and it is the view in use.
    if (Etat().ListesModifiees && param::Tris() == 0) essayer([] { AfficherListeTri(0); });
}

// ---- Pointer ---------------------------------------------------------------

QString Splash::commentaire(const ctl::Bouton* b) const {
    int i = -1;
    // Groups are tried in this order; a button in none of them gives no text.
    if ((i = position(Creation, b)) >= 0) return T_Libelle[LibCreation + i];
    if ((i = position(Interf, b)) >= 0) return T_Libelle[LibInterf + i];
    if ((i = position(Liens, b)) >= 0) return T_Libelle[LibLiens + i];
    if ((i = position(Menu, b)) >= 0) return T_Libelle[LibMenu + i];
    if ((i = position(Outils, b)) >= 0) return T_Libelle[LibOutils + i];
    // Views have no stored text: theirs is built from the button's caption at hover time.
    if (position(Tris, b) >= 0)
        return Dire(" Sélectionner la liste des ", " Select the list of ") + b->caption();
    return QString();
}

void Splash::survol(ctl::Bouton* b, bool entre) {
    // Colours depend on the group and on whether the button is down: selectors red on hover, blue
    // down, yellow at rest; tools blue on hover and down, black at rest; the rest blue on hover,
    // red down, black at rest.
    const bool bas = b->valeur();
    if (position(Menu, b) >= 0) {
        if (entre) {
            if (!bas) b->setCouleurTexte(kRouge);
        } else {
            b->setCouleurTexte(bas ? kBleu : kJaune);
        }
    } else if (position(Outils, b) >= 0) {
        if (entre) {
            if (!bas) b->setCouleurTexte(kBleu);
        } else {
            b->setCouleurTexte(bas ? kBleu : kNoir);
        }
    } else {
        if (entre) {
            if (!bas) b->setCouleurTexte(kBleu);
        } else {
            b->setCouleurTexte(bas ? kRouge : kNoir);
        }
    }
    Commentaire->setCaption(entre ? commentaire(b) : QString());
}

void Splash::hideEvent(QHideEvent* e) {
    // Cleared on hiding, so a launcher shown again never starts with the text of a button it last
    // hovered.
    Commentaire->setCaption(QString());
    FenetreDialogue::hideEvent(e);
}

void EnregistrerLanceur() {
    // The launcher is made anew by this factory whenever fenetres is asked for "Splash".
    fenetres::enregistrer(QStringLiteral("Splash"), [] { return new Splash; });
}

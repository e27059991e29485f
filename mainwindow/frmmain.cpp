/*
 * The main window: one frameless window covering the primary screen, created on first use by
 * instance() and looked up by the dialogs and callbacks through existe() and instance(). The
 * constructor builds the controls, wires their signals and prepares the keyboard. Charger() then
 * takes the program lock, updates the collection, sets texts, colours and pictures, and sizes the
 * window. OuvrirFenetrePrincipale() runs the resizer and the layout step SSResizer1_Event10, which
 * sizes the panes, shows the window and queues finAffichage() to open the launcher once the
 * current event is done. The keyboard returns to the lists through reprendreLeClavier() after each
 * dialog and after finAffichage().
 */
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <utility>

#include "albumsheet/album.h"
#include "core/apparence.h"
#include "core/base.h"
#include "core/donnees.h"
#include "core/etat.h"
#include "core/ouvrir.h"
#include "core/parametres.h"
#include "core/sauvegarde.h"
#include "mainwindow/champs.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/listes.h"
#include "mainwindow/photos.h"
#include "mainwindow/pop.h"
#include "platform/controles/bouton.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/couleur.h"
#include "platform/elements.h"
#include "platform/interaction/apresfermeture.h"
#include "platform/interaction/messages.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/redimensionneur.h"
#include "platform/twips.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

namespace {
// The single window, held in a function-local static; instance() fills it on first call and the
// destructor clears it, after which existe() is false.
Frmmain*& unique() {
    static Frmmain* f = nullptr;
    return f;
}

// Geometry of the primary screen in pixels, or an 800x600 rectangle at the origin when Qt reports
// no primary screen.
QRect ecran() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 800, 600);
}
}  // namespace

// Creates the window on the first call. Callbacks that must not bring back a window being
// destroyed check existe() before calling this.
Frmmain* Frmmain::instance() {
    if (!unique()) unique() = new Frmmain;
    return unique();
}

bool Frmmain::existe() {
    return unique() != nullptr;
}

// The controls must exist before relierEvenements() connects to them. The window's tag holds the
// index of the detail page on show (Btn_Detail_Film_Click writes it), so "0" marks the first page.
Frmmain::Frmmain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(TitreProduit);
    creerControles();
    relierEvenements();
    preparerClavier();
    ui::setTag(this, "0");
    // Runs after a dialog of this window closes, giving the keyboard back through
    // reprendreLeClavier(); existe() keeps it from creating the window again during teardown.
    ui::setApresFermeture(this, [] {
        if (Frmmain::existe()) Frmmain::instance()->reprendreLeClavier();
    });
    // Notices take the count line, which has nothing to count then.
    ui::setAfficheurAvis([](const QString& texte, const QString& detail) {
        // A notice raised after the window has gone is dropped rather than creating a new window.
        if (!Frmmain::existe()) return;
        ctl::Etiquette* ligne = Frmmain::instance()->LBGauche;
        ligne->setCaption(texte);
        ligne->setToolTip(detail);
    });
}

// Each of the three lists is also disconnected from this window, so no signal emitted during
// destruction reaches a handler of a half-destroyed window.
Frmmain::~Frmmain() {
    // A rename still open ends unstored before the window goes: its end
    // would write to the collection from a window half destroyed.
    for (ctl::ListeRapport* l : {Liste, LFilms, ListeExL}) {
        l->annulerEdition();
        l->disconnect(this);
    }
    // Only the window instance() returns clears the pointer and the notice display, so destroying
    // any other Frmmain leaves the live one hooked up.
    if (unique() == this) {
        unique() = nullptr;
        ui::setAfficheurAvis(nullptr);
    }
}

QString Frmmain::NomVerrou() {
    return NomVerrouProgramme();
}

// Lambdas capture the index `k` by value, so each of the six menu buttons and ten page buttons
// reports its own index to the shared handler.
void Frmmain::relierEvenements() {
    connect(Timer1, &QTimer::timeout, this, &Frmmain::Timer1_Timer);
    connect(SSResizer1, &ctl::Redimensionneur::evenement, this, &Frmmain::SSResizer1_Event10);
    connect(SSResizer3, &ctl::Redimensionneur::evenement, this, &Frmmain::SSResizer3_Event10);
    for (int k = 0; k < 6; ++k) {
        connect(Menu[k], &ctl::Bouton::clic, this, [this, k](bool v) { Menu_Click(k, v); });
        connect(Menu[k], &ctl::Bouton::entree, this, [this, k] { Menu_MouseEnter(k); });
        connect(Menu[k], &ctl::Bouton::sortie, this, [this, k] { Menu_MouseExit(k); });
    }
    for (int k = 0; k < 10; ++k)
        connect(Btn_Detail_Film[k], &ctl::Bouton::clic, this,
                [this, k](bool v) { Btn_Detail_Film_Click(k, v); });
    connect(Btn_Min, &ctl::Bouton::clic, this, &Frmmain::Btn_Min_Click);
    connect(Btn_Quit, &ctl::Bouton::clic, this, &Frmmain::Btn_Quit_Click);

    // Liste and LFilms are filtered so function keys can be noted before the lists use them; see
    // eventFilter() and keyPressEvent().
    for (QWidget* l : {static_cast<QWidget*>(Liste), static_cast<QWidget*>(LFilms)})
        l->installEventFilter(this);
    connect(Liste, &ctl::ListeRapport::clic, this, &Frmmain::Liste_Click);
    connect(Liste, &ctl::ListeRapport::toucheEnfoncee, this,
            [this](int t, Qt::KeyboardModifiers m) { Liste_KeyDown(t, m); });
    connect(Liste, &ctl::ListeRapport::toucheRelachee, this,
            [this](int, Qt::KeyboardModifiers) { Liste_KeyUp(); });
    connect(Liste, &ctl::ListeRapport::sourisEnfoncee, this, &Frmmain::Liste_MouseDown);
    connect(Liste, &ctl::ListeRapport::focusRecu, this, [this] { Liste->setEditionAuto(false); });
    // The edited text and a cancel flag come by pointer, so the handler can change the stored text
    // or refuse the rename.
    connect(Liste, &ctl::ListeRapport::finEdition, this,
            [this](int, QString* t, bool* annuler) { Liste_AfterLabelEdit(t, annuler); });

    connect(LFilms, &ctl::ListeRapport::clic, this, &Frmmain::LFilms_Click);
    connect(LFilms, &ctl::ListeRapport::toucheEnfoncee, this,
            [this](int t, Qt::KeyboardModifiers m) { LFilms_KeyDown(t, m); });
    connect(LFilms, &ctl::ListeRapport::toucheRelachee, this,
            [this](int, Qt::KeyboardModifiers) { LFilms_KeyUp(); });
    connect(LFilms, &ctl::ListeRapport::sourisRelachee, this, &Frmmain::LFilms_MouseUp);
    connect(LFilms, &ctl::ListeRapport::focusRecu, this, [this] { LFilms->setEditionAuto(false); });
    connect(LFilms, &ctl::ListeRapport::finEdition, this,
            [this](int, QString* t, bool* annuler) { LFilms_AfterLabelEdit(t, annuler); });

    connect(ListeExL, &ctl::ListeRapport::clic, this, &Frmmain::ListeExL_Click);
    connect(ListeExL, &ctl::ListeRapport::sourisRelachee, this, &Frmmain::ListeExL_MouseUp);
    connect(ListeExL, &ctl::ListeRapport::focusRecu, this,
            [this] { ListeExL->setEditionAuto(false); });
    connect(ListeExL, &ctl::ListeRapport::finEdition, this,
            [this](int, QString* t, bool* annuler) { ListeExL_AfterLabelEdit(t, annuler); });

    connect(LTCentre, &ctl::Bouton::clic, this, [this](bool) { LTCentre_Click(); });

    for (int k = 0; k < 2; ++k)
        connect(RectoVerso[k], &ctl::Bouton::clic, this,
                [this, k](bool v) { RectoVerso_Click(k, v); });
    connect(Photo, &ctl::Image::doubleClic, this, [] { ModifierPhoto(0); });
    connect(Cadre, &ctl::Etiquette::doubleClic, this, [] { ModifierPhoto(0); });
    // Both dedication pictures and their frames are looked up by name and index; either
    // double-click opens the dedication picture of that index.
    for (int k = 0; k < 2; ++k) {
        auto* photo = ui::element<ctl::Image>(this, "PhotoDedi", k);
        auto* cadre = ui::element<ctl::Panneau>(this, "FDedicace", k);
        connect(photo, &ctl::Image::doubleClic, this, [k] { ChangerPhotoDedicace(k, 0); });
        connect(cadre, &ctl::Panneau::doubleClic, this, [k] { ChangerPhotoDedicace(k, 0); });
    }
    RelierChamps(this);
}

// ---- Load ------------------------------------------------------------------

bool Frmmain::Charger() {
    // Texts come first: MessageDejaOuvert, shown just below when another copy holds the lock, is
    // built in Traduire().
    Traduire();
    hide();

    // Any result other than Tenue ends the program and returns false, so OuvrirFenetrePrincipale()
    // lays nothing out.
    if (const instance::Prise prise = PrendreVerrouProgramme(); prise != instance::Prise::Tenue) {
        // Another copy's windows may be coming up: the box stays over them.
        ui::messageDevantTout(
            ui::Style::Critique,
            prise == instance::Prise::AutreCopie ? MessageDejaOuvert : EchecVerrouProgramme(prise),
            TitreProduit);
        FinProgramme()();
        return false;
    }

    // A failed start-up update also ends the program before the window is shown.
    if (!MettreAJourAuDemarrage()) {
        FinProgramme()();
        return false;
    }
    // A collection that cannot be opened leaves the lists empty; say so once.
    Essayer([] { OuvrirBase().scalar("SELECT NAlbum FROM LAlbums LIMIT 1"); });

    Anim->setCaption(TitreProduit);
    Titre[0]->setCaption(TitreProduit);
    Titre[1]->setCaption(TitreProduit);

    // Each list gets one column named Titre as wide as the list itself, with its header hidden;
    // the layout step narrows the column later.
    for (ctl::ListeRapport* l : {Liste, LFilms, ListeExL}) {
        l->ajouterColonne(QStringLiteral("Titre"), ui::largeur(l));
        l->setHeaderHidden(true);
    }

    // The released picture is set to the pressed one, so these two buttons look the same in both
    // states.
    for (ctl::Bouton* b : RectoVerso) b->setImageRelachee(b->imageEnfoncee());

    AppliquerCouleursPrincipal();

    // A setting that is empty or ends with a path separator names a folder rather than a picture
    // and is skipped; a file that fails to load leaves Fond's own picture. Whatever Fond then
    // holds becomes the background of the scroll regions and lists.
    const QString fond = param::FondScreen();
    if (!fond.isEmpty() && !texte::Trim(fond).endsWith('\\') && !texte::Trim(fond).endsWith('/')) {
        QPixmap p;
        if (p.load(fond)) Fond->setImageFond(p);
    }
    for (ctl::Defilement* s : SSScroll) s->setImageFond(Fond->imageFond());
    for (ctl::ListeRapport* l : {Liste, LFilms, ListeExL}) l->setImageFond(Fond->imageFond());
    // The three other corner pieces and the top centre piece reuse TGauche's picture.
    for (ctl::Image* i : {TDroit, BDroit, BGauche}) i->setImage(TGauche->image());
    TCentre->setImage(TGauche->image());

    // 99 is a code nomPourCode() maps to no dialog, so a restore right after loading reopens
    // nothing; Btn_Min_Click sets the same code.
    Etat().EcranReduit = 99;

    // Sizes are in twips: full screen width, and screen height less the RedimensionHeight setting.
    // BarreHor then sits on the window's bottom edge and BarreHor2 right above it, both as wide as
    // the window.
    const QRect e = ecran();
    ui::placer(this, 0, 0, ui::twips(e.width()),
               ui::twips(e.height()) - param::RedimensionHeight());
    ui::placer(BarreHor, ui::gauche(BarreHor), ui::hauteur(this) - ui::hauteur(BarreHor),
               ui::largeur(this), ui::hauteur(BarreHor));
    ui::placer(BarreHor2, ui::gauche(BarreHor2), ui::haut(BarreHor) - ui::hauteur(BarreHor2),
               ui::largeur(this), ui::hauteur(BarreHor2));
    move(e.topLeft());

    // The dedication pictures take Photo's custom mouse pointer.
    for (int k = 0; k < 2; ++k)
        ui::pointeurPerso(ui::element(this, "PhotoDedi", k), ui::aPointeurPerso(Photo));

    // Every page button moves to the first one's left edge at 970 x 990 twips, each keeping its
    // own top.
    for (ctl::Bouton* b : Btn_Detail_Film)
        ui::placer(b, ui::gauche(Btn_Detail_Film[0]), ui::haut(b), 970, 990);

    // charge_ lets activations reach Form_Activate() from now on; listeLue_ false makes the first
    // layout step read the list.
    Timer1->start();
    listeLue_ = false;
    charge_ = true;
    return true;
}

// Returns false only when Charger() refused to load; the program has then already been told to
// end.
bool OuvrirFenetrePrincipale() {
    Frmmain* f = Frmmain::instance();
    if (!f->Charger()) return false;
    // The window's resizer scales the panes to the new size, then raises the
    // layout step, which shows the window.
    f->SSResizer1->appliquer();
    f->SSResizer1_Event10();
    return true;
}

// ---- Texts ----------------------------------------------------------------

void Frmmain::Traduire() {
    // Sets a caption only when the control exists and has a "caption" property; a name this window
    // lacks is ignored.
    auto legende = [this](const QString& nom, const QString& t) {
        QWidget* w = ui::controle(this, nom);
        if (!w) return;
        if (w->metaObject()->indexOfProperty("caption") >= 0) w->setProperty("caption", t);
    };
    // An empty string for a missing control, so a copy from it blanks the target.
    auto legendeDe = [this](const QString& nom) {
        QWidget* w = ui::controle(this, nom);
        return w ? w->property("caption").toString() : QString();
    };

    Btn_Min->setToolTip(Texte(9));
    Btn_Quit->setToolTip(Texte(10));

    MessageDejaOuvert = "  " + TitreProduit + " " + Texte(41) + "\r\r" + Texte(42);
    TypesCouleur = {Texte(43), Texte(44), Texte(17)};
    FormatsCouverture = {Texte(45), Texte(46), Texte(47), Texte(48)};
    // Thirty-one label texts; entries 1 and 21 are both text 39. Entry 7 is set again just after
    // with a trailing space.
    static const int kLibelles[31] = {49, 39, 38, 50, 51, 52, 53, 209, 210, 56, 57,
                                      58, 59, 60, 61, 62, 63, 64, 65,  66,  67, 39,
                                      60, 68, 69, 70, 71, 72, 73, 74,  75};
    for (int i = 0; i < 31; ++i) T_Libelle[static_cast<size_t>(i)] = Texte(kLibelles[i]);
    T_Libelle[7] = Texte(209) + " ";
    // Eight period names from texts 76 to 83.
    for (int i = 0; i < 8; ++i) Periodicites[static_cast<size_t>(i)] = Texte(76 + i);

    legende("Activite", Texte(84));
    // Page buttons 1 to 9 keep texts 85 to 93 in their tags; button 0 gets none here.
    for (int k = 1; k <= 9; ++k) ui::setTag(Btn_Detail_Film[k], Texte(84 + k));
    static const int kPages[10] = {96, 97, 98, 87, 88, 100, 90, 101, 102, 103};
    for (int k = 0; k < 10; ++k) Detail_Film[k]->setCaption(Texte(kPages[k]));

    static const std::pair<const char*, int> kCases[] = {
        {"DedicaceX", 94},    {"HSP", 95},        {"LBrochee", 107}, {"LCoffret", 108},
        {"LEditionOri", 117}, {"LHorsSerie", 95}, {"LIntegral", 18}, {"LSerieLim", 149},
        {"ReliureP", 156},    {"SigneX", 164}};
    for (const auto& [nom, n] : kCases) legende(QString::fromUtf8(nom), Texte(n));
    // An author's role boxes keep the role the page gave them (artist, then
    // scenario writer, until an author is shown): their caption is that
    // role's word in the new texts, the word their click saves.
    for (int i = 0; i < 2; ++i) {
        QWidget* role = ui::element(this, QString::fromUtf8("Métiers"), i);
        if (!role) continue;
        // A role box with no role yet starts as artist (first box) or scenario writer (second).
        if (ui::tag(role).isEmpty())
            ui::setTag(role, i == 0 ? QStringLiteral("Dessin") : QStringLiteral("Scena"));
        legende(role->objectName(), TexteRole(ui::tag(role)));
    }

    Label1->setCaption(Texte(99));

    // Field labels; a negative number copies the caption of the control
    // named in the third column, set before it.
    struct Libelle {
        const char* nom;
        int texte;
        const char* copie;
    };
    // Order matters: each copy reads a caption set before it, e.g. LCommX after LCommP and LDAP
    // after LDA; rows copying "Activite" rely on its caption set above.
    static const Libelle kLibellesChamps[] = {{"LActI", 104, nullptr},
                                              {"LActivite", -1, nullptr},
                                              {"LAdressE", 106, nullptr},
                                              {"LColl", 109, nullptr},
                                              {"LColor", 110, nullptr},
                                              {"LCommA", 111, nullptr},
                                              {"LCommentaire", 112, nullptr},
                                              {"LCommP", 26, nullptr},
                                              {"LCommX", -1, "LCommP"},
                                              {"LCotes", 113, nullptr},
                                              {"LCoteSerie", 114, nullptr},
                                              {"LCouleur", 17, nullptr},
                                              {"LCPE", 115, nullptr},
                                              {"LDA", 116, nullptr},
                                              {"LDAP", -1, "LDA"},
                                              {"LDAX", -1, "LDA"},
                                              {"LDateD", 118, nullptr},
                                              {"LDateParu", 22, nullptr},
                                              {"LDepotLegale", 119, nullptr},
                                              {"LDepotLP", -1, "LDepotLegale"},
                                              {"LDescriptionX", -1, "Activite"},
                                              {"LDessin", 24, nullptr},
                                              {"LDessinX", -1, "LDessin"},
                                              {"LDPret", 120, nullptr},
                                              {"LEdit", 27, nullptr},
                                              {"LEditeur", -1, "LEdit"},
                                              {"LEditeurP", -1, "LEdit"},
                                              {"LEtat", 121, nullptr},
                                              {"LEtatD", 122, nullptr},
                                              {"LFormat", 123, nullptr},
                                              {"LGenre", 23, nullptr},
                                              {"LHist", 124, nullptr},
                                              {"LHistoire", 125, nullptr},
                                              {"LInfos", 126, nullptr},
                                              {"LISBN", 127, nullptr},
                                              {"LISSN", 128, nullptr},
                                              {"LLibrairie", 129, nullptr},
                                              {"LLiens(0)", 130, nullptr},
                                              {"LLiens(1)", 131, nullptr},
                                              {"LLieuD", 132, nullptr},
                                              {"LLieuN", 133, nullptr},
                                              {"LMois", 134, nullptr},
                                              {"LNaiss", 135, nullptr},
                                              {"LNbPage", 136, nullptr},
                                              {"LNom", -1, "Activite"},
                                              {"LNomE", -1, "Activite"},
                                              {"LNomI", -1, "Activite"},
                                              {"LNomP", -1, "Activite"},
                                              {"LNomGenre", -1, "LGenre"},
                                              {"LNoteD", 137, nullptr},
                                              {"LNoteG", 138, nullptr},
                                              {"LNoteS", 139, nullptr},
                                              {"LNPret", 140, nullptr},
                                              {"LNumKadro", 141, nullptr},
                                              {"LNumP", 142, nullptr},
                                              {"LParutionP", 143, nullptr},
                                              {"LPays", 144, nullptr},
                                              {"LPAysE", 145, nullptr},
                                              {"LPaysN", -1, "LPays"},
                                              {"LPrenom", 146, nullptr},
                                              {"LPrixA", 147, nullptr},
                                              {"lPrixAP", -1, "LPrixA"},
                                              {"LPrixAX", -1, "LPrixA"},
                                              {"LScena", 25, nullptr},
                                              {"LSerie", 148, nullptr},
                                              {"LSerieX", -1, "LSerie"},
                                              {"LSiteE", 150, nullptr},
                                              {"LSiteWeb(0)", 130, nullptr},
                                              {"LSiteWeb(1)", 131, nullptr},
                                              {"LSurnom", 151, nullptr},
                                              {"LTelE", 154, nullptr},
                                              {"LVilleE", 155, nullptr}};
    for (const Libelle& l : kLibellesChamps) {
        const QString nom = QString::fromLatin1(l.nom);
        // LActivite is handled by name: text 105 followed by " :", whatever its row holds.
        if (nom == "LActivite")
            legende(nom, Texte(105) + " :");
        else if (l.copie)
            legende(nom, legendeDe(QString::fromLatin1(l.copie)));
        else
            legende(nom, Texte(l.texte));
    }

    ui::setTag(Loops, Texte(66));

    // Entry 21 of T_Libelle, that is text 39; LTCentre2 then copies it.
    LTCentre->setCaption(T_Libelle[21]);
    LTCentre2->setCaption(LTCentre->caption());

    // A negative entry copies the caption of separator -n, set earlier in the loop: separator 11
    // copies separator 2, and separator 13 copies separator 11, hence also 2.
    static const int kSeparateurs[14] = {157, 158, 126, 159, 160, 152, 153,
                                         161, 162, 163, 158, -2,  158, -11};
    for (int i = 0; i < 14; ++i) {
        const int n = kSeparateurs[i];
        legende(ui::nomElement("Separateur", i),
                n < 0 ? legendeDe(ui::nomElement("Separateur", -n)) : Texte(n));
    }

    if (QWidget* site = ui::controle(this, "SiteE")) site->setToolTip(Texte(73));

    static const int kTypes[8] = {102, 165, 166, 167, 168, 169, 170, 171};
    for (int i = 0; i < 8; ++i) legende(ui::nomElement("TypeExlibris", i), Texte(kTypes[i]));
}

// ---- Layout ---------------------------------------------------------------

void Frmmain::SSResizer1_Event10() {
    // RedimEnCours stays true until SSResizer3_Event10() clears it; the end of this step uses that
    // to tell whether the pictures page laid itself out.
    EtatProgramme& etat = Etat();
    etat.RedimEnCours = true;
    const int W = ui::largeur(this);
    const int M = ui::gauche(Gauche);

    // Pane heights and widths.
    const int hGauche =
        static_cast<int>(ui::hauteur(Fond) - 2.3 * ui::haut(Gauche) - ui::hauteur(BarreHor) + 60);
    ui::setHauteur(Gauche, hGauche);
    ui::setHauteur(Droit, hGauche);
    ui::setHauteur(BarreVert, hGauche - ui::hauteur(TDroit) - ui::hauteur(BDroit));
    // Example with W = 12000 and margin M = 120: left pane 4000 - 240 - 30 = 3730, right pane
    // 12000 - 240 - 30 - 3730 = 8000; the 30 twips left over is the gap set between the panes
    // below.
    const int lGauche = W / 3 - 2 * M - 30;
    ui::setLargeur(Gauche, lGauche);
    const int lDroit = W - 2 * M - 30 - lGauche;
    ui::setLargeur(Droit, lDroit);

    for (QWidget* w :
         std::initializer_list<QWidget*>{LTGauche, TGauche, Liste, LFilms, ListeExL, LTCentre,
                                         LTCentre2, TCentre, LBGauche, BGauche})
        ui::setLargeur(w, lGauche);
    // The title column stays 50 twips narrower than its list.
    for (ctl::ListeRapport* l : {Liste, LFilms, ListeExL}) l->setLargeurColonne(0, lGauche - 50);

    ui::placer(TDroit, 0, ui::haut(TDroit), lDroit, ui::hauteur(TDroit));
    ui::placer(LTDroit, 0, ui::haut(LTDroit), lDroit, ui::hauteur(LTDroit));
    ui::setLargeur(BDroit, lDroit - 30);

    // Each detail page fills the right pane beside BarreVert, from 300 twips down; each scroll
    // region keeps its own left and top and extends to the page's bottom, 50 twips short of its
    // right, with a scroll extent 300 twips smaller each way.
    const int lPage = lDroit - ui::largeur(BarreVert);
    const int H = hGauche - 2 * ui::haut(Liste);
    for (ctl::Cadre* p : Detail_Film) ui::placer(p, 0, 300, lPage, H);
    for (ctl::Defilement* s : SSScroll) {
        ui::placer(s, ui::gauche(s), ui::haut(s), lPage - 50, H - ui::haut(s));
        s->setEtendue(ui::largeur(s) - 300, ui::hauteur(s) - 300);
    }

    ui::setHaut(BDroit, ui::hauteur(Droit) - ui::hauteur(BDroit));
    ui::setHaut(BGauche, ui::hauteur(Gauche) - ui::hauteur(BGauche));
    ui::setHaut(LBGauche, ui::haut(BGauche) + 5);
    ui::setGauche(Droit, ui::gauche(Gauche) + ui::largeur(Gauche) + 30);

    Droit->show();
    Gauche->show();
    Btn_Quit->show();
    for (ctl::Bouton* m : Menu) m->show();
    move(ecran().topLeft());

    ui::placer(BarreHor, ui::gauche(BarreHor), ui::hauteur(this) - ui::hauteur(BarreHor), W,
               ui::hauteur(BarreHor));
    ui::placer(BarreHor2, ui::gauche(BarreHor2), ui::haut(BarreHor) - ui::hauteur(BarreHor2), W,
               ui::hauteur(BarreHor2));

    // The hint band starts 100 twips right of the last menu button and stops 100 twips short of
    // BarreHor2's right end; its middle piece fills what its two end pieces leave.
    const int gaucheMenu = ui::gauche(Menu[5]) + ui::largeur(Menu[5]) + 100;
    ui::setGauche(pMenu, gaucheMenu);
    ui::setLargeur(pMenu, ui::largeur(BarreHor2) - gaucheMenu - 100);
    ui::setGauche(TMenu[0], 0);
    ui::setLargeur(TMenu[1], ui::largeur(pMenu) - ui::largeur(TMenu[0]) - ui::largeur(TMenu[2]));
    ui::setGauche(TMenu[1], ui::gauche(TMenu[0]) + ui::largeur(TMenu[0]));
    ui::setGauche(TMenu[2], ui::gauche(TMenu[1]) + ui::largeur(TMenu[1]));

    ui::setLargeur(Anim2, W);
    ui::setHaut(Btn_Quit, 100);
    ui::setHaut(Btn_Min, 100);
    Btn_Min->show();
    // The corner sits 800 twips from the right edge and the title animation fills the width left
    // of it.
    ui::setGauche(Coin, W - 800);
    ui::setLargeur(Anim, W - 800);

    // From here on a failing step is skipped.
    Liste->raise();
    RectoVerso[0]->hide();
    // A stored view that is not a number fills no list. The first layout of
    // a load reads the list; the later ones keep it.
    if (const auto vue = param::TrisNumerique()) AfficherListeTri(*vue, listeLue_);
    listeLue_ = true;
    Photo->hide();
    // The window is shown only on the first layout or after a minimise; once visible, the Pop
    // window is shown restored as well.
    if (isHidden()) show();
    if (isVisible()) {
        Pop* pop = Pop::instance();
        pop->setWindowState(Qt::WindowNoState);
        pop->show();
    }
    RectoVerso[0]->show();
    afficherCouverture(ui::tag(RectoVerso[0]));
    // Opening the launcher waits for the current event to finish; see queueFinAffichage().
    queueFinAffichage();
    // The pictures page lays itself out when it is resized; when its size
    // did not change, do it now so the cover does not stay hidden.
    if (etat.RedimEnCours) SSResizer3_Event10();
}

// A face of the shown record's picture: the picture file `chemin`, or the
// no-picture image.
void Frmmain::afficherCouverture(const QString& chemin) {
    // Loading is tried only for a non-empty path. On success the path goes into Photo's tag and
    // tip; on failure the no-picture image is also put into ImageTemp, so it always matches what
    // Photo shows.
    bool chargee = false;
    if (!texte::EstVide(chemin)) chargee = ImageTemp->charger(chemin);
    if (chargee) {
        Photo->setImage(ImageTemp->image());
        ui::setTag(Photo, chemin);
        Photo->setToolTip(chemin);
    } else {
        ImageTemp->setImage(PasPhoto->image());
        Photo->setImage(PasPhoto->image());
        ui::setTag(Photo, QString());
        // A path whose file has gone stays visible as the hint.
        Photo->setToolTip(texte::EstVide(chemin) ? QString() : chemin);
    }
    AjusterPhoto(Cadre, Photo);
}

// The launcher and the refresh of the detail pages run once the current
// event has been handled: the layout step runs inside resize and activation
// events, which must not open a modal dialog. Until they have run, the
// layout steps that follow add no second display: a window manager fits the
// newly shown window to its desktop while the launcher is open, and that
// resize must neither bring the launcher back once it is closed nor show
// it again once it is minimised.
void Frmmain::queueFinAffichage() {
    // Only one run waits at a time: layout steps before finAffichage() ends queue nothing more.
    if (finAffichageEnAttente_) return;
    finAffichageEnAttente_ = true;
    // A zero-delay single shot runs once control is back in the event loop, outside the resize or
    // activation event that started the layout.
    QTimer::singleShot(0, this, &Frmmain::finAffichage);
}

void Frmmain::finAffichage() {
    // A notice of the load still on screen comes before the launcher, not
    // beneath it.
    if (ui::messagesOuverts() > 0) {
        ui::apresLesMessages(this, [this] { finAffichage(); });
        return;
    }
    // The launcher opens only when SplashAuto holds; the setting is then written back as true.
    if (param::SplashAuto(true)) {
        param::setSplashAuto(param::texteVerite(true));
        fenetres::afficher(QStringLiteral("Splash"));
    }
    param::setFirstTime(QStringLiteral("1"));
    // The flag is cleared only after the launcher's modal run has returned, so resizes during it
    // queued nothing.
    finAffichageEnAttente_ = false;
    // The upper list is used when its selection is the right pane's title, otherwise the lower
    // one.
    if (Liste->texteSelection() == LTDroit->caption())
        ListeHaute();
    else
        ListeBasse();
    reprendreLeClavier();
}

void Frmmain::SSResizer3_Event10() {
    // Centres the button frame on the page beside BarreVert: BarreVert 300, page 8000, frame 2000
    // gives 300 + (8000 - 2000) / 2 = 3300.
    ui::setGauche(CadreBouton, ui::largeur(BarreVert) +
                                   (ui::largeur(Detail_Film[0]) - ui::largeur(CadreBouton)) / 2);
    Etat().RedimEnCours = false;
    AjusterPhoto(Cadre, Photo);
    Loops->setValeur(param::Loop());
    CadreBouton->show();
}

// ---- Menu bar, page buttons, minimise, quit, activation, timer -----------

void Frmmain::Menu_Click(int index, bool valeur) {
    // Only the latch going down acts; the button is released at the end, ready for the next click.
    if (!valeur) return;
    switch (index) {
        case 0:
            fenetres::afficher(QStringLiteral("Splash"));
            break;
        case 1:
            ui::setTag(Menu[1], QStringLiteral("M"));
            fenetres::afficher(QStringLiteral("Impression"));
            break;
        case 2:
            fenetres::afficher(QStringLiteral("Recherche"));
            break;
        case 3:
            OuvrirFichier(CheminInstallation(QStringLiteral("Help/index.htm")));
            break;
        case 4:
            OuvrirSiteWeb();
            break;
        case 5:
            AfficherPays();
            break;
        default:
            break;
    }
    Menu[index]->setValeur(false);
}

// Hints are T_Libelle entries 23 to 27 and 30; the first and fourth buttons add the product title.
void Frmmain::Menu_MouseEnter(int index) {
    if (index < 0 || index > 5) return;
    Menu[index]->setImageRelachee(dessins::menu(index, true));
    static const int kHints[6] = {23, 24, 25, 26, 27, 30};
    QString hint = T_Libelle[static_cast<size_t>(kHints[index])];
    if (index == 0 || index == 3) hint += " " + TitreProduit;
    TMenu[1]->setCaption(hint);
    pMenu->show();
}

void Frmmain::Menu_MouseExit(int index) {
    if (index < 0 || index > 5) return;
    Menu[index]->setImageRelachee(dessins::menu(index, false));
    TMenu[1]->setCaption(QString());
    pMenu->hide();
}

void Frmmain::Btn_Detail_Film_Click(int index, bool valeur) {
    // Every page is hidden, then the chosen one shown, and the window's tag records its index.
    if (!valeur || index < 0 || index > 9) return;
    ui::setTag(this, QString::number(index));
    for (ctl::Cadre* p : Detail_Film) p->hide();
    Detail_Film[index]->show();
}

// Code 99 makes a restore reopen no dialog; the Pop window is minimised and this one hidden.
void Frmmain::Btn_Min_Click(bool valeur) {
    if (!valeur) return;
    Etat().EcranReduit = 99;
    Pop::instance()->setWindowState(Qt::WindowMinimized);
    hide();
    Btn_Min->setValeur(false);
}

void Frmmain::Btn_Quit_Click(bool valeur) {
    if (!valeur) return;
    QuitterApplication();
    Btn_Quit->setValeur(false);
}

// Acts only when the width differs from the screen's and from the width left after the last
// attempt. Example: screen 1920 wide, window kept at 1900: one resize runs, the width stays 1900,
// largeurRefusee_ becomes 1900 and later activations return at once; a width that matches resets
// it to -1.
void Frmmain::Form_Activate() {
    const QRect e = ecran();
    // A width the window system imposed again after the last resize is not
    // fought over at every activation.
    if (width() == e.width() || width() == largeurRefusee_) return;
    hide();
    ui::placer(this, 0, 0, ui::twips(e.width()), ui::twips(e.height()));
    move(e.topLeft());
    SSResizer1->appliquer();
    SSResizer1_Event10();
    largeurRefusee_ = width() == e.width() ? -1 : width();
}

// A new value from 0 to 255 is drawn until it differs from the current colour's value, so each
// tick changes the title's colour.
void Frmmain::Timer1_Timer() {
    const qint64 avant = couleur::versRgb(Anim->couleurTexte());
    qint64 v = 0;
    do {
        v = QRandomGenerator::global()->bounded(256);
    } while (v == avant);
    Anim->setCouleurTexte(couleur::depuisRgb(v));
}

// Activations before Charger() has finished are passed on without a new layout.
bool Frmmain::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && charge_) Form_Activate();
    return QWidget::event(e);
}

namespace {
// True only for a key press of F1 to F12; other events and key releases give false.
bool estToucheFonction(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int touche = static_cast<const QKeyEvent*>(e)->key();
    return touche >= Qt::Key_F1 && touche <= Qt::Key_F12;
}
}  // namespace

// A function key that reaches Liste or LFilms outside a rename is remembered, so keyPressEvent()
// knows it came from a list and leaves it to the list's own key signal instead of calling
// Liste_KeyDown() again.
bool Frmmain::eventFilter(QObject* o, QEvent* e) {
    boutonDeTitreSansTab(o, e);
    // No list accepts a function key: each one goes on to the window. A
    // rename keeps its keys (ListeRapport), so the window never sees them.
    if ((o == Liste || o == LFilms) && estToucheFonction(e) &&
        !static_cast<ctl::ListeRapport*>(o)->editeurEnCours())
        toucheDesListes_ = e;
    return QWidget::eventFilter(o, e);
}

// Other keys go first to toucheDuControle(), and only unhandled ones to QWidget.
void Frmmain::keyPressEvent(QKeyEvent* e) {
    if (!estToucheFonction(e)) {
        if (!toucheDuControle(e)) QWidget::keyPressEvent(e);
        return;
    }
    // The remembered event is cleared on every function key, so a later event at the same address
    // is never taken for one from a list.
    const bool desListes = std::exchange(toucheDesListes_, nullptr) == e;
    // Shift+F10, the desktop's context-menu key, from anywhere.
    if (e->key() == Qt::Key_F10 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        demanderMenuContextuel();
        return;
    }
    // A function key from elsewhere is handled as the upper list would handle it.
    if (!desListes) Liste_KeyDown(e->key(), e->modifiers());
}

// While damages are reported, the count line keeps that report and counts are not written.
void Frmmain::ecrireCompte(const QString& texte) {
    if (!Etat().DommagesSignales.isEmpty()) return;
    LBGauche->setCaption(texte);
    LBGauche->setToolTip(QString());
}

// Returns with nothing done when this window is hidden, when a modal or popup window is open, or
// while a list rename is open.
void Frmmain::reprendreLeClavier() {
    // A window of the program still open over this one keeps it.
    if (!isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    for (ctl::ListeRapport* l : {Liste, LFilms, ListeExL})
        if (l->editeurEnCours()) return;
    activateWindow();
    // A field the user clicked or a control reached by Tab keeps it; from
    // anywhere else (a button the window system chose) it goes to the
    // upper list.
    QWidget* champ = focusWidget();
    // A focused widget counts as chosen when Tab reached it or it takes focus by click; it keeps
    // the keyboard only when it is not this window or a list, takes Tab focus, and is visible and
    // enabled.
    const bool choisi =
        champ && (champ == clavierParTab_ || (champ->focusPolicy() & Qt::ClickFocus));
    if (choisi && champ != this && !qobject_cast<ctl::ListeRapport*>(champ) &&
        (champ->focusPolicy() & Qt::TabFocus) && champ->isVisible() && champ->isEnabled())
        champ->setFocus(Qt::OtherFocusReason);
    else
        Liste->setFocus(Qt::OtherFocusReason);
}

// Ignoring the event keeps the window from closing by itself; QuitterApplication() ends the
// program as Btn_Quit does.
void Frmmain::closeEvent(QCloseEvent* e) {
    // The window has no system close button; a close request quits the
    // same way as its own button.
    e->ignore();
    QuitterApplication();
}

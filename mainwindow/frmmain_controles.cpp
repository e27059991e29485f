// The main window's controls as they stand at design time: every control
// with its name, kind, container and geometry in twips. The layout step and
// the page loaders move and size them from there.

#include <QPlainTextEdit>

#include "core/etat.h"
#include "core/jauge.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listeimages.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/redimensionneur.h"

namespace {
// Rows are built inside the scrolled content, not on the scroll frame. For a Defilement this
// returns its contenu(); any other parent is returned as it is. creerPage always passes a page's
// SSScroll, so it gets the content.
QWidget* dans(QWidget* parent) {
    if (auto* d = qobject_cast<ctl::Defilement*>(parent)) return d->contenu();
    return parent;
}

// Design-time rows of the detail pages. A row holds one or more controls
// "kind:name"; kinds: L label, V value button, C check box, O option,
// X text box (with its label row above), J gauge, S section heading, A a
// label that shows a value.
struct Ligne {
    // Up to four entries per row. Rows written with fewer names leave the rest null, because
    // aggregate initialisation fills them with nullptr, and creerPage stops at the first null. The
    // CoteSerie row of page 5 fills all four, so the loop ends at the array's bound.
    const char* controles[4];
};

// The tables are function-local statics, built on the first call and returned by reference. Any
// page outside 1 to 9, page 0 included, gets the empty table; page 0 is built by hand in
// creerPages.
const std::vector<Ligne>& lignesPage(int page) {
    static const std::vector<Ligne> p1 = {
        {{"L:LSerie", "V:Serie"}},  {{"L:LNumKadro", "V:NumKadro"}}, {{"L:LISBN", "V:ISBN"}},
        {{"L:LISSN", "V:ISSN"}},    {{"L:LNbPage", "V:NbPage"}},     {{"L:LGenre", "V:Genre(0)"}},
        {{"L:LPays", "V:Pays(0)"}}, {{"L:LColl", "V:Coll(0)"}},      {{"L:LInfos", "X:Infos"}},
        {{"L:LHist", "X:Hist"}}};
    // Separator rows take a taller step than plain rows (see the 'S' case). The last three rows
    // put two check boxes side by side, at x 150 and 2750.
    static const std::vector<Ligne> p2 = {{{"S:Separateur(0)"}},
                                          {{"L:LDPret", "V:DPret"}},
                                          {{"L:LNPret", "V:NPret"}},
                                          {{"S:Separateur(1)"}},
                                          {{"L:LDA", "V:DA"}},
                                          {{"L:LPrixA", "V:PrixA"}},
                                          {{"L:LMois", "V:Mois(0)"}},
                                          {{"L:LCotes", "V:Cotes(0)"}},
                                          {{"S:Separateur(2)"}},
                                          {{"L:LCouleur", "V:Couleur"}},
                                          {{"L:LFormat", "V:Format"}},
                                          {{"L:LDateParu", "V:Dateparu"}},
                                          {{"L:LDepotLegale", "V:DepotLegale"}},
                                          {{"L:LEtat", "J:Etat"}},
                                          {{"C:LBrochee", "C:LEditionOri"}},
                                          {{"C:LHorsSerie", "C:LIntegral"}},
                                          {{"C:LSerieLim", "C:LCoffret"}}};
    // The contributor rows: a heading row of two labels, then the first element of each array
    // (ActI(0), NomI(0)), with the narrower widths chosen for those two names in the 'V' case.
    static const std::vector<Ligne> p3 = {{{"L:LScena", "V:Scena"}},   {{"L:LDessin", "V:Dessin"}},
                                          {{"L:LColor", "V:Color"}},   {{"L:LEdit", "V:Edit"}},
                                          {{"S:Separateur(3)"}},       {{"L:LActI", "L:LNomI"}},
                                          {{"V:ActI(0)", "V:NomI(0)"}}};
    // Page 4 is short because its rows start below the two dedication pictures; creerPage starts
    // this page at y 3300.
    static const std::vector<Ligne> p4 = {
        {{"L:LDateD", "V:DateD"}}, {{"L:LLieuD", "V:LieuD"}}, {{"L:LEtatD", "J:EtatD"}}};
    // The CoteSerie row is the only one with four controls; its widths and the move of SerieSur20
    // are chosen by name in the 'V' case.
    static const std::vector<Ligne> p5 = {
        {{"S:Separateur(4)"}},
        {{"L:LNoteG", "J:NoteG"}},
        {{"L:LNoteD", "J:NoteD"}},
        {{"L:LNoteS", "J:NoteS"}},
        {{"S:Separateur(5)"}},
        {{"L:LSiteWeb(0)", "V:SiteWeb(0)"}},
        {{"L:LSiteWeb(1)", "V:SiteWeb(1)"}},
        {{"S:Separateur(6)"}},
        {{"L:LNomGenre", "V:NomGenre"}},
        {{"L:LEditeur", "V:Editeur"}},
        {{"L:LCoteSerie", "V:CoteSerie", "V:CoteSerieSur20", "V:SerieSur20"}},
        {{"L:LCommentaire", "X:Commentaire"}},
        {{"L:LHistoire", "X:Histoire"}}};
    static const std::vector<Ligne> p6 = {{{"L:LNom", "V:Nom"}},
                                          {{"L:LPrenom", "V:Prenom"}},
                                          {{"L:LSurnom", "V:SurNom"}},
                                          {{"L:LNaiss", "V:Naiss"}},
                                          {{"L:LLieuN", "V:LieuN"}},
                                          {{"L:LPaysN", "V:PaysN"}},
                                          {{"S:Separateur(7)"}},
                                          {{"L:LActivite", "A:Activite"}},
                                          {{"C:Métiers(0)", "C:Métiers(1)"}},
                                          {{"S:Separateur(8)"}},
                                          {{"L:LLiens(0)", "V:Liens(0)"}},
                                          {{"L:LLiens(1)", "V:Liens(1)"}},
                                          {{"L:LCommA", "X:CommA"}}};
    // AdressE(1) has no label, and the 'V' case places it at x 2500. That is where AdressE(0)
    // lands after its 2300-wide label plus the 50 gap (150 + 2350), so the second address line
    // sits under the first.
    static const std::vector<Ligne> p7 = {
        {{"L:LNomE", "V:NomE"}},   {{"S:Separateur(9)"}},   {{"L:LAdressE", "V:AdressE(0)"}},
        {{"V:AdressE(1)"}},        {{"L:LCPE", "V:CPE"}},   {{"L:LVilleE", "V:VilleE"}},
        {{"L:LPAysE", "V:PaysE"}}, {{"L:LTelE", "V:TelE"}}, {{"L:LSiteE", "V:SiteE"}}};
    // The eight TypeExlibris options go two per row over four rows.
    static const std::vector<Ligne> p8 = {{{"L:LDescriptionX", "V:DescriptionX"}},
                                          {{"L:LSerieX", "V:SerieX"}},
                                          {{"L:LDessinX", "V:DessinX"}},
                                          {{"O:TypeExlibris(0)", "O:TypeExlibris(1)"}},
                                          {{"O:TypeExlibris(2)", "O:TypeExlibris(3)"}},
                                          {{"O:TypeExlibris(4)", "O:TypeExlibris(5)"}},
                                          {{"O:TypeExlibris(6)", "O:TypeExlibris(7)"}},
                                          {{"C:DedicaceX", "C:SigneX"}},
                                          {{"S:Separateur(12)"}},
                                          {{"L:LDAX", "V:DAX"}},
                                          {{"L:LPrixAX", "V:PrixAX"}},
                                          {{"L:LLibrairie", "V:Librairie"}},
                                          {{"S:Separateur(13)"}},
                                          {{"L:LCommX", "X:CommX"}}};
    static const std::vector<Ligne> p9 = {
        {{"L:LNomP", "V:NomP"}},         {{"L:LNumP", "V:NumP"}},
        {{"L:LEditeurP", "V:EditeurP"}}, {{"L:LParutionP", "V:ParutionP"}},
        {{"C:ReliureP", "C:HSP"}},       {{"S:Separateur(10)"}},
        {{"L:LDepotLP", "V:DepotLP"}},   {{"L:LDAP", "V:DAP"}},
        {{"L:lPrixAP", "V:PrixAP"}},     {{"S:Separateur(11)"}},
        {{"L:LCommP", "X:CommP"}}};
    // Returned for any page with no table.
    static const std::vector<Ligne> vide;
    switch (page) {
        case 1:
            return p1;
        case 2:
            return p2;
        case 3:
            return p3;
        case 4:
            return p4;
        case 5:
            return p5;
        case 6:
            return p6;
        case 7:
            return p7;
        case 8:
            return p8;
        case 9:
            return p9;
        default:
            return vide;
    }
}

// Size of every detail page in twips; the scroll areas and page 0's frame are derived from these
// two values.
constexpr int kLargeurPage = 5475;
constexpr int kHauteurPage = 5895;
// Vertical step of a plain row. Separators and text boxes replace it with their own height in
// creerPage.
constexpr int kPasLigne = 330;
}  // namespace

// Controls are created in stacking order: among siblings, a later one is drawn above an earlier
// one, which the overlapping bands and labels below rely on.
void Frmmain::creerControles() {
    setObjectName("Frmmain");
    ui::placer(this, 0, 0, 11415, 8415);

    Fond = ui::creer<ctl::Cadre>(this, "Fond", 0, 0, 11415, 8415);
    Fond->setImageFond(dessins::fondParDefaut());

    // Runs every 30 000 ms once started, which is not done here. It is a child of Fond, so it is
    // deleted with it.
    Timer1 = new QTimer(Fond);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(30000);

    // Top bar.
    Anim2 = ui::creer<ctl::Panneau>(Fond, "Anim2", 0, 0, 11235, 600);
    // The three top-bar panels share the same colour. Coin starts at 10320, inside Anim's right
    // end (10435), so it covers it.
    Anim2->setBiseau(ctl::Panneau::Aucun);
    Anim2->setCouleurFond(QColor(236, 228, 210));
    Anim = ui::creer<ctl::Panneau>(Anim2, "Anim", 0, 0, 10435, 600);
    Anim->setBiseau(ctl::Panneau::Aucun);
    Anim->setCouleurFond(QColor(236, 228, 210));
    Anim->setAlignement(Qt::AlignLeft | Qt::AlignVCenter);
    Coin = ui::creer<ctl::Panneau>(Anim2, "Coin", 10320, 0, 795, 600);
    Coin->setBiseau(ctl::Panneau::Aucun);
    Coin->setCouleurFond(QColor(236, 228, 210));
    Btn_Min = ui::creer<ctl::Bouton>(Coin, "Btn_Min", 30, 100, 345, 345);
    Btn_Min->setCaption(QStringLiteral("_"));
    Btn_Quit = ui::creer<ctl::Bouton>(Coin, "Btn_Quit", 405, 100, 345, 345);
    Btn_Quit->setCaption(QStringLiteral("X"));
    // Both title buttons are made bold with a coloured hover, after their captions are set.
    for (ctl::Bouton* b : {Btn_Min, Btn_Quit}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setSurvolColore(true);
    }

    // Left pane.
    Gauche = ui::creer<QFrame>(Fond, "Gauche", 360, 720, 3900, 6495);
    // The left pane stacks, from the top: band 0–300, Liste 300–2475, centre band 2475–2775, lower
    // list 2775–4950 and bottom band from 6120.
    TGauche = ui::creer<ctl::Image>(Gauche, "TGauche", 0, 0, 3900, 300);
    TGauche->setEtirer(true);
    TGauche->setImage(dessins::bande(260, 20));
    LTGauche = ui::creer<ctl::Etiquette>(Gauche, "LTGauche", 0, 0, 3900, 300);
    LTGauche->setAlignment(Qt::AlignCenter);
    Liste = ui::creer<ctl::ListeRapport>(Gauche, "Liste", 0, 300, 3900, 2175);
    TCentre = ui::creer<ctl::Image>(Gauche, "TCentre", 0, 2475, 3900, 300);
    TCentre->setEtirer(true);
    // LTCentre2 and the LTCentre button share TCentre's rectangle; being created later, they lie
    // above the band picture.
    LTCentre2 = ui::creer<ctl::Etiquette>(Gauche, "LTCentre2", 0, 2475, 3900, 300);
    LTCentre2->setAlignment(Qt::AlignCenter);
    LTCentre = ui::creer<ctl::Bouton>(Gauche, "LTCentre", 0, 2475, 3900, 300);
    LTCentre->setImageRelachee(dessins::bande(260, 20));
    LTCentre->setImageEnfoncee(dessins::bande(260, 20));
    LTCentre->setSurvolColore(true);
    LFilms = ui::creer<ctl::ListeRapport>(Gauche, "LFilms", 0, 2775, 3900, 2175);
    // LFilms and ListeExL share one rectangle. ListeExL starts hidden, so LFilms is the one seen
    // first.
    ListeExL = ui::creer<ctl::ListeRapport>(Gauche, "ListeExL", 0, 2775, 3900, 2175);
    ListeExL->hide();
    BGauche = ui::creer<ctl::Image>(Gauche, "BGauche", 0, 6120, 3900, 300);
    BGauche->setEtirer(true);
    LBGauche = ui::creer<ctl::Etiquette>(Gauche, "LBGauche", 0, 6125, 3900, 300);
    LBGauche->setAlignment(Qt::AlignCenter);
    for (ctl::Etiquette* e : {LTGauche, LTCentre2, LBGauche}) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    // The copy must come after the bold loop so that the button takes the bold font; the same
    // holds for LTDroit below.
    LTCentre->setFont(LTGauche->font());

    // Right pane.
    Droit = ui::creer<QFrame>(Fond, "Droit", 4560, 720, 6465, 6495);
    TDroit = ui::creer<ctl::Image>(Droit, "TDroit", 0, 0, 6450, 300);
    TDroit->setEtirer(true);
    LTDroit = ui::creer<ctl::Etiquette>(Droit, "LTDroit", 0, 0, 6450, 300);
    LTDroit->setAlignment(Qt::AlignCenter);
    LTDroit->setFont(LTGauche->font());
    // The 990-wide bar to the left of the pages that holds the page buttons.
    BarreVert = ui::creer<ctl::Panneau>(Droit, "BarreVert", 0, 300, 990, 6855);
    BarreVert->setBiseau(ctl::Panneau::Aucun);
    BarreVert->setCouleurFond(QColor(226, 216, 194));
    for (int k = 0; k < 10; ++k) {
        // Buttons 0 to 4 are stacked down the bar at 0, 990, 1980, 2970 and 3960. Buttons 5 to 9
        // all start at 990, on top of each other, until the layout step places them.
        const int haut = k <= 4 ? k * 990 : 990;
        auto* b = ui::creer<ctl::Bouton>(BarreVert, ui::nomElement("Btn_Detail_Film", k), 10, haut,
                                         970, 990);
        // All ten page buttons share group 1, as the two RectoVerso buttons do inside CadreBouton.
        b->setGroupe(1);
        b->setImageRelachee(dessins::page(k));
        // Page button k takes picture k when released and picture 10 + k when pressed, so page()
        // is asked for 0 to 19.
        b->setImageEnfoncee(dessins::page(10 + k));
        Btn_Detail_Film[k] = b;
    }
    // All ten pages lie at the same spot, right of the bar. Only pages 1 to 9 get a scroll area,
    // stored at SSScroll[k - 1], so SSScroll[3] belongs to page 4.
    for (int k = 0; k < 10; ++k) {
        auto* p = ui::creer<ctl::Cadre>(Droit, ui::nomElement("Detail_Film", k), 990, 300,
                                        kLargeurPage, kHauteurPage);
        p->setCouleurFond(QColor(250, 247, 240));
        Detail_Film[k] = p;
        if (k > 0) {
            // Pages 2, 3 and 6 start their scroll area at 240 rather than 300. Its height is the
            // rest of the page: 5895 − 240 = 5655 for page 2. Its width is 5475 − 50 = 5425.
            const int haut = (k == 2 || k == 3 || k == 6) ? 240 : 300;
            auto* s = ui::creer<ctl::Defilement>(p, ui::nomElement("SSScroll", k - 1), 0, haut,
                                                 kLargeurPage - 50, kHauteurPage - haut);
            SSScroll[k - 1] = s;
        }
    }
    BDroit = ui::creer<ctl::Image>(Droit, "BDroit", 0, 6120, 6450, 300);
    BDroit->setEtirer(true);

    // Menu bar and title bar.
    BarreHor2 = ui::creer<ctl::Cadre>(Fond, "BarreHor2", 0, 7320, 11415, 720);
    BarreHor2->setCouleurFond(QColor(214, 196, 160));
    for (int k = 0; k < 6; ++k) {
        auto* m =
            ui::creer<ctl::Bouton>(BarreHor2, ui::nomElement("Menu", k), k * 1200, 0, 825, 720);
        m->setImageRelachee(dessins::menu(k, false));
        m->setImageEnfoncee(dessins::menu(k, true));
        Menu[k] = m;
    }
    pMenu = ui::creer<ctl::Panneau>(BarreHor2, "pMenu", 6925, 112, 4390, 495);
    pMenu->setBiseau(ctl::Panneau::Aucun);
    pMenu->setCouleurFond(QColor(255, 251, 230));
    // pMenu starts hidden.
    pMenu->hide();
    TMenu[0] = ui::creer<ctl::Panneau>(pMenu, "TMenu(0)", 0, 0, 435, 495);
    TMenu[1] = ui::creer<ctl::Panneau>(pMenu, "TMenu(1)", 435, 0, 450, 495);
    TMenu[2] = ui::creer<ctl::Panneau>(pMenu, "TMenu(2)", 1080, 0, 195, 450);
    for (ctl::Panneau* t : TMenu) {
        t->setBiseau(ctl::Panneau::Aucun);
        t->setCouleurFond(QColor(255, 251, 230));
    }
    TMenu[1]->setAlignement(Qt::AlignLeft | Qt::AlignVCenter);
    // Title bar below the menu bar; setImageFond is given an empty pixmap, unlike Fond.
    BarreHor = ui::creer<ctl::Cadre>(Fond, "BarreHor", 0, 8000, 11415, 495);
    BarreHor->setCouleurFond(QColor(92, 64, 40));
    BarreHor->setImageFond(QPixmap());
    Titre[1] = ui::creer<ctl::Etiquette>(BarreHor, "Titre(1)", 150, 50, 6000, 420);
    // Titre(1) lies 30 twips right and down of Titre(0) in a dark colour. Titre(0) is light and
    // raised above it, so the caption shows over a dark offset copy.
    Titre[0] = ui::creer<ctl::Etiquette>(BarreHor, "Titre(0)", 120, 20, 6000, 420);
    for (ctl::Etiquette* t : Titre) {
        QFont f = t->font();
        f.setPointSize(14);
        f.setBold(true);
        f.setItalic(true);
        t->setFont(f);
    }
    Titre[0]->setCouleurTexte(QColor(250, 236, 200));
    Titre[1]->setCouleurTexte(QColor(20, 10, 0));
    Titre[0]->raise();

    // Hidden helpers.
    Img = new ctl::ListeImages(Fond);
    Img->setObjectName("Img");
    // The nine kind icons are added in kind order, 1 to 9.
    for (int g = 1; g <= 9; ++g) Img->ajouter(dessins::icone(g));
    Icone_DEco = ui::creer<ctl::Image>(Fond, "Icone_DEco", 0, 0, 240, 240);
    Icone_DEco->hide();
    // Zero-sized and hidden; it only holds the no-photo picture for other code to take.
    PasPhoto = ui::creer<ctl::Image>(Fond, "PasPhoto", 0, 0, 0, 0);
    PasPhoto->setImage(dessins::pasDePhoto());
    PasPhoto->hide();
    ImageTemp = ui::creer<ctl::Image>(Fond, "ImageTemp", 0, 0, 0, 0);
    ImageTemp->hide();

    // Loading panel.
    Chargement = ui::creer<ctl::Panneau>(Fond, "Chargement", 3700, 3500, 4000, 1200);
    SSPanel1 = ui::creer<ctl::Panneau>(Chargement, "SSPanel1", 60, 60, 3880, 1080);
    SSPanel1->setBiseau(ctl::Panneau::Enfonce);
    Label1 = ui::creer<ctl::Etiquette>(SSPanel1, "Label1", 120, 90, 3640, 400);
    Label1->setAlignment(Qt::AlignCenter);
    Pb = ui::creer<ctl::Panneau>(SSPanel1, "Pb", 120, 560, 3640, 360);
    Pb->setBiseau(ctl::Panneau::Enfonce);
    Pb->setCouleurFond(Qt::white);
    Pb->setPourcentage(0);
    Chargement->hide();

    // Needs Detail_Film and SSScroll, created above, so it must follow the right pane.
    creerPages();

    // Follows Fond, Gauche and Droit against the window's design size. SSResizer2 gets Gauche's
    // own design size (3900 × 6495).
    SSResizer1 = new ctl::Redimensionneur(this, QSize(11415, 8415));
    SSResizer1->setObjectName("SSResizer1");
    SSResizer1->suivre(Fond);
    SSResizer1->suivre(Gauche);
    SSResizer1->suivre(Droit);
    SSResizer2 = new ctl::Redimensionneur(Gauche, QSize(3900, 6495));
    SSResizer2->setObjectName("SSResizer2");
}

void Frmmain::creerPages() {
    // Page 0: the cover.
    QWidget* p0 = Detail_Film[0];
    // Its background matches the page colour, so the panel does not show as a box.
    CadreBouton = ui::creer<ctl::Panneau>(p0, "CadreBouton", 1080, 300, 4335, 420);
    CadreBouton->setBiseau(ctl::Panneau::Aucun);
    CadreBouton->setCouleurFond(QColor(250, 247, 240));
    for (int k = 0; k < 2; ++k) {
        auto* b = ui::creer<ctl::Bouton>(CadreBouton, ui::nomElement("RectoVerso", k),
                                         k == 0 ? 1560 : 2220, 0, 555, 420);
        b->setGroupe(1);
        b->setImageEnfoncee(dessins::face(k));
        b->setImageRelachee(dessins::face(2 + k));
        RectoVerso[k] = b;
    }
    Loops = ui::creer<ctl::Bouton>(p0, "Loops", 120, 300, 480, 420);
    Loops->setImageRelachee(dessins::loupe());
    Loops->setImageEnfoncee(dessins::loupe());
    // The frame keeps a 120 margin: it is 5475 − 240 = 5235 wide and 5895 − 960 = 4935 high from y
    // 840. It ends at 5775, 120 above the page's foot.
    Cadre =
        ui::creer<ctl::Etiquette>(p0, "Cadre", 120, 840, kLargeurPage - 240, kHauteurPage - 960);
    Cadre->setFrameShape(QFrame::Box);
    Cadre->setCouleurTexte(QColor(201, 150, 72));  // the frame line
    // Starts at the frame's top-left corner with no size; the size is set later.
    Photo = ui::creer<ctl::Image>(p0, "Photo", 120, 840, 0, 0);
    Photo->setEtirer(true);
    ui::pointeurPerso(Photo, true);
    // Of page 0's controls, only the frame is given to this resizer.
    SSResizer3 = new ctl::Redimensionneur(p0, QSize(kLargeurPage, kHauteurPage));
    SSResizer3->setObjectName("SSResizer3(0)");
    SSResizer3->suivre(Cadre);

    // Pages 1 to 9 come after page 0; their scroll areas already exist.
    for (int page = 1; page <= 9; ++page) creerPage(page);

    // Page 1: the quality gauge sits outside the scroll area.
    ui::creer<Jauge>(Detail_Film[1], "Qualite", kLargeurPage - 1400, 20, 250, 240);
    // Page 4: the two dedication pictures above the fields.
    QWidget* c4 = SSScroll[3]->contenu();
    // The pictures fill y 120 to 3120 of page 4's content, which is why its rows start at 3300.
    // The two frames stand at x 150 and 2750, each 2450 wide, so the second ends at 5200.
    for (int k = 0; k < 2; ++k) {
        auto* f = ui::creer<ctl::Panneau>(c4, ui::nomElement("FDedicace", k), 150 + k * 2600, 120,
                                          2450, 3000);
        f->setBiseau(ctl::Panneau::Enfonce);
        f->setCouleurFond(QColor(250, 247, 240));
        auto* ph = ui::creer<ctl::Image>(f, ui::nomElement("PhotoDedi", k), 60, 60, 2330, 2880);
        ph->setEtirer(true);
    }
}

// y runs down the page across rows and x runs across each row. Each control moves x on; a row
// moves y by its height, which separators and text boxes raise.
void Frmmain::creerPage(int page) {
    QWidget* contenu = dans(SSScroll[page - 1]);
    int y = page == 4 ? 3300 : 120;
    for (const Ligne& ligne : lignesPage(page)) {
        int x = 150;
        int hauteurLigne = kPasLigne;
        for (const char* c : ligne.controles) {
            if (!c) break;
            const QString definition = QString::fromUtf8(c);
            // The first character picks the kind; mid(2) skips "kind:" to give the objectName.
            const QChar genre = definition.at(0);
            const QString nom = definition.mid(2);
            switch (genre.toLatin1()) {
                case 'L': {
                    // A 2300-wide label, then a 50 gap, so a row's value starts at x 2500.
                    auto* e = ui::creer<ctl::Etiquette>(contenu, nom, x, y, 2300, 285);
                    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    x += 2350;
                    break;
                }
                case 'A': {
                    auto* e = ui::creer<ctl::Etiquette>(contenu, nom, x, y, 2900, 285);
                    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    x += 2950;
                    break;
                }
                case 'V': {
                    // Trace of page 5's CoteSerie row: label at 150, x becomes 2500. CoteSerie at
                    // 2500, 1200 wide, so x is 3750. CoteSerieSur20 at 3750, 800 wide (court, as
                    // it starts with "CoteSerie"), so x is 4600. SerieSur20 is created at 4600,
                    // then moved below.
                    const bool court = nom.startsWith("CoteSerie") || nom == "SerieSur20";
                    const int w = nom == "CoteSerie" ? 1200
                                  : court            ? 800
                                  : nom == "ActI(0)" ? 2300
                                  : nom == "NomI(0)" ? 2800
                                                     : 2900;
                    const int gauche = nom == "AdressE(1)" ? 2500 : x;
                    auto* b = ui::creer<ctl::Bouton>(contenu, nom, gauche, y, w, 285);
                    b->setPlat(true);
                    // Every value button starts with the ChampVide() caption; the next lines
                    // replace it for the two quote parts.
                    b->setCaption(ChampVide());
                    // The series mark reads as a fraction "out of 20"; its bar
                    // lies left of the page.
                    if (nom == "CoteSerieSur20") b->setCaption(QStringLiteral("20"));
                    if (nom == "SerieSur20") {
                        b->setCaption(QStringLiteral("______"));
                        // The bar is moved to x −1440, y 2160, left of the content's edge,
                        // whatever x the row had reached.
                        ui::placer(b, -1440, 2160, 615, 255);
                    }
                    x = gauche + w + 50;
                    break;
                }
                case 'J': {
                    // Set 15 lower than the row so the 255-high gauge sits within the 285 row; x
                    // then moves by 1200.
                    ui::creer<Jauge>(contenu, nom, x, y + 15, 250, 255);
                    x += 1200;
                    break;
                }
                case 'C':
                case 'O': {
                    // Check boxes and options are made with new and named by hand. Each is 2500
                    // wide and x moves by 2600, so a pair sits at 150 and 2750.
                    QWidget* w = genre == 'C' ? static_cast<QWidget*>(new ctl::CaseACocher(contenu))
                                              : static_cast<QWidget*>(new ctl::Option(contenu));
                    w->setObjectName(nom);
                    ui::placer(w, x, y, 2500, 285);
                    x += 2600;
                    break;
                }
                case 'S': {
                    // A heading spans from x 60 across the page whatever x is, and makes the row
                    // 390 high instead of 330.
                    auto* s = ui::creer<ctl::Panneau>(contenu, nom, 60, y + 30, 5250, 270);
                    s->setAlignement(Qt::AlignLeft | Qt::AlignVCenter);
                    s->setCouleurFond(QColor(226, 216, 194));
                    QFont f = s->font();
                    f.setBold(true);
                    s->setFont(f);
                    hauteurLigne = 390;
                    break;
                }
                case 'X': {
                    auto* t = new QPlainTextEdit(contenu);
                    t->setObjectName(nom);
                    // The box sits one step below its label, at y + 330, and reaches y + 1530. The
                    // row takes 330 + 1300 = 1630, leaving 100 beneath the box.
                    ui::placer(t, 150, y + kPasLigne, 5150, 1200);
                    hauteurLigne = kPasLigne + 1300;
                    break;
                }
                default:
                    break;
            }
        }
        y += hauteurLigne;
    }
    // The content is 5125 wide, with 120 below the last row. Page 1: 120 + 8 × 330 + 2 × 1630 =
    // 6020, so the extent is 6140 high, more than its 5595-high scroll area.
    SSScroll[page - 1]->setEtendue(kLargeurPage - 350, y + 120);
}

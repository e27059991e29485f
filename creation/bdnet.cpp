#include "creation/bdnet.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "albumsheet/album.h"
#include "core/apparence.h"
#include "core/base.h"
#include "core/creationalbum.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "creation/bdnet_analyse.h"
#include "creation/navigateur.h"
#include "creation/valeurs.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/barreprogression.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/interaction/messages.h"
#include "platform/interaction/sablier.h"
#include "platform/legendes.h"
#include "platform/mesure.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/rangees.h"
#include "platform/twips.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {

FenetreDialogue::Description descriptionBDNet() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("BDNet");
    d.code = 10;
    d.image = images::Cadre::GrandEcran;
    d.texteTitre = 12;
    d.largeur = 14400;
    d.hauteur = 10800;
    d.fermeture = FenetreDialogue::Fermeture::Cacher;
    d.retour = FenetreDialogue::Retour::RegleCreation;
    return d;
}

// The caption of each Dataa field.
constexpr int kLabels[9] = {1, 2, 3, 0, 4, 5, 6, 8, 9};

// The detail panel's measures in twips: those of its captions are the least
// they take.
constexpr int kMarge = 240, kPas = 540, kHauteurBouton = 480;
constexpr int kLargeurPhoto = 3300, kLargeurLabel = 2040, kEcart = 300;
constexpr int kLargeurLabelNumero = 540, kLargeurEuro = 360;

}  // namespace

BDNet::BDNet() : FenetreDialogue(descriptionBDNet()) {
    // The browser loads the web engine, which takes seconds the first time:
    // the hourglass from here until the window is up, that is until the
    // event loop turns again, which it does once the window is shown.
    const bool avant = ui::sablierActif();
    ui::sablier(true);
    QTimer::singleShot(0, qApp, [avant] { ui::sablier(avant); });
    creerControles();
}

void BDNet::creerControles() {
    QWidget* z = zone();
    const int W = ui::largeur(z), H = ui::hauteur(z);

    GotO1 = ui::creer<ctl::Bouton>(z, "GotO1", 120, 90, 450, 420);
    imageBouton::preparer(GotO1, dessins::menu(0, false), dessins::menu(0, false));
    for (int i = 0; i < 2; ++i) {
        Navigation[i] = ui::creer<ctl::Bouton>(z, ui::nomElement("Navigation", i), 690 + i * 1500,
                                               90, 1380, 420);
        brancherBouton(Navigation[i]);
        Navigation[i]->setEnabled(false);
        connect(Navigation[i], &ctl::Bouton::clic, this,
                [this, i](bool v) { Navigation_Click(i, v); });
    }
    Analyse = ui::creer<ctl::Bouton>(z, "Analyse", 3780, 90, 1800, 420);
    brancherBouton(Analyse);
    Analyse->hide();
    Lbl_Chargement = ui::creer<ctl::Etiquette>(z, "Lbl_Chargement", 5760, 150, W - 5880, 330);
    Pb = ui::creer<ctl::BarreProgression>(z, "Pb", 5760, 150, 3000, 300);
    Pb->hide();
    connect(GotO1, &ctl::Bouton::clic, this, [this](bool v) { GotO1_Click(v); });
    connect(Analyse, &ctl::Bouton::clic, this, [this](bool v) { Analyse_Click(v); });

    // The browser; its web engine is loaded with the first one (navigateur.h).
    WebBrowser1 = new Navigateur(z);
    WebBrowser1->setObjectName("WebBrowser1");
    ui::placer(WebBrowser1, 120, 630, W - 240, H - 750);
    connect(WebBrowser1, &Navigateur::loadStarted, this, [this] { VisibiliteAnalyse(); });
    connect(WebBrowser1, &Navigateur::loadFinished, this, [this](bool ok) {
        // The status shows the finished state, never the last percentage.
        if (ok) {
            StatusAdresse(QString(), QStringLiteral("  100 %"));
        } else {
            StatusAdresse(Dire("erreur ...", "error ..."), QString());
            statutEnErreur_ = true;
        }
        VisibiliteAnalyse();
        CommandStateChange();
    });
    connect(WebBrowser1, &Navigateur::urlChanged, this, [this](const QUrl&) {
        CommandStateChange();
        VisibiliteAnalyse();
    });
    connect(WebBrowser1, &Navigateur::linkHovered, this,
            [this](const QString& lien) { StatusTextChange(lien); });
    // A browser that fails says so; the window stays usable.
    connect(WebBrowser1, &Navigateur::failed, this, [](const QString& message) {
        ui::message(ui::Style::Critique, Texte(0) + "\n" + message);
    });
    connect(WebBrowser1, &Navigateur::loadProgress, this, [this](int p) {
        if (p < 100) StatusAdresse(QString(), QStringLiteral("  %1 %").arg(p));
    });

    // The detail panel lies over the browser while it is shown: the fields
    // on the left, each after its caption, the summary under them, the two
    // pictures one above the other on the right and the two buttons at the
    // bottom. The fields and captions are laid out by disposerDetail().
    Detail = ui::creer<ctl::Panneau>(z, "Detail", 120, 90, W - 240, H - 210);
    Detail->setBiseau(ctl::Panneau::Releve);
    Detail->hide();
    const int Wd = ui::largeur(Detail), Hd = ui::hauteur(Detail);
    const int xPhotos = Wd - kMarge - kLargeurPhoto;
    const int basBoutons = Hd - kMarge - kHauteurBouton;

    // The fields and their captions, the boxes and the summary, in an area
    // that scrolls when a large font makes them taller than it.
    Champs =
        ui::creer<ctl::Defilement>(Detail, "Champs", 0, 0, xPhotos - kEcart / 2, basBoutons - 120);
    QWidget* c = Champs->contenu();
    for (int k = 0; k < 11; ++k)
        Label[k] = ui::creer<ctl::Etiquette>(c, ui::nomElement("Label", k), 0, 0,
                                             k == 2    ? kLargeurLabelNumero
                                             : k == 10 ? kLargeurEuro
                                                       : kLargeurLabel,
                                             300);
    for (int i = 0; i < 9; ++i)
        Dataa[i] = ui::creer<QLineEdit>(c, ui::nomElement("Dataa", i), 0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        InfoSupp[i] = ui::creer<ctl::CaseACocher>(c, ui::nomElement("InfoSupp", i), 0, 0, 0, 330);
    Histoire = ui::creer<QPlainTextEdit>(c, "Histoire", 0, 0, 0, 0);

    const int hauteurCadre = (basBoutons - 2 * kMarge - 180) / 2;
    for (int i = 0; i < 2; ++i) {
        Cadre[i] =
            ui::creer<ctl::Panneau>(Detail, QStringLiteral("Cadre%1").arg(i + 1), xPhotos,
                                    kMarge + i * (hauteurCadre + 180), kLargeurPhoto, hauteurCadre);
        Cadre[i]->setBiseau(ctl::Panneau::Enfonce);
        Photo[i] = ui::creer<ctl::Image>(Cadre[i], QStringLiteral("Photo%1").arg(i + 1), 0, 0,
                                         kLargeurPhoto, hauteurCadre);
        Photo[i]->setEtirer(true);
        ui::setTag(Photo[i], QString());
    }
    REvenir[0] = ui::creer<ctl::Bouton>(Detail, ui::nomElement("REvenir", 0), kMarge, basBoutons,
                                        3000, kHauteurBouton);
    BtnCreer[0] = ui::creer<ctl::Bouton>(Detail, ui::nomElement("BtnCreer", 0), Wd - kMarge - 2400,
                                         basBoutons, 2400, kHauteurBouton);
    brancherBouton(REvenir[0]);
    brancherBouton(BtnCreer[0]);
    connect(REvenir[0], &ctl::Bouton::clic, this, [this](bool v) { REvenir_Click(0, v); });
    connect(BtnCreer[0], &ctl::Bouton::clic, this, [this](bool v) { BtnCreer_Click(0, v); });

    // Esc closes the window from anywhere in it: the page, which keeps the
    // keys it is given, included.
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    echap->setContext(Qt::WindowShortcut);
    connect(echap, &QShortcut::activated, this, [this] { presser(Quit); });
    disposerDetail();
}

void BDNet::disposerDetail() {
    // Each field keeps the width of a usual value of its kind, each
    // caption the room its text needs before its field, on one line; where
    // a field would then lack its width, the captions go over their fields.
    // The area scrolls when the rows are taller than it (twice then: its bar
    // takes room).
    const int barre = ui::twips(Champs->verticalScrollBar()->sizeHint().width());
    const int H = ui::hauteur(Champs);
    int bas = 0;
    for (int passe = 0; passe < 2; ++passe) {
        bas = disposerChamps(ui::largeur(Champs) - kEcart / 2 - (passe == 0 ? 0 : barre), H);
        if (bas <= H) break;
    }
    Champs->setEtendue(ui::largeur(Champs) - (bas > H ? barre : 0), bas);
}

int BDNet::disposerChamps(int droiteChamps, int H) {
    const int largeurChamps = droiteChamps - kMarge;
    const int largeurColonne = (largeurChamps - kEcart) / 2;
    constexpr int kHauteurMax = 3000;

    const int hauteurChamp = std::max(360, ui::twips(Dataa[0]->sizeHint().height()));
    for (QLineEdit* d : Dataa) ui::setHauteur(d, hauteurChamp);
    // A usual value of each field's kind (valeurs.h), which it shows whole.
    int lisible[9];
    for (int i = 0; i < 9; ++i)
        lisible[i] = ui::largeurLisible(Dataa[i], QString::fromUtf8(valeurs::ParChamp[i]));
    const int largeurNumero = std::max(1500, lisible[1]);
    const int largeurEuro = std::max(kLargeurEuro, ui::besoinLargeur(Label[10]));
    ui::placer(Label[10], 0, 0, kLargeurEuro, 300);
    ui::ajusterLegende(Label[10], QSize(kLargeurEuro, 300), largeurEuro, kHauteurMax);
    // Each caption before its field, the fields of a column from one edge:
    // the widest caption's; the N°'s from its own. Where a field would then
    // lack the width of its values, every caption stands over its field.
    const int aCoteNumero = std::max(kLargeurLabelNumero, ui::besoinLargeur(Label[2]));
    const int titre = droiteChamps - largeurNumero - aCoteNumero - kEcart - kMarge;
    const int colonne = kMarge + largeurColonne + kEcart;  // the second field of a row
    const int finPrix = droiteChamps - largeurEuro - 90;   // the euro sign after the price
    int place =
        std::min({titre - lisible[0], largeurChamps - lisible[3], finPrix - colonne - lisible[8]});
    for (const int i : {2, 4, 5, 6, 7}) place = std::min(place, largeurColonne - lisible[i]);
    const int aCote = ui::colonneValeurs(
        {Label[0], Label[1], Label[3], Label[4], Label[5], Label[6], Label[8], Label[9]},
        kLargeurLabel, place, 0);
    const auto paire = [&](int i) {
        ui::Paire p{Label[kLabels[i]], Dataa[i], 0, lisible[i]};
        p.aCote = i == 1 && aCote ? aCoteNumero : aCote;
        return p;
    };

    // Two fields to a row, the N° at the end of the title's, the series on
    // a row of its own; each caption 30 under its field's top beside it, 30
    // over it above it.
    const auto colonnes = [&](int colonne, int bord) {
        return ui::Colonnes{kMarge, colonne, bord, kEcart, 0, 30, 30};
    };
    const int numero = droiteChamps - largeurNumero - (aCote ? aCoteNumero : 0);
    int y = ui::placerRangee(colonnes(numero, droiteChamps), kMarge, paire(0), paire(1)) + 180;
    y = ui::placerRangee(colonnes(0, droiteChamps), y, paire(3)) + 180;
    y = ui::placerRangee(colonnes(colonne, droiteChamps), y, paire(2), paire(4)) + 180;
    y = ui::placerRangee(colonnes(colonne, droiteChamps), y, paire(5), paire(6)) + 180;
    y = ui::placerRangee(colonnes(colonne, finPrix), y, paire(7), paire(8)) + 180;
    ui::placer(Label[10], ui::gauche(Dataa[8]) + ui::largeur(Dataa[8]) + 90,
               ui::haut(Dataa[8]) + 30, largeurEuro, ui::hauteur(Label[10]));
    int hauteurCases = 330;
    for (int i = 0; i < 3; ++i) {
        ui::placer(InfoSupp[i], kMarge + i * (largeurChamps / 3), y, largeurChamps / 3 - 150, 330);
        ui::ajusterLegende(InfoSupp[i], largeurChamps / 3 - 150, kHauteurMax);
        hauteurCases = std::max(hauteurCases, ui::hauteur(InfoSupp[i]));
    }
    const int hautCommentaire = y + std::max(kPas, hauteurCases + 210);
    ui::placer(Label[7], kMarge, hautCommentaire + 30, ui::largeur(Label[7]), 300);
    ui::ajusterLegende(Label[7], largeurChamps, kHauteurMax);
    const int hautHistoire = ui::haut(Label[7]) + ui::hauteur(Label[7]) + 30;
    ui::placer(Histoire, kMarge, hautHistoire, largeurChamps,
               std::max(hauteurChamp, H - kMarge - hautHistoire));
    return ui::haut(Histoire) + ui::hauteur(Histoire) + kMarge;
}

void BDNet::Traduire() {
    FenetreDialogue::Traduire();
    T_Libelle = Texte(11);
    Analyse->setCaption(Texte(13));
    BtnCreer[0]->setCaption(Texte(14));
    GotO1->setToolTip(Texte(15));
    for (int i = 0; i < 3; ++i) InfoSupp[i]->setCaption(Texte(16 + i));
    for (int k = 0; k < 11; ++k) Label[k]->setCaption(Texte(19 + k));
    Navigation[0]->setCaption(Texte(30) + " ");
    Navigation[1]->setCaption("  " + Texte(31) + "  ");
    REvenir[0]->setCaption(Texte(32));
    afficherLegendeFenetre();
    if (statutEnErreur_) {
        StatusAdresse(Dire("erreur ...", "error ..."), QString());
        statutEnErreur_ = true;
    }
    disposerDetail();
}

void BDNet::afficherLegendeFenetre() {
    switch (legendeFenetre_.genre) {
        case LegendeFenetre::Aucune:
            break;
        case LegendeFenetre::Adresse:
            setWindowTitle(legendeFenetre_.texte);
            break;
        case LegendeFenetre::Terminee:
            setWindowTitle(Dire("terminé ...", "done ..."));
            break;
        case LegendeFenetre::Erreur:
            setWindowTitle(Dire("erreur ...", "error ...") + legendeFenetre_.texte);
            break;
    }
}

void BDNet::ParametreCouleur() {
    const Apparence a = LireApparence();
    AppliquerCouleurControle(Histoire, a);
    for (ctl::Etiquette* l : Label) AppliquerCouleurControle(l, a);
    for (QLineEdit* d : Dataa) AppliquerCouleurControle(d, a);
    for (ctl::CaseACocher* c : InfoSupp) AppliquerCouleurControle(c, a);
    disposerDetail();
}

void BDNet::Form_Load() {
    Detail->setImageFond(imageFondPrincipale());
    WebBrowser1->load(PageDepart());
    bdnet::CreerDossierImages();
}

bool BDNet::event(QEvent* e) {
    // The window stays loaded: its texts follow the language at each activation.
    if (e->type() == QEvent::WindowActivate && charge()) Traduire();
    return FenetreDialogue::event(e);
}

void BDNet::StatusTextChange(const QString& texte) {
    statutEnErreur_ = false;
    Lbl_Chargement->setCaption(texte);
    Lbl_Chargement->repaint();
}

void BDNet::StatusAdresse(const QString& avant, const QString& etat) {
    const QFontMetrics m(Lbl_Chargement->font());
    const int marges = 2 * Lbl_Chargement->margin() + std::max(0, Lbl_Chargement->indent());
    const int place = Lbl_Chargement->contentsRect().width() - marges - m.horizontalAdvance(avant) -
                      m.horizontalAdvance(etat);
    const QString adresse = WebBrowser1->url().toString();
    StatusTextChange(avant + m.elidedText(adresse, Qt::ElideMiddle, std::max(0, place)) + etat);
}

void BDNet::CommandStateChange() {
    Navigation[0]->setEnabled(WebBrowser1->canGoBack());
    Navigation[1]->setEnabled(WebBrowser1->canGoForward());
}

void BDNet::VisibiliteAnalyse() {
    if (Detail->isVisible()) {
        Analyse->hide();
    } else if (bdnet::EstPageAlbum(WebBrowser1->url().toString())) {
        Analyse->show();
        Lbl_Chargement->hide();
    } else {
        Analyse->hide();
        Lbl_Chargement->show();
    }
}

void BDNet::GotO1_Click(bool valeur) {
    if (!valeur) return;
    WebBrowser1->load(QUrl(param::SiteBDNet()));
    GotO1->setValeur(false);
}

void BDNet::Navigation_Click(int index, bool valeur) {
    if (!valeur) return;
    if (index == 0)
        WebBrowser1->back();
    else
        WebBrowser1->forward();
    Analyse->hide();
    Pb->hide();
    Navigation[index]->setValeur(false);
}

void BDNet::REvenir_Click(int index, bool valeur) {
    if (!valeur) return;
    Analyse->show();
    for (ctl::Bouton* n : Navigation) n->show();
    GotO1->show();
    couvrirNavigateur(false);
    REvenir[index]->setValeur(false);
}

void BDNet::couvrirNavigateur(bool couvert) {
    // The panel lies over the page and the buttons above it: while it is
    // shown the page takes no keyboard, so that Tab goes round the panel
    // alone (the buttons are hidden). When it goes, the keyboard is given
    // to the page before the panel that had it is hidden.
    WebBrowser1->setEnabled(!couvert);
    if (couvert) {
        Detail->show();
        Detail->raise();
    } else {
        if (Detail->isAncestorOf(focusWidget())) WebBrowser1->setFocus(Qt::OtherFocusReason);
        Detail->hide();
    }
}

void BDNet::ajusterPhoto(int i) {
    ctl::Image* photo = Photo[i];
    ctl::Panneau* cadre = Cadre[i];
    if (photo->image().isNull()) return;  // nothing to fit
    Frmmain::instance()->ImageTemp->setImage(photo->image());
    AjusterPhoto(cadre, photo);
    const auto moitie = [](int difference) { return difference / 2; };
    ui::setHaut(photo, moitie(ui::hauteur(cadre) - ui::hauteur(photo)));
    ui::setGauche(photo, moitie(ui::largeur(cadre) - ui::largeur(photo)));
    photo->show();
}

void BDNet::Analyse_Click(bool valeur) {
    if (!valeur) return;
    const QUrl adresse = WebBrowser1->url();
    legendeFenetre_ = {LegendeFenetre::Adresse, adresse.toString()};
    afficherLegendeFenetre();
    Histoire->show();
    if (bdnet::EstPageAlbum(adresse.toString())) {
        // Disabled, the window drops the keyboard: given back below.
        const QPointer<QWidget> clavier = focusWidget();
        setEnabled(false);
        ui::sablier(true);
        const bdnet::ResultatAnalyse r = bdnet::AnalyserPage(adresse, delaiTelechargement);
        ui::sablier(false);
        // Every analysis starts from an empty panel.
        for (int i = 0; i < 2; ++i) {
            Photo[i]->setImage(QPixmap());
            ui::setTag(Photo[i], QString());
        }
        for (QLineEdit* d : Dataa) d->clear();
        Histoire->clear();
        if (!r.reussi()) {
            legendeFenetre_ = {LegendeFenetre::Erreur, r.erreur};
            afficherLegendeFenetre();
        } else {
            legendeFenetre_ = {LegendeFenetre::Terminee, QString()};
            afficherLegendeFenetre();
            // Each field shows the beginning of its value.
            for (int i = 0; i < 9; ++i) {
                Dataa[i]->setText(r.fiche.Dataa[i]);
                Dataa[i]->home(false);
            }
            InfoSupp[0]->setValeur(r.fiche.broche);
            InfoSupp[1]->setValeur(r.fiche.couleur);
            InfoSupp[2]->setValeur(0);  // one import's omnibus tick never carries over
            const bdnet::Couverture* c[2] = {&r.fiche.couvertures.photo1,
                                             &r.fiche.couvertures.photo2};
            for (int i = 0; i < 2; ++i) {
                Photo[i]->setImage(QPixmap::fromImage(c[i]->image));
                ui::setTag(Photo[i], c[i]->chemin);
                Photo[i]->setVisible(!c[i]->image.isNull());
                ajusterPhoto(i);
            }
            couvrirNavigateur(true);
            Analyse->hide();
            for (ctl::Bouton* n : Navigation) n->hide();
            GotO1->hide();
        }
        setEnabled(true);
        // The keyboard goes to the panel's first field, or back where it
        // was when the page could not be read.
        if (Detail->isVisible())
            Dataa[0]->setFocus(Qt::OtherFocusReason);
        else if (clavier)
            clavier->setFocus(Qt::OtherFocusReason);
        // The caption shows only in the taskbar: the failure is also said
        // here, the network layer's own words under the details.
        if (!r.reussi())
            ui::messageAvecDetail(ui::Style::Critique, Texte(0) + "\n" + r.erreur, r.detail);
    }
    Analyse->setValeur(false);
}

void BDNet::BtnCreer_Click(int index, bool valeur) {
    if (!valeur) return;
    const auto etat = [this](int i) { return InfoSupp[i]->valeur() ? -1 : 0; };
    try {
        CreerAlbum(Dataa[0]->text(), Dataa[1]->text(), Dataa[3]->text(), Dataa[2]->text(),
                   Dataa[7]->text(), etat(0), etat(1), etat(2), Dataa[4]->text(), Dataa[5]->text(),
                   QString(), Dataa[6]->text(), Histoire->toPlainText(), ui::tag(Photo[0]),
                   ui::tag(Photo[1]), Dataa[8]->text());
    } catch (const dao::Erreur& e) {
        // Nothing of the album was stored; the panel stays for another try.
        MessageErreurBase(CheminBase(), e, ExpliquerErreurBase(e));
        BtnCreer[index]->setValeur(false);
        return;
    }
    ui::message(ui::Style::Information, T_Libelle);
    Etat().ListesModifiees = true;
    REvenir[0]->setValeur(true);
    BtnCreer[index]->setValeur(false);
}

QUrl BDNet::PageDepart() {
    // The page names the user's data folder, which it learns from its address.
    QUrl page = QUrl::fromLocalFile(CheminInstallation("facile/facile.htm"));
    // Every character but the unreserved ones and "/" is escaped ("+"
    // included, which a query would otherwise read as a blank).
    const QByteArray dossier =
        QUrl::toPercentEncoding(QDir::toNativeSeparators(Etat().DossierDonnees), "/");
    page.setQuery(QStringLiteral("dossier=") + QString::fromLatin1(dossier), QUrl::StrictMode);
    return page;
}

void EnregistrerBDNet() {
    fenetres::enregistrer(QStringLiteral("BDNet"), [] { return new BDNet; });
}

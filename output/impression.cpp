/*
 * Builds and runs the list dialog. creerControles places twenty field boxes in two columns of
 * FrEdit, the title option, two order options, two write buttons and a hidden progress frame.
 * Traduire captions them. Form_Load colours them, sizes the columns for their captions and loads
 * the stored settings with forcage_ raised, so those loads write nothing back. A click on a box or
 * an order option stores its setting at once. A write button gathers the controls' state through
 * choix and hands it to EditerListe, with the progress frame shown while the list is written.
 */
#include "output/impression.h"

#include <QElapsedTimer>
#include <algorithm>

#include "core/apparence.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "mainwindow/fenetres.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/interaction/messages.h"
#include "platform/interaction/sablier.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "platform/twips.h"

namespace {

// Caption of box k: a T_Libelle element (>= 0) or an interface text (< 0,
// the text number negated).
constexpr int kLegendes[NombreChampsListe] = {9,  3,  2,    11,   12, 13,   15,   14, 39,  17,
                                              23, 16, -203, -204, 26, -149, -117, 19, -16, -205};

// The field boxes: two columns of ten in FrEdit.
constexpr int kGaucheCases = 150, kPasColonne = 2640, kLargeurCase = 2520, kEcartColonnes = 120;

// Fills the fixed description handed to the FenetreDialogue constructor, with the dialog's name,
// title text and size.
FenetreDialogue::Description descriptionImpression() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Impression");
    d.code = 7;
    d.image = images::Cadre::Ecran;
    d.texteTitre = 206;
    d.largeur = 9300;
    d.hauteur = 6900;
    d.retour = FenetreDialogue::Retour::RegleListe;
    return d;
}

}  // namespace

// Every control is created here, so the arrays are filled before Traduire, Form_Load or any click
// handler reads them.
Impression::Impression() : FenetreDialogue(descriptionImpression()) {
    creerControles();
}

void Impression::creerControles() {
    QWidget* z = zone();
    Label1[3] = ui::creer<ctl::Etiquette>(z, ui::nomElement("Label1", 3), 240, 150, 5400, 300);
    QFont gras = Label1[3]->font();
    gras.setBold(true);
    Label1[3]->setFont(gras);

    FrEdit = ui::creer<ctl::Cadre>(z, "FrEdit", 240, 480, 5400, 4500);
    FrEdit->setBiseau(ctl::Panneau::Enfonce);
    FrEdit->setCouleurFond(QColor(255, 255, 255, 110));
    // Box k sits in column k / 10 and row k % 10. Box 13 goes to column 1, row 3: left 150 + 2640
    // = 2790, top 120 + 3 × 425 = 1395. disposerCases moves the second column later.
    for (int k = 0; k < NombreChampsListe; ++k) {
        const int colonne = k / 10, ligne = k % 10;
        Sel[k] = ui::creer<ctl::CaseACocher>(FrEdit, ui::nomElement("Sel", k),
                                             kGaucheCases + colonne * kPasColonne,
                                             120 + ligne * 425, kLargeurCase, 330);
        // k is captured by value, so each box reports its own index. The int argument is ignored,
        // because Sel_Click reads the box's value itself.
        connect(Sel[k], &ctl::CaseACocher::clic, this, [this, k](int) { Sel_Click(k); });
    }

    // The title is always written; its option stands alone in a frame.
    auto* cadreTitre = ui::creer<QWidget>(z, "CadreTitre", 5880, 480, 2700, 360);
    Sel1 = ui::creer<ctl::Option>(cadreTitre, "Sel1", 0, 0, 2700, 360);
    // Ticked and never connected, so no setting is stored for it.
    Sel1->setValeur(true);

    auto* cadreOrdre = ui::creer<QWidget>(z, "CadreOrdre", 5880, 1020, 2700, 900);
    for (int i = 0; i < 2; ++i) {
        Options[i] =
            ui::creer<ctl::Option>(cadreOrdre, ui::nomElement("Options", i), 0, i * 450, 2700, 360);
        // Only the option being switched on runs the order rule, so the option switched off beside
        // it stores nothing.
        connect(Options[i], &ctl::Option::clic, this, [this, i](bool v) {
            if (v) Options_Click(i);
        });
    }

    for (int i = 0; i < 2; ++i) {
        Editer[i] =
            ui::creer<ctl::Bouton>(z, ui::nomElement("Editer", i), 5880, 2280 + i * 780, 2700, 630);
        brancherBouton(Editer[i]);
        // Editer_Click receives the button's new state and acts only on a press.
        connect(Editer[i], &ctl::Bouton::clic, this, [this, i](bool v) { Editer_Click(i, v); });
    }

    // Drawn over the other controls and hidden until a list is written. Editer_Click raises and
    // shows it.
    Chargement = ui::creer<ctl::Cadre>(z, "Chargement", 1800, 1800, 5100, 1260);
    Chargement->setBiseau(ctl::Panneau::Releve);
    Chargement->setCouleurFond(QColor(246, 240, 226));
    Label1[2] =
        ui::creer<ctl::Etiquette>(Chargement, ui::nomElement("Label1", 2), 240, 180, 4620, 300);
    Label1[2]->setAlignment(Qt::AlignCenter);
    Pb = ui::creer<ctl::Panneau>(Chargement, "Pb", 240, 600, 4620, 390);
    Pb->setBiseau(ctl::Panneau::Enfonce);
    Pb->setPourcentage(0);
    Chargement->hide();
}

void Impression::Traduire() {
    FenetreDialogue::Traduire();
    // Filled before the captions because the box captions read it. A negative kLegendes entry
    // takes interface text -n, so -203 gives Texte(203).
    T_Libelle = LibellesListe();
    for (int k = 0; k < NombreChampsListe; ++k)
        Sel[k]->setCaption(kLegendes[k] >= 0 ? T_Libelle[kLegendes[k]] : Texte(-kLegendes[k]));
    Sel1->setCaption(Texte(20));
    Options[0]->setCaption(Texte(201));
    Options[1]->setCaption(Texte(202));
    Editer[0]->setCaption(Texte(198));
    Editer[1]->setCaption(Texte(199));
    Label1[2]->setCaption(Texte(99));
    Label1[3]->setCaption(Texte(200));
}

void Impression::Form_Load() {
    const Apparence a = LireApparence();
    // The boxes and the title option get their colour and a 10-point font before disposerCases
    // measures them, because the column widths depend on that font.
    QList<QWidget*> cases(Sel.begin(), Sel.end());
    cases << Sel1;
    for (QWidget* c : cases) {
        AppliquerCouleurControle(c, a);
        QFont f = c->font();
        f.setPointSize(10);
        c->setFont(f);
    }
    disposerCases();
    // Raised so that clicks caused by these setValeur calls write nothing back. Any non-zero
    // stored value ticks the box.
    forcage_ = true;
    for (int k = 0; k < NombreChampsListe; ++k) Sel[k]->setValeur(param::Impression(k) != 0);
    forcage_ = false;
    // Any stored order other than 1 means title order. When the wanted option already shows on,
    // the rule is called directly; otherwise switching the option on runs the rule through its
    // click.
    const int ordre = param::TriImp() == 1 ? 1 : 0;
    if (Options[ordre]->valeur())
        Options_Click(ordre);
    else
        Options[ordre]->setValeur(true);  // runs the order rule
}

void Impression::disposerCases() {
    // Each column as wide as its longest caption needs: the second one
    // starts where it stands by design while both fit, nearer the first or
    // the frame's edge when one needs the room; when they cannot both fit
    // they share the frame in proportion.
    const int droite = ui::largeur(FrEdit) - 90;
    // Width in twips of the widest caption in each column: column 0 holds boxes 0 to 9, column 1
    // holds boxes 10 to 19.
    int besoin[2] = {0, 0};
    for (int k = 0; k < NombreChampsListe; ++k)
        besoin[k / 10] = std::max(besoin[k / 10], ui::twips(Sel[k]->sizeHint().width()));
    const int auPlusTot = kGaucheCases + besoin[0] + kEcartColonnes;
    const int auPlusTard = droite - besoin[1];
    int seconde = kGaucheCases + kPasColonne;
    // Take droite = 5310. Needs of 2000 and 2000 give the range 2270 to 3310, and the designed
    // 2790 stays. Needs of 3000 and 2000 give 3270 to 3310, so the column moves to 3270. Needs of
    // 3000 and 2500 leave no range, so the proportional share applies: 150 + 5040 × 3000 / 5500 +
    // 120 = 3019.
    if (auPlusTot <= auPlusTard)
        seconde = std::clamp(seconde, auPlusTot, auPlusTard);
    else
        seconde = kGaucheCases +
                  (droite - kGaucheCases - kEcartColonnes) * besoin[0] / (besoin[0] + besoin[1]) +
                  kEcartColonnes;
    for (int k = 0; k < NombreChampsListe; ++k) {
        const int gauche = k < 10 ? kGaucheCases : seconde;
        const int fin = k < 10 ? seconde - kEcartColonnes : droite;
        ui::setGauche(Sel[k], gauche);
        // Each box's caption is fitted to the room from its left edge to fin: the gap before the
        // second column, or the right edge of the frame.
        ui::ajusterLegende(Sel[k], fin - gauche, 400);
    }
}

void Impression::Options_Click(int index) {
    // The order is stored at once, including when Form_Load runs this rule. forcage_ keeps the
    // forced series box from overwriting its stored value. Back in title order, that stored value
    // is restored from param::Impression(0).
    param::setTriImp(index);
    forcage_ = true;
    if (index == 1) {
        Sel[0]->setValeur(1);
        Sel[0]->setEnabled(false);
    } else {
        Sel[0]->setValeur(param::Impression(0));
        Sel[0]->setEnabled(true);
    }
    forcage_ = false;
}

void Impression::Sel_Click(int index) {
    // Values set by code are skipped, so only the user's clicks are stored, with ticked written as
    // -1.
    if (forcage_) return;
    param::setImpression(index, Sel[index]->valeur() ? -1 : 0);
}

ChoixListe Impression::choix(FormatListe format) const {
    ChoixListe c;
    // Box k feeds champs[k] directly. The writer maps each of its fields to a box through kChamps.
    for (int k = 0; k < NombreChampsListe; ++k) c.champs[k] = Sel[k]->valeur() != 0;
    c.ordre = Options[1]->valeur() ? OrdreListe::ParSerie : OrdreListe::ParTitre;
    c.format = format;
    return c;
}

void Impression::Editer_Click(int index, bool valeur) {
    // A clic carrying false, such as the release at the end of this method, does nothing.
    if (!valeur) return;
    Chargement->raise();
    Chargement->show();
    // The write runs inside this call, so the frame is reset and repainted by hand before it
    // starts.
    Pb->setPourcentage(0);
    Pb->setCaption(LegendeProgression(0));
    Chargement->repaint();
    ui::sablier(true);
    // The bar follows every album; it is painted at most every 40 ms, so
    // that a large collection is not slowed down by its own progress.
    QElapsedTimer horloge;
    horloge.start();
    // Index 1 writes text and index 0 writes HTML. The same choice picks the path shown if the
    // write fails.
    const bool ecrite = EditerListe(choix(index == 1 ? FormatListe::Texte : FormatListe::Html),
                                    [this, &horloge](double pourcent) {
                                        // The percentage follows every album. The caption and the
                                        // repaint wait until 40 ms have passed since the last one,
                                        // so with one album per millisecond only about one album
                                        // in forty is painted.
                                        Pb->setPourcentage(static_cast<int>(pourcent));
                                        if (horloge.elapsed() < 40) return;
                                        horloge.restart();
                                        Pb->setCaption(LegendeProgression(pourcent));
                                        Pb->repaint();
                                    });
    ui::sablier(false);
    Chargement->hide();
    Editer[index]->setValeur(false);
    // EditerListe returns false when the file cannot be opened, when a read of the collection
    // throws dao::Erreur, or when the commit fails. The message shows text 0 above the path.
    if (!ecrite)
        ui::message(
            ui::Style::Critique,
            Texte(0) + "\n" + CheminListe(index == 1 ? FormatListe::Texte : FormatListe::Html));
}

void EnregistrerFenetreImpression() {
    // The factory builds a fresh dialog on each call.
    fenetres::enregistrer(QStringLiteral("Impression"), [] { return new Impression; });
}

/*
 * Builds the dialog that creates one album by hand. Its size is worked out from the user's font
 * before the base dialog is made. The controls are created empty and placed by disposer, which
 * ParametreCouleur calls again after restyling. Form_Load fills the number, publisher, genre and
 * person lists from the database. Each press of the create button hands every field to CreerAlbum,
 * shows the text Traduire stored on success, and raises the shared lists-changed flag.
 */
#include "creation/manuelle.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <algorithm>

#include "core/apparence.h"
#include "core/base.h"
#include "core/creationalbum.h"
#include "core/etat.h"
#include "core/listes.h"
#include "core/textes.h"
#include "creation/valeurs.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/elements.h"
#include "platform/interaction/messages.h"
#include "platform/mesure.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/twips.h"
#include "stockage/dao.h"

namespace {

// The window's design size in twips; descriptionManuelle only ever grows it, since every Rangs
// measure is at least its design value.
constexpr int kLargeur = 9600;
constexpr int kHauteur = 7800;

// Each field under its label; two columns.
constexpr int kGauche = 240, kEcart = 240, kDemi = 4260, kNumero = 1920;
constexpr int kHistoire = 1260, kHauteurBouton = 480;

// The rows and columns, in twips, for a font: the heights of a label's line,
// a field and a check box, and the width of a column, which shows a usual
// value of its fields' kinds whole (valeurs.h); those of the design while
// the font fits in them.
struct Rangs {
    // The design values, which rangsPour can only raise, so a small font keeps the design layout
    // exactly.
    int label = 270, champ = 345, cas = 330, colonne = kDemi;
    // The width of a full row: two columns and the gap, 2 * 4260 + 240 = 8760 by design.
    int ligne() const { return 2 * colonne + kEcart; }
    // The left edge of the right column: 240 + 4260 + 240 = 4740 by design.
    int droite() const { return kGauche + colonne + kEcart; }
};

// Measures with throwaway controls given the font: an editable combo box for the field height and
// column width, and a check box for the box row height.
Rangs rangsPour(const QFont& police) {
    Rangs r;
    r.label = std::max(r.label, ui::twips(ui::hauteurLigne(police)));
    QComboBox champ;
    champ.setEditable(true);
    champ.setFont(police);
    r.champ = std::max(r.champ, ui::twips(champ.sizeHint().height()));
    for (const char* valeur : {valeurs::Editeur, valeurs::Genre, valeurs::Personne})
        r.colonne = std::max(r.colonne, ui::largeurLisible(&champ, QString::fromUtf8(valeur)));
    ctl::CaseACocher c;
    c.setFont(police);
    // A caption with an accent and a descender, so the measured height covers both.
    c.setCaption(QStringLiteral("Ég"));
    r.cas = std::max(r.cas, ui::twips(c.sizeHint().height()));
    return r;
}

// The bottom of the create button with these rows; the design's is 6840.
int basDisposition(const Rangs& r) {
    // Repeats disposer's vertical steps, so the two must change together. With the design rows,
    // pas = 270 + 345 + 165 = 780, cases = 180 + 2340 + 60 = 2580, commentaire = 2580 + 330 + 210
    // + 1560 = 4680, and the bottom is 4680 + 270 + 1260 + 150 + 480 = 6840.
    const int pas = r.label + r.champ + 165;
    const int cases = 180 + 3 * pas + 60;
    const int commentaire = cases + r.cas + 210 + 2 * pas;
    return commentaire + r.label + kHistoire + 150 + kHauteurBouton;
}

FenetreDialogue::Description descriptionManuelle() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Manuelle");
    d.code = 0;
    d.image = images::Cadre::GrandEcran;
    // Taller when the user's font makes the rows taller, wider when it
    // makes the values wider.
    const Rangs r = rangsPour(PoliceApparence(QApplication::font(), LireApparence()));
    // The width grows by what the row grew: a column of 4500 makes the row 9240 and the window
    // 9600 + 480 = 10080.
    d.largeur = kLargeur + r.ligne() - Rangs().ligne();
    d.hauteur = kHauteur + std::max(0, basDisposition(r) - basDisposition(Rangs()));
    d.texteTitre = 207;
    d.retour = FenetreDialogue::Retour::RegleCreation;
    return d;
}

// The flag values CreerAlbum receives: -1 for a checked box, 0 otherwise.
int etat(const ctl::CaseACocher* c) {
    return c->isChecked() ? -1 : 0;
}

}  // namespace

QString LibelleMois(const QDate& date) {
    // The month in the interface's language, as the calendar writes it.
    return LocaleInterface().monthName(date.month(), QLocale::LongFormat) + " " +
           QString::number(date.year());
}

Manuelle::Manuelle() : FenetreDialogue(descriptionManuelle()) {
    QWidget* z = zone();
    // Created at zero size at the origin; disposer gives every control except the check boxes'
    // widths its real place.
    for (int i = 0; i < 10; ++i)
        Label[static_cast<size_t>(i)] =
            ui::creer<ctl::Etiquette>(z, ui::nomElement("Label", i), 0, 0, 0, 0);
    for (int i = 0; i < 2; ++i)
        Saisie[static_cast<size_t>(i)] =
            ui::creer<QLineEdit>(z, ui::nomElement("Saisie", i), 0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        auto* c = ui::creer<QComboBox>(z, ui::nomElement("Liste", i), 0, 0, 0, 0);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // The text is what the user typed, or the entry chosen from the
        // list: the toolkit's editable box would complete it inline with the
        // first entry that begins with it ("5" showing "50", "Uder"
        // "Uderzo"), which Tab or Enter then keeps.
        c->setCompleter(nullptr);
        c->setMaxVisibleItems(16);
        Liste[static_cast<size_t>(i)] = c;
    }
    Dateparu = ui::creer<ctl::Bouton>(z, "Dateparu", kGauche, 0, kDemi, 345);
    // The button images are made at the button's creation size, kDemi by 345.
    imageBouton::preparer(Dateparu, images::bouton(Dateparu->size(), false),
                          images::bouton(Dateparu->size(), true));
    for (int i = 0; i < 3; ++i)
        InfoSupp[static_cast<size_t>(i)] =
            ui::creer<ctl::CaseACocher>(z, ui::nomElement("InfoSupp", i), 0, 0, 2700, 330);
    Histoire = ui::creer<QPlainTextEdit>(z, "Histoire", 0, 0, 0, 0);
    // Right-aligned with the design row: 240 + 8520 + 240 - 2100 = 6900. disposer moves it to the
    // measured row's right edge.
    BtnCreer[0] =
        ui::creer<ctl::Bouton>(z, ui::nomElement("BtnCreer", 0),
                               kGauche + kDemi * 2 + kEcart - 2100, 0, 2100, kHauteurBouton);
    imageBouton::preparer(BtnCreer[0], images::bouton(BtnCreer[0]->size(), false),
                          images::bouton(BtnCreer[0]->size(), true));
    QFont gras = BtnCreer[0]->font();
    gras.setBold(true);
    BtnCreer[0]->setFont(gras);
    brancherBouton(BtnCreer[0]);
    disposer();

    connect(BtnCreer[0], &ctl::Bouton::clic, this, [this](bool v) { BtnCreer_Click(0, v); });
    connect(Dateparu, &ctl::Bouton::clic, this, [this](bool v) { Dateparu_Click(v); });
}

void Manuelle::disposer() {
    // The rows as tall as the fields' font needs.
    const Rangs r = rangsPour(Label[0]->font());
    const int pas = r.label + r.champ + 165;
    auto etiquette = [&](int i, int l, int t, int w) {
        ui::placer(Label[static_cast<size_t>(i)], l, t, w, r.label);
    };
    auto liste = [&](int i, int l, int t, int w) {
        ui::placer(Liste[static_cast<size_t>(i)], l, t + r.label, w, r.champ);
    };
    auto saisie = [&](int i, int l, int t, int w) {
        ui::placer(Saisie[static_cast<size_t>(i)], l, t + r.label, w, r.champ);
    };

    const int ligne = r.ligne(), demi = r.colonne, droite = r.droite();
    // By design 8760 - 1920 - 240 = 6600. The title then ends at 6840, and the number field runs
    // from 7080 to 9000, keeping the 240 gap.
    const int titre = ligne - kNumero - kEcart;  // the title, then its number
    int y = 180;
    etiquette(1, kGauche, y, titre);
    saisie(0, kGauche, y, titre);
    etiquette(2, kGauche + ligne - kNumero, y, kNumero);
    liste(0, kGauche + ligne - kNumero, y, kNumero);
    y += pas;
    etiquette(0, kGauche, y, ligne);
    saisie(1, kGauche, y, ligne);
    y += pas;
    etiquette(3, kGauche, y, demi);
    ui::placer(Dateparu, kGauche, y + r.label, demi, r.champ);
    etiquette(9, droite, y, demi);
    liste(5, droite, y, demi);
    // The extra 60 before the check boxes is also counted in basDisposition.
    y += pas + 60;
    // "Intégrale", "Broché", "Couleur" from left to right.
    static const int kCases[3] = {2, 0, 1};
    for (int k = 0; k < 3; ++k)
        ui::placer(InfoSupp[static_cast<size_t>(kCases[k])], kGauche + k * 2940, y, 2700, r.cas);
    y += r.cas + 210;
    etiquette(4, kGauche, y, demi);
    liste(1, kGauche, y, demi);
    etiquette(5, droite, y, demi);
    liste(2, droite, y, demi);
    y += pas;
    etiquette(8, kGauche, y, demi);
    liste(3, kGauche, y, demi);
    etiquette(6, droite, y, demi);
    liste(4, droite, y, demi);
    y += pas;
    etiquette(7, kGauche, y, ligne);
    ui::placer(Histoire, kGauche, y + r.label, ligne, kHistoire);
    y += r.label + kHistoire + 150;
    // Its right edge meets the right edge of the full row.
    ui::placer(BtnCreer[0], kGauche + ligne - 2100, y, 2100, kHauteurBouton);
}

void Manuelle::Traduire() {
    FenetreDialogue::Traduire();
    // BtnCreer_Click shows this after each successful creation.
    T_Libelle[0] = Texte(11);
    BtnCreer[0]->setCaption(Texte(14));
    for (int i = 0; i < 3; ++i) InfoSupp[static_cast<size_t>(i)]->setCaption(Texte(16 + i));
    for (int i = 0; i < 8; ++i) Label[static_cast<size_t>(i)]->setCaption(Texte(19 + i));
    Label[8]->setCaption(Texte(110));
    Label[9]->setCaption(Texte(27));
}

void Manuelle::ParametreCouleur() {
    const Apparence a = LireApparence();
    AppliquerCouleurControle(Histoire, a);
    for (QComboBox* l : Liste) AppliquerCouleurControle(l, a);
    AppliquerCouleurControle(Dateparu, a);
    for (ctl::Etiquette* l : Label) AppliquerCouleurControle(l, a);
    for (QLineEdit* s : Saisie) AppliquerCouleurControle(s, a);
    for (ctl::CaseACocher* c : InfoSupp) AppliquerCouleurControle(c, a);
    // Restyling may change the font, so the rows are measured and placed again.
    disposer();
}

void Manuelle::Form_Load() {
    QStringList numeros;
    // "01" to "99", zero-padded to two digits.
    for (int n = 1; n <= 99; ++n) numeros << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    Liste[0]->addItems(numeros);
    Dateparu->setCaption(LibelleMois(QDate::currentDate()));
    // The first database error skips the remaining fills. The error is shown, and the lists filled
    // before it keep their entries.
    try {
        RemplirListeNoms(Liste[5], QStringLiteral("Editeur"));
        RemplirListeNoms(Liste[1], QStringLiteral("Genre"));
        // One reading of the authors for the three person lists.
        const QStringList auteurs = LireNomsTable(QStringLiteral("Auteurs"));
        for (int i : {2, 3, 4}) Liste[static_cast<size_t>(i)]->addItems(auteurs);
    } catch (const dao::Erreur& e) {
        MessageErreurBase(CheminBase(), e, ExpliquerErreurBase(e));
    }
    // The lists take the same custom pointer as the main window's list.
    const bool perso = ui::aPointeurPerso(Frmmain::instance()->Liste);
    for (QComboBox* l : Liste) {
        // Clears both the selection and the typed text, so every list opens empty.
        l->setCurrentIndex(-1);
        l->setEditText(QString());
        ui::pointeurPerso(l, perso);
    }
}

void Manuelle::BtnCreer_Click(int index, bool valeur) {
    // Only the press (valeur true) of button 0 acts. The button is released at the end.
    if (index != 0 || !valeur) return;
    ctl::Bouton* b = BtnCreer[0];
    bool cree = false;
    try {
        CreerAlbum(Saisie[0]->text(), Liste[0]->currentText(), Saisie[1]->text(),
                   Dateparu->caption(), Liste[5]->currentText(), etat(InfoSupp[0]),
                   etat(InfoSupp[1]), etat(InfoSupp[2]), Liste[1]->currentText(),
                   Liste[2]->currentText(), Liste[3]->currentText(), Liste[4]->currentText(),
                   Histoire->toPlainText(), QStringLiteral(" "), QStringLiteral(" "),
                   QStringLiteral(" "));
        cree = true;
    } catch (const dao::Erreur& e) {
        MessageErreurBase(CheminBase(), e, ExpliquerErreurBase(e));
    }
    // On failure the error has already been shown, and the fields keep their values for another
    // try.
    if (cree) {
        ui::message(ui::Style::Information, T_Libelle[0]);
        Etat().ListesModifiees = true;
    }
    // Runs whether or not the album was created, leaving the button released with black text.
    b->setCouleurTexte(QColor(0, 0, 0));
    b->setValeur(false);
}

void Manuelle::Dateparu_Click(bool valeur) {
    // The button only releases itself. Its caption stays the current month that Form_Load set.
    if (valeur) Dateparu->setValeur(false);
}

void EnregistrerManuelle() {
    // Registered under the same name as the description's nom. The factory makes a new dialog for
    // each opening.
    fenetres::enregistrer(QStringLiteral("Manuelle"), [] { return new Manuelle; });
}

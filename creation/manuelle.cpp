#include "creation/manuelle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include "core/apparence.h"
#include "core/base.h"
#include "core/creationalbum.h"
#include "core/etat.h"
#include "core/listes.h"
#include "core/textes.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "platform/dao.h"
#include "platform/interaction.h"

namespace {

constexpr int kLargeur = 9600;
constexpr int kHauteur = 7800;

FenetreDialogue::Description descriptionManuelle() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Manuelle");
    d.code = 0;
    d.image = images::Cadre::GrandEcran;
    d.largeur = kLargeur;
    d.hauteur = kHauteur;
    d.texteTitre = 207;
    d.retour = FenetreDialogue::Retour::RegleCreation;
    return d;
}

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
    // Each field under its label; two columns.
    constexpr int g = 240, lLigne = 8760, lDemi = 4260, d = 4740;
    constexpr int hLabel = 270, hChamp = 345;
    auto etiquette = [&](int i, int l, int t, int w) {
        Label[static_cast<size_t>(i)] =
            ui::creer<ctl::Etiquette>(z, ui::nomElement("Label", i), l, t, w, hLabel);
    };
    auto liste = [&](int i, int l, int t, int w) {
        auto* c = ui::creer<QComboBox>(z, ui::nomElement("Liste", i), l, t + hLabel, w, hChamp);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // The text is what the user typed, or the entry chosen from the
        // list: the toolkit's editable box would complete it inline with the
        // first entry that begins with it ("5" showing "50", "Uder"
        // "Uderzo"), which Tab or Enter then keeps.
        c->setCompleter(nullptr);
        c->setMaxVisibleItems(16);
        Liste[static_cast<size_t>(i)] = c;
    };
    auto saisie = [&](int i, int l, int t, int w) {
        Saisie[static_cast<size_t>(i)] =
            ui::creer<QLineEdit>(z, ui::nomElement("Saisie", i), l, t + hLabel, w, hChamp);
    };

    int y = 180;
    etiquette(1, g, y, 6600);
    saisie(0, g, y, 6600);
    etiquette(2, 7080, y, 1920);
    liste(0, 7080, y, 1920);
    y += 780;
    etiquette(0, g, y, lLigne);
    saisie(1, g, y, lLigne);
    y += 780;
    etiquette(3, g, y, lDemi);
    Dateparu = ui::creer<ctl::Bouton>(z, "Dateparu", g, y + hLabel, lDemi, hChamp);
    imageBouton::preparer(Dateparu, images::bouton(Dateparu->size(), false),
                          images::bouton(Dateparu->size(), true));
    etiquette(9, d, y, lDemi);
    liste(5, d, y, lDemi);
    y += 840;
    // "Intégrale", "Broché", "Couleur" from left to right.
    static const int kCases[3] = {2, 0, 1};
    for (int k = 0; k < 3; ++k) {
        const int i = kCases[k];
        InfoSupp[static_cast<size_t>(i)] = ui::creer<ctl::CaseACocher>(
            z, ui::nomElement("InfoSupp", i), g + k * 2940, y, 2700, 330);
    }
    y += 540;
    etiquette(4, g, y, lDemi);
    liste(1, g, y, lDemi);
    etiquette(5, d, y, lDemi);
    liste(2, d, y, lDemi);
    y += 780;
    etiquette(8, g, y, lDemi);
    liste(3, g, y, lDemi);
    etiquette(6, d, y, lDemi);
    liste(4, d, y, lDemi);
    y += 780;
    etiquette(7, g, y, lLigne);
    Histoire = ui::creer<QPlainTextEdit>(z, "Histoire", g, y + hLabel, lLigne, 1260);
    y += hLabel + 1260 + 150;
    BtnCreer[0] =
        ui::creer<ctl::Bouton>(z, ui::nomElement("BtnCreer", 0), g + lLigne - 2100, y, 2100, 480);
    imageBouton::preparer(BtnCreer[0], images::bouton(BtnCreer[0]->size(), false),
                          images::bouton(BtnCreer[0]->size(), true));
    QFont gras = BtnCreer[0]->font();
    gras.setBold(true);
    BtnCreer[0]->setFont(gras);
    brancherBouton(BtnCreer[0]);

    connect(BtnCreer[0], &ctl::Bouton::clic, this, [this](bool v) { BtnCreer_Click(0, v); });
    connect(Dateparu, &ctl::Bouton::clic, this, [this](bool v) { Dateparu_Click(v); });
}

void Manuelle::Traduire() {
    FenetreDialogue::Traduire();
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
}

void Manuelle::Form_Load() {
    QStringList numeros;
    for (int n = 1; n <= 99; ++n) numeros << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    Liste[0]->addItems(numeros);
    Dateparu->setCaption(LibelleMois(QDate::currentDate()));
    try {
        RemplirListeNoms(Liste[5], QStringLiteral("Editeur"));
        RemplirListeNoms(Liste[1], QStringLiteral("Genre"));
        // One reading of the authors for the three person lists.
        const QStringList auteurs = LireNomsTable(QStringLiteral("Auteurs"));
        for (int i : {2, 3, 4}) Liste[static_cast<size_t>(i)]->addItems(auteurs);
    } catch (const dao::Erreur& e) {
        MessageErreurBase(CheminBase(), e, ExpliquerErreurBase(e));
    }
    const bool perso = ui::aPointeurPerso(Frmmain::instance()->Liste);
    for (QComboBox* l : Liste) {
        l->setCurrentIndex(-1);
        l->setEditText(QString());
        ui::pointeurPerso(l, perso);
    }
}

void Manuelle::BtnCreer_Click(int index, bool valeur) {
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
    if (cree) {
        ui::message(ui::Style::Information, T_Libelle[0]);
        Etat().ListesModifiees = true;
    }
    b->setCouleurTexte(QColor(0, 0, 0));
    b->setValeur(false);
}

void Manuelle::Dateparu_Click(bool valeur) {
    if (valeur) Dateparu->setValeur(false);
}

void EnregistrerManuelle() {
    fenetres::enregistrer(QStringLiteral("Manuelle"), [] { return new Manuelle; });
}

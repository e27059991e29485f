/*
 * Reads, converts and writes the program's text appearance, and runs the Polices dialog that
 * previews it. The polices functions map between the Color section of the settings and a Choix,
 * and turn the font system's names into families. Form_Load fills the size and font lists and sets
 * the sample TExemple from the stored choice. Each list, check box or colour click then changes
 * only the sample. Valider_Click reads the sample back through Echantillon, stores it, and lays
 * the main window's panes out again; EnregistrerFenetresApparence registers three dialogs by name.
 */
#include "launcher/polices.h"

#include <QFontDatabase>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "albumsheet/album.h"
#include "core/apparence.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "launcher/pret.h"
#include "launcher/textures.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/couleur.h"
#include "platform/elements.h"
#include "platform/interaction/dialogues.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

namespace polices {

const QStringList& Tailles() {
    static const QStringList t = {"08", "09", "10", "11", "12", "14", "16", "18", "20"};
    return t;
}

Choix LireChoix() {
    Choix c;
    c.couleur = param::Forecolor();
    c.gras = param::FontBold();
    c.italique = param::FontItalic();
    // The size is read as raw text; a non-number, zero or a negative size keeps the default of 10.
    const auto taille = texte::EnNombre(param::lire("Color", "FontSize", "10"));
    if (taille && *taille > 0) c.taille = *taille;
    c.police = param::FontName();
    return c;
}

int LigneTaille(double taille) {
    // Only the whole part is compared, and rows count from 1 as the lists' selection does: 10.5
    // becomes 10 and matches "10" at index 2, giving row 3, while 13 matches nothing and gives 0.
    const double entier = std::trunc(taille);
    const QStringList& t = Tailles();
    for (int i = 0; i < t.size(); ++i)
        if (t[i].toDouble() == entier) return i + 1;
    return 0;
}

QString TexteTaille(double taille) {
    QLocale l = QLocale::system();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Shortest round-trip text in the system locale: 10.0 gives "10", and 10.5 gives "10,5" where
    // the decimal separator is a comma.
    return l.toString(taille, 'g', QLocale::FloatingPointShortest);
}

QStringList Familles(const QStringList& noms) {
    QStringList familles;
    QSet<QString> vues;
    for (QString nom : noms) {
        // Only a trailing " [...]" is cut, and only when " [" does not start the name, so "C059
        // [urw]" becomes "C059". The first spelling met of a case-folded name is the one kept.
        if (nom.endsWith(QLatin1Char(']'))) {
            const qsizetype crochet = nom.lastIndexOf(QLatin1String(" ["));
            if (crochet > 0) nom.truncate(crochet);
        }
        nom = nom.trimmed();
        if (nom.isEmpty() || vues.contains(nom.toCaseFolded())) continue;
        vues.insert(nom.toCaseFolded());
        familles << nom;
    }
    return familles;
}

void EnregistrerChoix(const Choix& c) {
    param::setForecolor(c.couleur);
    param::setFontBold(c.gras);
    param::setFontItalic(c.italique);
    param::ecrire("Color", "FontSize", TexteTaille(c.taille));
    param::setFontName(c.police);
    // The selection colour held in Etat follows the new text colour.
    Etat().CouleurSelection = CouleurSelectionPour(c.couleur);
}

}  // namespace polices

// ---- The font and colour dialog ------------------------------------------

namespace {

FenetreDialogue::Description descriptionPolices() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Polices");
    d.code = 11;
    d.image = images::Cadre::PetitEcran;
    d.largeur = 8400;
    d.hauteur = 6600;
    d.texteTitre = 304;
    d.cacheLanceur = true;
    d.retour = FenetreDialogue::Retour::Lanceur;
    d.commentaire = true;
    return d;
}

}  // namespace

Polices::Polices() : FenetreDialogue(descriptionPolices()) {
    QWidget* z = zone();
    TGauche = ui::creer<ctl::Image>(z, "TGauche", 120, 120, 3900, 330);
    TCentre = ui::creer<ctl::Image>(z, "TCentre", 4140, 120, 1500, 330);
    TBas = ui::creer<ctl::Image>(z, "TBas", 120, 4950, 3900, 90);
    TBas2 = ui::creer<ctl::Image>(z, "TBas2", 4140, 4950, 1500, 90);
    for (ctl::Image* i : {TGauche, TCentre, TBas, TBas2}) i->setEtirer(true);
    Label1 = ui::creer<ctl::Etiquette>(z, "Label1", 200, 150, 3700, 270);
    Label2 = ui::creer<ctl::Etiquette>(z, "Label2", 4220, 150, 1300, 270);
    Police = ui::creer<ctl::ListeRapport>(z, "Police", 120, 480, 3900, 4440);
    Taille = ui::creer<ctl::ListeRapport>(z, "Taille", 4140, 480, 1500, 4440);
    for (int i = 0; i < 2; ++i) {
        // The two boxes are named by index and stacked 420 twips apart; index 0 is bold, index 1
        // italic.
        Options[static_cast<size_t>(i)] = ui::creer<ctl::CaseACocher>(
            z, ui::nomElement("Options", i), 5820, 480 + i * 420, 1950, 330);
    }
    Couleur = ui::creer<ctl::Bouton>(z, "Couleur", 5820, 1380, 1950, 420);
    SSFrame1 = ui::creer<ctl::Cadre>(z, "SSFrame1", 5820, 1980, 1950, 2280);
    TExemple = ui::creer<ctl::Etiquette>(SSFrame1, "TExemple", 60, 300, 1830, 1920);
    TExemple->setAlignment(Qt::AlignCenter);
    TExemple->setWordWrap(true);
    Valider = ui::creer<ctl::Bouton>(z, "Valider", 5820, 4500, 1950, 420);
    for (ctl::Bouton* b : {Couleur, Valider}) brancherBouton(b);

    // Each list acts on its current row, reached by a click or by a key.
    connect(Police, &ctl::ListeRapport::clic, this, &Polices::Police_Click);
    connect(Police, &ctl::ListeRapport::deplacementClavier, this, &Polices::Police_Click);
    connect(Taille, &ctl::ListeRapport::clic, this, &Polices::Taille_Click);
    connect(Taille, &ctl::ListeRapport::deplacementClavier, this, &Polices::Taille_Click);
    for (int i = 0; i < 2; ++i)
        connect(Options[static_cast<size_t>(i)], &ctl::CaseACocher::clic, this,
                [this, i](int v) { Options_Click(i, v); });
    connect(Couleur, &ctl::Bouton::clic, this, &Polices::Couleur_Click);
    connect(Valider, &ctl::Bouton::clic, this, &Polices::Valider_Click);
}

void Polices::Traduire() {
    FenetreDialogue::Traduire();
    Couleur->setCaption(Texte(305));
    Label1->setCaption(Texte(306));
    Label2->setCaption(Texte(307));
    Options[0]->setCaption(Texte(308));
    Options[1]->setCaption(Texte(309));
    TExemple->setCaption(Texte(310));
    SSFrame1->setCaption(Texte(286));
    Valider->setCaption(Texte(289));
    T_Libelle[0] = Texte(208);
}

void Polices::Form_Load() {
    for (ctl::Image* i : {TGauche, TBas, TCentre, TBas2}) i->setImage(imageBarrePrincipale());
    for (ctl::ListeRapport* l : {Police, Taille}) {
        l->setImageFond(imageFondPrincipale());
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setHeaderHidden(false);
    }

    const polices::Choix choix = polices::LireChoix();
    QFont f = TExemple->font();

    Taille->ajouterColonne(Dire("Taille", "Size"), ui::largeur(Taille));
    Taille->effacer();
    // Rows are added in Tailles order, so row n holds Tailles()[n - 1], which LigneTaille relies
    // on.
    for (const QString& t : polices::Tailles()) Taille->ajouter(QString(), t);
    const int ligne = polices::LigneTaille(choix.taille);
    if (ligne > 0) {
        // Selected and current too, as the font's row: the first arrow goes
        // on from it.
        Taille->selectionner(ligne);
        Surligner(Taille, ligne);
        f.setPointSizeF(Taille->texte(ligne).toDouble());
        TExemple->setFont(f);
    }

    Police->ajouterColonne(Dire("police", "font"), ui::largeur(Police) - 250);
    Police->effacer();
    ChargerPolices();

    TExemple->setCouleurTexte(couleur::depuisRgb(choix.couleur));
    Options[0]->setValeur(choix.gras ? 1 : 0);
    Options[1]->setValeur(choix.italique ? 1 : 0);
    // The font is read again because ChargerPolices may have changed it; the stored choice is
    // applied last and wins over what the highlighted rows set.
    f = TExemple->font();
    f.setBold(choix.gras);
    f.setItalic(choix.italique);
    f.setPointSizeF(choix.taille);
    f.setFamily(choix.police);
    TExemple->setFont(f);
    ajusterEchantillon();
}

void Polices::ajusterEchantillon() {
    // The sample shows its word whole: in a large font it and its frame
    // widen towards the window's right edge.
    const int place = ui::largeur(zone()) - 120 - ui::gauche(SSFrame1) - 2 * ui::gauche(TExemple);
    ui::ajusterLegende(TExemple, place, 0);
    // The frame never gets narrower than its 1950-twip design width.
    ui::setLargeur(SSFrame1, std::max(1950, ui::largeur(TExemple) + 2 * ui::gauche(TExemple)));
}

void Polices::ChargerPolices() {
    const QString principale = Frmmain::instance()->Liste->font().family().toUpper();
    const QStringList familles = polices::Familles(QFontDatabase::families());
    std::vector<ctl::ListeRapport::Element> lignes;
    lignes.reserve(static_cast<size_t>(familles.size()));
    int trouvee = 0;
    for (const QString& nom : familles) {
        lignes.push_back(ctl::ListeRapport::element(QString(), nom));
        // The row is taken after push_back, so it counts from 1; when several names match, the
        // last one is kept.
        if (nom.toUpper() == principale) trouvee = static_cast<int>(lignes.size());
    }
    Police->ajouterTout(std::move(lignes));
    if (trouvee > 0) {
        Police->selectionner(trouvee);
        Surligner(Police, trouvee);
        QFont f = TExemple->font();
        f.setFamily(Police->texte(trouvee));
        TExemple->setFont(f);
    }
}

void Polices::Police_Click() {
    const int i = Police->selection();
    // Below 1 means there is no current row. The highlighted row is skipped, so clicking or
    // pressing a key on it again does not reset the sample.
    if (i < 1 || i == IndexSurligne(Police)) return;
    Surligner(Police, i);
    QFont f = TExemple->font();
    f.setFamily(Police->texte(i));
    TExemple->setFont(f);
    ajusterEchantillon();
}

void Polices::Taille_Click() {
    const int i = Taille->selection();
    if (i < 1 || i == IndexSurligne(Taille)) return;
    Surligner(Taille, i);
    QFont f = TExemple->font();
    // The row's text gives the size, so "08" becomes 8.
    f.setPointSizeF(Taille->texte(i).toDouble());
    TExemple->setFont(f);
    ajusterEchantillon();
}

void Polices::Options_Click(int index, int valeur) {
    QFont f = TExemple->font();
    if (index == 0)
        f.setBold(valeur != 0);
    else
        f.setItalic(valeur != 0);
    TExemple->setFont(f);
    ajusterEchantillon();
}

void Polices::Couleur_Click(bool valeur) {
    // Only the press (true) acts; the button is set back to false at the end, and a false value
    // returns at once.
    if (!valeur) return;
    // When no colour comes back, the sample keeps its colour.
    if (const auto c = ui::couleur(TExemple->couleurTexte(), T_Libelle[0]))
        TExemple->setCouleurTexte(*c);
    Couleur->setValeur(false);
}

polices::Choix Polices::Echantillon() const {
    polices::Choix c;
    const QFont f = TExemple->font();
    c.police = f.family();
    // pointSizeF keeps the exact size, so a stored 10.5 that is left alone is stored again as
    // 10.5.
    c.taille = f.pointSizeF();
    c.gras = f.bold();
    c.italique = f.italic();
    c.couleur = couleur::versRgb(TExemple->couleurTexte());
    return c;
}

void Polices::Valider_Click(bool valeur) {
    if (!valeur) return;
    // The choice is stored before the main window's colours and layouts are redone.
    polices::EnregistrerChoix(Echantillon());
    AppliquerCouleursPrincipal();
    Frmmain* f = Frmmain::instance();
    for (ctl::Defilement* s : f->SSScroll) {
        // Each scroll pane is collapsed to zero height and extent before the pages are laid out in
        // the new font.
        ui::setHauteur(s, 0);
        s->setEtendueHauteur(0);
    }
    PlacerInfosAlbum();
    PlacerCaracteristiques();
    PlacerIntervenants();
    PlacerDedicace();
    DisposerFicheSerie();
    DisposerFicheAuteur();
    // Each pane then gets the height left below its own top, never less than 0. For example, with
    // Gauche 6000 high, Liste at 300 and a pane at 1200, h is 5400 and the pane gets 4200.
    const int h = ui::hauteur(f->Gauche) - 2 * ui::haut(f->Liste);
    for (ctl::Defilement* s : f->SSScroll) ui::setHauteur(s, std::max(0, h - ui::haut(s)));
    Valider->setValeur(false);
}

void EnregistrerFenetresApparence() {
    // Each factory builds a new dialog every time it is called.
    fenetres::enregistrer(QStringLiteral("Polices"), [] { return new Polices; });
    fenetres::enregistrer(QStringLiteral("Textures"), [] { return new Textures; });
    fenetres::enregistrer(QStringLiteral("Pret"), [] { return new Pret; });
}

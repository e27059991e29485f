/*
 * Finds records of one category by name: a fixed table gives each of the nine categories a query
 * built only from its column names, and the rows it returns are filtered in memory by comparing
 * folded names, so the typed text never enters the SQL. The Recherche dialog lays out its controls
 * and reads the category texts in Traduire. Form_Load then fills the category list from them, so
 * those texts must be set before ChargerTris runs. A click on Menu2 runs the chosen category's
 * query into Liste with icon k + 1. A double-click switches the main list to that category when
 * needed, selects the record there, saves the view and closes.
 */
#include "output/recherche.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/base.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/parametres.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/listes.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "stockage/dao.h"

namespace {

// Indexed by view code: row k is ListeTri's item k and the main list's sort code k, which
// Liste_DblClick compares with param::Tris. The three person rows share the Auteurs table and
// differ only by their role column.
const CategorieRecherche kCategories[NombreCategoriesRecherche] = {
    {"LAlbums", "NAlbum", "", "TAlbum", "TAlbum", 39},
    {"Serie", "NSerie", "", "Nom", "Nom", 50},
    {"Auteurs", "NAuteur", "Dessin", "Nom", "Nom", 52},
    {"Auteurs", "NAuteur", "Scena", "Nom", "Nom", 209},
    {"Auteurs", "NAuteur", "Color", "Nom", "Nom", 56},
    {"ExLibris", "NExLibris", "", "Nom", "Nom", 58},
    // Press titles are found by their issue number, listed in title order.
    {"PresseKadro", "NPressKadro", "", "NPresseKadro", "Nom", 60},
    {"Editeur", "NEdit", "", "Nom", "Nom", 62},
    {"Coll", "NColl", "", "Nom", "Nom", 64},
};

}  // namespace

const CategorieRecherche* CategorieDeRecherche(int k) {
    // Callers use the null result as the range check, for example when ListeTri's current index is
    // -1 because the list is empty.
    if (k < 0 || k >= NombreCategoriesRecherche) return nullptr;
    return &kCategories[k];
}

QString RequeteRecherche(int k) {
    const CategorieRecherche* c = CategorieDeRecherche(k);
    if (!c) return QString();
    // Only the fixed column and table names of the table are joined. For k = 2 this gives "Select
    // NAuteur, Nom From Auteurs where NAuteur > 0 and Dessin = -1", and for k = 0 "Select NAlbum,
    // TAlbum From LAlbums where NAlbum > 0".
    QString sql = "Select " + c->cle + ", " + c->nom + " From " + c->table + " where " + c->cle;
    if (c->role.isEmpty())
        sql += " > 0 ";
    else
        sql += " > 0 and " + c->role + " = -1 ";
    // Sorts first on the column dao::ColonneCle gives for the sort column, then on the sort column
    // itself to order rows equal on the first. Press titles show NPresseKadro but sort on Nom.
    sql += "   order by " + dao::ColonneCle(c->ordre) + " asc, " + c->ordre + " asc";
    return sql;
}

namespace {

// The comparison, given the text in the form names compare in (letter case
// folded, accents counted, as names are matched everywhere).
bool correspond(const QVariant& nom, const QString& texteCasse, bool debut) {
    // An empty text matches every non-null name, because startsWith("") and contains("") are both
    // true.
    if (nom.isNull()) return false;
    const QString n = dao::CasseNom(nom.toString());
    return debut ? n.startsWith(texteCasse) : n.contains(texteCasse);
}

}  // namespace

bool NomCorrespond(const QVariant& nom, const QString& texte, bool debut) {
    // Folds the text on every call; LireResultatsRecherche instead folds it once for all its rows.
    return correspond(nom, dao::CasseNom(texte), debut);
}

std::vector<ResultatRecherche> LireResultatsRecherche(const QString& requete, int icone, bool debut,
                                                      const QString& texte) {
    const QString texteMaj = dao::CasseNom(texte);
    std::vector<ResultatRecherche> resultats;
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset(requete);
    // Column 0 is the key and column 1 the name, as RequeteRecherche selects them.
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant nom = rs.field(1);
        if (!correspond(nom, texteMaj, debut)) continue;
        // CleElement puts the key in the main list's item form, so Liste_DblClick can find the
        // record there with indexDeCle.
        resultats.push_back({CleElement(rs.entier(0)), nom.toString(), icone});
    }
    rs.close();
    db.close();
    return resultats;
}

std::vector<ResultatRecherche> Rechercher(int k, bool debut, const QString& texte) {
    // An invalid code returns nothing without opening the collection; the icon is k + 1, so the
    // albums (k = 0) get icon 1.
    if (!CategorieDeRecherche(k)) return {};
    return LireResultatsRecherche(RequeteRecherche(k), k + 1, debut, texte);
}

// ---------------------------------------------------------------------------
// The dialog.

namespace {

FenetreDialogue::Description descriptionRecherche() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Recherche");
    d.code = 9;
    d.image = images::Cadre::Ecran;
    d.largeur = 9000;
    d.hauteur = 6600;
    d.texteTitre = 227;
    d.retour = FenetreDialogue::Retour::Rien;
    return d;
}

}  // namespace

Recherche::Recherche() : FenetreDialogue(descriptionRecherche()) {
    QWidget* z = zone();
    const int W = ui::largeur(z), H = ui::hauteur(z);
    // The left column is 3600 wide at x 120. The right one starts 180 after it (xDroit = 120 +
    // 3600 + 180 = 3900) and keeps a margin of 120 on the right (lDroit = W - 3900 - 120).
    const int lGauche = 3600, xDroit = 120 + lGauche + 180, lDroit = W - xDroit - 120;

    // The criteria on the left.
    TGauche[1] = ui::creer<ctl::Image>(z, ui::nomElement("TGauche", 1), 120, 120, lGauche, 330);
    TGauche[1]->setEtirer(true);
    Label2 = ui::creer<ctl::Etiquette>(z, "Label2", 240, 120, lGauche - 240, 330);
    Frames0 = ui::creer<ctl::Cadre>(z, ui::nomElement("Frames", 0), 120, 570, lGauche, 960);
    // Placed inside Frames0, so its coordinates are relative to that frame, as are Saisie's and
    // OptRec's inside Frames10.
    ListeTri = ui::creer<QComboBox>(Frames0, "ListeTri", 150, 420, lGauche - 300, 360);
    ListeTri->setEditable(false);
    Frames10 = ui::creer<ctl::Cadre>(z, ui::nomElement("Frames", 10), 120, 1680, lGauche, 1860);
    Saisie = ui::creer<QLineEdit>(Frames10, "Saisie", 150, 420, lGauche - 300, 360);
    OptRec[0] =
        ui::creer<ctl::Option>(Frames10, ui::nomElement("OptRec", 0), 150, 930, lGauche - 300, 330);
    OptRec[1] = ui::creer<ctl::Option>(Frames10, ui::nomElement("OptRec", 1), 150, 1320,
                                       lGauche - 300, 330);
    // OptRec[0] is the "begins with" choice: Menu_Click passes its value as `debut`.
    OptRec[0]->setValeur(true);
    Menu2 = ui::creer<ctl::Bouton>(z, ui::nomElement("Menu", 2), 120, 3720, lGauche, 480);
    brancherBouton(Menu2);

    // The results on the right.
    TGauche[0] = ui::creer<ctl::Image>(z, ui::nomElement("TGauche", 0), xDroit, 120, lDroit, 330);
    TGauche[0]->setEtirer(true);
    Label1 = ui::creer<ctl::Etiquette>(z, "Label1", xDroit + 120, 120, lDroit - 120, 330);
    // The result list fills the height from 570 down to 120 above the bottom.
    Liste = ui::creer<ctl::ListeRapport>(z, "Liste", xDroit, 570, lDroit, H - 570 - 120);

    // Changing the category clears the results, so no results are shown under a category that did
    // not produce them.
    connect(ListeTri, &QComboBox::currentIndexChanged, this, [this] { ListeTri_Click(); });
    connect(Menu2, &ctl::Bouton::clic, this, [this](bool v) { Menu_Click(2, v); });
    connect(Liste, &QAbstractItemView::doubleClicked, this, [this] { Liste_DblClick(); });
}

void Recherche::Traduire() {
    FenetreDialogue::Traduire();
    for (int k = 0; k < NombreCategoriesRecherche; ++k)
        T_Libelle[static_cast<size_t>(k)] = Texte(CategorieDeRecherche(k)->texte);
    Frames0->setCaption(Texte(220));
    Frames10->setCaption(Texte(221));
    Label1->setCaption(Texte(222));
    Label2->setCaption(Texte(223));
    Menu2->setCaption(Texte(224));
    OptRec[0]->setCaption(Texte(225) + " ");
    OptRec[1]->setCaption(Texte(226));
}

void Recherche::Form_Load() {
    Frmmain* f = Frmmain::instance();
    setWindowIcon(f->windowIcon());
    for (ctl::Image* t : TGauche) t->setImage(imageBarrePrincipale());
    Liste->ajouterColonne(Dire("Titre", "Title"), ui::largeur(Liste) - 300);
    ui::pointeurPerso(Liste, true);
    Liste->setImageFond(f->Liste->imageFond());
    ChargerTris();
}

void Recherche::ChargerTris() {
    // Blocks currentIndexChanged while filling, so the inserts and setCurrentIndex(0) do not run
    // ListeTri_Click. Each item is inserted at row k, so the row index equals the category code.
    const QSignalBlocker bloque(ListeTri);
    for (int k = 0; k < NombreCategoriesRecherche; ++k)
        ListeTri->insertItem(k, " " + T_Libelle[static_cast<size_t>(k)] + " ");
    ListeTri->setCurrentIndex(0);
}

void Recherche::ListeTri_Click() {
    Liste->effacer();
}

void Recherche::Menu_Click(int index, bool valeur) {
    // Acts only when button 2 goes down, then sets it back up, so the button behaves as a push
    // button. An invalid current index searches nothing.
    if (index != 2 || !valeur) return;
    const int k = ListeTri->currentIndex();
    if (CategorieDeRecherche(k))
        RecupererFind(RequeteRecherche(k), Liste, k + 1, OptRec[0]->valeur(), Saisie->text());
    Menu2->setValeur(false);
}

bool Recherche::Entree() {
    // selection() counts from 1, with 0 for none: Enter shows the chosen result, and otherwise
    // presses Menu2, which runs the search through its clic signal.
    if (focusWidget() == Liste && Liste->selection() > 0)
        Liste_DblClick();
    else
        presser(Menu2);
    return true;
}

void Recherche::RecupererFind(const QString& requete, ctl::ListeRapport* liste, int icone,
                              bool debut, const QString& texte) {
    // Clearing first means a search that fails leaves an empty list rather than the previous
    // results.
    liste->effacer();
    liste->setImages(Frmmain::instance()->Img);
    std::vector<ResultatRecherche> resultats;
    // A collection that cannot be read finds nothing.
    Essayer([&] { resultats = LireResultatsRecherche(requete, icone, debut, texte); });
    std::vector<ctl::ListeRapport::Element> elements;
    elements.reserve(resultats.size());
    for (const ResultatRecherche& r : resultats)
        elements.push_back(ctl::ListeRapport::element(r.cle, r.texte, r.icone));
    // All items are built first and handed to the list in one call.
    liste->ajouterTout(std::move(elements));
}

void Recherche::Liste_DblClick() {
    const int choisi = Liste->selection();
    if (choisi == 0) return;
    const QString cle = Liste->cle(choisi);
    const int k = ListeTri->currentIndex();
    Frmmain* f = Frmmain::instance();

    // When the main list shows another category than k, it is refilled in category k. For example,
    // a publisher result (k = 7) chosen while the albums (0) are shown refills it in view 7;
    // recharge then prevents a second refill below.
    int t = param::Tris();
    bool recharge = false;
    if (t != k) {
        t = k;
        AfficherListeTri(t);
        recharge = true;
    }
    int i = f->Liste->indexDeCle(cle);
    if (i == 0 && !recharge) {
        // A record made after the main list was filled: the list is filled
        // again so that it holds it.
        AfficherListeTri(t);
        i = f->Liste->indexDeCle(cle);
    }
    // The list index counts from 1, so the model row is i - 1. When the key is still not found,
    // nothing is selected, but the view is saved and the dialog closes all the same.
    if (i > 0) {
        f->Liste->selectionner(i);
        f->ListeHaute();
        f->Liste->scrollTo(f->Liste->model()->index(i - 1, 0));
    }
    param::setTris(t);
    fermer();
}

void EnregistrerFenetreRecherche() {
    fenetres::enregistrer(QStringLiteral("Recherche"), [] { return new Recherche; });
}

/*
 * Builds the value picker's choice list from a lookup table, applies it to a tree or list widget,
 * and reads plain name lists for drop-downs. LireListeChoix takes the row text shape from the
 * field code (formeDuChamp) and the filter and order from filtreDuChamp. It reads every row into
 * an ElementChoix and keeps the indexes of candidate rows to preselect. remplirListe then creates
 * one item per element through a lambda for the widget type, selects the flagged item and updates
 * the rename button and the entry box.
 */
#include "core/listes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <utility>

#include "core/base.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {

// How an entry's text is built: the name column alone, first name and name for persons (first name
// in column 5) or contributors (column 2), or issue number and title for presses.
enum class Forme { Nom, Personne, Contributeur, Presse };

// Role codes count with or without the leading L, so "Scena" and "LScena" both give Personne.
Forme formeDuChamp(const QString& champ) {
    if (champ == "Dessin" || champ == "Scena" || champ == "Color" || champ == "LDessin" ||
        champ == "LScena" || champ == "LColor")
        return Forme::Personne;
    if (champ == "NomI") return Forme::Contributeur;
    if (champ == "LPresseKadro" || champ == "LLPresseKadro") return Forme::Presse;
    return Forme::Nom;
}

// Role codes keep only rows whose role column equals -1; every code sorts by NomTri, then Nom.
QString filtreDuChamp(const QString& champ) {
    if (champ == "Scena" || champ == "LScena")
        return " where Scena = -1 order by NomTri asc, Nom asc";
    if (champ == "Dessin" || champ == "LDessin")
        return " where Dessin = -1 order by NomTri asc, Nom asc";
    if (champ == "Color" || champ == "LColor")
        return " where Color = -1 order by NomTri asc, Nom asc";
    return " order by NomTri asc, Nom asc";
}

// First name, ", ", family name; the family name alone without first name.
QString personne(const QVariant& prenom, const QString& nom) {
    // A null or blank first name gives the family name alone; the first name is used as stored,
    // untrimmed.
    if (prenom.isNull() || texte::EstVide(prenom.toString())) return nom;
    return prenom.toString() + ", " + nom;
}

// The issue number of a press row, in decimal without blanks.
QString numero(const dao::Recordset& rs) {
    // Column 1 is written as a plain integer, so 12 reads "12". A null column gives an empty text,
    // and the entry reads " - title".
    return rs.field(1).isNull() ? QString() : QString::number(rs.entier(1));
}

QString texteElement(const dao::Recordset& rs, Forme forme) {
    switch (forme) {
        case Forme::Personne:
            return personne(rs.field(5), rs.texte(1));
        case Forme::Contributeur:
            return personne(rs.field(2), rs.texte(1));
        case Forme::Presse:
            // Issue 12 with title "Spirou" gives "12 - Spirou".
            return numero(rs) + " - " + rs.texte(2);
        case Forme::Nom:
            break;
    }
    return rs.texte(1);
}

}  // namespace

ListeChoix LireListeChoix(const QString& table, const QString& champ, const QString& valeur) {
    ListeChoix liste;
    // The ChampVide marker counts as no value.
    liste.saisie = valeur == ChampVide() ? QString() : valeur;
    const int virgule = liste.saisie.indexOf(',');
    // "Jean, Dupont" searches for "Dupont". A value without a comma is searched whole and is not
    // trimmed.
    const QString cherche = virgule >= 0 ? liste.saisie.mid(virgule + 1).trimmed() : liste.saisie;
    // The search text and each row's name both go through dao::CasseNom before they are compared.
    const QString chercheForme = dao::CasseNom(cherche);
    const QString saisieForme = dao::CasseNom(liste.saisie);
    const Forme forme = formeDuChamp(champ);
    // The entry the field shows: a person whose text is the value (of that
    // first and family name, or whose family name holds a comma), written
    // alike before written otherwise; else one of that name. A later entry
    // replaces an earlier one of the same kind.
    int preselection = -1, memeTexte = -1, texteExact = -1;
    // The query runs inside the outer Essayer and each row inside its own, so the header's rule
    // holds: a failure keeps the entries appended so far.
    Essayer([&] {
        dao::Database db = OuvrirBase();
        dao::Recordset rs = db.openRecordset("SELECT * From " + dao::exigerIdentifiant(table) +
                                             filtreDuChamp(champ));
        for (; !rs.eof(); rs.moveNext()) {
            Essayer([&] {
                ElementChoix e;
                e.cle = CleElement(rs.entier(0));
                e.texte = texteElement(rs, forme);
                const QVariant nom = rs.field(1);
                // For presses the name compared is the issue number in numero's decimal form, so a
                // value of "12" matches issue 12.
                const QString nomTexte = forme == Forme::Presse ? numero(rs) : rs.texte(1);
                const bool egal = !nom.isNull() && dao::CasseNom(nomTexte) == chercheForme;
                // Only persons and contributors compare their whole shown text with the whole
                // value, not just the family-name part.
                const bool texteEgal = !nom.isNull() &&
                                       (forme == Forme::Personne || forme == Forme::Contributeur) &&
                                       dao::CasseNom(e.texte) == saisieForme;
                liste.elements.push_back(e);
                const int i = static_cast<int>(liste.elements.size()) - 1;
                // Each match overwrites the index kept for its kind, so the last matching row
                // wins.
                if (egal) preselection = i;
                if (texteEgal) memeTexte = i;
                if (texteEgal && e.texte == liste.saisie) texteExact = i;
            });
        }
    });
    // Value "Jean, Dupont" with rows "Jean, Dupont" and then "Paul, Dupont": the name match ends
    // on Paul, but Jean's exact text match replaces it. A blank value keeps the name match.
    if (!liste.saisie.trimmed().isEmpty()) {
        if (texteExact >= 0)
            preselection = texteExact;
        else if (memeTexte >= 0)
            preselection = memeTexte;
    }
    // Only one element is ever flagged.
    if (preselection >= 0) {
        liste.elements[preselection].preselectionne = true;
        liste.preselection = true;
    }
    return liste;
}

namespace {
void appliquerFin(const ListeChoix& l, QAbstractButton* menu1, QLineEdit* saisie) {
    // The button is only ever enabled here, never disabled.
    if (l.preselection && menu1) menu1->setEnabled(true);
    // The entry box is written every time, even with an empty text.
    if (saisie) saisie->setText(l.saisie);
}
}  // namespace

namespace {
// Fills either kind of list widget: `creer` adds one item for an element.
template <typename Liste, typename Creer>
void remplirListe(const QString& table, Liste* liste, const QString& valeur, QAbstractButton* menu1,
                  QLineEdit* saisie, Creer creer) {
    // The field code is read from Etat().ChampEnCours at the time of the call.
    const ListeChoix l = LireListeChoix(table, Etat().ChampEnCours, valeur);
    // choisi takes the item pointer type the lambda returns, so one template serves both widget
    // kinds.
    decltype(creer(std::declval<const ElementChoix&>())) choisi = nullptr;
    for (const ElementChoix& e : l.elements) {
        auto* item = creer(e);
        if (e.preselectionne) choisi = item;
    }
    if (choisi) {
        liste->scrollToItem(choisi);
        liste->setCurrentItem(choisi);
        choisi->setSelected(true);
        liste->scrollToItem(choisi);
    }
    appliquerFin(l, menu1, saisie);
}
}  // namespace

void RemplirListeChoix(const QString& table, QTreeWidget* liste, const QString& valeur,
                       QAbstractButton* menu1, QLineEdit* saisie) {
    remplirListe(table, liste, valeur, menu1, saisie, [liste](const ElementChoix& e) {
        auto* item = new QTreeWidgetItem(liste, QStringList{e.texte});
        // The key goes in column 0 under RoleCleElement, where readers of the picker find it.
        item->setData(0, RoleCleElement, e.cle);
        return item;
    });
}

void RemplirListeChoix(const QString& table, QListWidget* liste, const QString& valeur,
                       QAbstractButton* menu1, QLineEdit* saisie) {
    remplirListe(table, liste, valeur, menu1, saisie, [liste](const ElementChoix& e) {
        auto* item = new QListWidgetItem(e.texte, liste);
        item->setData(RoleCleElement, e.cle);
        return item;
    });
}

QStringList LireNomsTable(const QString& table) {
    dao::Database db = OuvrirBase();
    // No role filter here, so every row is listed by its column 1 text.
    dao::Recordset rs = db.openRecordset("SELECT * From " + dao::exigerIdentifiant(table) +
                                         " order by NomTri asc, Nom asc");
    QStringList noms;
    for (; !rs.eof(); rs.moveNext()) noms << rs.texte(1);
    return noms;
}

void RemplirListeNoms(QComboBox* liste, const QString& table) {
    // Existing items are kept.
    liste->addItems(LireNomsTable(table));
}

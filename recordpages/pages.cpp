/*
 * Saves the name fields of the record pages, each into one column of the record NumEnCours through
 * a parameterised UPDATE, then refreshes the matching caption and list entry of Frmmain. Every
 * saver copies its field and value out of the shared state and clears them before anything else,
 * so the pair is empty on every return path.
 */
#include "recordpages/pages.h"

#include "core/base.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "platform/controles.h"
#include "platform/dao.h"
#include "platform/texte.h"

namespace {
QWidget* principale() {
    return ui::fenetre(QStringLiteral("Frmmain"));
}

void legende(const QString& nom, const QString& valeur) {
    // A missing control changes nothing; legendeDe likewise gives an empty string.
    if (auto* b = ui::controle<ctl::Bouton>(principale(), nom)) b->setCaption(valeur);
}

QString legendeDe(const QString& nom) {
    auto* b = ui::controle<ctl::Bouton>(principale(), nom);
    return b ? b->caption() : QString();
}

// The selected item of the upper list, or of the publisher's press list.
void texteSelection(const QString& liste, const QString& texte) {
    auto* l = ui::controle<ctl::ListeRapport>(principale(), liste);
    // A selection of 0 or less leaves the list unchanged.
    if (l && l->selection() > 0) l->setTexte(l->selection(), texte);
}

void ecrire(const QString& table, const QString& colonne, const QString& cle,
            const QVariant& valeur) {
    // Runs inside Essayer, whose result is discarded; the row is always the one keyed NumEnCours.
    Essayer([&] {
        dao::Database db = OuvrirBase();
        db.execute("UPDATE " + table + " SET " + colonne + " = ? WHERE " + cle + " = ?",
                   {valeur, Etat().NumEnCours});
    });
}
}  // namespace

void AfficherSerie(qint32) {}
void AfficherAuteur(qint32) {}
void AfficherEditeur(qint32) {}
void AfficherExLibris(qint32) {}
void AfficherPresse(qint32) {}

void EnregistrerChampSerie() {
    EtatProgramme& e = Etat();
    const QString champ = e.ChampSerie, valeur = e.ValeurSerie;
    e.ChampSerie.clear();
    e.ValeurSerie.clear();
    if (champ == "Nom") ecrire("Serie", "Nom", "NSerie", valeur);
}

void EnregistrerChampAuteur() {
    EtatProgramme& e = Etat();
    const QString champ = e.ChampAuteur, valeur = e.ValeurAuteur;
    e.ChampAuteur.clear();
    e.ValeurAuteur.clear();
    // A blank first name puts the placeholder back in its caption without writing; a blank name
    // changes nothing.
    if (champ != "Nom" && champ != "Prenom") return;
    if (texte::EstVide(valeur)) {
        if (champ == "Prenom") legende("Prenom", ChampVide());
        return;
    }
    legende(champ, valeur);
    ecrire("Auteurs", champ, "NAuteur", valeur);
    // The list entry is rebuilt from both captions, a placeholder first name counting as none.
    const QString prenom = legendeDe("Prenom");
    texteSelection("Liste",
                   TextePersonne(EstChampVide(prenom) ? QString() : prenom, legendeDe("Nom")));
}

void EnregistrerChampEditeur() {
    EtatProgramme& e = Etat();
    const QString champ = e.ChampEditeur, valeur = e.ValeurEditeur;
    e.ChampEditeur.clear();
    e.ValeurEditeur.clear();
    if (champ != "NomE") return;
    QString nom = valeur;
    // A blank name is replaced by the selected list entry's text, so the old name goes back into
    // the caption and the column.
    if (texte::EstVide(valeur)) {
        auto* l = ui::controle<ctl::ListeRapport>(principale(), "Liste");
        nom = l ? l->texteSelection() : QString();
    }
    legende("NomE", nom);
    texteSelection("Liste", nom);
    ecrire("Editeur", "Nom", "NEdit", nom);
}

void EnregistrerChampExLibris() {
    EtatProgramme& e = Etat();
    const QString champ = e.ChampExLibris, valeur = e.ValeurExLibris;
    e.ChampExLibris.clear();
    e.ValeurExLibris.clear();
    if (champ == "Nom") ecrire("ExLibris", "Nom", "NExLibris", valeur);
}

void EnregistrerChampPresse() {
    EtatProgramme& e = Etat();
    const QString champ = e.ChampPresse, valeur = e.ValeurPresse;
    e.ChampPresse.clear();
    e.ValeurPresse.clear();
    if (champ == "NumP") {
        // Text that texte::EnNombre cannot read leaves everything unchanged; a readable number is
        // stored as a 64-bit integer.
        const auto n = texte::EnNombre(valeur);
        if (!n) return;
        legende("NumP", valeur);
        ecrire("PresseKadro", "NPresseKadro", "NPressKadro", static_cast<qint64>(*n));
    } else if (champ == "NomP") {
        if (texte::EstVide(valeur)) return;
        legende("NomP", valeur);
        ecrire("PresseKadro", "Nom", "NPressKadro", valeur);
    } else {
        return;
    }
    // Rebuilt from both captions after either changes, e.g. " 12 - Pilote", in the list
    // FicheListeHaute selects.
    const QString t = " " + texte::Trim(legendeDe("NumP")) + " - " + texte::Trim(legendeDe("NomP"));
    texteSelection(e.FicheListeHaute ? "Liste" : "ListeExL", t);
}

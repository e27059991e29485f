// The author page (page 6): one person seen as artist, scenario writer or
// colourist, by the view of the upper list: names, birth, country, the two
// other roles, web links and a comment.

#include <array>
#include <utility>

#include "core/base.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "platform/controles/etiquette.h"
#include "platform/elements.h"
#include "platform/interaction/sablier.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "recordpages/commun.h"
#include "recordpages/fiches.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

using namespace pages;

namespace {
// Each role: its flag in Auteurs and its word in the interface texts.
const std::pair<const char*, int> kMotsRoles[] = {{"Dessin", 24}, {"Scena", 25}, {"Color", 110}};

struct Role {
    int texte;        // its word in the interface texts
    QString colonne;  // its flag in Auteurs
    bool valeur;
};

// The column of the role a check box stands for: the box showing this
// caption knows it (its tag, written by the loader and kept by every change
// of language); failing that, the role word of the present texts.
QString colonneRole(const QString& role) {
    for (int i = 0; i < 2; ++i) {
        QWidget* caseRole = Element(QStringLiteral("Métiers"), i);
        const QString colonne = ui::tag(caseRole);
        if (caseRole && !colonne.isEmpty() && Legende(caseRole->objectName()) == role)
            return colonne;
    }
    for (const auto& [colonne, n] : kMotsRoles)
        if (role == Texte(n)) return QString::fromLatin1(colonne);
    return QString();
}

// A text field whose blank value only shows the placeholder.
Ecriture texteOuVide(const QString& controle, const QString& colonne, const QString& valeur) {
    if (texte::EstVide(valeur)) return {QString(), QVariant(), {{controle, ChampVide()}}};
    return {colonne, valeur, {{controle, valeur}}};
}
}  // namespace

QString TexteRole(const QString& colonne) {
    for (const auto& [c, n] : kMotsRoles)
        if (colonne == QLatin1String(c)) return Texte(n);
    return QString();
}

void AfficherAuteur(qint32 cle) {
    ui::Sablier sablier;
    Chargement chargement;
    std::optional<FicheAuteur> fiche;
    if (!Essayer([&] { fiche = LireFicheAuteur(cle); })) fiche = FicheAuteur{};
    if (fiche) {
        SetLegende("Nom", fiche->nom);
        const Role dessin{24, "Dessin", fiche->dessin};
        const Role scena{25, "Scena", fiche->scena};
        const Role color{110, "Color", fiche->color};
        const QString vue = ui::tag(Controle("Liste"));
        std::optional<std::array<Role, 3>> roles;  // the view's role, then the two boxes
        if (vue == "2") roles = {{dessin, scena, color}};
        if (vue == "3") roles = {{scena, dessin, color}};
        if (vue == "4") roles = {{color, dessin, scena}};
        if (roles) {
            for (int i = 0; i < 2; ++i) {
                const Role& r = (*roles)[i + 1];
                SetLegende(ui::nomElement("Métiers", i), Texte(r.texte));
                ui::setTag(Element("Métiers", i), r.colonne);
            }
            for (int i = 0; i < 2; ++i)
                CocherCase(ui::nomElement("Métiers", i), (*roles)[i + 1].valeur);
            SetLegende("Activite", Texte((*roles)[0].texte));
        }
        SetLegende("Prenom", fiche->prenom);
        SetLegende("SurNom", fiche->surnom);
        SetLegende("Naiss", fiche->naissance);
        SetLegende("LieuN", fiche->lieu);
        SetLegende("Liens(0)", fiche->lien1);
        SetLegende("Liens(1)", fiche->lien2);
        RemplirBoite("CommA", fiche->commentaire);
        SetPhotos(fiche->photo1, fiche->photo2);
    }
    const qint32 pays = fiche ? fiche->pays : 0;

    QString nomPays = ChampVide();
    Essayer([&] { LireNomPays(pays, nomPays); });
    SetLegende("PaysN", nomPays);

    DisposerFicheAuteur();
    AfficherRecto();
}

void DisposerFicheAuteur() {
    Colorer({"LNom", "LPrenom", "LSurnom", "LNaiss", "LLieuN", "LPaysN", "LLiens(0)", "LLiens(1)",
             "LCommA", "LActivite", "Activite"});
    if (auto* activite = Controle<ctl::Etiquette>("Activite"))
        activite->setCouleurTexte(QColor(255, 0, 0));
    Colorer(
        {"Nom", "Prenom", "SurNom", "Naiss", "LieuN", "PaysN", "Liens(0)", "Liens(1)", "CommA"});
    if (QWidget* f = Fenetre())
        for (int i : ui::indicesElements(f, QStringLiteral("Métiers")))
            Colorer(Element(QStringLiteral("Métiers"), i));

    Disposition disposition(5);
    const int w0 = ui::largeur(Element("Detail_Film", 0));
    const int w1 = ui::largeur(Element("Detail_Film", 1));
    auto c = [](const char* nom) { return Controle(QString::fromUtf8(nom)); };
    auto jusquAuBord = [w0](QWidget* w) { ui::setLargeur(w, w0 - ui::gauche(w) - 500); };

    // The right-hand column starts after the left-hand values; each caption
    // takes the room of its column (ui::ajusterLegende).
    const int colonne = 100 + 2500 + 500;
    const int bord = w0 - 500;
    auto seule = [bord](QWidget* l, int haut) { placerLegendes(haut, {{l, 100, bord}}); };

    const Colonnes valeurs{100, colonne, bord};
    int bas = placerRangee(valeurs, 200, {c("LNom"), c("Nom"), 2500}, {c("LPrenom"), c("Prenom")});
    seule(c("LSurnom"), bas + 500);
    Poser(c("SurNom"), 100, Bas(c("LSurnom")) + 100);
    jusquAuBord(c("SurNom"));
    bas = placerRangee(valeurs, Bas(c("SurNom")) + 500, {c("LNaiss"), c("Naiss"), 2500, -1, 2500},
                       {c("LLieuN"), c("LieuN")});
    seule(c("LPaysN"), bas + 500);
    Poser(c("PaysN"), 100, Bas(c("LPaysN")) + 100);
    jusquAuBord(c("PaysN"));
    Poser(c("Separateur(7)"), 100, Bas(c("PaysN")) + 500, w1 - 500 - 100);
    // The role shown stands after its caption, which leaves it the room its
    // text needs.
    QWidget* activite = c("Activite");
    placerLegendes(Bas(c("Separateur(7)")) + 500,
                   {{c("LActivite"), 100, bord - ui::besoinLargeur(activite) - 50}});
    Poser(activite, Droite(c("LActivite")) + 50, ui::haut(c("LActivite")));
    jusquAuBord(activite);
    // The roles in two columns, the right one nearer when its caption needs
    // the room.
    QWidget* role0 = c("Métiers(0)");
    QWidget* role1 = c("Métiers(1)");
    const int roles = ui::colonneLegendes({role0}, {role1}, 100, 100 + 3000 + 500, bord, 500);
    const int basRoles = placerRangee({100, roles, bord}, Bas(activite) + 500,
                                      {role0, nullptr, 0, -1, 3000}, {role1, nullptr, 0, -1, 3000});
    Poser(c("Separateur(8)"), 100, basRoles + 500, w1 - 500 - 100);
    seule(c("LLiens(0)"), Bas(c("Separateur(8)")) + 500);
    Poser(c("Liens(0)"), 100, Bas(c("LLiens(0)")) + 100);
    jusquAuBord(c("Liens(0)"));
    seule(c("LLiens(1)"), Bas(c("Liens(0)")) + 500);
    Poser(c("Liens(1)"), 100, Bas(c("LLiens(1)")) + 100);
    jusquAuBord(c("Liens(1)"));
    seule(c("LCommA"), Bas(c("Liens(1)")) + 500);
    Poser(c("CommA"), 100, Bas(c("LCommA")) + 100, w0 - 500, 3000);
    disposition.finir(c("CommA"));
}

void EnregistrerChampAuteur() {
    EtatProgramme& e = Etat();
    const QString champ = std::exchange(e.ChampAuteur, QString());
    const QString valeur = std::exchange(e.ValeurAuteur, QString());
    if (EnChargement()) return;

    Ecriture w;
    if (champ == "Nom") {
        if (!texte::EstVide(valeur)) {
            w = {"Nom", valeur, {{"Nom", valeur}}};
            const QString prenom = Legende("Prenom");
            w.texteListe = TextePersonne(EstChampVide(prenom) ? QString() : prenom, valeur);
        }
    } else if (champ == "Prenom") {
        w = texteOuVide("Prenom", "Prenom", valeur);
        if (!texte::EstVide(valeur)) {
            const QString nom = Legende("Nom");
            w.texteListe = TextePersonne(valeur, nom == ChampVide() ? QString() : nom);
        }
    } else if (champ == "Surnom") {
        w = texteOuVide("SurNom", "SurNom", valeur);
    } else if (champ == "LieuN") {
        w = texteOuVide("LieuN", "LieuNaiss", valeur);
    } else if (champ == "Liens(0)") {
        w = texteOuVide("Liens(0)", "web1", valeur);
    } else if (champ == "Liens(1)") {
        w = texteOuVide("Liens(1)", "web2", valeur);
    } else if (champ == "Naiss") {
        // The calendar confirmed without a day leaves the placeholder: the
        // stored date stays. The clear command empties the caption first.
        const QString date = Legende("Naiss");
        if (date != ChampVide()) w = {"DateNaiss", date};
    } else if (champ == "CommA") {
        w = {"Commentaire", TexteBoite("CommA")};
    } else if (champ == "PaysN") {
        w = {"NPays", valeur.isEmpty() ? QVariant(0) : QVariant(valeur)};
    } else if (champ.contains(QStringLiteral("Métiers"))) {
        const QString role = champ.mid(champ.indexOf('|') + 1);
        const QString colonne = colonneRole(role);
        if (!colonne.isEmpty()) w = {colonne, valeur};
    }
    Enregistrer("Auteurs", "NAuteur", w);
}

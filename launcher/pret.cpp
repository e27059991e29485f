/*
 * Reads and changes loan records in the database, and runs the Pret dialog that lists the
 * borrowers and what each has on loan. Each pret function opens its own connection with
 * OuvrirBase, queries it and closes it. On load the dialog fills LPers from LireEmprunteurs.
 * Choosing a borrower refills LPret through LirePrets and arms Del only when nothing is lent, and
 * choosing a loan arms Del for that loan. Del's tag ("Pers" or "Pret") tells Del_Click which
 * list's highlighted row to remove after a Yes; database calls go through Essayer, and a failure
 * shows Texte(0).
 */
#include "launcher/pret.h"

#include "core/apparence.h"
#include "core/base.h"
#include "core/dire.h"
#include "core/etat.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/elements.h"
#include "platform/interaction/messages.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace pret {

std::vector<EntreeListe> LireEmprunteurs() {
    std::vector<EntreeListe> r;
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset("SELECT * From pret order by NomTri, nom ;");
    for (; !rs.eof(); rs.moveNext())
        r.push_back({static_cast<qint32>(rs.entier("NPret")), rs.texte("Nom").toUpper()});
    rs.close();
    db.close();
    return r;
}

std::vector<EntreeListe> LirePrets(qint64 nPret) {
    std::vector<EntreeListe> r;
    dao::Database db = OuvrirBase();
    // The albums lent, each with its title, in one statement; an album
    // without a title row is left out.
    dao::Recordset albums = db.openRecordset(
        "SELECT a.Num, (SELECT t.TAlbum From LAlbums t where t.NAlbum = a.Num order by "
        "t.NAlbum limit 1) From Album a where a.NPret = ? and exists (SELECT 1 From LAlbums t "
        "where t.NAlbum = a.Num) order by a.NAlbum ;",
        {nPret});
    for (; !albums.eof(); albums.moveNext())
        r.push_back({static_cast<qint32>(albums.entier(0)), albums.texte(1).toUpper()});
    albums.close();
    db.close();
    return r;
}

bool SupprimerEmprunteur(qint64 nPret) {
    dao::Database db = OuvrirBase();
    // Only a borrower with nothing on loan goes.
    if (!LirePrets(nPret).empty()) return false;
    dao::Recordset rs = db.openRecordset("SELECT * From Pret where NPret = ? ;", {nPret});
    // A borrower whose row is already gone still counts as removed: true is returned.
    if (rs.recordCount() > 0) rs.remove();
    rs.close();
    db.close();
    return true;
}

bool FinirPret(qint64 num) {
    dao::Database db = OuvrirBase();
    dao::Recordset rs =
        db.openRecordset("SELECT * From Album where Num = ? order by NAlbum asc; ", {num});
    // The loan ends by clearing DPret and setting NPret to 0 on one matching record; false means
    // no album has this Num.
    const bool trouve = rs.recordCount() > 0;
    if (trouve) {
        rs.edit();
        rs.setField("DPret", QString());
        rs.setField("NPret", 0);
        rs.update();
        rs.moveToLastModified();
    }
    rs.close();
    db.close();
    return trouve;
}

}  // namespace pret

// ---- The loans dialog ----------------------------------------------------

namespace {

FenetreDialogue::Description descriptionPret() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Pret");
    d.code = 4;
    d.image = images::Cadre::PetitEcran;
    d.largeur = 8400;
    d.hauteur = 6600;
    d.texteTitre = 219;
    d.retour = FenetreDialogue::Retour::LanceurPuisDecharger;
    d.commentaire = true;
    return d;
}

// The critical message shows text 0 under the product's title.
void signalerErreur() {
    ui::message(ui::Style::Critique, Texte(0), TitreProduit);
}

}  // namespace

Pret::Pret() : FenetreDialogue(descriptionPret()) {
    QWidget* z = zone();
    // Borrowers on the left, the highlighted borrower's loans on the right.
    const int l[2] = {4140, 120};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        TGauche[k] = ui::creer<ctl::Image>(z, ui::nomElement("TGauche", i), l[i], 120, 3780, 330);
        TBas[k] = ui::creer<ctl::Image>(z, ui::nomElement("TBas", i), l[i], 4530, 3780, 90);
        TGauche[k]->setEtirer(true);
        TBas[k]->setEtirer(true);
        Label1[k] =
            ui::creer<ctl::Etiquette>(z, ui::nomElement("Label1", i), l[i] + 80, 150, 3600, 270);
    }
    LPers = ui::creer<ctl::ListeRapport>(z, "LPers", l[1], 480, 3780, 4020);
    LPret = ui::creer<ctl::ListeRapport>(z, "LPret", l[0], 480, 3780, 4020);
    Del = ui::creer<ctl::Bouton>(z, "Del", 5820, 4800, 2100, 420);
    brancherBouton(Del);
    // Del stays disabled until a row is chosen.
    Del->setEnabled(false);

    // Each list acts on its current item, reached by a click or by a key.
    for (ctl::ListeRapport* l : {LPers, LPret}) {
        // The handler is chosen per list, and both of the list's signals go to it.
        const auto choix = l == LPers ? &Pret::LPers_Click : &Pret::LPret_Click;
        connect(l, &ctl::ListeRapport::clic, this, choix);
        connect(l, &ctl::ListeRapport::deplacementClavier, this, choix);
    }
    connect(Del, &ctl::Bouton::clic, this, &Pret::Del_Click);
}

void Pret::Traduire() {
    FenetreDialogue::Traduire();
    T_Libelle[0] = Texte(215);
    T_Libelle[1] = Texte(216);
    Del->setCaption(Texte(175));
    Label1[0]->setCaption(Texte(217));
    Label1[1]->setCaption(Texte(218));
}

void Pret::ParametreCouleur() {
    AppliquerCouleurListe(LPers, ui::tag(LPers));
    AppliquerCouleurListe(LPret, ui::tag(LPret));
}

void Pret::Form_Load() {
    ui::setTag(LPers, QString());
    for (ctl::ListeRapport* liste : {LPers, LPret}) {
        liste->setImageFond(imageFondPrincipale());
        liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        liste->ajouterColonne(Dire("Pret", "Loan"), ui::largeur(liste));
        liste->effacer();
    }
    for (ctl::Image* i : {TGauche[0], TGauche[1], TBas[0], TBas[1]})
        i->setImage(imageBarrePrincipale());
    std::vector<EntreeListe> emprunteurs;
    // On a failure the error is shown, and the dialog still opens with the borrowers read so far,
    // or none.
    if (!Essayer([&] { emprunteurs = pret::LireEmprunteurs(); })) signalerErreur();
    std::vector<ctl::ListeRapport::Element> elements;
    for (const EntreeListe& e : emprunteurs)
        elements.push_back(ctl::ListeRapport::element(CleElement(e.cle), e.texte));
    LPers->ajouterTout(std::move(elements));
}

void Pret::LPers_Click() {
    if (LPers->nombre() < 1) return;
    const int i = LPers->selection();
    if (i < 1) return;
    LPret->effacer();
    std::vector<EntreeListe> prets;
    const bool lu = Essayer([&] { prets = pret::LirePrets(NumeroDeCle(LPers->cle(i))); });
    for (const EntreeListe& e : prets) LPret->ajouter(CleElement(e.cle), e.texte);
    if (!lu) {
        // What the borrower has on loan is unknown: it cannot be removed.
        Del->setEnabled(false);
        signalerErreur();
    } else if (LPret->nombre() > 0) {
        Del->setEnabled(false);
    } else {
        ui::setTag(Del, QStringLiteral("Pers"));
        Del->setEnabled(true);
    }
    // The highlight moves only to a new borrower, and LPret's tag is cleared with it.
    if (i != IndexSurligne(LPers)) {
        Surligner(LPers, i);
        ui::setTag(LPret, QString());
    }
}

void Pret::LPret_Click() {
    if (LPret->nombre() < 1) return;
    const int i = LPret->selection();
    if (i < 1) return;
    // Choosing a loan retags Del, so the next removal ends that loan rather than removing the
    // borrower.
    ui::setTag(Del, QStringLiteral("Pret"));
    Del->setEnabled(true);
    if (i != IndexSurligne(LPret)) Surligner(LPret, i);
}

void Pret::Del_Click(bool valeur) {
    if (!valeur) return;
    const bool personne = ui::tag(Del) == QLatin1String("Pers");
    // A removal is answered No unless the user chooses Yes.
    const ui::Reponse r = ui::message(ui::Style::Question, T_Libelle[personne ? 0 : 1],
                                      TitreProduit, ui::Reponse::Non);
    // Del is reset whatever the answer.
    Del->setValeur(false);
    if (r != ui::Reponse::Oui) return;

    // The removal acts on the highlighted item: the one whose loans were
    // looked at, or the loan chosen.
    ctl::ListeRapport* liste = personne ? LPers : LPret;
    const int i = IndexSurligne(liste);
    // The highlighted index may be 0 or out of range when nothing is highlighted; nothing is
    // removed then.
    if (i >= 1 && i <= liste->nombre()) {
        const qint64 n = NumeroDeCle(liste->cle(i));
        bool fait = false;
        const bool ok = Essayer(
            [&] { fait = personne ? pret::SupprimerEmprunteur(n) : (pret::FinirPret(n), true); });
        if (!ok) {
            signalerErreur();
        } else if (fait) {
            ui::setTag(liste, QString());
            liste->retirer(i);
        }
    }
    // Del goes off after any outcome until a new row is chosen.
    Del->setEnabled(false);
}

/*
 * Finds the main window's controls by name through the album sheet, so every accessor gives null
 * or an empty value before the window exists or when no control bears the name. The fillers change
 * a control's value with its signals blocked, so that loading a page does not save what it shows.
 * Enregistrer is the last step of each saver: it writes one column of row NumEnCours and only then
 * updates the captions and the selected list entry. The layout helpers work in twips, and a
 * Disposition hides its scroll area between its construction and finir.
 */
#include "recordpages/commun.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <memory>

#include "albumsheet/album.h"
#include "core/apparence.h"
#include "core/base.h"
#include "core/etat.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/elements.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "recordpages/fiches.h"
#include "stockage/texte.h"

namespace pages {

QWidget* Fenetre() {
    return Frmmain::existe() ? Frmmain::instance() : nullptr;
}

QWidget* Controle(const QString& nom) {
    return Frmmain::existe() ? album::controle(nom) : nullptr;
}

QWidget* Element(const QString& nom, int index) {
    return Controle(ui::nomElement(nom, index));
}

QString Legende(const QString& nom) {
    QWidget* w = Controle(nom);
    return w ? w->property("caption").toString() : QString();
}

void SetLegende(const QString& nom, const QString& texte) {
    if (QWidget* w = Controle(nom)) w->setProperty("caption", texte);
}

QString TexteBoite(const QString& nom) {
    auto* t = Controle<QPlainTextEdit>(nom);
    return t ? t->toPlainText() : QString();
}

int ValeurCase(const QString& nom) {
    auto* c = Controle<ctl::CaseACocher>(nom);
    return c ? c->valeur() : 0;
}

bool EnChargement() {
    return Etat().ChargementEnCours;
}

void RemplirBoite(const QString& nom, const QString& texte) {
    auto* t = Controle<QPlainTextEdit>(nom);
    // Blanks alone (a new record's " ") show as an empty box, so that what
    // the user types there is stored without them.
    const QString affiche = texte::Trim(texte).isEmpty() ? QString() : texte;
    // Returns early without the box, or when the box already shows that text, so an unchanged
    // field is not reset.
    if (!t || t->toPlainText() == affiche) return;
    const QSignalBlocker bloque(t);
    t->setPlainText(affiche);
}

void CocherCase(const QString& nom, bool coche) {
    auto* c = Controle<ctl::CaseACocher>(nom);
    if (!c) return;
    const QSignalBlocker bloque(c);
    c->setValeur(coche ? 1 : 0);
}

void ChoisirOption(const QString& nom, int index) {
    QWidget* f = Fenetre();
    if (!f) return;
    // Every option of the group changes: none may reach its saver.
    std::vector<std::unique_ptr<QSignalBlocker>> bloques;
    for (int i : ui::indicesElements(f, nom))
        if (QWidget* o = ui::element(f, nom, i))
            bloques.push_back(std::make_unique<QSignalBlocker>(o));
    if (auto* o = ui::element<ctl::Option>(f, nom, index)) o->setValeur(true);
}

void SetPhotos(const QString& recto, const QString& verso) {
    ui::setTag(Element("RectoVerso", 0), recto);
    ui::setTag(Element("RectoVerso", 1), verso);
}

void AfficherRecto() {
    auto* recto = qobject_cast<ctl::Bouton*>(Element("RectoVerso", 0));
    auto* photo = Controle<ctl::Image>("Photo");
    auto* pasPhoto = Controle<ctl::Image>("PasPhoto");
    auto* temp = Controle<ctl::Image>("ImageTemp");
    QWidget* cadre = Controle("Cadre");
    if (!recto || !photo || !pasPhoto || !temp) return;
    recto->setValeur(true);

    const QString chemin = ui::tag(recto);
    photo->setImage(QPixmap());
    // A missing or unreadable file shows the no-picture image.
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !photo->charger(chemin))
        photo->setImage(pasPhoto->image());
    // ImageTemp keeps a copy of whatever ends up shown, the record's picture or the no-picture
    // image.
    temp->setImage(photo->image());
    AjusterPhoto(cadre, photo);
    ui::setTag(photo, chemin);
    photo->setToolTip(chemin);
}

void Enregistrer(const QString& table, const QString& cle, const Ecriture& e) {
    // An empty text is written as such, never as Null.
    QVariant valeur = e.valeur;
    // Only a null QString becomes ""; a value of any other type, or a QVariant with no value,
    // passes unchanged.
    if (valeur.typeId() == QMetaType::QString && valeur.toString().isNull())
        valeur = QString(QLatin1String(""));
    bool ecrit = false;
    // When Essayer reports a failure, or EcrireColonne writes nothing, neither the captions nor
    // the list change, so the page never shows a value the database lacks.
    if (!Essayer([&] { ecrit = EcrireColonne(table, cle, Etat().NumEnCours, e.colonne, valeur); }))
        return;
    if (!ecrit) return;
    for (const auto& [nom, texte] : e.legendes) SetLegende(nom, texte);
    if (e.texteListe) {
        auto* l = Controle<ctl::ListeRapport>(e.liste);
        // The list text changes only when the selection index is above 0.
        if (l && l->selection() > 0) l->setTexte(l->selection(), *e.texteListe);
    }
}

// ---- Layout ---------------------------------------------------------------

int Bas(const QWidget* w) {
    return ui::haut(w) + ui::hauteur(w);
}

int Droite(const QWidget* w) {
    return ui::gauche(w) + ui::largeur(w);
}

void Poser(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    if (!w) return;
    // For example, Poser(w, 100, 200) moves w to 100, 200 and keeps its current width and height.
    ui::placer(w, gauche, haut, largeur < 0 ? ui::largeur(w) : largeur,
               hauteur < 0 ? ui::hauteur(w) : hauteur);
}

void Colorer(std::initializer_list<const char*> noms) {
    // The appearance is read once for the whole list, not once for each control.
    const Apparence a = LireApparence();
    for (const char* nom : noms)
        if (QWidget* w = Controle(QString::fromUtf8(nom))) AppliquerCouleurControle(w, a);
}

void Colorer(QWidget* w) {
    if (w) AppliquerCouleurControle(w);
}

Disposition::Disposition(int index)
    : zone_(qobject_cast<ctl::Defilement*>(Element("SSScroll", index))) {
    if (!zone_) return;
    zone_->hide();
    // While hidden, the area keeps a small extent of 400 so that the rows can move without it
    // scrolling.
    zone_->setEtendueHauteur(400);
}

Disposition::~Disposition() = default;

void Disposition::finir(const QWidget* dernier) {
    if (!zone_) return;
    // The content spans the area's width less its scroll bar, also when a
    // loader has just widened the area.
    zone_->setEtendue(ui::largeur(zone_) - 300, Bas(dernier) + 400);
    zone_->show();
}

}  // namespace pages

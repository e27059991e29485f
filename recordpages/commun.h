#pragma once
// What the five record pages share: the main window's controls by name,
// filling fields without saving them, the record picture of page 0, the
// last step of every saver and the arithmetic of the page layouts.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "albumsheet/feuille.h"
#include "platform/controles/defilement.h"
#include "platform/interaction/sablier.h"
#include "platform/rangees.h"

namespace pages {

// The main window, or nullptr before it exists.
QWidget* Fenetre();
QWidget* Controle(const QString& nom);
template <class T>
T* Controle(const QString& nom) {
    return qobject_cast<T*>(Controle(nom));
}
QWidget* Element(const QString& nom, int index);

// Caption of a value button, label, check box or option ("" when none).
QString Legende(const QString& nom);
void SetLegende(const QString& nom, const QString& texte);
// Text of a multi-line text box.
QString TexteBoite(const QString& nom);
// Value of a check box: 0 or 1.
int ValeurCase(const QString& nom);

// While one exists a page is being loaded (the program-wide loading flag
// the album sheet raises too): the savers write nothing, and the boxes
// below are filled without raising their change events.
using Chargement = album::GardeChargement;
bool EnChargement();

void RemplirBoite(const QString& nom, const QString& texte);
void CocherCase(const QString& nom, bool coche);
// Sets option `index` of the control array `nom` on, the others off.
void ChoisirOption(const QString& nom, int index);

// The record's picture paths: front and back, into the face buttons' tags.
void SetPhotos(const QString& recto, const QString& verso);
// Presses the front-face button and shows the picture its tag names (the
// no-picture image when there is none or the file cannot be read); the
// path becomes the picture's tag and tooltip.
void AfficherRecto();

// What a saver does with one field: the column it writes (none when
// `colonne` is empty) and, once written, the captions it shows and the text
// it gives the selected entry of `liste`.
struct Ecriture {
    using Legendes = std::vector<std::pair<QString, QString>>;
    Ecriture() = default;
    Ecriture(QString c, QVariant v, Legendes l = {}, std::optional<QString> t = {})
        : colonne(std::move(c)),
          valeur(std::move(v)),
          legendes(std::move(l)),
          texteListe(std::move(t)) {}

    QString colonne;
    QVariant valeur;
    Legendes legendes;
    std::optional<QString> texteListe;
    QString liste = QStringLiteral("Liste");
};
// Writes it to the row NumEnCours of `table` (key column `cle`). Nothing
// is shown when no row has that key or the database refuses the write.
void Enregistrer(const QString& table, const QString& cle, const Ecriture& e);

// ---- Layout ---------------------------------------------------------------

int Bas(const QWidget* w);     // Top + Height
int Droite(const QWidget* w);  // Left + Width
// Places a control; a negative width or height leaves it as it is.
void Poser(QWidget* w, int gauche, int haut, int largeur = -1, int hauteur = -1);
// The rows of the pages: their captions, and caption/value pairs in two
// columns or one under the other (platform/rangees.h).
using ui::Colonnes;
using ui::Legende;
using ui::placerLegendes;
using ui::placerRangee;

// The user's colour and font on each of these controls.
void Colorer(std::initializer_list<const char*> noms);
void Colorer(QWidget* w);

// A page layout: hides the scroll area SSScroll(index) with an extent of
// 400 while the rows move, then gives it the extent down to `dernier`
// + 400, as wide as the area less its scroll bar, and shows it again.
class Disposition {
  public:
    explicit Disposition(int index);
    ~Disposition();
    void finir(const QWidget* dernier);

  private:
    ctl::Defilement* zone_;
    ui::Sablier sablier_;
};

}  // namespace pages

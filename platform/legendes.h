#pragma once
// Captions shown whole: a label, check box or option takes the room its
// caption needs from where it stands, up to a limit; then a label wraps
// onto more lines, and what still does not fit is shortened with "..." and
// shown whole as the control's tooltip. A value button (ctl::Bouton::plat)
// shortens a value longer than itself the same way. Called again after each
// change of font or caption, so that a window follows the font it is given
// (the rows of a page: rangees.h).
//
// All measures are twips.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace ui {

// Sizes a label, check box or option so that its caption shows whole in its
// present font, from where it stands, and never wider than `largeurMax`
// twips (0: its base width). Its base is the width it had at the first call
// and the height it was placed at (ui::hauteurBase), which a caption it
// holds keeps where there is room. A longer caption widens the control to
// the right, and a taller font makes it taller, up to `hauteurMax`; a label
// whose caption is still too long wraps onto more lines at `largeurMax` when
// they fit within `hauteurMax`. Where nothing holds it the caption is
// shortened with "..." and the whole text becomes the control's tooltip.
// Called again after a change of font or caption.
void ajusterLegende(QWidget* w, int largeurMax, int hauteurMax);
// The same from an explicit base: the least size, in twips, the control
// takes.
void ajusterLegende(QWidget* w, QSize base, int largeurMax, int hauteurMax);

// The width in twips a control's text needs on one line, its check mark
// included.
int besoinLargeur(const QWidget* w);
// The width in twips a value button needs to show its value whole: 0 for
// the empty-field placeholder, an empty value or another control.
int besoinValeur(const QWidget* w);
// Where a second column of captions starts: at `voulue` while the captions
// of the second column fit between it and `limite`; further left when they
// need the room, but never nearer than `ecart` after the widest caption of
// the first column, which starts at `debut`. 0 when the two columns cannot
// stand side by side: the captions then go one under the other.
int colonneLegendes(const QList<QWidget*>& premiere, const QList<QWidget*>& seconde, int debut,
                    int voulue, int limite, int ecart);

// The caption as the control shows it: whole, or shortened by
// ajusterLegende.
QString legendeAffichee(const QWidget* w);

// ---- Inside the kit: what the controls that show a caption draw with ----

// Where a label draws its text, in pixels: inside its frame and its margin.
QRect zoneTexteEtiquette(const QLabel* l);
// The empty-field placeholder: a row of dots, as long as its field.
bool remplissage(const QString& t);
// Marks the caption of `w` shortened (its whole text then its tooltip) or
// whole (a tooltip set for that taken back).
void raccourcir(QWidget* w, bool court);

}  // namespace ui

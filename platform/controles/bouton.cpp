/*
 * Implements the kit's button, which is a latching toggle by default, a non-latching command
 * button, or a flat value button. The constructor wires toggled to group exclusivity and to clic,
 * and wires clicked to clic for command buttons. Painting draws the pressed or released image if
 * there is one, else a bevel, then the focus mark and the caption. Flat buttons check again
 * whether their caption must be shortened each time the caption, font or size changes.
 */
#include "platform/controles/bouton.h"

#include <qdrawutil.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "platform/clavier.h"
#include "platform/controles/dessin.h"
#include "platform/disposition.h"
#include "platform/legendes.h"
#include "platform/mesure.h"
#include "platform/placement.h"

namespace ctl {

Bouton::Bouton(QWidget* parent) : SuitPolice(parent) {
    // Focus stays off until ordonnerClavier grants it.
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::toggled, this, [this](bool v) {
        if (v && groupe_ != 0 && parentWidget()) {
            // Only direct children of the same parent count as the group, and unchecking each one
            // raises its own clic(false).
            for (Bouton* b : parentWidget()->findChildren<Bouton*>(Qt::FindDirectChildrenOnly))
                if (b != this && b->groupe_ == groupe_ && b->isChecked()) b->setChecked(false);
        }
        emit clic(v);
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A command button is not checkable, so toggled never fires and clicked raises clic
        // instead.
        if (commande_) emit clic(false);
    });
}

void Bouton::setCaption(const QString& c) {
    setText(c);
    ui::suivrePolice(this);
    raccourcirValeur();
    update();
}

void Bouton::raccourcirValeur() {
    if (!plat_) return;
    const QString t = text();
    // Shortening is needed only for a non-empty caption that ui::remplissage does not flag and
    // that is wider than the caption zone.
    const bool court = !t.isEmpty() && !ui::remplissage(t) &&
                       ui::largeurLigne(QFontMetrics(font()), t) > zoneLegende(rect()).width();
    const ui::Disposition* d = ui::disposition(static_cast<const QObject*>(this));
    // ui::raccourcir runs only when the shortened state flips, or when the button stays short but
    // the tooltip no longer holds the whole caption, as after setCaption.
    if (court != (d && d->legendeCourte) || (court && toolTip() != t)) ui::raccourcir(this, court);
}

void Bouton::changeEvent(QEvent* e) {
    SuitPolice::changeEvent(e);
    if (e->type() == QEvent::FontChange) raccourcirValeur();
}

void Bouton::resizeEvent(QResizeEvent* e) {
    QAbstractButton::resizeEvent(e);
    raccourcirValeur();
}

void Bouton::setValeur(bool v) {
    if (!commande_) setChecked(v);
}

void Bouton::setCouleurTexte(const QColor& c) {
    couleurTexte_ = c;
    update();
}

void Bouton::setAlignement(int a) {
    alignement_ = a;
    update();
}

void Bouton::setPlat(bool p) {
    plat_ = p;
    if (p) alignement_ = Qt::AlignLeft | Qt::AlignVCenter;
    update();
}

void Bouton::setCommande(bool c) {
    commande_ = c;
    // The uncheck happens while the button is still checkable, so a latched button drops and
    // raises clic(false).
    if (c) setChecked(false);
    setCheckable(!c);
}

void Bouton::setImageEnfoncee(const QPixmap& p) {
    imageEnfoncee_ = p;
    update();
}

void Bouton::setImageRelachee(const QPixmap& p) {
    imageRelachee_ = p;
    update();
}

QSize Bouton::sizeHint() const {
    const QFontMetrics fm(font());
    // For example, a 60-pixel caption in a 16-pixel-high font gives a hint of 72 by 24.
    return QSize(fm.horizontalAdvance(text()) + 12, fm.height() + 8);
}

void Bouton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool bas = isChecked() || isDown();
    const QRect r = rect();
    // The released image is the fallback and may itself be null, which leads to the bevel
    // branches.
    const QPixmap& img = bas && !imageEnfoncee_.isNull() ? imageEnfoncee_ : imageRelachee_;
    if (!img.isNull()) {
        p.drawPixmap(r, img);
    } else if (!plat_) {
        p.fillRect(r, palette().button());
        qDrawShadePanel(&p, r, palette(), bas, 1);
    } else if (bas) {
        qDrawShadePanel(&p, r, palette(), true, 1);
    }
    if (hasFocus()) ui::dessinerFocus(this, p, r);
    if (text().isEmpty()) return;
    QColor c = ou(couleurTexte_, palette().color(QPalette::ButtonText));
    if (!isEnabled()) c = palette().color(QPalette::Disabled, QPalette::ButtonText);
    QRect tr = zoneLegende(r);
    // On a sunken bevel the caption moves one pixel down and right with it.
    if (bas && !plat_) tr.translate(1, 1);
    const int drapeaux = alignement_ | (plat_ ? Qt::TextSingleLine : Qt::TextWordWrap);
    dessinerTexte(p, tr, drapeaux, ui::legendeAffichee(this), c, font());
}

void Bouton::enterEvent(QEnterEvent* e) {
    QAbstractButton::enterEvent(e);
    if (survolColore_) setCouleurTexte(Qt::blue);
    emit entree();
}

void Bouton::leaveEvent(QEvent* e) {
    QAbstractButton::leaveEvent(e);
    if (survolColore_) setCouleurTexte(Qt::black);
    emit sortie();
}

void Bouton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pression_ = e->timestamp();
    emit sourisEnfoncee(e->button(), e->globalPosition().toPoint());
    QAbstractButton::mousePressEvent(e);
}

void Bouton::mouseReleaseEvent(QMouseEvent* e) {
    // The click it makes may take the button away.
    const QPointer<Bouton> moi(this);
    // clicSouris_ holds the press time only while the base handler emits clicked and toggled.
    if (e->button() == Qt::LeftButton) clicSouris_ = pression_;
    QAbstractButton::mouseReleaseEvent(e);
    // A slot may have deleted the button, so no member is touched after that.
    if (!moi) return;
    clicSouris_.reset();
    emit sourisRelachee(e->button(), e->globalPosition().toPoint());
}

void Bouton::mouseDoubleClickEvent(QMouseEvent* e) {
    QAbstractButton::mouseDoubleClickEvent(e);
    emit doubleClic();
}

void Bouton::nextCheckState() {
    // In a group, a click on the pressed button leaves it pressed.
    if (groupe_ != 0 && isChecked()) return;
    QAbstractButton::nextCheckState();
}

}  // namespace ctl

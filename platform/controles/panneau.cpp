/*
 * Draws and drives the kit's panel widget. Each setter stores its value and repaints. paintEvent
 * paints in layers: first the background (the tiled picture, or else the colour), then the
 * progress flood when there is one, then the bevel, and last the caption through the virtual
 * dessinerCaption. The frame subclass overrides dessinerCaption to draw a bold single-line heading
 * instead. Mouse presses, releases and double clicks go on to QFrame and are also reported as
 * signals.
 */
#include "platform/controles/panneau.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPainter>

#include "platform/controles/dessin.h"
#include "platform/twips.h"

namespace ctl {

Panneau::Panneau(QWidget* parent) : QFrame(parent) {}

void Panneau::setCaption(const QString& c) {
    caption_ = c;
    update();
}
void Panneau::setCouleurTexte(const QColor& c) {
    couleurTexte_ = c;
    update();
}
void Panneau::setAlignement(int a) {
    alignement_ = a;
    update();
}
void Panneau::setBiseau(int b) {
    biseau_ = b;
    update();
}
void Panneau::setPourcentage(int p) {
    // Clamps the value to -1..100: -5 becomes -1 (no gauge) and 150 becomes 100. An unchanged
    // value returns before the repaint.
    p = p < -1 ? -1 : std::min(p, 100);
    if (p == pourcentage_) return;
    pourcentage_ = p;
    update();
}
void Panneau::setImageFond(const QPixmap& p) {
    imageFond_ = p;
    update();
}
void Panneau::setCouleurFond(const QColor& c) {
    couleurFond_ = c;
    update();
}

void Panneau::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!imageFond_.isNull())
        p.drawTiledPixmap(rect(), imageFond_);
    else
        p.fillRect(rect(), ou(couleurFond_, palette().color(QPalette::Window)));
    if (pourcentage_ >= 0) {
        const QRect in = rect().adjusted(2, 2, -2, -2);
        // The flood width is proportional to the percentage inside a 2-pixel margin. On an inner
        // width of 200 at 37 percent it is 200 * 37 / 100 = 74 pixels, with integer division
        // rounding down.
        p.fillRect(QRect(in.left(), in.top(), in.width() * pourcentage_ / 100, in.height()),
                   QColor(0, 0, 160));
    }
    if (biseau_ != Aucun) qDrawShadePanel(&p, rect(), palette(), biseau_ == Enfonce, 1);
    dessinerCaption(p);
}

void Panneau::dessinerCaption(QPainter& p) {
    QString t = caption_;
    // A gauge with no caption shows its own percentage, for example "37 %". Only that text is
    // drawn in white, over the dark flood.
    if (t.isEmpty() && pourcentage_ >= 0) t = QString::number(pourcentage_) + " %";
    if (t.isEmpty()) return;
    const QColor c = ou(couleurTexte_, palette().color(QPalette::WindowText));
    dessinerTexte(p, zoneLegende(rect()), alignement_ | Qt::TextWordWrap, t,
                  pourcentage_ >= 0 && caption_.isEmpty() ? QColor(Qt::white) : c, font());
}

void Panneau::mousePressEvent(QMouseEvent* e) {
    emit sourisEnfoncee(e->button(), e->globalPosition().toPoint());
    QFrame::mousePressEvent(e);
}
void Panneau::mouseReleaseEvent(QMouseEvent* e) {
    QFrame::mouseReleaseEvent(e);
    // clic() is raised only when the left button is released inside the panel, so leaving the
    // panel before releasing drops the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
}
void Panneau::mouseDoubleClickEvent(QMouseEvent* e) {
    QFrame::mouseDoubleClickEvent(e);
    emit doubleClic();
}

Cadre::Cadre(QWidget* parent) : Panneau(parent) {
    // A frame starts with no bevel and left, vertically centred text, where a panel starts with a
    // raised bevel and centred text.
    biseau_ = Aucun;
    alignement_ = Qt::AlignLeft | Qt::AlignVCenter;
}

void Cadre::dessinerCaption(QPainter& p) {
    if (caption_.isEmpty()) return;
    QFont f = font();
    f.setBold(true);
    // The heading band is inset 6 pixels on each side along the top edge, and its height is
    // ui::px(300).
    const QRect bande(6, 0, width() - 12, ui::px(300));
    dessinerTexte(p, bande, alignement_ | Qt::TextSingleLine, caption_,
                  ou(couleurTexte_, palette().color(QPalette::WindowText)), f);
}

}  // namespace ctl

/*
 * A picture control that resizes to its pixmap or stretches the pixmap over itself. It paints a
 * focus mark and turns mouse input into signals. Its press and double-click are accepted here and
 * do not go on to the parent.
 */
#include "platform/controles/image.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include "platform/clavier.h"

namespace ctl {

Image::Image(QWidget* parent) : QWidget(parent) {}

void Image::setImage(const QPixmap& p) {
    image_ = p;
    // A null picture leaves the control's size as it was; with stretch on, the size is never
    // changed here.
    if (!etirer_ && !p.isNull()) resize(p.size());
    update();
}

bool Image::charger(const QString& chemin) {
    // A blank path is refused before any reading, and the current picture stays.
    if (chemin.trimmed().isEmpty()) return false;
    QImageReader lecteur(chemin);
    // The reader applies the orientation stored in the file, so rotated photos show upright.
    lecteur.setAutoTransform(true);
    const QImage i = lecteur.read();
    if (i.isNull()) return false;
    setImage(QPixmap::fromImage(i));
    return true;
}

void Image::setEtirer(bool e) {
    etirer_ = e;
    update();
}

void Image::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // With stretch the pixmap is scaled to the whole rectangle; smooth transform softens that
    // scaling.
    if (etirer_)
        p.drawPixmap(rect(), image_);
    else if (!image_.isNull())
        p.drawPixmap(0, 0, image_);
    if (hasFocus()) ui::dessinerFocus(this, p, rect());
}

// A picture answers its own clicks: they do not reach the frame it sits in
// as well.
void Image::mousePressEvent(QMouseEvent* e) {
    emit sourisEnfoncee(e->button(), e->globalPosition().toPoint());
    // Accepting stops the press from propagating to the parent widget.
    e->accept();
}
void Image::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    // A click needs the left button released inside the control.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
}
void Image::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    emit doubleClic();
}

}  // namespace ctl

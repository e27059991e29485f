/*
 * A label that draws its caption shortened when the captions' rule asks for it, and turns mouse
 * input into signals. A caption shown whole, or a wrapped one, is left to QLabel. A shortened one
 * is drawn by the style in the same text area with the same alignment.
 */
#include "platform/controles/etiquette.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "platform/legendes.h"
#include "platform/placement.h"

namespace ctl {

Etiquette::Etiquette(QWidget* parent) : SuitPolice(parent) {
    // Plain text keeps the caption literal, so it compares directly with what legendeAffichee
    // returns.
    setTextFormat(Qt::PlainText);
}

QColor Etiquette::couleurTexte() const {
    return palette().color(QPalette::WindowText);
}

void Etiquette::setCouleurTexte(const QColor& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

void Etiquette::paintEvent(QPaintEvent* e) {
    const QString montre = ui::legendeAffichee(this);
    // A wrapping label is always drawn by QLabel, even when the rule would shorten its caption.
    if (montre == text() || wordWrap()) {
        QLabel::paintEvent(e);
        return;
    }
    // Shortened: the same text drawing, with "..." where it is cut.
    QPainter p(this);
    drawFrame(&p);
    QRect zone = ui::zoneTexteEtiquette(this);
    // A positive indent moves the text's left edge in as QLabel does; zero or negative indents are
    // ignored here.
    if (indent() > 0) zone.setLeft(zone.left() + indent());
    style()->drawItemText(&p, zone, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), montre, foregroundRole());
}

void Etiquette::mousePressEvent(QMouseEvent* e) {
    // The press is signalled before QLabel handles it, with the pointer in screen coordinates.
    emit sourisEnfoncee(e->button(), e->globalPosition().toPoint());
    QLabel::mousePressEvent(e);
}
void Etiquette::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // Only a left button released inside the label counts as a click, so dragging out before
    // release cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
}
void Etiquette::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    emit doubleClic();
}

}  // namespace ctl

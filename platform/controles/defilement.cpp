#include "platform/controles/defilement.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/twips.h"

namespace ctl {

Defilement::Defilement(QWidget* parent) : QScrollArea(parent), contenu_(new QWidget) {
    // A panel, never a control: a click on it or on one of its controls
    // leaves the keyboard where it was.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(contenu_);
    contenu_->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void Defilement::setEtendue(int largeurTwips, int hauteurTwips) {
    etendueLargeur_ = largeurTwips;
    etendueHauteur_ = hauteurTwips;
    contenu_->resize(std::max(0, ui::px(largeurTwips)), std::max(0, ui::px(hauteurTwips)));
    // The scroll bars show or go at once, not at the area's next resize.
    QEvent miseEnPage(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &miseEnPage);
}

void Defilement::setImageFond(const QPixmap& p) {
    imageFond_ = p;
    QPalette pal = viewport()->palette();
    if (p.isNull())
        pal.setBrush(QPalette::Window, palette().window());
    else
        pal.setBrush(QPalette::Window, QBrush(p));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(!p.isNull());
}

}  // namespace ctl

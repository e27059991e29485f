#include "platform/controles/cases.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/clavier.h"
#include "platform/legendes.h"
#include "platform/placement.h"

namespace ctl {

CaseACocher::CaseACocher(QWidget* parent) : SuitPolice(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QCheckBox::toggled, this, [this](bool v) { emit clic(v ? 1 : 0); });
}

namespace {
// A check box or an option whose caption was shortened: drawn with the
// shortened caption. False when it shows its caption whole.
bool dessinerCaseCourte(QAbstractButton* b, QStyleOptionButton& o, QStyle::ControlElement e) {
    const QString montre = ui::legendeAffichee(b);
    if (montre == b->text()) return false;
    QStylePainter p(b);
    o.text = montre;
    p.drawControl(e, o);
    return true;
}
}  // namespace

void CaseACocher::paintEvent(QPaintEvent* e) {
    QStyleOptionButton o;
    initStyleOption(&o);
    if (!dessinerCaseCourte(this, o, QStyle::CE_CheckBox)) QCheckBox::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    ui::dessinerFocus(this, p, rect());
}

QColor CaseACocher::couleurTexte() const {
    return palette().color(QPalette::WindowText);
}

void CaseACocher::setCouleurTexte(const QColor& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    setPalette(pal);
}

Option::Option(QWidget* parent) : SuitPolice(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QRadioButton::toggled, this, [this](bool v) { emit clic(v); });
}

void Option::paintEvent(QPaintEvent* e) {
    QStyleOptionButton o;
    initStyleOption(&o);
    if (!dessinerCaseCourte(this, o, QStyle::CE_RadioButton)) QRadioButton::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    ui::dessinerFocus(this, p, rect());
}

QColor Option::couleurTexte() const {
    return palette().color(QPalette::WindowText);
}

void Option::setCouleurTexte(const QColor& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    setPalette(pal);
}

}  // namespace ctl

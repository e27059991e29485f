/*
 * Check boxes and option buttons whose captions may be shortened when drawn. Both paint through
 * peindreCase. If the shown caption equals the full text, the style's own paintEvent draws the
 * button. Otherwise the style draws the same button option with the shortened text. A keyboard
 * mark follows whenever the button has focus. Each type turns toggled into its clic signal. Its
 * text colour writes both palette roles, so the style's choice of role does not matter.
 */
#include "platform/controles/cases.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <functional>

#include "platform/clavier.h"
#include "platform/legendes.h"
#include "platform/placement.h"

namespace ctl {

namespace {
// A check box or an option: with its caption shortened where ajusterLegende
// found no room for it (the style's own drawing, `dessinStyle`, where it
// shows whole), then the mark of the keyboard when it has it.
void peindreCase(QAbstractButton* b, QStyleOptionButton& o, QStyle::ControlElement e,
                 const std::function<void()>& dessinStyle) {
    // The caption as the captions' rule would show it; a comparison with the full text picks the
    // drawing path.
    const QString montre = ui::legendeAffichee(b);
    if (montre == b->text()) {
        dessinStyle();
    } else {
        // The option is already filled by initStyleOption, so only its text is swapped before the
        // style draws the control.
        QStylePainter p(b);
        o.text = montre;
        p.drawControl(e, o);
    }
    // By this point the painter of either path has gone out of scope, so the focus painter opened
    // here is the only one on the widget.
    if (!b->hasFocus()) return;
    QPainter p(b);
    ui::dessinerFocus(b, p, b->rect());
}

QColor couleurCase(const QWidget* b) {
    return b->palette().color(QPalette::WindowText);
}

// Both roles are set so the caption takes the colour whichever role the style reads for it.
void colorerCase(QWidget* b, const QColor& c) {
    QPalette pal = b->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    b->setPalette(pal);
}
}  // namespace

CaseACocher::CaseACocher(QWidget* parent) : SuitPolice(parent) {
    setFocusPolicy(Qt::NoFocus);
    // toggled fires on every change of state, setValeur included, but not when setValeur repeats
    // the current state.
    connect(this, &QCheckBox::toggled, this, [this](bool v) { emit clic(v ? 1 : 0); });
}

void CaseACocher::paintEvent(QPaintEvent* e) {
    QStyleOptionButton o;
    initStyleOption(&o);
    // The lambda holds `e` by reference; it is only called while this paintEvent runs.
    peindreCase(this, o, QStyle::CE_CheckBox, [&] { QCheckBox::paintEvent(e); });
}

QColor CaseACocher::couleurTexte() const {
    return couleurCase(this);
}

void CaseACocher::setCouleurTexte(const QColor& c) {
    colorerCase(this, c);
}

Option::Option(QWidget* parent) : SuitPolice(parent) {
    setFocusPolicy(Qt::NoFocus);
    // For options that exclude each other, turning one on also fires toggled, and so clic(false),
    // on the one that goes off.
    connect(this, &QRadioButton::toggled, this, [this](bool v) { emit clic(v); });
}

void Option::paintEvent(QPaintEvent* e) {
    QStyleOptionButton o;
    initStyleOption(&o);
    peindreCase(this, o, QStyle::CE_RadioButton, [&] { QRadioButton::paintEvent(e); });
}

QColor Option::couleurTexte() const {
    return couleurCase(this);
}

void Option::setCouleurTexte(const QColor& c) {
    colorerCase(this, c);
}

}  // namespace ctl

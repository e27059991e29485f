/*
 * Measures a caption in pixels from its font and the style's room for a check mark, then converts
 * that measure to twips for placement. ajusterLegende tries one line first. If that fails, a label
 * alone tries word wrap, and otherwise the caption is marked shortened. raccourcir stores that
 * state and the tooltip in the control's Disposition. legendeAffichee reads the state when the
 * control is drawn and elides each line to the room. besoinLargeur and colonneLegendes use the
 * same one-line measure to place two columns.
 */
#include "platform/legendes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/controles/bouton.h"
#include "platform/controles/dessin.h"
#include "platform/disposition.h"
#include "platform/mesure.h"
#include "platform/placement.h"

namespace ui {

namespace {
QString texteLegende(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return {};
}

// The widest of the lines cut at each newline; an empty text gives 0.
int largeurLignes(const QFontMetrics& m, const QString& texte) {
    int l = 0;
    for (const QString& ligne : texte.split(QLatin1Char('\n')))
        l = std::max(l, largeurLigne(m, ligne));
    return l;
}

// Where a check box or an option draws its caption.
QRect zoneTexteCase(const QAbstractButton* b) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const bool option = qobject_cast<const QRadioButton*>(b) != nullptr;
    return b->style()->subElementRect(
        option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
}

// The room the caption needs, in pixels, on one line.
QSize besoinLegende(const QWidget* w) {
    // A label on one line measures itself.
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        QSize s = l->sizeHint();
        // Rich text keeps the label's own hint, since a plain measure would count its markup.
        if (!Qt::mightBeRichText(l->text()))
            s.setWidth(std::max(s.width(), largeurLignes(QFontMetrics(l->font()), l->text()) +
                                               2 * (l->margin() + l->frameWidth()) +
                                               std::max(0, l->indent())));
        return s;
    }
    // A check box or an option: its mark and the gap before its text.
    const auto* b = static_cast<const QAbstractButton*>(w);
    const QFontMetrics m(w->font());
    // The text starts where the style puts the contents, plus one pixel: contents at 20 and text
    // 50 wide need 71.
    const int texte = zoneTexteCase(b).left() + largeurLignes(m, b->text()) + 1;
    return {std::max(texte, b->sizeHint().width()), std::max(b->sizeHint().height(), m.height())};
}

// Wrapping breaks only at blanks, so one word wider than the room rules the wrap out.
bool motsTiennent(const QFontMetrics& m, const QString& texte, int largeur) {
    for (const QString& mot : texte.split(QRegularExpression(QStringLiteral("\\s+"))))
        if (largeurLigne(m, mot) > largeur) return false;
    return true;
}
}  // namespace

QRect zoneTexteEtiquette(const QLabel* l) {
    const int m = l->margin();
    return l->contentsRect().adjusted(m, m, -m, -m);
}

bool remplissage(const QString& t) {
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('.'); });
}

// Making the caption whole clears the tooltip only when the flag shows raccourcir set it, so a
// tooltip set elsewhere stays; the repaint lets legendeAffichee show the new state.
void raccourcir(QWidget* w, bool court) {
    const QString texte = texteLegende(w);
    Disposition& d = disposition(static_cast<QObject*>(w));
    d.legendeCourte = court;
    if (court) {
        w->setToolTip(texte);
        d.bulleLegende = true;
    } else if (d.bulleLegende) {
        w->setToolTip(QString());
        d.bulleLegende = false;
    }
    w->update();
}

void ajusterLegende(QWidget* w, int largeurMax, int hauteurMax) {
    if (!w) return;
    Disposition& d = disposition(static_cast<QObject*>(w));
    // The width found at the first call stays the base, so later calls do not start from a width
    // an earlier call widened.
    if (!d.baseLegende) d.baseLegende = geometrieTwips(w).width();
    ajusterLegende(w, QSize(*d.baseLegende, hauteurBase(w)), largeurMax, hauteurMax);
}

void ajusterLegende(QWidget* w, QSize base, int largeurMax, int hauteurMax) {
    if (!w) return;
    auto* etiquette = qobject_cast<QLabel*>(w);
    if (!etiquette && !qobject_cast<QAbstractButton*>(w)) return;
    const QRect present = geometrieTwips(w);
    const int x = present.x(), y = present.y();
    const int lMax = largeurMax > 0 ? largeurMax : base.width();
    const int hMax = std::max(base.height(), hauteurMax);
    // Wrap is turned off before measuring, so the need is the one-line measure.
    if (etiquette) etiquette->setWordWrap(false);
    const QSize besoin = besoinLegende(w);
    const int hauteur = std::min(hMax, twips(besoin.height()));
    // A caption that fits is never narrower than its base nor wider than lMax: base 1200, need
    // 1500, lMax 2000 gives 1500; need 900 gives 1200.
    if (twips(besoin.width()) <= lMax) {
        poser(w, x, y, std::min(lMax, std::max(base.width(), twips(besoin.width()))), base.height(),
              hauteur);
        raccourcir(w, false);
        return;
    }
    // Too long for one line: a label wraps at the widest it may take.
    if (etiquette) {
        etiquette->setWordWrap(true);
        const int marges = 2 * (etiquette->margin() + etiquette->frameWidth());
        const int hauteurLignes = etiquette->heightForWidth(px(lMax));
        // Every word must fit between the margins and the wrapped lines within hMax, or the label
        // falls back to one shortened line.
        if (motsTiennent(QFontMetrics(w->font()), etiquette->text(), px(lMax) - marges) &&
            twips(hauteurLignes) <= hMax) {
            poser(w, x, y, lMax, base.height(), twips(hauteurLignes));
            raccourcir(w, false);
            return;
        }
        etiquette->setWordWrap(false);
    }
    poser(w, x, y, lMax, base.height(), hauteur);
    raccourcir(w, true);
}

int besoinLargeur(const QWidget* w) {
    if (!w) return 0;
    // Other buttons and other widgets use their own size hint.
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) ||
        qobject_cast<const QRadioButton*>(w))
        return twips(besoinLegende(w).width());
    return twips(w->sizeHint().width());
}

int besoinValeur(const QWidget* w) {
    const auto* b = qobject_cast<const ctl::Bouton*>(w);
    if (!b || !b->plat()) return 0;
    const QString t = b->caption();
    if (t.isEmpty() || remplissage(t)) return 0;
    return twips(largeurLigne(QFontMetrics(b->font()), t) + ctl::kBordLegende.left() +
                 ctl::kBordLegende.right());
}

int colonneLegendes(const QList<QWidget*>& premiere, const QList<QWidget*>& seconde, int debut,
                    int voulue, int limite, int ecart) {
    int gauche = 0, droite = 0;
    for (const QWidget* w : premiere) gauche = std::max(gauche, besoinLargeur(w));
    for (const QWidget* w : seconde) droite = std::max(droite, besoinLargeur(w));
    // Voulue 3000, second column 1500, limite 5000: 4500 fits, so 3000 stays. With voulue 4000 the
    // column ends at 5500, so it moves to max(3500, debut+gauche+ecart). With debut 100, gauche
    // 2000 and ecart 200 that is 3500, which ends at 5000 and fits; with gauche 3500 it is 3800,
    // which ends at 5300, so the result is 0.
    if (voulue + droite <= limite) return voulue;
    const int colonne = std::max(limite - droite, debut + gauche + ecart);
    return colonne + droite <= limite ? colonne : 0;
}

QString legendeAffichee(const QWidget* w) {
    const QString texte = texteLegende(w);
    const Disposition* d = w ? disposition(w) : nullptr;
    if (!d || !d->legendeCourte) return texte;
    const QFontMetrics m(w->font());
    int place = 0;
    // The room is the area the control draws text in: a label's text zone less its indent, a
    // Bouton's caption zone, or a check box or option's contents.
    if (const auto* l = qobject_cast<const QLabel*>(w))
        place = zoneTexteEtiquette(l).width() - std::max(0, l->indent());
    else if (qobject_cast<const ctl::Bouton*>(w))
        place = ctl::zoneLegende(w->rect()).width();
    else
        place = zoneTexteCase(static_cast<const QAbstractButton*>(w)).width();
    QStringList lignes = texte.split(QLatin1Char('\n'));
    for (QString& ligne : lignes) {
        // Shortened by its advance, then further while a slanted font's ink
        // still runs past the room.
        int p = std::max(0, place);
        QString court = m.elidedText(ligne, Qt::ElideRight, p);
        // Each step takes one pixel off until the ink fits or the room reaches 0.
        while (p > 0 && largeurLigne(m, court) > place)
            court = m.elidedText(ligne, Qt::ElideRight, --p);
        ligne = court;
    }
    return lignes.join(QLatin1Char('\n'));
}

}  // namespace ui

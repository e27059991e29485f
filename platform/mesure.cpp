#include "platform/mesure.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/twips.h"

namespace ui {

// The width one line of text takes as laid out, the ink of its letters
// included: a slanted font draws the last ones beyond their advance.
int largeurLigne(const QFontMetrics& m, const QString& ligne) {
    return std::max(m.horizontalAdvance(ligne),
                    m.boundingRect(QRect(0, 0, 1000000, 1000),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ligne)
                        .width());
}

int hauteurLigne(const QFont& police) {
    const QFontMetrics m(police);
    // The line as text is laid out, and the ink of the highest accented
    // capitals and the lowest descenders, which some fonts draw beyond it.
    const QString essai = QStringLiteral("\u00C9\u00C2\u00C7gjpqy|");
    const int ligne =
        m.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, essai).height();
    const QRect encre = m.tightBoundingRect(essai);
    const int dessus = std::max(0, -encre.top() - m.ascent());
    const int dessous = std::max(0, m.ascent() + encre.bottom() - (ligne - 1));
    return ligne + 2 * std::max(dessus, dessous);
}

namespace {
// The height in pixels of one line of a box of text in `police`, as the
// box lays it out: its leading included.
qreal hauteurLigneBoite(const QFont& police) {
    QTextLayout l(QStringLiteral("\u00C9gj"), police);
    l.beginLayout();
    QTextLine ligne = l.createLine();
    ligne.setLeadingIncluded(true);
    ligne.setLineWidth(100000);
    l.endLayout();
    return ligne.height();
}
}  // namespace

int hauteurBoite(const QAbstractScrollArea* b, int lignes) {
    if (!b) return 0;
    double marge = 0;
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(b))
        marge = t->document()->documentMargin();
    if (const auto* t = qobject_cast<const QTextEdit*>(b)) marge = t->document()->documentMargin();
    // Its lines as it lays them out, their leading included, the first one
    // with the ink of its accents and descenders; a box of text scrolls as
    // soon as they, the margins over and under them and one pixel more do
    // not fit.
    const qreal ligne = hauteurLigneBoite(b->font());
    const int n = std::max(1, lignes);
    const int texte =
        std::max(static_cast<int>(std::ceil(n * ligne)),
                 hauteurLigne(b->font()) + static_cast<int>(std::ceil((n - 1) * ligne)));
    return twips(2 * b->frameWidth() + 2 * static_cast<int>(std::ceil(marge)) + 1 + texte);
}

int lignesBoite(const QPlainTextEdit* b, const QString& texte, int largeur) {
    if (!b) return 1;
    const QTextDocument* doc = b->document();
    const qreal place = px(largeur) - 2 * b->frameWidth() - 2 * doc->documentMargin();
    int lignes = 0;
    for (const QString& paragraphe : texte.split(QLatin1Char('\n'))) {
        QTextLayout l(paragraphe, b->font());
        l.setTextOption(doc->defaultTextOption());
        l.beginLayout();
        for (QTextLine ligne = l.createLine(); ligne.isValid(); ligne = l.createLine()) {
            ligne.setLineWidth(std::max<qreal>(1, place));
            ++lignes;
        }
        l.endLayout();
    }
    return std::max(1, lignes);
}

int largeurLisible(const QLineEdit* champ, const QString& texte) {
    if (!champ) return 0;
    QStyleOptionFrame o;
    o.initFrom(champ);
    o.lineWidth = champ->hasFrame()
                      ? champ->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, champ)
                      : 0;
    const QRect tout(0, 0, 1000, 100);
    o.rect = tout;
    const QRect contenu = champ->style()->subElementRect(QStyle::SE_LineEditContents, &o, champ);
    const QMargins marges = champ->textMargins();
    constexpr int kMarge = 2;  // the field's own margin on each side of its text
    return twips(largeurLigne(QFontMetrics(champ->font()), texte) + 2 * kMarge + 1 + marges.left() +
                 marges.right() + tout.width() - contenu.width());
}

int largeurLisible(const QComboBox* champ, const QString& texte) {
    if (!champ || !champ->lineEdit()) return 0;
    QStyleOptionComboBox o;
    o.initFrom(champ);
    o.editable = true;
    o.rect = QRect(0, 0, 1000, 100);
    const QRect texteChamp = champ->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                            QStyle::SC_ComboBoxEditField, champ);
    return largeurLisible(champ->lineEdit(), texte) + twips(o.rect.width() - texteChamp.width());
}

int largeurLisible(const QPlainTextEdit* boite, const QString& texte) {
    if (!boite) return 0;
    const int ligne = largeurLigne(QFontMetrics(boite->font()), texte);
    const double marges = 2 * boite->document()->documentMargin();
    return twips(ligne + 2 * boite->frameWidth() + static_cast<int>(std::ceil(marges)) + 1);
}

}  // namespace ui

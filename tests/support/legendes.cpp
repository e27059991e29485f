#include "legendes.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>

#include "core/parametres.h"
#include "platform/controles.h"

namespace {

int largeurTexte(const QFontMetrics& m, const QString& texte) {
    int l = 0;
    for (const QString& ligne : texte.split(QLatin1Char('\n')))
        l = std::max(l, m.horizontalAdvance(ligne));
    return l;
}

// A rectangle of `w` cut to what its container shows of it.
QRect montre(const QWidget* w, QRect r) {
    if (const QWidget* p = w->parentWidget()) r &= QRect(-w->x(), -w->y(), p->width(), p->height());
    return r;
}

QString decrire(const QWidget* w, const QString& texte, const QString& defaut) {
    return QStringLiteral("%1 \"%2\": %3").arg(w->objectName(), texte, defaut);
}

// Text that wraps within `zone`: every word within its width, every line
// within its height.
QString defautTexteRepli(const QWidget* w, const QString& texte, const QRect& zone,
                         int alignement) {
    const QFontMetrics m(w->font());
    for (const QString& mot : texte.split(QRegularExpression(QStringLiteral("\\s+")))) {
        if (m.horizontalAdvance(mot) > zone.width())
            return decrire(w, texte,
                           QStringLiteral("word \"%1\" needs %2 px wide, has %3")
                               .arg(mot)
                               .arg(m.horizontalAdvance(mot))
                               .arg(zone.width()));
    }
    const int hauteur =
        m.boundingRect(QRect(0, 0, zone.width(), 100000), Qt::TextWordWrap | alignement, texte)
            .height();
    if (hauteur > zone.height())
        return decrire(w, texte,
                       QStringLiteral("wraps %1 px high, has %2").arg(hauteur).arg(zone.height()));
    return {};
}

// The room a label gives its text, and what its text needs.
QString defautEtiquette(const QLabel* l) {
    const QString texte = l->text();
    if (texte.trimmed().isEmpty() || l->textFormat() == Qt::RichText) return {};
    const QFontMetrics m(l->font());
    const QRect zone =
        montre(l, l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin()));
    const QString affiche = ui::legendeAffichee(l);
    if (affiche != texte && l->toolTip() != texte)
        return decrire(l, texte, QStringLiteral("shortened without its whole text as tooltip"));
    if (!l->wordWrap()) {
        const int besoin = largeurTexte(m, affiche);
        if (besoin > zone.width())
            return decrire(
                l, texte, QStringLiteral("needs %1 px wide, has %2").arg(besoin).arg(zone.width()));
        const int lignes = static_cast<int>(texte.count(QLatin1Char('\n'))) + 1;
        if (lignes * m.height() > zone.height())
            return decrire(l, texte,
                           QStringLiteral("needs %1 px high, has %2")
                               .arg(lignes * m.height())
                               .arg(zone.height()));
        return {};
    }
    // A label that wraps.
    return defautTexteRepli(l, texte, zone, static_cast<int>(l->alignment()));
}

// A check box or an option: its mark, the gap and its text.
QString defautCase(const QAbstractButton* b) {
    const QString texte = b->text();
    if (texte.trimmed().isEmpty()) return {};
    const QString affiche = ui::legendeAffichee(b);
    if (affiche != texte && b->toolTip() != texte)
        return decrire(b, texte, QStringLiteral("shortened without its whole text as tooltip"));
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = affiche;
    const bool option = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QRect contenu = montre(
        b, b->style()->subElementRect(
               option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b));
    const int besoin = largeurTexte(QFontMetrics(b->font()), affiche);
    if (QFontMetrics(b->font()).height() > contenu.height())
        return decrire(b, texte,
                       QStringLiteral("needs %1 px high, has %2")
                           .arg(QFontMetrics(b->font()).height())
                           .arg(contenu.height()));
    if (besoin > contenu.width())
        return decrire(b, texte,
                       QStringLiteral("needs %1 px wide, has %2").arg(besoin).arg(contenu.width()));
    return {};
}

// A command button: its caption, which wraps, within its face.
QString defautBouton(const ctl::Bouton* b) {
    const QString texte = b->caption();
    if (texte.trimmed().isEmpty() || b->plat()) return {};
    return defautTexteRepli(b, texte.trimmed(), montre(b, b->rect().adjusted(3, 1, -3, -1)),
                            b->alignement());
}

QString defautPanneau(const ctl::Panneau* p) {
    const QString texte = p->caption();
    if (texte.trimmed().isEmpty() || p->pourcentage() >= 0) return {};
    if (!qobject_cast<const ctl::Cadre*>(p))
        return defautTexteRepli(p, texte, montre(p, p->rect().adjusted(3, 1, -3, -1)),
                                p->alignement());
    // A frame's heading: one line, in bold, along its top edge.
    QFont gras = p->font();
    gras.setBold(true);
    const int besoin = largeurTexte(QFontMetrics(gras), texte);
    const int place = montre(p, QRect(6, 0, p->width() - 12, 20)).width();
    if (besoin > place)
        return decrire(p, texte, QStringLiteral("needs %1 px wide, has %2").arg(besoin).arg(place));
    return {};
}

}  // namespace

QStringList LegendesCoupees(const QWidget* racine) {
    QStringList r;
    for (const QWidget* w : racine->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(racine)) continue;
        QString defaut;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            defaut = defautEtiquette(l);
        else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            defaut = defautCase(static_cast<const QAbstractButton*>(w));
        else if (const auto* b = qobject_cast<const ctl::Bouton*>(w))
            defaut = defautBouton(b);
        else if (const auto* p = qobject_cast<const ctl::Panneau*>(w))
            defaut = defautPanneau(p);
        if (!defaut.isEmpty()) r << defaut;
    }
    return r;
}

void ChoisirPolice(const QString& nom, int taille, bool gras, bool italique) {
    param::setFontName(nom);
    param::setFontSize(taille);
    param::setFontBold(gras);
    param::setFontItalic(italique);
}

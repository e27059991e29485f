#include "clavier.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>

namespace {

QString nom(const QWidget* w) {
    QString chemin = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                               : w->objectName();
    for (const QWidget* p = w->parentWidget(); p && w->objectName().isEmpty();
         p = p->parentWidget())
        if (!p->objectName().isEmpty()) return p->objectName() + "/" + chemin;
    return chemin;
}

QString rectangle(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with the keyboard on `w`, or nothing.
QString defaut(const QWidget* w, const QWidget* fenetre) {
    if (w->window() != fenetre) return QStringLiteral("in another window");
    if (!w->isVisible()) return QStringLiteral("hidden");
    // The part of it that shows now, in its own coordinates.
    QRect vu = w->rect();
    QPoint origine;  // the origin of `c` in `w`'s coordinates
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        const auto* zone = qobject_cast<const QScrollArea*>(p->parentWidget());
        if (zone && zone->widget() == c) {
            // On a scrolled page: scrolled into view, whole where it fits;
            // a text box, its text cursor, where what is typed goes.
            if (vu.isEmpty()) break;  // past the page's edge
            const QRect curseur = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const bool texte = curseur != w->QWidget::inputMethodQuery(Qt::ImCursorRectangle);
            const QRect r = texte ? QRect(w->mapTo(p, curseur.topLeft()), curseur.size())
                                  : QRect(w->mapTo(p, QPoint(0, 0)), w->size());
            const bool large = r.width() <= p->width() && (r.left() < 0 || r.right() >= p->width());
            const bool haut =
                r.height() <= p->height() && (r.top() < 0 || r.bottom() >= p->height());
            if (large || haut)
                return QStringLiteral("at %1 of the %2x%3 px view of %4, not scrolled into view")
                    .arg(rectangle(r))
                    .arg(p->width())
                    .arg(p->height())
                    .arg(nom(zone));
        }
        origine -= c->pos();
        vu &= QRect(origine, p->size());
    }
    if (vu.isEmpty())
        return QStringLiteral("nothing of it shows: at %1 in the %2x%3 px window")
            .arg(rectangle(QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size())))
            .arg(fenetre->width())
            .arg(fenetre->height());
    return {};
}

}  // namespace

QStringList ClavierHorsDeVue(QWidget* fenetre) {
    QStringList r;
    QList<QWidget*> vus;
    QWidget* w = fenetre->focusWidget();
    // Once round: as many Tabs as there are controls, or until a control
    // comes again.
    const qsizetype tours = fenetre->findChildren<QWidget*>().size() + 1;
    for (qsizetype i = 0; i <= tours; ++i) {
        if (w) {
            if (vus.contains(w)) break;
            vus << w;
            if (const QString d = defaut(w, fenetre); !d.isEmpty())
                r << QStringLiteral("%1 has the keyboard (%2): %3")
                         .arg(nom(w),
                              i == 0 ? QStringLiteral("at first")
                                     : QStringLiteral("after %1 Tab").arg(i),
                              d);
        }
        QTest::keyClick(w ? w : fenetre, Qt::Key_Tab);
        QWidget* suivant = fenetre->focusWidget();
        if (!suivant || suivant == w) break;  // nothing, or nothing else, takes it
        w = suivant;
    }
    return r;
}

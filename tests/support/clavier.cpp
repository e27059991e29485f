#include "clavier.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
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

// Where a stretch of `taille` at `debut` in a view of `vue` shows as much
// of itself as the view allows: all of it where it fits; where it does not,
// its start at the view's, or as near as `barre` goes.
bool montre(int debut, int taille, int vue, const QScrollBar* barre) {
    if (taille <= vue) return debut >= 0 && debut + taille <= vue;
    return debut == 0 || (debut > 0 && barre->value() == barre->maximum());
}

// The part of `w` that shows now, in its window's coordinates: inside each
// of its containers up to the window, a scrolled page's viewport included.
QRect visible(const QWidget* w) {
    QRect vu = w->rect();
    QPoint origine;  // the origin of `c` in `w`'s coordinates
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        origine -= c->pos();
        vu &= QRect(origine, c->parentWidget()->size());
    }
    return vu.isEmpty() ? QRect() : vu.translated(w->mapTo(w->window(), QPoint(0, 0)));
}

// What is wrong with the keyboard on `w`, a line for each fault, or nothing.
QStringList defauts(const QWidget* w, const QWidget* fenetre) {
    if (w->window() != fenetre) return {QStringLiteral("in another window")};
    if (!w->isVisible()) return {QStringLiteral("hidden")};
    const QRect vu = visible(w);
    if (vu.isEmpty())
        return {QStringLiteral("nothing of it shows: at %1 in the %2x%3 px window")
                    .arg(rectangle(QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size())))
                    .arg(fenetre->width())
                    .arg(fenetre->height())};
    QStringList r;
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        const auto* zone = qobject_cast<const QScrollArea*>(p->parentWidget());
        if (!zone || zone->widget() != c) continue;
        // On a scrolled page: scrolled to, as much of it shows as the view
        // allows, the whole control (a text box, not only its text cursor).
        const QRect ici(w->mapTo(p, QPoint(0, 0)), w->size());
        if (!montre(ici.left(), ici.width(), p->width(), zone->horizontalScrollBar()) ||
            !montre(ici.top(), ici.height(), p->height(), zone->verticalScrollBar()))
            r << QStringLiteral("at %1 of the %2x%3 px view of %4, not scrolled into view")
                     .arg(rectangle(ici))
                     .arg(p->width())
                     .arg(p->height())
                     .arg(nom(zone));
    }
    // The frame over a box that shows no mark of its own lies over what
    // shows of the box.
    const QWidget* marque =
        fenetre->findChild<QWidget*>(QStringLiteral("marqueFocus"), Qt::FindDirectChildrenOnly);
    if (marque && marque->isVisible()) {
        const QWidget* zone = w;
        while (zone && !qobject_cast<const QAbstractScrollArea*>(zone) && !zone->isWindow())
            zone = zone->parentWidget();
        const QRect sous = qobject_cast<const QAbstractScrollArea*>(zone) ? visible(zone) : QRect();
        if (!sous.contains(marque->geometry()))
            r << QStringLiteral(
                     "its focus frame at %1 in the window, over more than the %2 "
                     "that shows of %3")
                     .arg(rectangle(marque->geometry()), rectangle(sous),
                          zone ? nom(zone) : QStringLiteral("nothing"));
    }
    return r;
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
            for (const QString& d : defauts(w, fenetre))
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

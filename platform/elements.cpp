/*
 * Finds controls by object name under a root, and manages control arrays, whose elements are named
 * "nom(index)". tousElements scans the root's descendants and reads each index, and the listing,
 * counting and loading functions all rely on it. An element loaded at run time is built as a copy
 * of the lowest-indexed element and marked in its Disposition record. Only elements carrying that
 * mark can be unloaded.
 */
#include "platform/elements.h"

#include <QApplication>
#include <QMetaProperty>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/disposition.h"
#include "platform/placement.h"
#include "platform/proprietes.h"

namespace ui {

QString nomElement(const QString& nom, int index) {
    return nom + "(" + QString::number(index) + ")";
}

QWidget* controle(const QObject* racine, const QString& nom) {
    if (!racine || nom.isEmpty()) return nullptr;
    // The root itself counts when it bears the name, so a window can be found by its own name.
    if (racine->objectName() == nom && racine->isWidgetType())
        return static_cast<QWidget*>(const_cast<QObject*>(racine));
    return racine->findChild<QWidget*>(nom);
}

QWidget* element(const QObject* racine, const QString& nom, int index) {
    return controle(racine, nomElement(nom, index));
}

namespace {
// Every descendant widget named prefix, integer, ")" counts: with nom "Btn", the name "Btn(12)"
// gives mid(4, 7 - 4 - 1) = "12". A middle that is not an integer, as in "Btn(x)", is skipped.
// Sorting puts the lowest index first, the element chargerElement copies.
std::vector<std::pair<int, QWidget*>> tousElements(const QObject* racine, const QString& nom) {
    std::vector<std::pair<int, QWidget*>> r;
    if (!racine) return r;
    const QString prefixe = nom + "(";
    for (QWidget* w : racine->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (!n.startsWith(prefixe) || !n.endsWith(')')) continue;
        bool ok = false;
        const int i = n.mid(prefixe.size(), n.size() - prefixe.size() - 1).toInt(&ok);
        if (ok) r.emplace_back(i, w);
    }
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return r;
}

void copierProprietes(const QWidget* source, QWidget* cible) {
    const QMetaObject* mo = source->metaObject();
    // Starting at QWidget's own property count copies only the properties the subclass adds. The
    // checked, down and valeur states and the name are not copied, so the new element starts
    // without them.
    for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QByteArray n = p.name();
        if (!p.isWritable() || !p.isStored() || n == "checked" || n == "down" || n == "valeur" ||
            n == "objectName")
            continue;
        p.write(cible, p.read(source));
    }
    cible->setFont(source->font());
    cible->setPalette(source->palette());
    cible->setToolTip(source->toolTip());
    cible->setEnabled(source->isEnabled());
    cible->setFocusPolicy(source->focusPolicy());
    cible->setAutoFillBackground(source->autoFillBackground());
    // The cursor is copied only when it was set on the source itself, so an inherited cursor stays
    // inherited.
    if (source->testAttribute(Qt::WA_SetCursor)) cible->setCursor(source->cursor());
    copierTagEtPointeur(source, cible);
}
}  // namespace

QList<int> indicesElements(const QObject* racine, const QString& nom) {
    QList<int> r;
    for (const auto& e : tousElements(racine, nom)) r << e.first;
    return r;
}

int nombreElements(const QObject* racine, const QString& nom) {
    return static_cast<int>(tousElements(racine, nom).size());
}

QWidget* chargerElement(const QObject* racine, const QString& nom, int index) {
    if (QWidget* deja = element(racine, nom, index)) return deja;
    const auto tous = tousElements(racine, nom);
    if (tous.empty()) return nullptr;
    QWidget* source = tous.front().second;
    // newInstance needs an invokable constructor taking a QWidget*. Without one it gives nullptr,
    // and the cast below turns that into a nullptr return.
    QObject* o = source->metaObject()->newInstance(Q_ARG(QWidget*, source->parentWidget()));
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) {
        delete o;
        return nullptr;
    }
    copierProprietes(source, w);
    w->setObjectName(nomElement(nom, index));
    // The cast picks the overload that makes the record. dechargerElement accepts only elements
    // carrying this mark.
    disposition(static_cast<QObject*>(w)).chargeAuLancement = true;
    const QRect t = geometrieTwips(source);
    placer(w, t.x(), t.y(), t.width(), t.height());
    w->hide();
    return w;
}

bool dechargerElement(const QObject* racine, const QString& nom, int index) {
    QWidget* w = element(racine, nom, index);
    // The const cast picks the lookup that adds no record, so a design-time element, having none,
    // is refused.
    const Disposition* d = w ? disposition(static_cast<const QObject*>(w)) : nullptr;
    if (!d || !d->chargeAuLancement) return false;
    w->hide();
    // Clearing the name takes the element out of element and tousElements at once, before
    // deleteLater destroys it, so the same index can be loaded again straight away.
    w->setObjectName(QString());
    w->deleteLater();
    return true;
}

QWidget* fenetre(const QString& nom) {
    // When several top-level widgets share the name, the first one listed is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nom) return w;
    return nullptr;
}

}  // namespace ui

/*
 * Keeps a control's Tag and its pointer mark as dynamic Qt properties, so any QObject carries them
 * without a subclass; a null object or an unset property reads back as empty or false.
 */
#include "platform/proprietes.h"

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
const char* const kTag = "Tag";
const char* const kPointeur = "pointeurPerso";
}  // namespace

QString tag(const QObject* o) {
    return o ? o->property(kTag).toString() : QString();
}

void setTag(QObject* o, const QString& valeur) {
    if (o) o->setProperty(kTag, valeur);
}

void pointeurPerso(QWidget* w, bool perso) {
    if (!w) return;
    // The mark is stored apart from the cursor so copierTagEtPointeur can copy it.
    w->setProperty(kPointeur, perso);
    if (perso)
        w->setCursor(Qt::PointingHandCursor);
    else
        w->unsetCursor();
}

bool aPointeurPerso(const QWidget* w) {
    return w && w->property(kPointeur).toBool();
}

void copierTagEtPointeur(const QObject* source, QObject* cible) {
    cible->setProperty(kTag, source->property(kTag));
    cible->setProperty(kPointeur, source->property(kPointeur));
}

}  // namespace ui

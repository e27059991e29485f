#include "platform/disposition.h"

#include <QHash>
#include <QObject>

namespace ui {

namespace {
// The layouts of the controls that have one, each dropped with its control.
QHash<const QObject*, Disposition>& dispositions() {
    // Never destroyed: the last controls may go after the program's statics.
    static auto* table = new QHash<const QObject*, Disposition>;
    return *table;
}
}  // namespace

const Disposition* disposition(const QObject* w) {
    const auto& t = dispositions();
    const auto i = t.constFind(w);
    return i == t.constEnd() ? nullptr : &*i;
}

Disposition& disposition(QObject* w) {
    auto& t = dispositions();
    auto i = t.find(w);
    if (i == t.end()) {
        i = t.insert(w, {});
        QObject::connect(w, &QObject::destroyed, [w] { dispositions().remove(w); });
    }
    return *i;
}

}  // namespace ui

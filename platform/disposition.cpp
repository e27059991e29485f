#include "platform/disposition.h"

#include <QObject>
#include <unordered_map>

namespace ui {

namespace {
// The layouts of the controls that have one, each dropped with its control.
// A record is held by reference across calls into Qt (a tooltip set, a
// geometry changed), whose events may make or drop other controls: the
// table keeps each record where it is whatever is added or removed beside
// it (a node of its own), which Qt's QHash, moving its entries as it
// grows, does not.
using Table = std::unordered_map<const QObject*, Disposition>;

Table& dispositions() {
    // Never destroyed: the last controls may go after the program's statics.
    static auto* table = new Table;
    return *table;
}
}  // namespace

const Disposition* disposition(const QObject* w) {
    const Table& t = dispositions();
    const auto i = t.find(w);
    return i == t.end() ? nullptr : &i->second;
}

Disposition& disposition(QObject* w) {
    auto [i, nouvelle] = dispositions().try_emplace(w);
    if (nouvelle) QObject::connect(w, &QObject::destroyed, [w] { dispositions().erase(w); });
    return i->second;
}

}  // namespace ui

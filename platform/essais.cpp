/*
 * Routes the seam's requests to the one current Scenario. Its constructor makes it current, tracer
 * appends to its trace, and its destructor clears the pointer. With no scenario, tracer records
 * nothing.
 */
#include "platform/essais.h"

namespace ui {

namespace {
Scenario*& courant() {
    static Scenario* s = nullptr;
    return s;
}
}  // namespace

void tracer(const QString& genre, const QString& texte, const QString& titre, Style style,
            Reponse parDefaut, const QString& detail) {
    if (courant()) courant()->trace.push_back({genre, texte, titre, style, parDefaut, detail});
}

Scenario::Scenario() {
    courant() = this;
}
Scenario::~Scenario() {
    // If a later scenario has replaced this one, that later scenario stays current.
    if (courant() == this) courant() = nullptr;
}

QStringList Scenario::messages() const {
    QStringList l;
    for (const Trace& t : trace)
        if (t.genre == "message") l << t.texte;
    return l;
}

QStringList Scenario::ouverts() const {
    QStringList l;
    for (const Trace& t : trace)
        if (t.genre == "shell") l << t.texte;
    return l;
}

Scenario* scenario() {
    return courant();
}

}  // namespace ui

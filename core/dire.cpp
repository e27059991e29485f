/*
 * Chooses between a French and an English literal by the interface language code.
 */
#include "core/dire.h"

#include "core/textes.h"

bool InterfaceEnFrancais() {
    return LangueInterface() == QLatin1String("fr");
}

QString Dire(const char* francais, const char* anglais) {
    return QString::fromUtf8(InterfaceEnFrancais() ? francais : anglais);
}

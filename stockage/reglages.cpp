/*
 * Reads and writes string settings kept in INI files, either in the default per-user location with
 * one file per application, or in one file chosen with utiliserFichier and shared by all
 * applications. Each call opens its own QSettings, so a change of file takes effect from the next
 * call on. lireVerite and lireNombre turn setting text into a boolean or an int, falling back to a
 * default.
 */
#include "stockage/reglages.h"

#include <QSettings>

#include "stockage/texte.h"

namespace reglages {

namespace {
// The file set by utiliserFichier, where empty means the default location; ouvrir and chemin both
// read it, so they always agree.
QString& fichier() {
    static QString f;
    return f;
}

// One QSettings per application name; QSettings keys are "section/key". The
// key text is kept as it is (blanks included, such as " 0").
QSettings* ouvrir(const QString& application) {
    if (!fichier().isEmpty()) return new QSettings(fichier(), QSettings::IniFormat);
    return new QSettings(QSettings::IniFormat, QSettings::UserScope, "Bullaro", application);
}

QString chemin(const QString& application, const QString& section, const QString& cle) {
    // With a test file every application shares it, so keep them apart.
    if (!fichier().isEmpty()) return application + "/" + section + "/" + cle;
    return section + "/" + cle;
}
}  // namespace

void utiliserFichier(const QString& cheminIni) {
    fichier() = cheminIni;
}
void utiliserEmplacementParDefaut() {
    fichier().clear();
}

QString lire(const QString& application, const QString& section, const QString& cle,
             const QString& defaut) {
    std::unique_ptr<QSettings> s(ouvrir(application));
    const QVariant v = s->value(chemin(application, section, cle));
    return v.isValid() ? v.toString() : defaut;
}

void ecrire(const QString& application, const QString& section, const QString& cle,
            const QString& valeur) {
    std::unique_ptr<QSettings> s(ouvrir(application));
    s->setValue(chemin(application, section, cle), valeur);
    // Writes at once, so that a later lire, which opens a new QSettings, sees the value.
    s->sync();
}

bool existe(const QString& application, const QString& section, const QString& cle) {
    std::unique_ptr<QSettings> s(ouvrir(application));
    return s->contains(chemin(application, section, cle));
}

bool lireVerite(const QString& t, bool defaut) {
    const QString s = texte::Trim(t).toLower();
    if (s == "vrai" || s == "true") return true;
    if (s == "faux" || s == "false") return false;
    // Any number other than zero is true, such as "2" or "-1".
    if (const auto n = texte::EnNombre(s)) return *n != 0;
    return defaut;
}

int lireNombre(const QString& t, int defaut) {
    const auto n = texte::EnNombre(t);
    if (!n) return defaut;
    const qint64 v = texte::ArrondiPair(*n);
    // A value outside int's range gives defaut rather than wrapping.
    if (v < INT_MIN || v > INT_MAX) return defaut;
    return static_cast<int>(v);
}

}  // namespace reglages

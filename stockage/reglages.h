#pragma once
// Per-user settings: text values addressed by application name, section and
// key. Every read asks the store; every write is flushed at once.

#include <QString>

namespace reglages {

// Where the store lives. By default the platform's per-user location; tests
// point it at a file of their own.
void utiliserFichier(const QString& cheminIni);
void utiliserEmplacementParDefaut();

QString lire(const QString& application, const QString& section, const QString& cle,
             const QString& defaut);
void ecrire(const QString& application, const QString& section, const QString& cle,
            const QString& valeur);
bool existe(const QString& application, const QString& section, const QString& cle);

// Truth value in any of the forms the program writes: "1"/"0", "-1"/"0",
// "Vrai"/"Faux" (and "True"/"False"). Anything else gives the default.
bool lireVerite(const QString& texte, bool defaut);

// Number text to a whole number; a text that is not a number gives the default.
int lireNombre(const QString& texte, int defaut);

}  // namespace reglages

#pragma once
// The interface-text table and the language files.

#include <QLocale>
#include <QString>
#include <functional>

#include "core/etat.h"

// Stores the built-in French texts in entries 0 to 310.
void ChargerTextesParDefaut();

// Reads a language file (Windows-1252, one "index:#:text" per line) into the
// table; entries the file does not name keep their text. Returns false when
// the file cannot be opened or read, in which case the table is unchanged.
bool ChargerFichierLangue(const QString& chemin);

// Applies one line of a language file to the table; false when skipped.
bool AppliquerLigneLangue(const QString& ligne);

// The language of the interface texts, as a language code ("fr", "en"): the
// one whose Qt translation words the Yes and No buttons as the table words
// yes and no (texts 187 and 188); "en", Qt's own language, when none does.
// The built-in texts are French.
QString LangueInterface();
// The locale of that language: month names and the calendar.
QLocale LocaleInterface();
// Installs Qt's own translations (the distribution's package) for the
// interface language in place of those installed before, so that standard
// dialogs, buttons and calendars speak it. Called whenever the table is
// filled.
void AppliquerLangueQt();

// Start-up: fills the table from "defaut.lng" of the data folder when it
// exists, otherwise (or when it cannot be read) from the built-in texts.
void ChargerTextesAuDemarrage();

// The program entry: fills the table and Qt's translations, then opens the main window through the
// function given.
void Main(const std::function<void()>& ouvrirFenetrePrincipale);

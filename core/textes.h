#pragma once
// The interface-text table and the language files.

#include <QLocale>
#include <QString>
#include <functional>

#include "core/etat.h"

// Stores the built-in French texts in entries 0 to 310.
void ChargerTextesParDefaut();
// Built-in text n; "" outside 0..310.
QString TexteParDefaut(int n);

// Reads a language file (Windows-1252, one "index:#:text" per line) into the
// table; entries the file does not name keep their text. A line
// "Langue:#:code" names the file's language ("Langue:#:fr"). Returns false
// when the file cannot be opened or read, in which case the table is
// unchanged.
bool ChargerFichierLangue(const QString& chemin);

// Applies one line of a language file to the table (or takes the language
// it names); false when skipped.
bool AppliquerLigneLangue(const QString& ligne);

// The language of the interface texts, as a language code ("fr", "en"): the
// one they name (the built-in texts are French, a language file may name
// its own). For a file that names none, the language whose words for yes and
// no are those of the table (texts 187 and 188): French for the built-in
// words, English for Qt's own, else the one whose Qt translation words the
// Yes and No buttons so; "en" when none does. The program's own messages
// follow it; Qt's catalogues only translate Qt's own dialogs.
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

#pragma once
// Filling the main window's upper list and album strip.

#include <QString>

// Fills the upper list with the entries of one view (table sorted by the
// order column), lays the panes out for that view, writes the title and the
// count, and selects and highlights the first entry.
void ChargerListe(const QString& table, const QString& ordre, const QString& titre,
                  const QString& suffixe, int vue);

// The usual way in: clears the record shown and the album sheet's run-time
// lines, fills the list of view `vue` (0 to 8; any other code loads nothing)
// and shows its first entry.
void AfficherListeTri(int vue);

// Fills the album strip with the albums linked to the entry shown, for the
// views that have one (series, persons, publishers, collections).
void ChoisirTableAlbums(int vue);
void ChargerAlbumsLies(const QString& tableLiens, const QString& cleLiens);

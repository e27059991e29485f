#pragma once
// Filling the main window's upper list and album strip.

#include <QString>

// Fills the upper list with the entries of one view (table sorted by the
// order column), lays the panes out for that view, writes the title and the
// count, and selects and highlights the first entry. With `garderElements`,
// a list that holds the entries of that view already keeps them instead of
// reading them again (the main window's layout step, which runs at every
// resize, so that a start reads and fills the list once).
void ChargerListe(const QString& table, const QString& ordre, const QString& titre,
                  const QString& suffixe, int vue, bool garderElements = false);

// The usual way in: clears the record shown and the album sheet's run-time
// lines, fills the list of view `vue` (0 to 8; any other code loads nothing)
// and shows its first entry.
void AfficherListeTri(int vue, bool garderElements = false);

// Fills the album strip with the albums linked to the entry shown, for the
// views that have one (series, persons, publishers, collections).
void ChoisirTableAlbums(int vue);
void ChargerAlbumsLies(const QString& tableLiens, const QString& cleLiens);

#pragma once
// The record pages of the main window: series (page 5), author (page 6),
// publisher (page 7), ex-libris (page 8) and press title (page 9). Each has a
// loader that shows a record by key and a saver of one field from its save
// pair.

#include <QtGlobal>

void AfficherSerie(qint32 cle);
void AfficherAuteur(qint32 cle);
void AfficherEditeur(qint32 cle);
void AfficherExLibris(qint32 cle);
void AfficherPresse(qint32 cle);

// Savers: each writes one column of the record NumEnCours, chosen by its
// save pair, then empties the pair.
void EnregistrerChampSerie();
void EnregistrerChampAuteur();
void EnregistrerChampEditeur();
void EnregistrerChampExLibris();
void EnregistrerChampPresse();

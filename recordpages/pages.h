#pragma once
// The record pages of the main window: series (page 5), author (page 6),
// publisher (page 7), ex-libris (page 8) and press title (page 9). Each kind
// has a loader that shows a record by key, its name lookups, a layout of
// its page and a saver of one field from its save pair.
//
// Loading a page never saves anything: the text boxes, check boxes and
// options it fills do not reach their savers. A record that cannot be read
// shows an empty page; a key without a row leaves the page as it was.
//
// Savers write one column of the record NumEnCours, chosen by the field name
// of their save pair, then refresh the field's caption (and the list entry
// of a name) where the new value came as text; the pair is empty after
// every call. A value the database refuses leaves the record and the page
// as they were.

#include <QString>
#include <QtGlobal>

class QWidget;

// ---- Series ---------------------------------------------------------------

void AfficherSerie(qint32 cle);
// Name lookups: `nom` receives the row's name when a row has the key and a
// name, else keeps what it held.
void LireNomGenre(qint32 cle, QString& nom);
void LireNomEditeur(qint32 cle, QString& nom);
void DisposerFicheSerie();
void EnregistrerChampSerie();

// ---- Author ---------------------------------------------------------------

// The roles the page offers follow the view of the upper list (2 artists,
// 3 scenario writers, 4 colourists).
void AfficherAuteur(qint32 cle);
void LireNomPays(qint32 cle, QString& nom);
// The role word, in the present texts, of a role column ("Dessin",
// "Scena", "Color"); "" for any other.
QString TexteRole(const QString& colonne);
void DisposerFicheAuteur();
void EnregistrerChampAuteur();

// ---- Publisher ------------------------------------------------------------

void AfficherEditeur(qint32 cle);
void DisposerFicheEditeur();
// The country arrives with "PaysE" as field name and its key in ValeurAlbum.
void EnregistrerChampEditeur();

// Opens the one-line editor FrmModif2 on a text field of a detail page:
// `code` is the record kind (CodeFiche 0 to 8), `bouton` the field's value
// button, `champ` the field name its saver knows. Returns once the editor
// has closed, the field saved or left as it was.
void SaisirChampTexte(int code, QWidget* bouton, const QString& champ);

// ---- Ex-libris ------------------------------------------------------------

void AfficherExLibris(qint32 cle);
// The display name of an artist (a person with the artist role).
void LireNomDessinateur(qint32 cle, QString& nom);
void LireNomLibrairie(qint32 cle, QString& nom);
void DisposerFicheExLibris();
void EnregistrerChampExLibris();

// ---- Press title ----------------------------------------------------------

void AfficherPresse(qint32 cle);
void DisposerFichePresse();
void EnregistrerChampPresse();

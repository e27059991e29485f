#pragma once
// The album list and the series list: the whole collection written as an
// HTML page (liste.htm) or a text file (liste.txt) in the data folder,
// with the information fields the user ticked, then opened in the user's
// default program for reading and printing.
//
// The writers read the collection in one operation (one connection, one
// consistent snapshot) and return the bytes of the file: Windows code page,
// every line ended by CR LF. In the HTML page every text that comes from the
// collection (titles, names, stored texts, picture paths) is escaped, so it
// shows as written and never becomes markup; the text file keeps the texts
// as they are.

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

// The twenty field boxes Sel(0) to Sel(19) of the list dialog, by box index:
// true when ticked.
constexpr int NombreChampsListe = 20;
using ChampsListe = std::array<bool, NombreChampsListe>;

// The order (setting Settings / TriImp): 0 by album title, 1 by series.
enum class OrdreListe { ParTitre = 0, ParSerie = 1 };
// The format code: 0 the HTML page liste.htm, 1 the text file liste.txt.
enum class FormatListe { Html = 0, Texte = 1 };

struct ChoixListe {
    ChampsListe champs{};
    OrdreListe ordre = OrdreListe::ParTitre;
    FormatListe format = FormatListe::Html;
};

// Told the share of the list done so far, in percent: once per album for the
// album list, once per series for the series list; it starts at 0 and never
// reaches 100.
using ProgressionListe = std::function<void(double pourcent)>;

// Caption of the progress panel: the percentage as number text with one
// leading blank, then "%" (" 0%", " 12.5%").
QString LegendeProgression(double pourcent);

// The labels and words of the list files (T_Libelle 0 to 41), taken from the
// interface texts; element 10 (and the unused 25) stays empty.
constexpr int NombreLibellesListe = 42;
std::array<QString, NombreLibellesListe> LibellesListe();

// The album list: every album in title order. Box 0 (series) is read.
// Throws dao::Erreur when the collection cannot be read.
QByteArray ChargementAlbums(const ChampsListe& champs, FormatListe format,
                            const ProgressionListe& progression = {});

// The series list: the series in name order, each followed by its albums in
// the order of their number in the series. Box 0 is not read: the series is
// never written as an album field. Throws dao::Erreur when the collection
// cannot be read.
QByteArray ChargementSeries(const ChampsListe& champs, FormatListe format,
                            const ProgressionListe& progression = {});

// Full path of liste.htm or liste.txt in the data folder.
QString CheminListe(FormatListe format);

// What the list dialog's format buttons do: writes the list of the chosen
// order and format over the previous file of the data folder and hands it
// to the user's default program. Returns false, writing and opening nothing,
// when the collection cannot be read or the file cannot be written.
bool EditerListe(const ChoixListe& choix, const ProgressionListe& progression = {});

#pragma once
// What the main window's lists show: the nine views (CodeVue), the item
// keys and texts, and the readers that fetch a view's entries, the albums
// linked to an entry and a publisher's press titles. The readers return
// plain values; the main window puts them into its lists.

#include <QString>
#include <QVariant>
#include <vector>

struct VueListe {
    QString table;       // table of the view's entries
    QString ordre;       // column they are sorted by
    QString colonnes;    // the columns its items show, the key first
    int texteTitre;      // text number of the list title
    int texteSuffixe;    // text number of the count suffix
    QString tableLiens;  // link table of the album strip, "" for none
    QString cleLiens;    // its key column
    int icone;           // small icon of the items in the image list Img

    QString titre() const;    // " " text " " (" +" text " " for the artists)
    QString suffixe() const;  // " " text
};

constexpr int NombreVues = 9;

// The view of a code 0 to 8; nullptr for any other code.
const VueListe* DefinitionVue(int vue);

// "N " followed by the number with its leading blank: the key of record 12
// is "N  12".
QString CleElement(qint64 numero);
// The record number of a key, read from its second character on; 0 when
// there is none or when it lies outside the 32-bit key range.
qint64 NumeroDeCle(const QString& cle);

// "first name, family name", or the family name alone when the first name
// is blank. The first name loses its outer blanks, the family name does not.
QString TextePersonne(const QString& prenom, const QString& nom);
// Issue number with its leading blank, " - " and the title. An issue number
// beyond the whole-number range shows as 0, like a missing one.
QString TextePresse(const QVariant& numero, const QString& nom);

struct EntreeListe {
    qint32 cle = 0;
    QString texte;
};

// The entries of a view's table in name order, with the item text of the
// view (persons of views 2 to 4 only with their role); only the columns the
// items show are read. Throws dao::Erreur
// when the database cannot be read; a table or column name that is not a
// plain identifier is refused the same way.
std::vector<EntreeListe> LireEntreesVue(const QString& table, const QString& ordre, int vue);

// The albums linked to entry `numero` shown in view `vue`, through the link
// table and key column given (persons use AuteursAlbums with their role):
// series by their sort key, the others by album key. A link whose album has
// no list row is skipped. Throws dao::Erreur when the database cannot be
// read.
std::vector<EntreeListe> LireAlbumsLies(int vue, const QString& tableLiens, const QString& cleLiens,
                                        qint64 numero);

// The press titles of publisher `nEdit`, by key: key NPressKadro, text
// "issue - title".
std::vector<EntreeListe> LirePressesEditeur(qint32 nEdit);

#pragma once
// Reading of a BDNet album page: every value sits on one line of the page
// between a fixed start marker and a fixed end marker, and is taken with its
// tags removed. The reader only reads; the pictures it finds are fetched
// afterwards by RecupererCouvertures (bdnet_images.h).

#include <QByteArray>
#include <QList>
#include <QString>

namespace bdnet {

// The text that marks the shop's album pages in their address.
inline const QString MarqueurPageAlbum = QStringLiteral("catalogue_detail");
// The path of the shop's album pictures, and the end of a picture code.
inline const QString MarqueurImage = QStringLiteral("/img/couvpage");
inline const QString FinImage = QStringLiteral(".jpg");
// The shop's own words for a paperback binding and for an album in colour,
// as its pages write them: a page is read in its words, whatever the
// language of the interface.
inline const QString MotBroche = QStringLiteral("Broché");
inline const QString MotCouleur = QStringLiteral("Couleur");

// One picture line of the page: the picture code cut from it ("" when the
// line has no ".jpg" after the marker) and the title as read up to that line.
struct DemandeCouvertures {
    QString code;
    QString titre;
    bool operator==(const DemandeCouvertures&) const = default;
};

// The values of one reading. All but the type are lower case.
struct LectureAlbum {
    QString titre;
    QString serie;
    QString numero;  // volume number
    QString prix;
    QString dateParution;
    QString dessinateur;  // one name, or several joined by ", "
    QString scenariste;
    QString genre;
    QString editeur;
    QString publicVise;  // the audience: read, never used
    QString type;        // binding text of the page, case untouched
    QString couleur;     // "" or "Album en couleur"
    // Every picture line handled, in page order. A line is handled while no
    // earlier one has given a code, so there is at most one with a code.
    QList<DemandeCouvertures> couvertures;
};

// True when a browser address is one of the shop's album pages
// (case-sensitive).
bool EstPageAlbum(const QString& adresse);

// Text of the page: UTF-8 when the bytes are valid UTF-8 (a sequence cut by
// the end of the page allowed), Windows-1252 otherwise. A UTF-8 byte-order
// mark is dropped.
QString DecoderPage(const QByteArray& octets);

// Reads a whole page. Lines end at CR, CR LF or LF. Never fails: a page
// without a marker leaves its value empty.
LectureAlbum TraiterUnAlbum(const QByteArray& page);

// True when the text contains the marker, ignoring case.
bool ContientTexte(const QString& marqueur, const QString& texte);

// While the value is blank: the text between the first start marker and the
// first end marker after it (ignoring case), trimmed, then with its tags
// removed. Without the end marker the value is kept (its tags removed).
void ExtraireEntre(const QString& debut, const QString& texte, QString& valeur, const QString& fin);

// Removes every "<...>" tag. A "<" with no ">" after it stays, with the text
// that follows it.
QString SupprimerBalises(const QString& texte);

}  // namespace bdnet

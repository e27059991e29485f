#pragma once
// Names: the one rule by which two names are the same name, the folding that
// orders names in French, and the key stored beside a name.

#include <QString>

namespace dao {

// Two names are the same name when they are equal once the blanks at
// both ends are removed, in canonical composition and with letter case
// folded: "ÉDITIONS" is "éditions" and "CŒUR" is "cœur", but accents, "œ"
// against "oe" and inner blanks count ("Asterix" is not "Astérix").
// The compared form of a name.
QString FormeNom(const QString& nom);
// The same without removing blanks: a text compared or searched for in
// names (canonical composition, letter case folded).
QString CasseNom(const QString& texte);
bool MemeNom(const QString& a, const QString& b);

// The order of names (French), as the French reference collation gives it:
// letters first (case, accents and ligatures set aside: "Œil" as "oeil"),
// then accents, then case ("cote", "Cote", "COTE", "coté", "côte", "CÔTE",
// "côté"). Blanks and signs sort before digits and letters (a name that
// begins with "«" or "¿" comes before "A"); the kinds of dash, of apostrophe
// and of quotation mark count only between names otherwise equal.
// Invisible characters count not; a character the Unicode tables do not
// know yet is kept as it is; blanks at both ends are removed.
//
// PliNom is the first level: a text of weights, not meant to be read. Names
// equal by MemeNom have the same first level.
//
// Files keep the keys this folding computed (CleNom): any change to its
// output, or to CleNom's, raises RevisionPli, so that every key of a file
// is computed again once (the file records the revision and the Unicode
// version that wrote its keys).
QString PliNom(const QString& nom);
constexpr int RevisionPli = 2;
// The version of the Unicode tables the folding relies on (Qt's), "14.0".
QString VersionUnicode();

// The stored key of a name: its three levels of order, each followed by
// SeparateurNiveaux (below any weight of the levels) but the last, a tab,
// and the name as it is stored. Keys sort names in French order, then by
// the name itself; the names equal to a name by MemeNom have keys that begin
// with its first level and SeparateurNiveaux. A key also names its own name
// (after its first tab), so a key that another program left stale is told
// with SQLite's own functions. In SQL the same function is cle_nom(text); a
// null name has the key of the empty name.
constexpr char16_t SeparateurNiveaux = u'\x01';
constexpr char16_t SeparateurCle = u'\t';
QString CleNom(const QString& nom);

// The folded companion of a name column: "Nom" -> "NomTri".
QString ColonneCle(const QString& colonne);

}  // namespace dao

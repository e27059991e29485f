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

// The order of names (French): case, accents, ligatures ("ﬁ", "œ"),
// invisible characters and the kind of apostrophe set aside, blanks at both
// ends removed; a character the Unicode tables do not know yet is kept as it
// is. Folding a folded name changes nothing. Names equal by MemeNom fold
// alike.
//
// Files keep the keys this folding computed (CleNom): any change to its
// output, or to CleNom's, raises RevisionPli, so that every key of a file
// is computed again once (the file records the revision and the Unicode
// version that wrote its keys).
QString PliNom(const QString& nom);
constexpr int RevisionPli = 1;
// The version of the Unicode tables the folding relies on (Qt's), "14.0".
QString VersionUnicode();

// The stored key of a name: its folded form, a tab, and the name as it is
// stored. Keys sort names in French order, then by the name itself; a key
// also names its own name, so a key that another program left stale is told
// with SQLite's own functions. In SQL the same function is cle_nom(text); a
// null name has the key of the empty name.
constexpr char16_t SeparateurCle = u'\t';
QString CleNom(const QString& nom);

// The folded companion of a name column: "Nom" -> "NomTri".
QString ColonneCle(const QString& colonne);

}  // namespace dao

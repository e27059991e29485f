#pragma once
// A usual value of each kind of field, which the manual creation and the
// web import size their fields for: such a field shows a value of its kind
// as wide whole, in the user's font, before the user creates the album; a
// wider one (a long title, a publisher's full name) scrolls in its field.
// Samples, not the widest values: quick creation's detail, which knows the
// catalogue's values, sizes its boxes for the widest of those.

namespace valeurs {

inline constexpr const char* Titre = "Les Trois Vieillards";
inline constexpr const char* Numero = "014";
inline constexpr const char* Date = "03/2024";
inline constexpr const char* Serie = "Thorgal";
inline constexpr const char* Genre = "Heroic Fantasy";
inline constexpr const char* Personne = "Jean Van Hamme";
inline constexpr const char* Editeur = "Éditions du Lombard";
inline constexpr const char* Prix = "13,95";

// The same for each field of an album's detail, in the order the creation
// windows number their fields: title, number, date, series, genre, artist,
// writer, publisher, price.
inline constexpr const char* ParChamp[9] = {Titre,    Numero,   Date,    Serie, Genre,
                                            Personne, Personne, Editeur, Prix};

}  // namespace valeurs

#pragma once
// The character shift of the reference catalogue's scrambled columns.
//
// A stored text is read position by position: each position (counting from
// the first, in classes of ten) either drops its character or shifts its
// code in the Windows-1252 character set by a small amount, wrapping within
// 0..255. The last stored character is never read. Characters outside
// Windows-1252 pass through unshifted, so every text survives the round trip.

#include <QString>

// The plain text of a stored (scrambled) catalogue value. "" gives "".
QString DecoderTexte(const QString& stocke);

// The stored form of a plain value: DecoderTexte(EncoderTexte(t)) == t for
// every text t. "" gives "".
QString EncoderTexte(const QString& clair);

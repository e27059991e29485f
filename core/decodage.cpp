#include "core/decodage.h"

#include <QHash>
#include <array>
#include <optional>
#include <vector>

#include "stockage/texte.h"

namespace {

constexpr int kSupprime = 1000;  // the position's character is dropped

// One entry per position class (position - 1) modulo 10.
constexpr std::array<int, 10> kDecalages = {3, -2, kSupprime, 5, -4, 1, 7, kSupprime, -3, 2};

// Filler characters written at dropped positions and at the end.
constexpr char kBourrage[] = "qZ7mKx2Rw9";

// Windows-1252: code 0..255 <-> Unicode character, a bijection (undefined
// codes stand for the control character of the same number).
struct Jeu {
    std::array<char32_t, 256> caractere{};
    QHash<char32_t, int> code;
};

const Jeu& jeu() {
    static const Jeu j = [] {
        Jeu x;
        for (int b = 0; b < 256; ++b) {
            const QString s = texte::DepuisWindows1252(QByteArray(1, static_cast<char>(b)));
            x.caractere[b] = s.at(0).unicode();
            x.code.insert(x.caractere[b], b);
        }
        return x;
    }();
    return j;
}

std::optional<int> codeAnsi(char32_t c) {
    const auto& j = jeu();
    auto it = j.code.constFind(c);
    if (it == j.code.constEnd()) return std::nullopt;
    return *it;
}

char32_t decaler(char32_t c, int decalage) {
    const auto code = codeAnsi(c);
    if (!code) return c;
    return jeu().caractere[((*code + decalage) % 256 + 256) % 256];
}

// The characters of a text, a surrogate pair as one and a lone half of a
// pair as itself: nothing is dropped or replaced (the UCS-4 conversions of
// QString drop a leading byte-order mark and replace lone halves).
std::vector<char32_t> caracteres(const QString& s) {
    std::vector<char32_t> r;
    r.reserve(static_cast<size_t>(s.size()));
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            r.push_back(QChar::surrogateToUcs4(u, s[i + 1].unicode()));
            ++i;
        } else {
            r.push_back(u);
        }
    }
    return r;
}

void ajouter(QString& s, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        s += QChar(QChar::highSurrogate(c));
        s += QChar(QChar::lowSurrogate(c));
    } else {
        s += QChar(static_cast<char16_t>(c));
    }
}

}  // namespace

QString DecoderTexte(const QString& stocke) {
    const std::vector<char32_t> car = caracteres(stocke);
    QString clair;
    clair.reserve(stocke.size());
    for (size_t i = 0; i + 1 < car.size(); ++i) {
        const int d = kDecalages[i % 10];
        if (d == kSupprime) continue;
        ajouter(clair, decaler(car[i], d));
    }
    return clair;
}

QString EncoderTexte(const QString& clair) {
    const std::vector<char32_t> car = caracteres(clair);
    if (car.empty()) return QString();
    QString stocke;
    stocke.reserve(clair.size() + clair.size() / 4 + 2);
    size_t i = 0, p = 0;
    for (; i < car.size(); ++p) {
        const int d = kDecalages[p % 10];
        if (d == kSupprime)
            ajouter(stocke, static_cast<uchar>(kBourrage[p % 10]));
        else
            ajouter(stocke, decaler(car[i++], -d));
    }
    ajouter(stocke, static_cast<uchar>(kBourrage[p % 10]));
    return stocke;
}

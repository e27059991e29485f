#include "core/decodage.h"

#include <QHash>
#include <QList>
#include <array>
#include <optional>

#include "platform/texte.h"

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

}  // namespace

QString DecoderTexte(const QString& stocke) {
    const QList<uint> car = stocke.toUcs4();
    QList<uint> clair;
    clair.reserve(car.size());
    for (int i = 0; i + 1 < car.size(); ++i) {
        const int d = kDecalages[i % 10];
        if (d == kSupprime) continue;
        clair.append(decaler(car[i], d));
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(clair.constData()), clair.size());
}

QString EncoderTexte(const QString& clair) {
    const QList<uint> car = clair.toUcs4();
    if (car.isEmpty()) return QString();
    QList<uint> stocke;
    stocke.reserve(car.size() + car.size() / 4 + 2);
    int i = 0;
    for (int p = 0; i < car.size(); ++p) {
        const int d = kDecalages[p % 10];
        if (d == kSupprime)
            stocke.append(static_cast<uchar>(kBourrage[p % 10]));
        else
            stocke.append(decaler(car[i++], -d));
    }
    stocke.append(static_cast<uchar>(kBourrage[stocke.size() % 10]));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(stocke.constData()), stocke.size());
}

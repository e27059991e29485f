// Names of a million characters, as another program may write them: the
// compared form, the stored key and the list writers' text of each kind of
// name, timed one by one. Each runs at every start (the keys at least), so
// each must stay in time proportional to the name's length.
//
// The baseline is one linear pass over a name of a million accented letters
// (case folding, UTF-8 and UTF-32), timed in the same run, so that the
// ratios hold on a slower or busier machine.
// Usage: bench_noms_longs [CHARACTERS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "stockage/noms.h"
#include "stockage/texte.h"

namespace {

constexpr qint64 kCibleParMillion = 1000;  // ms for each function, per million characters

QString fois(qsizetype n, const std::u32string& motif) {
    QString un;
    for (const char32_t cp : motif) {
        if (QChar::requiresSurrogates(cp)) {
            un += QChar(QChar::highSurrogate(cp));
            un += QChar(QChar::lowSurrogate(cp));
        } else {
            un += QChar(static_cast<char16_t>(cp));
        }
    }
    QString s;
    s.reserve(n * un.size());
    for (qsizetype i = 0; i < n; ++i) s += un;
    return s;
}

// The same draw at every run (xorshift).
struct Tirage {
    quint64 x = 88172645463325252ULL;
    quint64 operator()() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x >> 11;
    }
};

// A name of `n` characters of many scripts mixed, none of them in the
// folding's table of frequent characters: each drawn at random (always the
// same draw) from the letters, syllables and ideographs of one script after
// another, their accented, compatibility and presentation forms among them,
// so that tens of thousands of kinds of characters follow one another in no
// order.
QString ecrituresMelees(qsizetype n) {
    static const char32_t plages[][2] = {
        {0x391, 0x3A9},     {0x3B1, 0x3C9},   {0x410, 0x44F},   {0x531, 0x556},
        {0x561, 0x586},     {0x5D0, 0x5EA},   {0x621, 0x64A},   {0x905, 0x939},
        {0x985, 0x9B9},     {0xE01, 0xE2E},   {0x10D0, 0x10FA}, {0x1200, 0x1248},
        {0x13A0, 0x13F4},   {0x16A0, 0x16EA}, {0x1820, 0x1877}, {0x3041, 0x3096},
        {0x30A1, 0x30FA},   {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xA000, 0xA48C},
        {0x20000, 0x2A6DF}, {0x1E00, 0x1EFF}, {0x1F00, 0x1FFC}, {0xF900, 0xFAD9},
        {0xFB50, 0xFDFB},   {0xFE70, 0xFEFC}, {0xFF21, 0xFF5A}, {0x1D400, 0x1D7FF},
    };
    constexpr size_t nombre = sizeof(plages) / sizeof(plages[0]);
    Tirage tirage;
    std::u32string s;
    s.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const auto& p = plages[static_cast<size_t>(i) % nombre];
        s += static_cast<char32_t>(p[0] + tirage() % (p[1] - p[0] + 1));
    }
    return QString::fromStdU32String(s);
}

// A name of `n` characters drawn the same way from every character outside
// the folding's table whose folding is worked out one by one: those that
// decompose, the accents and the signs of every block, some twenty-five
// thousand kinds.
QString signesEtFormesMeles(qsizetype n) {
    std::vector<char32_t> sortes;
    for (char32_t cp = 0x250; cp <= 0x10FFFF; ++cp) {
        if ((cp >= 0x2000 && cp < 0x20D0) || QChar::isSurrogate(cp)) continue;
        if (QChar::decompositionTag(cp) != QChar::NoDecomposition ||
            QChar::category(cp) == QChar::Mark_NonSpacing || QChar::isPunct(cp) ||
            QChar::isSymbol(cp))
            sortes.push_back(cp);
    }
    Tirage tirage;
    std::u32string s;
    s.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) s += sortes[tirage() % sortes.size()];
    return QString::fromStdU32String(s);
}

qsizetype caracteres(const QString& s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!(s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate())) ++n;
    return n;
}

template <typename F>
qint64 chrono(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qsizetype n = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;

    qint64 base = std::numeric_limits<qint64>::max();
    {
        const QString lettres = fois(1000000, U"\u00C9");
        for (int i = 0; i < 3; ++i)
            base = std::min(base, chrono([&] {
                                const QString f = lettres.toCaseFolded();
                                const QByteArray u = f.toUtf8();
                                const auto q = f.toStdU32String();
                                if (u.isEmpty() || q.empty()) std::abort();
                            }));
        base = std::max<qint64>(base, 1);
    }
    std::printf("one pass over a name of a million accented letters (baseline): %lld ms\n",
                static_cast<long long>(base));

    const struct {
        const char* quoi;
        QString nom;
    } noms[] = {
        {"invisible marks, then Zorro", QString(n, QChar(0xFEFF)) + "Zorro"},
        {"one letter, accents of two classes", "e" + fois(n / 2, U"\u0301\u0327")},
        {"one letter, one accent", "e" + fois(n, U"\u0301")},
        {"a, then 40,000 x U+0F73", "a" + fois(40000, U"\u0F73")},
        {"a, then U+0F73 (two marks each)", "a" + fois(n, U"\u0F73")},
        {"decomposed E acute", fois(n, U"E\u0301")},
        {"Hangul jamo (L V T)", fois(n / 3, U"\u1100\u1161\u11A8")},
        {"stacked Vietnamese accents", fois(n / 6, U"e\u0323\u0302E\u0302\u0303")},
        {"a decomposed letter, then precomposed", "e\u0301" + fois(n, U"\u00E9")},
        {"ideographs", fois(n, U"\u4E00")},
        {"Hangul syllables", fois(n, U"\uAC00")},
        {"ligatures", fois(n, U"\uFB01")},
        {"characters beyond 16 bits", fois(n, U"\U0001F600")},
        {"accented capitals", fois(n, U"\u00C9")},
        {"scattered scripts", ecrituresMelees(n)},
        {"scattered signs, accents, compositions", signesEtFormesMeles(n)},
    };
    std::printf("%-38s %9s %8s %8s %8s %10s %7s\n", "name", "chars", "form ms", "key ms", "list ms",
                "ms/million", "x base");
    bool atteinte = true;
    for (const auto& k : noms) {
        qsizetype forme = 0, cle = 0, liste = 0;
        const qint64 f = chrono([&] { forme = dao::FormeNom(k.nom).size(); });
        const qint64 c = chrono([&] { cle = dao::CleNom(k.nom).size(); });
        const qint64 l = chrono([&] { liste = texte::VersWindows1252(k.nom).size(); });
        const qsizetype longueur = caracteres(k.nom);
        const double parMillion = std::max({f, c, l}) * 1e6 / static_cast<double>(longueur);
        atteinte = atteinte && parMillion < kCibleParMillion;
        std::printf("%-38s %9lld %8lld %8lld %8lld %10.0f %7.1f\n", k.quoi,
                    static_cast<long long>(longueur), static_cast<long long>(f),
                    static_cast<long long>(c), static_cast<long long>(l), parMillion,
                    parMillion / static_cast<double>(base));
        if (forme == 0 || cle == 0 || liste == 0) atteinte = false;
    }
    std::printf(
        "target: each function (compared form, key, list text) under %lld ms per million "
        "characters: %s\n",
        static_cast<long long>(kCibleParMillion), atteinte ? "met" : "NOT met");
    return atteinte ? 0 : 1;
}

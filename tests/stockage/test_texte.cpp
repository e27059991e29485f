// Text helpers: number text, numeric tests, rounding, trimming, codec, lines.

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <limits>
#include <string>

#include "stockage/noms.h"
#include "stockage/texte.h"

using namespace texte;

TEST(Texte, NumberTextHasLeadingBlankFromZeroUp) {
    EXPECT_EQ(Str(12), " 12");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-3), "-3");
}

TEST(Texte, NumericTest) {
    struct Cas {
        const char* texte;
        bool numerique;
        double valeur;
    };
    const Cas cas[] = {{"12", true, 12},     {" 12 ", true, 12},   {"-3", true, -3},
                       {"12.5", true, 12.5}, {"12,5", true, 12.5}, {"+.5", true, 0.5},
                       {"1e3", true, 1000},  {"", false, 0},       {"  ", false, 0},
                       {"abc", false, 0},    {"12abc", false, 0},  {"1 2", false, 0},
                       {".", false, 0},      {"-", false, 0},      {"1.2.3", false, 0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(EstNumerique(c.texte), c.numerique) << c.texte;
        if (c.numerique) EXPECT_DOUBLE_EQ(*EnNombre(c.texte), c.valeur) << c.texte;
    }
    EXPECT_DOUBLE_EQ(Val(" 12abc"), 12);
    EXPECT_DOUBLE_EQ(Val("abc"), 0);
    EXPECT_DOUBLE_EQ(Val("3.7x"), 3.7);
}

TEST(Texte, RoundsHalfToEven) {
    EXPECT_EQ(ArrondiPair(2.5), 2);
    EXPECT_EQ(ArrondiPair(3.5), 4);
    EXPECT_EQ(ArrondiPair(-2.5), -2);
    EXPECT_EQ(ArrondiPair(2.6), 3);
    // Beyond the 64-bit range: its nearest end; NaN: 0.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    EXPECT_EQ(ArrondiPair(1e300), max);
    EXPECT_EQ(ArrondiPair(0x1p63), max);
    EXPECT_EQ(ArrondiPair(-1e300), min);
    EXPECT_EQ(ArrondiPair(-0x1p63), min);
    EXPECT_EQ(ArrondiPair(std::numeric_limits<double>::infinity()), max);
    EXPECT_EQ(ArrondiPair(-std::numeric_limits<double>::infinity()), min);
    EXPECT_EQ(ArrondiPair(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ArrondiPair(9007199254740993.0), 9007199254740992);
}

TEST(Texte, WholePartOnlyInsideTheRange) {
    EXPECT_EQ(PartieEntiere(12.9, 0, 100), 12);
    EXPECT_EQ(PartieEntiere(-12.9, -100, 0), -12);
    EXPECT_EQ(PartieEntiere(100.5, 0, 100), 100);
    EXPECT_EQ(PartieEntiere(101, 0, 100), std::nullopt);
    EXPECT_EQ(PartieEntiere(-1, 0, 100), std::nullopt);
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    EXPECT_EQ(PartieEntiere(-0x1p63, min, max), min);
    for (const double v :
         {0x1p63, 1e300, -1e300, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(PartieEntiere(v, min, max), std::nullopt) << v;
}

TEST(Texte, TrimsBlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_TRUE(EstVide("   "));
    EXPECT_FALSE(EstVide(" x "));
}

TEST(Texte, Windows1252RoundTrip) {
    const QString s = QString::fromUtf8("€ Prêts « Œuvre » – ‘x’ ÿ");
    const QByteArray b = VersWindows1252(s);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x80);
    EXPECT_EQ(DepuisWindows1252(b), s);
    EXPECT_EQ(VersWindows1252(QString::fromUtf8("日")), QByteArray("?"));
    // One "?" for each character, also one of two UTF-16 units; a lone
    // half of a pair is a character of its own.
    EXPECT_EQ(VersWindows1252(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                "b")),
              QByteArray("a?b"));
    EXPECT_EQ(VersWindows1252(QString(QChar(0xD83D)) + "b" + QChar(0xDE00)), QByteArray("?b?"));
    std::string texte;
    AjouterWindows1252(texte, QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"), false);
    EXPECT_EQ(texte, "??");
}

// Canonical composition as Qt's own gives it (keys of files were written by
// it), on what another program may write in a name: long runs of accents of
// several classes, characters that decompose into several accents,
// decomposed letters of every kind, and every character, alone or between a
// letter and accents. Qt takes a moment on runs of a few thousand; a million
// accents after one letter are composed whole, by the writers of lists and
// by the rule of names.
TEST(Texte, ComposesAsQtDoes) {
    const auto fois = [](int n, std::u32string motif) {
        std::u32string s;
        for (int i = 0; i < n; ++i) s += motif;
        return QString::fromStdU32String(s);
    };
    const auto nfc = [](const QString& s) { return s.normalized(QString::NormalizationForm_C); };
    const struct {
        const char* quoi;
        QString texte;
    } cas[] = {
        {"two classes", "e" + fois(1500, U"\u0301\u0327")},
        {"a letter that decomposes", QString::fromUtf8("ṩ") + fois(800, U"\u0327\u0301\u0323") +
                                         "Zorro" + fois(40, U"\u0307\u0323")},
        {"an accent that decomposes", "a" + fois(1000, U"\u0344\u0316")},
        {"a mark that decomposes into two of other classes", "a" + fois(2000, U"\u0F73")},
        {"marks of Tibetan that decompose", "a" + fois(500, U"\u0F75\u0F81\u0F77\u0F79")},
        {"Hangul", QString::fromUtf8("가") + fois(1000, U"\u0301\u0327")},
        {"Hangul jamo", fois(1500, U"\u1100\u1161\u11A8\u1100\u1161") + "\u11A8\u1161"},
        {"decomposed capitals", fois(3000, U"E\u0301")},
        {"stacked Vietnamese accents",
         fois(1000, U"e\u0323\u0302E\u0302\u0303o\u031B\u0301") + fois(40, U"\u0302\u0323")},
        {"a decomposed letter, then precomposed ones",
         "e\u0301" + fois(3000, U"\u00E9\u1EC7\u1EC4")},
        {"beyond 16 bits", "x" + fois(1000, U"\U0001D16D\U0001D165")},
        {"musical symbols that decompose", fois(1000, U"\U0001D15F\U0001D160")},
        {"after an invisible mark", QChar(0xFEFF) + ("o" + fois(100, U"\u0308\u0328"))},
        {"after a run of invisible marks", QString(2000, QChar(0xFEFF)) + "E\u0301"},
        {"a short run", "Aste" + fois(1, U"\u0301\u0327") + "rix"},
        // Accents of a later Unicode version than Qt's tables: as Qt, which
        // does not know them yet, leaves them.
        {"accents Qt does not know yet",
         "a" + fois(100, U"\U0001E08F\u0323\U0001E4EC\u0301") + fois(40, U"\u0301\u0327")},
    };
    for (const auto& c : cas) EXPECT_TRUE(Composee(c.texte) == nfc(c.texte)) << c.quoi;

    // Every character of the planes that have any, after a letter, before
    // accents, between Hangul letters: as Qt composes them, but for Qt's
    // slip after a composed character beyond 16 bits (below).
    for (char32_t debut = 0; debut < 0xF0000; debut += 0x100) {
        if (debut == 0x40000) debut = 0xE0000;
        QString texte;
        for (char32_t cp = debut; cp < debut + 0x100; ++cp) {
            const QString c = QString::fromUcs4(&cp, 1);
            texte += "a" + c + QString::fromUtf8("\u0323\u0302 ") + c + "\u0301 \u1100" + c +
                     "\u1161\u11A8 \uAC00" + c + ' ';
        }
        ASSERT_TRUE(Composee(texte) == nfc(texte)) << std::hex << static_cast<unsigned>(debut);
    }
    // After a composed character beyond 16 bits (Kaithi, Chakma...), Qt
    // leaves the next letter decomposed; composed, it is the same name by
    // the rule of names and has the same key.
    const QString kaithi = QString::fromUcs4(U"\u212B\U0001109A\u1EC0");
    EXPECT_TRUE(Composee(kaithi) == QString::fromUcs4(U"\u00C5\U0001109A\u1EC0"));
    EXPECT_FALSE(Composee(kaithi) == nfc(kaithi));
    EXPECT_TRUE(dao::MemeNom(kaithi, nfc(kaithi)));
    EXPECT_EQ(dao::CleNom(kaithi).section(QChar(dao::SeparateurCle), 0, 0),
              dao::CleNom(nfc(kaithi)).section(QChar(dao::SeparateurCle), 0, 0));

    const QString geant = "e" + fois(500000, U"\u0301\u0327");
    // "ȩ" (e and cedilla), the other cedillas, then the acutes.
    EXPECT_TRUE(Composee(geant) ==
                QChar(0x229) + QString(499999, QChar(0x327)) + QString(500000, QChar(0x301)));
    EXPECT_TRUE(VersWindows1252(geant) == QByteArray(1000000, '?'));
    EXPECT_TRUE(dao::MemeNom(geant, " E" + fois(500000, U"\u0327\u0301")));
    EXPECT_FALSE(dao::MemeNom(geant, "e" + fois(500000, U"\u0301")));
    const QString tibetain = "a" + fois(500000, U"\u0F73");
    EXPECT_TRUE(Composee(tibetain) ==
                "a" + QString(500000, QChar(0xF71)) + QString(500000, QChar(0xF72)));
}

TEST(Texte, LinesEndAtCrLfCrOrLf) {
    EXPECT_EQ(Lignes("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(Lignes("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_TRUE(Lignes("").isEmpty());
}

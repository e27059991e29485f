// The order of names against the French reference collation: Qt's QCollator
// for French (ICU's), over a few hundred real French names and titles of the
// comics world, read back from the collection in the order its lists use.

#include <gtest/gtest.h>

#include <QCollator>
#include <QFile>
#include <QLocale>

#include "stockage/dao.h"
#include "support/dossier.h"

namespace {

class Noms : public TestStockage {};

QStringList nomsFrancais() {
    QFile f(QStringLiteral(BULLARO_SOURCE_DIR "/tests/stockage/noms_francais.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The names of one sign told apart by their kind alone: the kind of
// apostrophe, of dash or of quotation mark is typography, not spelling, so
// the program orders it only between names otherwise equal, where the
// reference orders "’" after every "'", "–" after every "-", and "«", "“"
// and '"' apart. Each name listed here may be ordered otherwise than the
// reference, but only against a name that the same sign of another kind
// puts apart: with its signs made alike, the two orders agree.
QString signesPareils(QString s) {
    for (const char16_t c : {u'\u2019', u'\u2018'}) s.replace(QChar(c), QChar(u'\''));
    for (const char16_t c : {u'\u2013', u'\u2014'}) s.replace(QChar(c), QChar(u'-'));
    for (const char16_t c : {u'\u00AB', u'\u00BB', u'\u201C', u'\u201D'})
        s.replace(QChar(c), QChar(u'"'));
    return s.simplified();
}
const char* const kEcartsPermis[] = {
    "L’Arabe du futur",                         // typographic apostrophe
    "Tintin – Le Lotus bleu",                   // en dash
    "Les Vieux Fourneaux – Bonny and Pierrot",  // en dash
    "« Les Mémoires de Mickey »",               // French quotation marks
    "“La Vie secrète des jeunes”",              // English quotation marks
};

TEST_F(Noms, ListsFollowTheFrenchReferenceCollation) {
    QCollator reference{QLocale(QLocale::French)};
    // Without ICU, Qt compares with the C library's collation of the
    // system locale, no French reference on a system without fr_FR.
    if (reference.compare("abc", "Zorro") >= 0 || reference.compare("côte", "coter") >= 0)
        GTEST_SKIP() << "QCollator is not backed by ICU here";

    const QStringList noms = nomsFrancais();
    ASSERT_GT(noms.size(), 300);
    {
        dao::Database db = base();
        dao::Transaction unite(db);
        for (int i = 0; i < noms.size(); ++i)
            db.execute("INSERT INTO Editeur (NEdit, Nom) VALUES (?, ?)", {i + 1, noms[i]});
        unite.commit();
    }
    QStringList ordre;
    base().parcourir("SELECT Nom FROM Editeur ORDER BY NomTri, Nom", {},
                     [&](const dao::Ligne& l) { ordre << l.texte(0); });
    ASSERT_EQ(ordre.size(), noms.size());

    QStringList permis;
    for (const char* n : kEcartsPermis) permis << QString::fromUtf8(n);
    int ecarts = 0;
    for (int i = 0; i < ordre.size(); ++i)
        for (int j = i + 1; j < ordre.size(); ++j) {
            const QString& a = ordre[i];
            const QString& b = ordre[j];
            if (reference.compare(a, b) <= 0) continue;
            const bool permise = (permis.contains(a) || permis.contains(b)) &&
                                 signesPareils(a) != signesPareils(b) &&
                                 reference.compare(signesPareils(a), signesPareils(b)) < 0;
            if (permise)
                ++ecarts;
            else
                ADD_FAILURE() << "\"" << a.toStdString() << "\" before \"" << b.toStdString()
                              << "\"";
        }
    // The listed names do differ from the reference (the list is not stale).
    EXPECT_GT(ecarts, 0);

    // What French readers look for, whatever the reference.
    const auto place = [&](const char* nom) { return ordre.indexOf(QString::fromUtf8(nom)); };
    EXPECT_LT(place("¿Qué pasa?"), place("À la recherche de Sir Malcolm"));
    EXPECT_LT(place("« Les Mémoires de Mickey »"), place("1000 sabords"));
    EXPECT_EQ(place("Tintin – Le Lotus bleu"), place("Tintin - Le Lotus bleu") + 1);
    EXPECT_LT(place("N° 5"), place("Numéro 5"));
    EXPECT_LT(place("L·libre"), place("Lliure"));
    EXPECT_LT(place("Leloup"), place("L·libre"));
    const QStringList egaux = {"cote", "Cote", "COTE", "coté", "côte", "CÔTE", "côté"};
    EXPECT_EQ(ordre.mid(place("cote"), egaux.size()), egaux);
    EXPECT_EQ(place("Lefèvre"), place("Lefévre") + 1);
}

}  // namespace

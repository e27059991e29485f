// Names of a million characters, as another program may write them: the
// compared form, the stored key and the list writers' text of each kind of
// name, timed. Each runs at every start (the keys at least), so none may take
// more than a few seconds.
// Usage: bench_noms_longs

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

#include "platform/noms.h"
#include "platform/texte.h"

namespace {

constexpr qint64 kCible = 5000;  // ms for each name

QString fois(int n, const std::u32string& motif) {
    const QString un = QString::fromStdU32String(motif);
    QString s;
    s.reserve(n * un.size());
    for (int i = 0; i < n; ++i) s += un;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = 1000000;
    const struct {
        const char* quoi;
        QString nom;
    } noms[] = {
        {"invisible marks, then Zorro", QString(n, QChar(0xFEFF)) + "Zorro"},
        {"one letter, accents of two classes", "e" + fois(n / 2, U"\u0301\u0327")},
        {"one letter, one accent", "e" + fois(n, U"\u0301")},
        {"ideographs", fois(n, U"\u4E00")},
        {"Hangul syllables", fois(n, U"\uAC00")},
        {"ligatures", fois(n, U"\uFB01")},
        {"characters beyond 16 bits", fois(n, U"\U0001F600")},
        {"accented capitals", fois(n, U"\u00C9")},
    };
    bool atteinte = true;
    for (const auto& k : noms) {
        QElapsedTimer t;
        t.start();
        const QString forme = dao::FormeNom(k.nom);
        const QString cle = dao::CleNom(k.nom);
        const QByteArray liste = texte::VersWindows1252(k.nom);
        const qint64 ms = t.elapsed();
        atteinte = atteinte && ms < kCible;
        std::printf("%-36s %8lld ms (form %lld, key %lld, list %lld characters)\n", k.quoi,
                    static_cast<long long>(ms), static_cast<long long>(forme.size()),
                    static_cast<long long>(cle.size()), static_cast<long long>(liste.size()));
    }
    std::printf("names of %d characters: target < %lld ms each\n", n,
                static_cast<long long>(kCible));
    return atteinte ? 0 : 1;
}

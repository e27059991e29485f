// Reading of a web shop album page of 10 MB: shop pages are long, with long
// lines full of tags, and the reading must stay linear in the page's size.
//
// The page mixes what makes a reading slow: thousands of ordinary lines, one
// 3 MB line whose title holds 200,000 tags to remove, and 20,000 artist
// lines whose names are appended one after another. Its album values sit
// at the end.
//
// The baseline is one linear pass over the same page (decoding, splitting
// into lines, lower-casing each line), timed in the same run, so that the
// ratio holds on a slower or busier machine.
// Usage: bench_page [MEGABYTES]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

#include "creation/bdnet_page.h"
#include "stockage/texte.h"

namespace {

QByteArray Page(qsizetype taille) {
    QByteArray p;
    p.reserve(taille + 4096);
    p += "<html><head><title>La librairie</title></head><body>\r\n";
    // The title line: a long run of tags around short words.
    p += "<h2>";
    const QByteArray mot = "<span class=\"mot\">voyage</span> ";
    while (p.size() < taille * 3 / 10) p += mot;
    p += "</h2>\r\n";
    // Artist lines: each one appends its name.
    for (int i = 0; i < 20000; ++i)
        p += "<span>Dessinateurs : </span><a href=\"/auteur/" + QByteArray::number(i) +
             "\">Dessinateur " + QByteArray::number(i) + "</a>\r\n";
    // Ordinary lines of the shop's page, up to the size asked for.
    const QByteArray ligne =
        "<tr><td class=\"menu\"><a href=\"/rayon/aventure\">Aventure</a> - "
        "<a href=\"/rayon/humour\">Humour</a> - <img src=\"/img/puce.gif\"></td></tr>\r\n";
    while (p.size() < taille - 2048) p += ligne;
    p += "<h1>S\xe9rie&nbsp;Les Voyageurs (tome 5)</span></h1>\r\n"
         "<span>Prix public : </span>13,50 &euro;\r\n"
         "<span>Paru le</span> mars 2004 </span>\r\n"
         "<span>Sc\xe9nariste : </span><a href=\"/a\">Jean Martin</a>\r\n"
         "<span>Genre : </span><a href=\"/g\">Aventure</a>\r\n"
         "<span>Editeur : </span>\r\n<a href=\"/e\" >Editions Alpha</a>\r\n"
         "<img src=\"/img/couvpage9782800135894_cg.jpg\">\r\n</body></html>\r\n";
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qsizetype megaoctets = argc > 1 ? QByteArray(argv[1]).toLongLong() : 10;
    const QByteArray page = Page(megaoctets * 1024 * 1024);

    QElapsedTimer t;
    t.start();
    qsizetype total = 0;
    for (const QString& l : texte::Lignes(bdnet::DecoderPage(page))) total += l.toLower().size();
    const qint64 base = std::max<qint64>(1, t.elapsed());

    t.restart();
    const bdnet::LectureAlbum v = bdnet::TraiterUnAlbum(page);
    const qint64 lecture = t.elapsed();

    std::printf("page of %.1f MB, %lld characters in lines\n", page.size() / 1048576.0,
                static_cast<long long>(total));
    std::printf("one pass over the lines (baseline): %lld ms\n", static_cast<long long>(base));
    std::printf("reading: %lld ms, %.1f times the baseline (target < 1000 ms, under 20 times)\n",
                static_cast<long long>(lecture), static_cast<double>(lecture) / base);
    std::printf(
        "title of %lld characters, %lld characters of artists, series \"%s\", "
        "publisher \"%s\", picture code \"%s\"\n",
        static_cast<long long>(v.titre.size()), static_cast<long long>(v.dessinateur.size()),
        qPrintable(v.serie), qPrintable(v.editeur),
        qPrintable(v.couvertures.isEmpty() ? QString() : v.couvertures.first().code));
    return 0;
}

// Build tool: paints the background textures offered to the user, each
// light enough for the default black text, and the program's own
// background, and writes them as JPEG pictures into the folder given; with
// a second argument, also paints the no-cover picture into that file.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/parchemin.h"

namespace {

// Smooth value noise in [0, 1], periodic over the picture.
class Bruit {
  public:
    // Fills a taille by taille grid with random values in [0, 1) from a seeded generator, so the
    // same seed paints the same texture on every run.
    Bruit(int taille, quint32 graine) : n_(taille), v_(taille * taille) {
        QRandomGenerator g(graine);
        for (double& x : v_) x = g.generateDouble();
    }
    double at(double x, double y) const {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        // Wraps both indices into the grid, so any coordinate, negative or past the edge, reads a
        // grid value and the noise repeats every n_ cells; for n_ = 16, i = -1 gives ((-1 % 16) +
        // 16) % 16 = 15.
        auto v = [&](int i, int j) { return v_[((j % n_ + n_) % n_) * n_ + ((i % n_ + n_) % n_)]; };
        // Smoothstep 3t² − 2t³: 0 at t = 0, 1 at t = 1, with zero slope at both ends, so no
        // creases show at cell borders.
        auto lisse = [](double t) { return t * t * (3 - 2 * t); };
        // Blends the four corners of the cell: first along x on the top and bottom rows, then
        // between those two along y.
        const double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * lisse(fx);
        const double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * lisse(fx);
        return a + (b - a) * lisse(fy);
    }
    // Sums octaves, each at twice the frequency and half the weight of the one before, then
    // divides by the total weight to stay in [0, 1]; three octaves weigh 0.5 + 0.25 + 0.125 =
    // 0.875.
    double fractal(double x, double y, int octaves) const {
        double s = 0, amp = 0.5, f = 1, tot = 0;
        for (int o = 0; o < octaves; ++o) {
            s += amp * at(x * f, y * f);
            tot += amp;
            amp *= 0.5;
            f *= 2;
        }
        return s / tot;
    }

  private:
    int n_;
    std::vector<double> v_;
};

// Clamps t so callers may pass values beyond [0, 1]; Ciel's (n − 0.35) × 2.2 spans about −0.77 to
// 1.43 and saturates at either colour.
QColor melange(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Calls f once per pixel, row by row, with the integer pixel position as doubles.
QImage peindre(int taille, const std::function<QColor(double, double)>& f) {
    QImage img(taille, taille, QImage::Format_RGB32);
    for (int y = 0; y < taille; ++y)
        for (int x = 0; x < taille; ++x) img.setPixelColor(x, y, f(x, y));
    return img;
}

// A pale card with an empty picture frame crossed out: no cover picture.
QImage pasDePhoto() {
    QImage img(300, 400, QImage::Format_RGB32);
    img.fill(QColor(238, 234, 224));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 140, 120), 6));
    p.setBrush(QColor(248, 246, 240));
    const QRectF cadre(50, 80, 200, 240);
    p.drawRoundedRect(cadre, 10, 10);
    p.setPen(QPen(QColor(120, 110, 96), 4));
    p.drawEllipse(QPointF(110, 140), 18, 18);
    QPolygonF montagne;
    montagne << QPointF(60, 300) << QPointF(120, 210) << QPointF(160, 260) << QPointF(190, 225)
             << QPointF(240, 300);
    p.drawPolyline(montagne);
    p.setPen(QPen(QColor(170, 40, 40), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 70), QPointF(260, 330));
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
    if (argc < 2) {
        std::fprintf(stderr, "usage: mktextures FOLDER\n");
        return 2;
    }
    QDir dossier(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents; a failure here only shows when a picture cannot
    // be saved.
    dossier.mkpath(".");
    const int t = 256;
    // Three grids of different sizes and fixed seeds, shared by the texture painters below.
    const Bruit b1(16, 7), b2(32, 11), b3(8, 23);

    struct Texture {
        const char* nom;
        std::function<QColor(double, double)> f;
    };
    const std::vector<Texture> textures = {
        {"Papier.jpg",
         [&](double x, double y) {
             const double n = b2.fractal(x / 8, y / 8, 4);
             return melange(QColor(236, 228, 208), QColor(214, 202, 176), n);
         }},
        {"Bois.jpg",
         [&](double x, double y) {
             const double n = b1.fractal(x / 32, y / 4, 3);
             // A sine along x, shifted by noise, gives wavy vertical grain mapped into [0, 1].
             const double veine = 0.5 + 0.5 * std::sin((x / 6.0) + n * 12);
             return melange(QColor(220, 190, 148), QColor(244, 226, 192), veine);
         }},
        {"Ciel.jpg",
         [&](double x, double y) {
             const double n = b1.fractal(x / 24, y / 24, 5);
             return melange(QColor(150, 190, 232), QColor(238, 244, 252), (n - 0.35) * 2.2);
         }},
        {"Marbre.jpg",
         [&](double x, double y) {
             const double n = b3.fractal(x / 16, y / 16, 5);
             // The absolute sine of x + y, warped by noise, draws diagonal veins.
             const double v = std::abs(std::sin((x + y) / 24.0 + n * 9));
             return melange(QColor(176, 180, 186), QColor(236, 236, 232), v);
         }},
        {"Toile.jpg",
         [&](double x, double y) {
             // A checker of 2 by 2 pixel cells adds 0.15 on alternate cells; x = 2, y = 0 gives (1
             // + 0) % 2 = 1, hence 0.15.
             const double trame = ((static_cast<int>(x) / 2 + static_cast<int>(y) / 2) % 2) * 0.15;
             // Halving the noise keeps trame + n at most 0.65.
             const double n = b2.fractal(x / 6, y / 6, 2) * 0.5;
             return melange(QColor(212, 204, 180), QColor(240, 234, 216), trame + n);
         }},
        {"Lavande.jpg",
         [&](double x, double y) {
             const double n = b1.fractal(x / 20, y / 20, 4);
             return melange(QColor(206, 196, 228), QColor(238, 232, 248), n);
         }},
    };
    for (const Texture& tx : textures) {
        const QImage img = peindre(t, tx.f);
        // Stops at the first picture that cannot be written; pictures saved before it stay in the
        // folder.
        if (!img.save(dossier.filePath(tx.nom), "JPG", 90)) {
            std::fprintf(stderr, "mktextures: cannot write %s\n", tx.nom);
            return 1;
        }
    }
    // The program's own background, so that it can be chosen back.
    if (!PeindreParchemin().save(dossier.filePath("Parchemin.jpg"), "JPG", 95)) {
        std::fprintf(stderr, "mktextures: cannot write Parchemin.jpg\n");
        return 1;
    }
    // The no-cover picture is painted only when a second argument names its file.
    if (argc > 2 && !pasDePhoto().save(QString::fromLocal8Bit(argv[2]), "JPG", 90)) {
        std::fprintf(stderr, "mktextures: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

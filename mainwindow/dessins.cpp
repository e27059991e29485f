// The main window's design-time pictures, drawn once: strip pictures, the
// no-picture image, the record-kind icons, the page, menu and face buttons
// and the default background.

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include "mainwindow/frmmain.h"
#include "platform/parchemin.h"

namespace dessins {

namespace {
// Each key maps to one pixmap kept for the program's lifetime. A key not yet seen yields a null
// pixmap, which every drawing function below treats as "not drawn yet": it paints, then assigns
// the result through the returned reference, so later calls return the stored copy.
QPixmap& cache(const QString& cle) {
    static QHash<QString, QPixmap> c;
    return c[cle];
}

// Shared palette: brown for outlines, borders and released glyphs, ochre for strips and accents,
// cream for the top of the button plates.
const QColor kBrun(92, 64, 40);
const QColor kOcre(201, 150, 72);
const QColor kCreme(250, 243, 226);

// A small glyph for each record kind and page.
void glyphe(QPainter& p, int genre, const QRectF& r, const QColor& c) {
    // The pen, brush and antialiasing changed here are put back at the end, so callers such as
    // menu keep the pen they had set.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Stroke width grows with the glyph: a twelfth of its width, never under one pixel.
    QPen pen(c, std::max(1.0, r.width() / 12));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF m =
        r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    const double w = m.width(), h = m.height();
    switch (genre) {
        case 1: {  // album: a book
            p.drawRect(QRectF(m.left() + w * 0.15, m.top(), w * 0.7, h));
            p.drawLine(QPointF(m.left() + w * 0.3, m.top()),
                       QPointF(m.left() + w * 0.3, m.bottom()));
            break;
        }
        case 2:  // series: stacked books
            for (int i = 0; i < 3; ++i)
                p.drawRect(
                    QRectF(m.left() + i * w * 0.12, m.top() + i * h * 0.12, w * 0.64, h * 0.76));
            break;
        case 3:  // artist: a pencil
            p.drawLine(QPointF(m.left(), m.bottom()), QPointF(m.right(), m.top()));
            p.drawLine(QPointF(m.left(), m.bottom()), QPointF(m.left() + w * 0.25, m.bottom()));
            break;
        case 4:  // scenario writer: lines of text
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(m.left(), m.top() + i * h / 3),
                           QPointF(m.right() - (i % 2) * w * 0.3, m.top() + i * h / 3));
            break;
        case 5:  // colourist: a drop
        {
            QPainterPath d;
            d.moveTo(m.center().x(), m.top());
            d.cubicTo(m.right(), m.center().y(), m.right(), m.bottom(), m.center().x(), m.bottom());
            d.cubicTo(m.left(), m.bottom(), m.left(), m.center().y(), m.center().x(), m.top());
            p.drawPath(d);
            break;
        }
        case 6:  // ex-libris: a framed print
            p.drawRect(m);
            p.drawRect(m.adjusted(w * 0.2, h * 0.2, -w * 0.2, -h * 0.2));
            break;
        case 7:  // press: a newspaper
            p.drawRect(m);
            p.drawLine(QPointF(m.left() + w * 0.15, m.top() + h * 0.3),
                       QPointF(m.right() - w * 0.15, m.top() + h * 0.3));
            p.drawLine(QPointF(m.left() + w * 0.15, m.top() + h * 0.6),
                       QPointF(m.center().x(), m.top() + h * 0.6));
            break;
        case 8:  // publisher: a house
        {
            QPainterPath d;
            d.moveTo(m.left(), m.center().y());
            d.lineTo(m.center().x(), m.top());
            d.lineTo(m.right(), m.center().y());
            p.drawPath(d);
            p.drawRect(QRectF(m.left() + w * 0.15, m.center().y(), w * 0.7, h * 0.5));
            break;
        }
        case 9:  // collection: a shelf
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(m.left() + i * w / 3.5 + w * 0.05, m.top()),
                           QPointF(m.left() + i * w / 3.5 + w * 0.05, m.bottom()));
            p.drawLine(m.bottomLeft(), m.bottomRight());
            break;
        case 10:  // picture: a landscape
        {
            p.drawRect(m);
            QPainterPath d;
            d.moveTo(m.left(), m.bottom());
            d.lineTo(m.left() + w * 0.35, m.top() + h * 0.45);
            d.lineTo(m.left() + w * 0.6, m.top() + h * 0.7);
            d.lineTo(m.left() + w * 0.75, m.top() + h * 0.55);
            d.lineTo(m.right(), m.bottom());
            p.drawPath(d);
            break;
        }
        case 11:  // information: an "i"
            p.drawEllipse(m);
            p.drawLine(QPointF(m.center().x(), m.top() + h * 0.45),
                       QPointF(m.center().x(), m.bottom() - h * 0.2));
            p.drawPoint(QPointF(m.center().x(), m.top() + h * 0.25));
            break;
        case 12:  // characteristics: a list with ticks
            for (int i = 0; i < 3; ++i) {
                const double y = m.top() + h * (0.15 + 0.35 * i);
                p.drawPoint(QPointF(m.left() + w * 0.1, y));
                p.drawLine(QPointF(m.left() + w * 0.3, y), QPointF(m.right(), y));
            }
            break;
        case 13:  // contributors: two heads
            p.drawEllipse(QRectF(m.left(), m.top(), w * 0.45, h * 0.45));
            p.drawEllipse(QRectF(m.left() + w * 0.5, m.top() + h * 0.1, w * 0.45, h * 0.45));
            // Angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of the
            // ellipse, drawn as shoulders under each head.
            p.drawArc(QRectF(m.left() - w * 0.05, m.top() + h * 0.55, w * 0.55, h * 0.8), 0,
                      180 * 16);
            p.drawArc(QRectF(m.left() + w * 0.45, m.top() + h * 0.65, w * 0.55, h * 0.8), 0,
                      180 * 16);
            break;
        case 14:  // dedication: a signature
        {
            QPainterPath d;
            d.moveTo(m.left(), m.center().y() + h * 0.2);
            d.cubicTo(m.left() + w * 0.3, m.top(), m.left() + w * 0.4, m.bottom(),
                      m.left() + w * 0.6, m.center().y());
            d.cubicTo(m.left() + w * 0.75, m.top() + h * 0.2, m.right(), m.center().y(), m.right(),
                      m.bottom() - h * 0.2);
            p.drawPath(d);
            break;
        }
        case 15:  // person
            p.drawEllipse(QRectF(m.left() + w * 0.28, m.top(), w * 0.44, h * 0.44));
            p.drawArc(QRectF(m.left() + w * 0.05, m.top() + h * 0.5, w * 0.9, h), 0, 180 * 16);
            break;
        default:
            break;
    }
    p.restore();
}

// A rounded plate with a vertical gradient. When pressed, the top and bottom colours swap so the
// plate looks sunken. The 1.5 offset puts the 1-pixel outline on pixel centres, and the corners
// outside the rounding stay transparent.
QPixmap bouton(int l, int h, bool enfonce, const QColor& haut, const QColor& bas) {
    QPixmap pm(l, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, enfonce ? bas : haut);
    g.setColorAt(1, enfonce ? haut : bas);
    p.setBrush(g);
    p.setPen(QPen(kBrun.darker(120), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, l - 3, h - 3), 5, 5);
    return pm;
}
}  // namespace

QPixmap bande(int largeur, int hauteur) {
    // Keyed by size, so each width and height pair is painted once.
    QPixmap& c = cache(QString("bande%1x%2").arg(largeur).arg(hauteur));
    if (!c.isNull()) return c;
    QPixmap pm(largeur, hauteur);
    // No transparent fill is needed because the gradient covers every pixel.
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, hauteur);
    g.setColorAt(0, kOcre.lighter(135));
    g.setColorAt(0.5, kOcre);
    g.setColorAt(1, kOcre.darker(125));
    p.fillRect(pm.rect(), g);
    p.setPen(kBrun);
    // A one-pixel brown rule on the last row marks the bottom edge.
    p.drawLine(0, hauteur - 1, largeur, hauteur - 1);
    c = pm;
    return c;
}

// A 300 by 400 placeholder: dashed frame, the landscape glyph (kind 10), and a red diagonal across
// it.
QPixmap pasDePhoto() {
    QPixmap& c = cache("pasphoto");
    if (!c.isNull()) return c;
    QPixmap pm(300, 400);
    pm.fill(QColor(238, 232, 220));
    QPainter p(&pm);
    p.setPen(QPen(QColor(170, 155, 130), 4, Qt::DashLine));
    p.drawRect(QRectF(8, 8, 284, 384));
    glyphe(p, 10, QRectF(75, 125, 150, 150), QColor(170, 155, 130));
    p.setPen(QPen(QColor(190, 90, 70), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(95, 145), QPointF(205, 255));
    c = pm;
    return c;
}

// A 16 by 16 icon. The glyph box runs from -2 to 18, so its 18% margin lands close to the pixmap
// edge.
QPixmap icone(int genre) {
    QPixmap& c = cache(QString("icone%1").arg(genre));
    if (!c.isNull()) return c;
    static const QColor kCouleurs[10] = {Qt::black,
                                         QColor(178, 34, 34),
                                         QColor(0, 100, 170),
                                         QColor(34, 120, 60),
                                         QColor(120, 70, 150),
                                         QColor(200, 110, 0),
                                         QColor(150, 100, 40),
                                         QColor(60, 60, 60),
                                         QColor(0, 120, 120),
                                         QColor(140, 40, 90)};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The colour index is clamped to 0–9. Kinds 10 to 15 therefore all take the last colour, and
    // kind 0 (which draws no glyph) maps to black.
    glyphe(p, genre, QRectF(-2, -2, 20, 20), kCouleurs[std::clamp(genre, 0, 9)]);
    c = pm;
    return c;
}

// Values 0–9 give released page buttons and 10–19 pressed ones; `k % 10` picks the glyph through
// kGlyphes. For example, k = 13 gives a pressed button with glyph 13 (two heads) in red.
QPixmap page(int k) {
    QPixmap& c = cache(QString("page%1").arg(k));
    if (!c.isNull()) return c;
    const bool enfonce = k >= 10;
    const int n = k % 10;
    static const int kGlyphes[10] = {10, 11, 12, 13, 14, 2, 15, 8, 6, 7};
    QPixmap pm = bouton(64, 66, enfonce, kCreme, QColor(226, 206, 168));
    QPainter p(&pm);
    glyphe(p, kGlyphes[n], QRectF(8, 9, 48, 48), enfonce ? QColor(160, 40, 20) : kBrun);
    c = pm;
    return c;
}

QPixmap menu(int k, bool survol) {
    // The key joins the button number and the hover flag, printed as 0 or 1.
    QPixmap& c = cache(QString("menu%1%2").arg(k).arg(survol));
    if (!c.isNull()) return c;
    // Hovering lightens the top colour, turns the bottom ochre and draws the symbol in red instead
    // of brown.
    QPixmap pm = bouton(55, 48, false, survol ? QColor(255, 244, 200) : kCreme,
                        survol ? kOcre : QColor(226, 206, 168));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor t = survol ? QColor(160, 40, 20) : kBrun;
    p.setPen(QPen(t, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A 27-pixel square that leaves 14 pixels on each side of the 55-pixel-wide plate.
    const QRectF r(14, 10, 27, 27);
    switch (k) {
        case 0:  // the launcher: a house
            // The house glyph applies its own 18% margin, so its box is widened by 6 pixels on
            // each side to fill about the same area as the other symbols.
            glyphe(p, 8, r.adjusted(-6, -6, 6, 6), t);
            break;
        case 1: {  // list output: a printer
            p.drawRect(QRectF(r.left(), r.top() + 9, r.width(), 11));
            p.drawRect(QRectF(r.left() + 5, r.top(), r.width() - 10, 9));
            p.drawRect(QRectF(r.left() + 5, r.top() + 20, r.width() - 10, 7));
            break;
        }
        case 2:  // search: a magnifier
            p.drawEllipse(QRectF(r.left(), r.top(), 17, 17));
            p.drawLine(QPointF(r.left() + 15, r.top() + 15), r.bottomRight());
            break;
        case 3: {  // help: a question mark
            // The question mark is text, bold at 28 pixels, centred in the symbol square.
            QFont f = p.font();
            f.setPixelSize(28);
            f.setBold(true);
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case 4:  // the maker's web page: a globe
            p.drawEllipse(r);
            p.drawEllipse(r.adjusted(8, 0, -8, 0));
            p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            break;
        case 5:  // languages: a flag
            p.drawLine(QPointF(r.left() + 3, r.bottom()), QPointF(r.left() + 3, r.top()));
            p.drawRect(QRectF(r.left() + 3, r.top(), r.width() - 5, 15));
            break;
        default:
            break;
    }
    c = pm;
    return c;
}

// Values 0 and 1 give pressed buttons, 2 and 3 released ones. The parity picks which half of the
// page outline is filled: the left band (x 11–16) for even `k`, the right band (x 21–26) for odd
// `k`.
QPixmap face(int k) {
    QPixmap& c = cache(QString("face%1").arg(k));
    if (!c.isNull()) return c;
    const bool enfonce = k < 2;
    const int f = k % 2;
    QPixmap pm = bouton(37, 28, enfonce, kCreme, QColor(226, 206, 168));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor t = enfonce ? QColor(160, 40, 20) : kBrun;
    p.setPen(QPen(t, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(11, 5, 15, 18));
    p.fillRect(QRectF(f == 0 ? 11 : 21, 5, 5, 18), t);
    c = pm;
    return c;
}

// A fixed magnifier on a released 32 by 28 plate, drawn once.
QPixmap loupe() {
    QPixmap& c = cache("loupe");
    if (!c.isNull()) return c;
    QPixmap pm = bouton(32, 28, false, kCreme, QColor(226, 206, 168));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBrun, 2.5));
    p.drawEllipse(QRectF(7, 5, 13, 13));
    p.drawLine(QPointF(18, 16), QPointF(25, 23));
    c = pm;
    return c;
}

QPixmap fondParDefaut() {
    QPixmap& c = cache("fond");
    if (!c.isNull()) return c;
    // The parchment image is converted to a pixmap once and reused, including as the tile under
    // every dialog frame.
    c = QPixmap::fromImage(PeindreParchemin());
    return c;
}

// A dialog frame of any size: parchment with a double brown border, a title
// band 32 pixels high and ornaments in the corners.
QPixmap cadre(QSize t) {
    // Sizes under 60 pixels in either direction are raised to 60, and the cache key uses the
    // raised size. For example, 40 by 100 becomes "cadre60x100".
    t = t.expandedTo(QSize(60, 60));
    QPixmap& c = cache(QString("cadre%1x%2").arg(t.width()).arg(t.height()));
    if (!c.isNull()) return c;
    QPixmap pm(t);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The parchment is tiled, so frames larger than the background image repeat it instead of
    // stretching it.
    p.drawTiledPixmap(pm.rect(), fondParDefaut());
    // Warm light at the centre fades to a translucent brown at 0.7 of the width, darkening the
    // edges.
    QRadialGradient lumiere(t.width() / 2.0, t.height() / 2.0, t.width() * 0.7);
    lumiere.setColorAt(0, QColor(255, 252, 240, 110));
    lumiere.setColorAt(1, QColor(120, 90, 50, 70));
    p.fillRect(pm.rect(), lumiere);
    const double w = t.width(), h = t.height(), b = 32;
    QLinearGradient bandeau(0, 0, 0, b);
    bandeau.setColorAt(0, kBrun.lighter(130));
    bandeau.setColorAt(1, kBrun);
    p.fillRect(QRectF(0, 0, w, b), bandeau);
    p.setPen(QPen(kOcre, 1));
    // The half-pixel offset keeps the ochre rule under the band one pixel sharp.
    p.drawLine(QPointF(0, b + 0.5), QPointF(w, b + 0.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBrun, 4));
    p.drawRect(QRectF(2, 2, w - 4, h - 4));
    p.setPen(QPen(kOcre, 1.5));
    // The inner ochre rectangle runs from (8, b + 6) to (w − 8, h − 8). Its four corners are where
    // the diamonds below are centred.
    p.drawRect(QRectF(8, b + 6, w - 16, h - b - 14));
    p.setBrush(kOcre);
    p.setPen(QPen(kBrun, 1));
    for (const QPointF& coin :
         {QPointF(8, b + 6), QPointF(w - 8, b + 6), QPointF(8, h - 8), QPointF(w - 8, h - 8)}) {
        QPainterPath losange;
        // Each diamond reaches 5 pixels from its corner in all four directions.
        losange.moveTo(coin.x(), coin.y() - 5);
        losange.lineTo(coin.x() + 5, coin.y());
        losange.lineTo(coin.x(), coin.y() + 5);
        losange.lineTo(coin.x() - 5, coin.y());
        losange.closeSubpath();
        p.drawPath(losange);
    }
    c = pm;
    return c;
}

// The taskbar window's three frame pictures.
QPixmap ecran(int taille) {
    // An out-of-range size index takes the nearest one: negative values give the first frame,
    // values above 2 give the last.
    static const QSize kTailles[3] = {{560, 440}, {600, 440}, {720, 520}};
    return cadre(kTailles[std::clamp(taille, 0, 2)]);
}

// The close button of the dialogs: a cross on a small plate.
QPixmap fermer(bool enfonce) {
    QPixmap& c = cache(QString("fermer%1").arg(enfonce));
    if (!c.isNull()) return c;
    // When pressed, the plate turns warmer and the cross darker red.
    QPixmap pm = bouton(23, 23, enfonce, enfonce ? QColor(255, 230, 190) : kCreme,
                        enfonce ? QColor(214, 120, 80) : QColor(226, 206, 168));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(enfonce ? QColor(140, 20, 10) : kBrun, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(16, 16));
    p.drawLine(QPointF(16, 7), QPointF(7, 16));
    c = pm;
    return c;
}

// A command button of the dialogs: brown, lighter while pressed.
QPixmap commande(bool enfonce) {
    QPixmap& c = cache(QString("commande%1").arg(enfonce));
    if (!c.isNull()) return c;
    // A 96 by 24 plate; pressed swaps the light and dark browns of the gradient.
    c = bouton(96, 24, enfonce, kBrun.lighter(150), kBrun.darker(110));
    return c;
}

}  // namespace dessins

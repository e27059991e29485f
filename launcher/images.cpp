/*
 * Draws the dialog pictures with QPainter (the frame pictures, the two small title-band buttons,
 * the action buttons and the page selectors) and keeps each one in a process-wide hash keyed by
 * name, size and variant. Each public function builds its key with cle and takes the hash slot
 * through cache. A slot that is not null is returned as it is; an empty slot is painted into a
 * fresh pixmap, stored and returned. The anonymous-namespace palette colours and the helper face
 * are shared by all the pictures, and the buttons and selectors use face for their rounded
 * gradient.
 */
#include "launcher/images.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "platform/twips.h"

namespace images {

namespace {

const QColor kBrun(92, 64, 40);
const QColor kBrunFonce(60, 40, 24);
const QColor kOcre(201, 150, 72);
const QColor kCreme(250, 243, 226);
const QColor kSable(226, 206, 168);
const QColor kRouille(160, 40, 20);

// QHash::operator[] inserts a null pixmap for an unseen key, which is how callers tell a miss with
// isNull. Callers assign through the returned reference before any other call to cache, since a
// later insertion may move the hash's entries. Entries are never removed.
QPixmap& cache(const QString& cle) {
    static QHash<QString, QPixmap> c;
    return c[cle];
}

// The variant v is the frame kind or the pressed flag (0 or 1); for example cle("cadre",
// QSize(400, 300), 3) gives "cadre-400x300-3".
QString cle(const char* nom, QSize t, int v = 0) {
    return QStringLiteral("%1-%2x%3-%4")
        .arg(QLatin1String(nom))
        .arg(t.width())
        .arg(t.height())
        .arg(v);
}

// A rounded button face with a vertical gradient; sunk faces have the
// gradient reversed and a darker edge.
void face(QPainter& p, const QRectF& r, bool enfonce, const QColor& haut, const QColor& bas,
          const QColor& bord) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, enfonce ? bas : haut);
    g.setColorAt(1, enfonce ? haut : bas);
    p.setBrush(g);
    p.setPen(QPen(enfonce ? bord.darker(130) : bord, 1));
    p.drawRoundedRect(r, 5, 5);
    // A thin light line along the top edge of a raised face.
    if (!enfonce) {
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        p.drawLine(QPointF(r.left() + 5, r.top() + 1.5), QPointF(r.right() - 5, r.top() + 1.5));
    }
}

}  // namespace

QPixmap cadre(Cadre genre, QSize taille) {
    // Smaller sizes are raised before the key is made, so 30x100 is drawn and cached as 40x100.
    taille = taille.expandedTo(QSize(40, 40));
    QPixmap& c = cache(cle("cadre", taille, static_cast<int>(genre)));
    if (!c.isNull()) return c;

    QPixmap pm(taille);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tout(0, 0, taille.width(), taille.height());
    // The title band's height in pixels is derived from the twips constant shared with the
    // headers.
    const double bande = ui::px(HauteurBandeTitre);

    // Parchment body.
    QLinearGradient corps(0, 0, 0, taille.height());
    corps.setColorAt(0, kCreme);
    corps.setColorAt(1, kSable.lighter(108));
    p.fillRect(tout, corps);

    // Title band.
    QLinearGradient g(0, 0, 0, bande);
    g.setColorAt(0, kBrun.lighter(130));
    g.setColorAt(1, kBrun);
    p.fillRect(QRectF(0, 0, tout.width(), bande), g);
    p.setPen(QPen(kOcre, 1.5));
    p.drawLine(QPointF(0, bande), QPointF(tout.width(), bande));

    if (genre == Cadre::Lanceur) {
        // The column of the page selectors, and a sunk frame for the pages.
        const QRectF colonne(6, bande + 6, ui::px(1860), tout.height() - bande - 12);
        QLinearGradient gc(colonne.topLeft(), colonne.topRight());
        gc.setColorAt(0, kBrunFonce);
        gc.setColorAt(1, kBrun);
        p.setPen(Qt::NoPen);
        p.setBrush(gc);
        p.drawRoundedRect(colonne, 6, 6);
        // A row of small album spines along the bottom of the column.
        const double pied = colonne.bottom() - 14;
        for (int i = 0; i < 7; ++i) {
            static const QColor dos[7] = {
                QColor(178, 34, 34),  QColor(0, 100, 170), QColor(34, 120, 60), kOcre,
                QColor(120, 70, 150), QColor(200, 110, 0), QColor(0, 120, 120)};
            // (i * 7) % 17 gives 0, 7, 14, 4, 11, 1, 8 for i = 0..6, so the spines stand 40 to 54
            // px tall, 11 px wide at a 14 px pitch.
            const double h = 40 + (i * 7) % 17;
            p.setBrush(dos[i]);
            p.drawRect(QRectF(colonne.left() + 14 + i * 14, pied - h, 11, h));
        }
        p.setBrush(kOcre.darker(140));
        // A 4 px shelf is drawn at the spines' foot, 8 px in from each side of the column.
        p.drawRect(QRectF(colonne.left() + 8, pied, colonne.width() - 16, 4));
    }

    // Double border: dark outside, ochre inside.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBrunFonce, 2));
    p.drawRect(tout.adjusted(1, 1, -1, -1));
    p.setPen(QPen(kOcre.darker(110), 1));
    p.drawRect(tout.adjusted(3.5, 3.5, -3.5, -3.5));
    // Corner studs.
    for (const QPointF& pt :
         {QPointF(8, bande + 8), QPointF(tout.width() - 8, bande + 8),
          QPointF(8, tout.height() - 8), QPointF(tout.width() - 8, tout.height() - 8)}) {
        // The top studs sit just under the title band rather than at the window's top corners.
        QRadialGradient rg(pt, 3.5);
        rg.setColorAt(0, kOcre.lighter(140));
        rg.setColorAt(1, kBrun);
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        p.drawEllipse(pt, 3, 3);
    }
    c = pm;
    return c;
}

namespace {
QPixmap petitBouton(const char* nom, bool enfonce, int glyphe) {
    // The size matches the 345-twip squares of plan::mini and plan::quitter; the name passed in
    // keeps the two buttons' cache entries apart.
    const QSize t(ui::px(345), ui::px(345));
    QPixmap& c = cache(cle(nom, t, enfonce));
    if (!c.isNull()) return c;
    QPixmap pm(t);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px outline inside the pixmap.
    const QRectF r(0.5, 0.5, t.width() - 1, t.height() - 1);
    face(p, r, enfonce, enfonce ? QColor(255, 236, 190) : kCreme, enfonce ? kOcre : kSable, kBrun);
    p.setPen(QPen(enfonce ? kRouille : kBrun, 2.2, Qt::SolidLine, Qt::RoundCap));
    const QRectF m = r.adjusted(7, 7, -7, -7);
    // Glyph 0 is a bottom bar (minimise); any other value draws a cross (close), inside a 7 px
    // margin.
    if (glyphe == 0) {
        p.drawLine(QPointF(m.left(), m.bottom()), QPointF(m.right(), m.bottom()));
    } else {
        p.drawLine(m.topLeft(), m.bottomRight());
        p.drawLine(m.topRight(), m.bottomLeft());
    }
    c = pm;
    return c;
}
}  // namespace

QPixmap mini(bool enfonce) {
    return petitBouton("mini", enfonce, 0);
}

QPixmap quitter(bool enfonce) {
    return petitBouton("quit", enfonce, 1);
}

QPixmap bouton(QSize taille, bool enfonce) {
    // Unlike cadre, no minimum size is applied here.
    QPixmap& c = cache(cle("bouton", taille, enfonce));
    if (!c.isNull()) return c;
    QPixmap pm(taille);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    face(p, QRectF(1, 1, taille.width() - 2, taille.height() - 2), enfonce,
         enfonce ? QColor(255, 240, 205) : kCreme, enfonce ? kOcre.lighter(115) : kSable, kBrun);
    c = pm;
    return c;
}

QPixmap selecteur(QSize taille, bool enfonce) {
    QPixmap& c = cache(cle("selecteur", taille, enfonce));
    if (!c.isNull()) return c;
    QPixmap pm(taille);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, taille.width() - 2, taille.height() - 2);
    // Both states pass false to face, so a selector always has the raised highlight line; up and
    // down differ only by their colours, dark when up and light when down.
    if (enfonce)
        face(p, r, false, kCreme, kSable, kOcre.darker(120));
    else
        face(p, r, false, kBrun.lighter(135), kBrunFonce, kBrunFonce.darker(130));
    c = pm;
    return c;
}

}  // namespace images

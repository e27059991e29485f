// The statistics page's view: the page read into rows (output/pagehtml.h),
// laid out for the view's width and drawn from the first row in sight to
// the last.

#include <qdrawutil.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>

#include "core/dire.h"
#include "output/stats.h"
#include "platform/interaction/dialogues.h"
#include "stockage/texte.h"

namespace {

// Blank around the page, in pixels.
constexpr int kMarge = 4;
// A bordered table has a raised border of one pixel, and each of its cells
// a sunken one inside it.
constexpr int kBordure = 1;

// HTML font sizes 1 to 7 in points, as a browser shows them (3, the
// normal size, is 16 pixels on a screen of 96 dots per inch).
constexpr double kTailles[7] = {7.5, 10, 12, 13.5, 18, 24, 36};

// Left and right of cell k of a row `largeur` wide: the cells with a
// percentage take it, the others share what is left.
struct Colonnes {
    // Boundaries from the row's left edge: x[0] is 0, x[k] and x[k + 1] frame cell k, and none
    // exceeds the width given.
    std::vector<int> x;  // n + 1 boundaries
    // Example: a row 400 wide with cells of 25%, free and free gives pourcents 25 and libres 2, so
    // reste is 400 × 75 / 100 / 2 = 150 and the boundaries are 0, 100, 250, 400. With 80% and 40%
    // and no free cell, echelle is 100 / 120, giving 0, 267, 400. Over 100% with free cells, reste
    // is 0 and the percentages are not scaled; only the clamp to the width holds.
    Colonnes(const PageHtml& p, const PageHtml::Bande& b, int largeur) {
        int pourcents = 0, libres = 0;
        for (qsizetype k = 0; k < b.nombre; ++k) {
            const int l = p.cellules[size_t(b.premiere + k)].largeur;
            pourcents += l;
            if (l == 0) ++libres;
        }
        const double reste =
            libres ? std::max(0.0, largeur * (100.0 - pourcents) / 100.0) / libres : 0.0;
        // Percentages above 100 in all are scaled down to the row.
        const double echelle = pourcents > 100 && !libres ? 100.0 / pourcents : 1.0;
        x.resize(size_t(b.nombre) + 1);
        double bord = 0;
        x[0] = 0;
        for (qsizetype k = 0; k < b.nombre; ++k) {
            const int l = p.cellules[size_t(b.premiere + k)].largeur;
            bord += l ? largeur * l * echelle / 100.0 : reste;
            x[size_t(k) + 1] = std::min(largeur, int(bord + 0.5));
        }
        // Rounding can leave the last boundary a pixel short; a row meant to fill its width is
        // made to end exactly at it. Below 100% with no free cell, the row ends short.
        if (libres || pourcents >= 100) x.back() = largeur;
    }
};

// Any alignment but centre and right, left included, maps to left.
Qt::Alignment alignement(PageHtml::Alignement a) {
    switch (a) {
        case PageHtml::Alignement::Centre:
            return Qt::AlignHCenter;
        case PageHtml::Alignement::Droite:
            return Qt::AlignRight;
        case PageHtml::Alignement::Gauche:
            break;
    }
    return Qt::AlignLeft;
}

// Used both when rows are measured and when they are drawn, so a wrapped text takes the height
// that was reserved for it.
constexpr int kDrapeauxTexte = Qt::AlignVCenter | Qt::TextWordWrap;

}  // namespace

// With the vertical bar always shown, the viewport's width does not change with the page's height,
// so a layout made for one width stays valid while the page scrolls.
VuePageStats::VuePageStats(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // No automatic fill: paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::IBeamCursor);
}

void VuePageStats::setSource(const QUrl& page) {
    source_ = page;
    lire();
}

void VuePageStats::reload() {
    lire();
}

// With an empty address, lire leaves the page empty.
void VuePageStats::clear() {
    source_ = QUrl();
    lire();
}

// Reads the page again and resets everything derived from it. A source that is not a local file,
// or a file that cannot be opened, leaves an empty page.
void VuePageStats::lire() {
    page_ = PageHtml{};
    image_ = QPixmap();
    if (source_.isLocalFile()) {
        QFile f(source_.toLocalFile());
        if (f.open(QIODevice::ReadOnly))
            page_ = LirePageHtml(texte::DepuisWindows1252(f.readAll()));
    }
    if (!page_.image.trimmed().isEmpty()) {
        // A picture path is read from the page's folder, as a browser does.
        const QUrl u(page_.image);
        const QString chemin = u.isLocalFile() ? u.toLocalFile() : page_.image;
        // An absolute picture path is used as it stands; a relative one is read from the page's
        // folder.
        const QFileInfo fi(QFileInfo(source_.toLocalFile()).dir(), chemin);
        if (fi.isFile()) image_.load(fi.absoluteFilePath());
    }
    page_.textes.squeeze();
    page_.cellules.shrink_to_fit();
    page_.bandes.shrink_to_fit();
    hauts_.clear();
    // -1 marks a cell whose width is not measured yet.
    largeurs_.assign(page_.cellules.size(), -1);
    polices_.clear();
    // -1 matches no width, so the next resize or paint lays the page out again.
    largeurMiseEnPage_ = -1;
    ancre_ = curseur_ = -1;
    // hauts_ is empty here, so the scroll range falls to 0 until the next layout.
    reglerDefilement();
    verticalScrollBar()->setValue(0);
    // A hidden view is laid out later, by its first paint or resize.
    if (isVisible()) mettreEnPage();
    viewport()->update();
}

// Builds the fonts for every style at once, on the first call after lire or a font change. `style`
// must index page_.styles. The size is clamped to 1–7, so size 3 gives index 2, 12 points.
const QFont& VuePageStats::police(int style) {
    if (polices_.empty()) {
        for (const PageHtml::Style& s : page_.styles) {
            QFont f = font();
            f.setPointSizeF(kTailles[std::clamp(s.taille, 1, 7) - 1]);
            f.setBold(s.gras);
            // The faces as written, generic names ("sans-serif") included:
            // the system's font matching finds what stands for each.
            QStringList familles;
            for (const QString& x : s.police.split(u',', Qt::SkipEmptyParts))
                if (!x.trimmed().isEmpty()) familles << x.trimmed();
            if (!familles.isEmpty()) f.setFamilies(familles);
            polices_.push_back(f);
        }
    }
    return polices_[size_t(style)];
}

// Width of the cell's text on one line, measured once and kept in largeurs_. An empty text is 0
// wide.
int VuePageStats::largeurNaturelle(qsizetype cellule) {
    int& l = largeurs_[size_t(cellule)];
    if (l < 0) {
        const PageHtml::Cellule& c = page_.cellules[size_t(cellule)];
        const QString t = QString::fromRawData(page_.textes.constData() + c.debut, c.longueur);
        if (t.isEmpty())
            l = 0;
        else if (t.contains(u'\n'))
            l = std::numeric_limits<int>::max();  // always measured with its breaks
        else
            l = QFontMetrics(police(c.style)).horizontalAdvance(t);
    }
    return l;
}

// Every row's height for the view's width: a cell's text on one line when
// it fits, else wrapped at word ends as a browser does; the tallest cell
// makes the row's height.
void VuePageStats::mettreEnPage() {
    // At least one pixel, even in a viewport narrower than its margins. The full viewport width is
    // what resizeEvent and paintEvent compare with largeurMiseEnPage_.
    const int largeur = std::max(1, viewport()->width() - 2 * kMarge);
    largeurMiseEnPage_ = viewport()->width();
    std::vector<int> interlignes;
    for (size_t s = 0; s < page_.styles.size(); ++s)
        interlignes.push_back(QFontMetrics(police(int(s))).lineSpacing());
    // Many cells share their text (counts, shares): measured once.
    std::vector<QHash<QStringView, int>> dejaMesure(page_.styles.size());

    // hauts_[i] is the top of row i from the page's top, margin excluded; the extra last entry is
    // the whole height.
    hauts_.assign(page_.bandes.size() + 1, 0);
    int y = 0;
    for (size_t i = 0; i < page_.bandes.size(); ++i) {
        hauts_[i] = y;
        const PageHtml::Bande& b = page_.bandes[i];
        const int bord = b.bordure ? kBordure : 0;
        // The row's outer border takes one pixel each side of its width; interieur then takes off
        // the cell's own border.
        const Colonnes col(page_, b, largeur - 2 * bord);
        int h = 0;
        for (qsizetype k = 0; k < b.nombre; ++k) {
            const qsizetype n = b.premiere + k;
            const PageHtml::Cellule& c = page_.cellules[size_t(n)];
            if (c.longueur == 0) continue;
            const int interieur = col.x[size_t(k) + 1] - col.x[size_t(k)] - 2 * bord;
            // Only short texts go through the table. A hit copies the width without measuring it;
            // a miss measures through largeurNaturelle and stores the result for the next cell
            // with the same text.
            if (largeurs_[size_t(n)] < 0 && c.longueur <= 12) {
                auto& cache = dejaMesure[c.style];
                const QStringView t = page_.texte(c);
                auto it = cache.constFind(t);
                if (it != cache.constEnd())
                    largeurs_[size_t(n)] = *it;
                else
                    cache.insert(t, largeurNaturelle(n));
            }
            // A cell is at least one line of its style high. The bounding height of 1 << 24 leaves
            // the wrapped text room to grow.
            int hc = interlignes[c.style];
            if (largeurNaturelle(n) > interieur) {
                const QString t =
                    QString::fromRawData(page_.textes.constData() + c.debut, c.longueur);
                hc = std::max(hc, QFontMetrics(police(c.style))
                                      .boundingRect(QRect(0, 0, std::max(1, interieur), 1 << 24),
                                                    kDrapeauxTexte, t)
                                      .height());
            }
            h = std::max(h, hc);
        }
        // A bordered row shows its borders even when it is empty.
        y += h + 4 * bord;
    }
    hauts_.back() = y;
    reglerDefilement();
}

// The scroll bar: the page's height against the view's.
void VuePageStats::reglerDefilement() {
    // Example: rows 1000 high plus two margins of 4, in a view 300 high, give a range of 0 to 708.
    // With no layout, the range is 0.
    QScrollBar* v = verticalScrollBar();
    const int vue = viewport()->height();
    const int page = hauts_.empty() ? 0 : hauts_.back() + 2 * kMarge;
    v->setRange(0, std::max(0, page - vue));
    v->setPageStep(vue);
    v->setSingleStep(QFontMetrics(font()).lineSpacing());
}

void VuePageStats::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // A change of height alone leaves every row's height as it was; only the scroll bar needs
    // setting.
    if (viewport()->width() != largeurMiseEnPage_)
        mettreEnPage();
    else
        reglerDefilement();
}

void VuePageStats::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    // Fonts and widths are dropped; the layout is made again at the next paint, since -1 matches
    // no width.
    if (e->type() == QEvent::FontChange) {
        polices_.clear();
        largeurs_.assign(page_.cellules.size(), -1);
        largeurMiseEnPage_ = -1;
        viewport()->update();
    }
}

void VuePageStats::paintEvent(QPaintEvent*) {
    // Also lays out a page whose layout was deferred by lire or by a font change.
    if (largeurMiseEnPage_ != viewport()->width()) mettreEnPage();
    QPainter p(viewport());
    const QRect vue = viewport()->rect();
    const int haut = verticalScrollBar()->value();
    p.fillRect(vue, QColor::fromRgb(page_.fond));
    // The background picture moves with the page.
    if (!image_.isNull()) p.drawTiledPixmap(vue, image_, QPoint(0, haut % image_.height()));
    if (page_.bandes.empty()) return;

    const int largeur = std::max(1, vue.width() - 2 * kMarge);
    const int y0 = haut - kMarge;  // the view's top in the rows' coordinates
    const qsizetype debutSelection = std::min(ancre_, curseur_);
    const qsizetype finSelection = std::max(ancre_, curseur_);
    QColor surligne = palette().color(QPalette::Active, QPalette::Highlight);
    surligne.setAlpha(110);
    // The first top past y0, less one, is the row holding the view's top. With tops 0, 20, 40, 60
    // and y0 25, upper_bound gives 2, so row 1 is the first drawn. The loop stops at the first row
    // whose top is below the view.
    size_t i = size_t(std::upper_bound(hauts_.begin(), hauts_.end() - 1, y0) - hauts_.begin());
    if (i > 0) --i;
    for (; i < page_.bandes.size() && hauts_[i] < y0 + vue.height(); ++i) {
        const int h = hauts_[i + 1] - hauts_[i];
        // Rows of no height are unbordered rows with no text.
        if (h == 0) continue;
        const PageHtml::Bande& b = page_.bandes[i];
        const QRect r(kMarge, hauts_[i] - y0, largeur, h);
        // A row's colour with zero alpha draws no fill.
        if (qAlpha(b.fond)) p.fillRect(r, QColor::fromRgba(b.fond));
        const int bord = b.bordure ? kBordure : 0;
        const Colonnes col(page_, b, largeur - 2 * bord);
        for (qsizetype k = 0; k < b.nombre; ++k) {
            // Each cell gets its sunken border, then the selection tint, then its text inset by
            // the border. The row's raised border is drawn last, over its cells.
            const QRect cellule(r.left() + bord + col.x[size_t(k)], r.top() + bord,
                                col.x[size_t(k) + 1] - col.x[size_t(k)], h - 2 * bord);
            if (bord) qDrawShadeRect(&p, cellule, palette(), true, bord);
            const qsizetype n = b.premiere + k;
            // The selection is the inclusive range of cell indices in page order; a negative start
            // means nothing is selected.
            if (debutSelection >= 0 && n >= debutSelection && n <= finSelection)
                p.fillRect(cellule, surligne);
            const PageHtml::Cellule& c = page_.cellules[size_t(n)];
            if (c.longueur == 0) continue;
            p.setFont(police(c.style));
            p.setPen(QColor::fromRgb(page_.styles[c.style].couleur));
            p.drawText(cellule.adjusted(bord, bord, -bord, -bord),
                       int(alignement(c.alignement)) | kDrapeauxTexte,
                       QString::fromRawData(page_.textes.constData() + c.debut, c.longueur));
        }
        if (bord) qDrawShadeRect(&p, r, palette(), false, bord);
    }
}

// The last row starting at or before `cellule`, found by binary search, so rows must be in cell
// order. Among rows sharing a start, the last is taken, which is the one holding the cell when
// empty rows come before it. A cell before every row maps to row 0.
qsizetype VuePageStats::bandeDe(qsizetype cellule) const {
    const auto it =
        std::upper_bound(page_.bandes.begin(), page_.bandes.end(), cellule,
                         [](qsizetype n, const PageHtml::Bande& b) { return n < b.premiere; });
    return std::max<qsizetype>(0, (it - page_.bandes.begin()) - 1);
}

qsizetype VuePageStats::celluleEn(QPoint point) const {
    // -1 when there is no cell, or when hauts_ does not match the rows, as before the first
    // layout.
    if (page_.cellules.empty() || hauts_.size() != page_.bandes.size() + 1) return -1;
    const int y = point.y() + verticalScrollBar()->value() - kMarge;
    // Above the page, the first cell; past its end, the last.
    if (y < 0) return 0;
    if (y >= hauts_.back()) return qsizetype(page_.cellules.size()) - 1;
    size_t i = size_t(std::upper_bound(hauts_.begin(), hauts_.end() - 1, y) - hauts_.begin());
    if (i > 0) --i;
    // An empty row takes the pointer to the row after it (or before, last).
    while (i < page_.bandes.size() && page_.bandes[i].nombre == 0) ++i;
    if (i == page_.bandes.size()) return qsizetype(page_.cellules.size()) - 1;
    const PageHtml::Bande& b = page_.bandes[i];
    const int largeur = std::max(1, viewport()->width() - 2 * kMarge);
    const int bord = b.bordure ? kBordure : 0;
    const Colonnes col(page_, b, largeur - 2 * bord);
    const int x = point.x() - kMarge - bord;
    qsizetype k = 0;
    while (k + 1 < b.nombre && x >= col.x[size_t(k) + 1]) ++k;
    return b.premiere + k;
}

// The anchor moves to the cell unless the selection is extended from an existing anchor. The view
// scrolls the least distance that brings the moving end's row into sight, margin included.
void VuePageStats::selectionnerJusqua(qsizetype cellule, bool etendre) {
    if (page_.cellules.empty()) return;
    cellule = std::clamp<qsizetype>(cellule, 0, qsizetype(page_.cellules.size()) - 1);
    if (!etendre || ancre_ < 0) ancre_ = cellule;
    curseur_ = cellule;
    // The row of the moving end comes into sight.
    if (hauts_.size() == page_.bandes.size() + 1) {
        const size_t i = size_t(bandeDe(cellule));
        QScrollBar* v = verticalScrollBar();
        const int haut = hauts_[i] + kMarge, bas = hauts_[i + 1] + kMarge;
        if (haut < v->value())
            v->setValue(haut);
        else if (bas > v->value() + viewport()->height())
            v->setValue(bas - viewport()->height());
    }
    viewport()->update();
}

// Cells are joined by tabs, and each row with a selected cell ends with a newline. Rows without
// one add nothing, and the loop stops at the first row starting after the selection.
QString VuePageStats::texteSelectionne() const {
    if (ancre_ < 0 || curseur_ < 0) return QString();
    const qsizetype debut = std::min(ancre_, curseur_), fin = std::max(ancre_, curseur_);
    QString r;
    for (qsizetype i = bandeDe(debut); i < qsizetype(page_.bandes.size()); ++i) {
        const PageHtml::Bande& b = page_.bandes[size_t(i)];
        if (b.premiere > fin) break;
        bool premiere = true;
        for (qsizetype k = 0; k < b.nombre; ++k) {
            const qsizetype n = b.premiere + k;
            if (n < debut || n > fin) continue;
            if (!premiere) r += u'\t';
            premiere = false;
            r += page_.texte(page_.cellules[size_t(n)]);
        }
        if (!premiere) r += u'\n';
    }
    return r;
}

void VuePageStats::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const qsizetype n = celluleEn(e->position().toPoint());
    // Shift extends from the current anchor; a plain press starts a new selection.
    if (n >= 0) selectionnerJusqua(n, e->modifiers() & Qt::ShiftModifier);
    e->accept();
}

void VuePageStats::mouseMoveEvent(QMouseEvent* e) {
    // Moving without the left button selects nothing.
    if (!(e->buttons() & Qt::LeftButton)) return;
    const qsizetype n = celluleEn(e->position().toPoint());
    if (n >= 0) selectionnerJusqua(n, true);
    e->accept();
}

void VuePageStats::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::SelectAll)) {
        if (!page_.cellules.empty()) {
            ancre_ = 0;
            curseur_ = qsizetype(page_.cellules.size()) - 1;
            viewport()->update();
        }
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        const QString t = texteSelectionne();
        if (!t.isEmpty()) QApplication::clipboard()->setText(t);
        e->accept();
        return;
    }
    // Shift with a move extends the selection a cell, a row or to an end.
    if (e->modifiers() & Qt::ShiftModifier && !page_.cellules.empty()) {
        const qsizetype dernier = qsizetype(page_.cellules.size()) - 1;
        const qsizetype c = curseur_ < 0 ? 0 : curseur_;
        const auto ligneVoisine = [&](int sens) {
            // The cell of the same column in the next row that has cells.
            qsizetype i = bandeDe(c);
            const qsizetype colonne = c - page_.bandes[size_t(i)].premiere;
            for (i += sens; i >= 0 && i < qsizetype(page_.bandes.size()); i += sens) {
                const PageHtml::Bande& b = page_.bandes[size_t(i)];
                // The same column index, clamped to the row's last cell: from column 3 into a row
                // of two cells, its second cell.
                if (b.nombre > 0) return b.premiere + std::min(colonne, b.nombre - 1);
            }
            // Past the first row, the first cell; past the last, the last cell.
            return sens < 0 ? qsizetype(0) : dernier;
        };
        qsizetype cible = -1;
        switch (e->key()) {
            case Qt::Key_Left:
                cible = c - 1;
                break;
            case Qt::Key_Right:
                // With no cursor yet, Right and Down start at the first cell.
                cible = curseur_ < 0 ? 0 : c + 1;
                break;
            case Qt::Key_Up:
                cible = ligneVoisine(-1);
                break;
            case Qt::Key_Down:
                cible = curseur_ < 0 ? 0 : ligneVoisine(1);
                break;
            case Qt::Key_Home:
                cible = 0;
                break;
            case Qt::Key_End:
                cible = dernier;
                break;
            default:
                break;
        }
        // Left from the first cell gives -1 but is still taken and held at cell 0. Any other key
        // gives -1 here and goes on to scroll the view.
        if (cible >= 0 || e->key() == Qt::Key_Left) {
            // With no selection yet, the anchor starts at the first cell.
            if (curseur_ < 0) ancre_ = c;
            selectionnerJusqua(std::max<qsizetype>(0, cible), true);
            e->accept();
            return;
        }
    }
    // Plain arrows scroll the view instead of moving the selection. Shift with Space pages back.
    QScrollBar* v = verticalScrollBar();
    const bool arriere = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
        case Qt::Key_Up:
            v->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            v->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            v->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Space:
            v->triggerAction(arriere ? QAbstractSlider::SliderPageStepSub
                                     : QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Home:
            v->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            v->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        default:
            QAbstractScrollArea::keyPressEvent(e);
            return;
    }
    e->accept();
}

void VuePageStats::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* copier = menu.addAction(Dire("Copier la page", "Copy the page"));
    copier->setObjectName(QStringLiteral("Copier"));
    // Disabled for a page with no rows. The whole page is copied, not the selection, and only when
    // the menu returns the copy action.
    copier->setEnabled(!page_.bandes.empty());
    if (ui::menu(&menu, e->globalPos()) == copier)
        QApplication::clipboard()->setText(toPlainText());
}

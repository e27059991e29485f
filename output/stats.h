#pragma once
// The statistics of the collection: for series, artists, scenario writers,
// genres, publishers and collections, the number of entries and, for each
// entry, its number of albums and its share of all albums. Written as the
// HTML page Stats/Statistiques.htm of the data folder.
//
// Computing the statistics first deletes the orphan rows of the five link
// tables (a link row whose entry or whose album title row is missing). The
// clean-up and every count run in one operation and one unit of work: the
// figures match the cleaned tables, and a failure leaves the tables as they
// were.
//
// In the page every text that comes from the collection or the settings
// (names, the background picture path) is escaped, so it shows as written
// and never becomes markup.

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <array>
#include <vector>

#include "launcher/fenetredialogue.h"
#include "output/pagehtml.h"

// The page's texts (T_Libelle 0 to 14), taken from the interface texts:
// page title, six section titles, the name headings, the count heading and
// the word after the album total.
constexpr int NombreLibellesStats = 15;
using LibellesStats = std::array<QString, NombreLibellesStats>;
LibellesStats LibellesStatistiques();

constexpr int NombreSectionsStats = 6;

struct EntreeStats {
    QString nom;  // as stored ("" when null)
    qint64 albums = 0;
};

struct SectionStats {
    // Entries with a key above 0 (persons only with the section's role).
    qint64 nombre = 0;
    // Every entry (persons with the role), in name order, with its number of
    // link rows (persons: those carrying the section's role).
    std::vector<EntreeStats> entrees;
};

struct DonneesStatistiques {
    qint64 totalAlbums = 0;     // Album rows with a key above 0
    qint64 liensSupprimes = 0;  // orphan link rows deleted
    // Series, artists, scenario writers, genres, publishers, collections.
    std::array<SectionStats, NombreSectionsStats> sections;
};

// Cleans the link tables and computes the figures. Throws dao::Erreur when
// the collection cannot be read or cleaned; nothing is then deleted.
DonneesStatistiques CalculerStatistiques();

// The share of `albums` in `total` as the page shows it: at least one
// integer digit, no thousands separator, two decimals, the decimal
// separator of the default locale; a half hundredth goes up. "" when
// total is 0.
QString TextePart(qint64 albums, qint64 total);

// The page: Windows code page, every line ended by CR LF. With no album no
// entry rows are written. `fond` is the background picture path.
QByteArray PageStatistiques(const DonneesStatistiques& s, const LibellesStats& libelles,
                            const QString& fond);

// Full path of Stats/Statistiques.htm in the data folder.
QString CheminStatistiques();

// The whole job: cleans the links, computes the figures and writes the page
// over the previous one (the folder Stats is made when missing), with the
// background picture of setting Settings / FondScreen. Returns false, the
// previous page left as it was, when the collection cannot be read or the
// page cannot be written.
bool EcrireStatistiques(const LibellesStats& libelles);

// ---------------------------------------------------------------------------
// The statistics window: the page in a browser view.

// The browser view of the page: reads the page file (in the Windows code
// page it is written in, the page declares no character set) and shows
// what a browser shows of it, laying out and drawing only the rows in
// sight, so a page of many thousand rows opens at once and holds little
// memory. Arrow keys, page keys, space, Home and End scroll it; its context
// menu copies the page's text. Its cells are selected as a browser's text
// is, a whole cell at a time: dragging or a click with Shift over them,
// Shift with the arrows, Home and End, Ctrl+A for the page; Ctrl+C copies
// the selection.
class VuePageStats : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit VuePageStats(QWidget* parent = nullptr);

    // Shows the page file; a file that cannot be read shows an empty page.
    void setSource(const QUrl& page);
    QUrl source() const { return source_; }
    // Reads the page file again.
    void reload();
    // Shows nothing and forgets the page file.
    void clear();

    const PageHtml& page() const { return page_; }
    // What the page shows, one line per row, the cells between tabs.
    QString toPlainText() const { return page_.texteBrut(); }
    // The cells selected, in the same form; "" when none is.
    QString texteSelectionne() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    // The cell at a point of the view (the nearest one), -1 on an empty page.
    qsizetype celluleEn(QPoint point) const;
    qsizetype bandeDe(qsizetype cellule) const;
    // Moves the selection's end to `cellule` (and its start too, unless
    // `etendre`), bringing it into sight.
    void selectionnerJusqua(qsizetype cellule, bool etendre);
    void lire();
    void mettreEnPage();
    void reglerDefilement();
    const QFont& police(int style);
    int largeurNaturelle(qsizetype cellule);

    QUrl source_;
    PageHtml page_;
    QPixmap image_;
    // Top of each row from the page's top, and the page's height last.
    std::vector<int> hauts_;
    std::vector<int> largeurs_;   // natural width of each cell's text, -1 not measured
    std::vector<QFont> polices_;  // one per style of the page
    int largeurMiseEnPage_ = -1;  // width the rows were laid out for; -1: to do
    qsizetype ancre_ = -1;        // the selection: from this cell to the next one, -1: none
    qsizetype curseur_ = -1;
};

class Stats : public FenetreDialogue {
    Q_OBJECT

  public:
    Stats();

    // Loads the window when it is not loaded (its load builds the page),
    // otherwise builds the page again: cleans the link tables, writes the
    // page and shows it. When the page cannot be built the view stays
    // empty.
    Q_INVOKABLE void Statistiques();
    void Traduire() override;

    LibellesStats T_Libelle;
    VuePageStats* WebBrowser1 = nullptr;

  protected:
    void Form_Load() override;
    // The page takes the keys: it scrolls with them.
    QWidget* premierChamp() const override;

  private:
    void construirePage();
};

// Makes the statistics window known to the dialog registry under "Stats".
void EnregistrerFenetreStats();

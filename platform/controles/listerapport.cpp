/*
 * A report list shown by a QTreeView over an internal flat table model. The model reads items and
 * column titles straight from the list's own vectors, with no copy. Each change to those vectors
 * is wrapped in the model's begin/end or dataChanged calls, so the view stays in step. Public
 * methods number items from 1, with 0 meaning none, while model rows start at 0. A key map finds
 * items by non-empty key. A delegate sizes rows to their ink and passes a rename's text through
 * finEdition before storing it.
 */
#include "platform/controles/listerapport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/clavier.h"
#include "platform/controles/dessin.h"
#include "platform/controles/listeimages.h"
#include "platform/mesure.h"
#include "platform/twips.h"
#include "stockage/noms.h"

namespace ctl {

// A flat table over the list's data. Rows are items and columns are titles, with at least one
// column even before any title, so items show as soon as they are added.
class ListeRapport::Modele : public QAbstractTableModel {
  public:
    explicit Modele(ListeRapport* l) : QAbstractTableModel(l), l_(l) {}

    // A valid parent means a child of an item; items have none.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(l_->elements_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(l_->titres_.size()));
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // A stale index past the end gives an empty value rather than reading out of range.
        if (!index.isValid() || index.row() >= rowCount({})) return {};
        const Element& e = l_->elements_[static_cast<size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                // A column past an item's own texts yields an empty string, because QList::value
                // returns a default for an out-of-range index.
                return e.textes.value(index.column());
            case Qt::DecorationRole:
                // The picture goes in the first column only, and only when an image list is set
                // and the icon number is above 0. Numbers beyond the list give a null pixmap.
                if (index.column() == 0 && l_->images_ && e.icone > 0)
                    return l_->images_->image(e.icone);
                return {};
            case Qt::ForegroundRole:
                return QBrush(ou(e.couleur, l_->couleurTexte_));
            case Qt::FontRole:
                if (e.gras) {
                    QFont f = l_->font();
                    f.setBold(true);
                    return f;
                }
                return {};
            case Qt::CheckStateRole:
                // Items have check boxes only while cases_ is on; otherwise no check state is
                // offered at all.
                if (index.column() == 0 && l_->cases_) return e.coche ? Qt::Checked : Qt::Unchecked;
                return {};
            case Qt::ToolTipRole:
                // A text the column shortens shows whole as its tooltip.
                if (l_->texteCoupe(index)) return e.textes.value(index.column());
                return {};
            default:
                return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // Only the check state is stored through the model. A rename's text reaches the item
        // through the delegate's setModelData and setTexte instead.
        if (!index.isValid() || role != Qt::CheckStateRole) return false;
        // Only a fully checked state counts as checked; a partial state stores false.
        const bool c = value.toInt() == Qt::Checked;
        l_->elements_[static_cast<size_t>(index.row())].coche = c;
        emit dataChanged(index, index);
        return true;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return l_->titres_.value(section);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Only the first column can be renamed or checked. Editing also needs an edit trigger or a
        // call to edit().
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (index.column() == 0) {
            f |= Qt::ItemIsEditable;
            if (l_->cases_) f |= Qt::ItemIsUserCheckable;
        }
        return f;
    }

    // These expose the model's protected begin/end calls to ListeRapport. Each Debut must be
    // paired with its Fin around the change to elements_ or titres_.
    void reinitialiserDebut() { beginResetModel(); }
    void reinitialiserFin() { endResetModel(); }
    void insererDebut(int premier, int dernier) { beginInsertRows({}, premier, dernier); }
    void insererFin() { endInsertRows(); }
    void retirerDebut(int rang) { beginRemoveRows({}, rang, rang); }
    void retirerFin() { endRemoveRows(); }
    void changerLigne(int rang) {
        // The whole row, across every column, is marked changed.
        emit dataChanged(index(rang, 0), index(rang, columnCount({}) - 1));
    }
    void changerEntetes() { emit headerDataChanged(Qt::Horizontal, 0, columnCount({}) - 1); }

  private:
    ListeRapport* l_;
};

namespace {
// How far the ink of accented capitals (and of descenders) goes beyond the
// font's ascent (descent), in pixels, the bold face included: some fonts
// (DejaVu Serif) draw the accents of capitals above their ascent.
int depassementEncre(const QFont& police) {
    int d = 0;
    for (const bool gras : {false, true}) {
        QFont f = police;
        if (gras) f.setBold(true);
        const QFontMetrics fm(f);
        const QRect encre = fm.tightBoundingRect(QStringLiteral("ÀÉÊÎÔÛŸÅÇgjpqy"));
        // The overflow above is how far the ink's top rises over the baseline, minus the ascent;
        // the overflow below is measured the same way against the descent. For example, an ascent
        // of 12 with ink reaching 14 above the baseline gives 2. Because d starts at 0, the result
        // is never negative.
        d = std::max({d, -encre.top() - fm.ascent(), encre.bottom() - fm.descent()});
    }
    return d;
}
}  // namespace

// Rows as tall as their text's ink, so that no accent is cut; and hands the
// typed text of a rename to the list's end-of-edit handler, which may
// replace it or cancel.
class DelegueEdition : public QStyledItemDelegate {
  public:
    explicit DelegueEdition(ListeRapport* l) : QStyledItemDelegate(l), l_(l) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem o(option);
        // initStyleOption applies the index's FontRole, so a bold item is measured in bold. Bold
        // is counted for every row anyway, which keeps row heights equal, as the uniform row
        // heights set in the constructor expect.
        initStyleOption(&o, index);
        // The text is centred in its row: what goes beyond the font's
        // height gets room on both sides.
        s.setHeight(s.height() + 2 * depassementEncre(o.font));
        return s;
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // The rename's line edit is kept so that editeurEnCours and annulerEdition can reach it.
        // The cast gives null if the delegate made some other editor.
        l_->editeur_ = qobject_cast<QLineEdit*>(w);
        return w;
    }
    void setModelData(QWidget* editeur, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        auto* e = qobject_cast<QLineEdit*>(editeur);
        // An editor that is not a line edit stores nothing.
        if (!e) return;
        QString t = e->text();
        bool annuler = false;
        // The signal takes the 1-based item number.
        const int i = index.row() + 1;
        // A directly connected handler may rewrite `t` or set `annuler` before the next line reads
        // them.
        emit l_->finEdition(i, &t, &annuler);
        // The text goes into the item's first text and the row is redrawn; the model's setData is
        // not involved.
        if (!annuler) l_->setTexte(i, t);
    }

  private:
    ListeRapport* l_;
};

ListeRapport::ListeRapport(QWidget* parent) : QTreeView(parent), modele_(new Modele(this)) {
    setModel(modele_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // With no edit trigger, renaming starts only from commencerEdition or from the trigger
    // setEditionAuto sets.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setItemDelegate(new DelegueEdition(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setIconSize(QSize(16, 16));
}

ListeRapport::~ListeRapport() {
    // A rename still open goes with the list, its text unstored.
    annulerEdition();
}

// The first title leaves the column count at 1, since an empty list already shows one column, so
// only the header changes. Every later title adds a column, and that needs a reset.
void ListeRapport::ajouterColonne(const QString& titre, int largeurTwips) {
    const int n = static_cast<int>(titres_.size());
    if (n == 0) {
        titres_ << titre;
        modele_->changerEntetes();
    } else {
        modele_->reinitialiserDebut();
        titres_ << titre;
        modele_->reinitialiserFin();
    }
    largeursTwips_ << largeurTwips;
    // The twips value is kept beside the pixel width, so largeurColonne can read it back
    // unchanged.
    header()->resizeSection(n, std::max(0, ui::px(largeurTwips)));
}

int ListeRapport::nombreColonnes() const {
    return static_cast<int>(titres_.size());
}

void ListeRapport::setLargeurColonne(int colonne, int twips) {
    // Column 0 is accepted even before any title exists. The stored widths are padded with zeros
    // up to the column.
    if (colonne < 0 || colonne >= std::max<int>(1, titres_.size())) return;
    while (largeursTwips_.size() <= colonne) largeursTwips_ << 0;
    largeursTwips_[colonne] = twips;
    header()->resizeSection(colonne, std::max(0, ui::px(twips)));
}

int ListeRapport::largeurColonne(int colonne) const {
    const int pixels = header()->sectionSize(colonne);
    // The width set in twips, as long as the column still has it.
    if (colonne >= 0 && colonne < largeursTwips_.size() &&
        std::max(0, ui::px(largeursTwips_[colonne])) == pixels)
        return largeursTwips_[colonne];
    return ui::twips(pixels);
}

QString ListeRapport::titreColonne(int colonne) const {
    return titres_.value(colonne);
}

void ListeRapport::setTitreColonne(int colonne, const QString& titre) {
    // An index out of range or an unchanged title emits nothing.
    if (colonne < 0 || colonne >= titres_.size() || titres_[colonne] == titre) return;
    titres_[colonne] = titre;
    modele_->changerEntetes();
}

void ListeRapport::effacer() {
    // Items and key map are emptied together inside one reset.
    modele_->reinitialiserDebut();
    elements_.clear();
    indexCles_.clear();
    modele_->reinitialiserFin();
}

int ListeRapport::ajouter(const QString& cle, const QString& texte, int icone) {
    // An existing non-empty key refuses the item and returns 0. Empty keys are never indexed, so
    // any number of items may share one.
    if (!cle.isEmpty() && indexCles_.count(cle)) return 0;
    const int n = static_cast<int>(elements_.size());
    // The row number is announced before the item is pushed; the view expects begin before the
    // data changes.
    modele_->insererDebut(n, n);
    Element e;
    e.cle = cle;
    e.textes << texte;
    e.icone = icone;
    elements_.push_back(std::move(e));
    if (!cle.isEmpty()) indexCles_.emplace(cle, n);
    modele_->insererFin();
    // The new item's 1-based number.
    return n + 1;
}

void ListeRapport::ajouterTout(std::vector<Element> nouveaux) {
    // The items kept move to the front of `nouveaux`, each key indexed at
    // the place it will take.
    const int n = static_cast<int>(elements_.size());
    indexCles_.reserve(elements_.size() + nouveaux.size());
    size_t gardes = 0;
    for (Element& e : nouveaux) {
        // emplace fails for a key already in the list or earlier in this batch, and that item is
        // skipped. For example, with 3 items already and keys a, a, b, the first a goes to row 3
        // and b to row 4.
        if (!e.cle.isEmpty() && !indexCles_.emplace(e.cle, n + static_cast<int>(gardes)).second)
            continue;
        // Every item keeps at least one text, which setTexte and the first column rely on.
        if (e.textes.isEmpty()) e.textes << QString();
        // An item already in its place is not moved onto itself.
        if (&e != &nouveaux[gardes]) nouveaux[gardes] = std::move(e);
        ++gardes;
    }
    nouveaux.resize(gardes);
    // When every item was skipped, no insert is announced.
    if (nouveaux.empty()) return;
    modele_->insererDebut(n, n + static_cast<int>(gardes) - 1);
    // An empty list takes the whole vector instead of moving items one by one.
    if (elements_.empty()) {
        elements_ = std::move(nouveaux);
    } else {
        elements_.reserve(elements_.size() + gardes);
        for (Element& e : nouveaux) elements_.push_back(std::move(e));
    }
    modele_->insererFin();
}

bool ListeRapport::retirer(int index) {
    // Numbers out of range, 0 included, remove nothing and return false.
    if (index < 1 || index > nombre()) return false;
    modele_->retirerDebut(index - 1);
    elements_.erase(elements_.begin() + (index - 1));
    // Rows after the removed one shift down by one, so the whole key map is rebuilt before the
    // view is told.
    reindexer();
    modele_->retirerFin();
    return true;
}

void ListeRapport::reindexer() {
    indexCles_.clear();
    for (size_t i = 0; i < elements_.size(); ++i)
        if (!elements_[i].cle.isEmpty()) indexCles_.emplace(elements_[i].cle, static_cast<int>(i));
}

// Takes a 1-based number and redraws that row.
void ListeRapport::rafraichir(int index) {
    modele_->changerLigne(index - 1);
}

int ListeRapport::nombre() const {
    return static_cast<int>(elements_.size());
}

// Null for numbers out of range; the getters below turn that into their empty or false values.
const ListeRapport::Element* ListeRapport::elementListe(int index) const {
    if (index < 1 || index > nombre()) return nullptr;
    return &elements_[static_cast<size_t>(index - 1)];
}

QString ListeRapport::cle(int index) const {
    const Element* e = elementListe(index);
    return e ? e->cle : QString();
}

QString ListeRapport::texte(int index) const {
    const Element* e = elementListe(index);
    return e ? e->textes.value(0) : QString();
}

void ListeRapport::setTexte(int index, const QString& t) {
    if (index < 1 || index > nombre()) return;
    // The first text exists because adding always gives an item one.
    elements_[static_cast<size_t>(index - 1)].textes[0] = t;
    rafraichir(index);
}

int ListeRapport::icone(int index) const {
    const Element* e = elementListe(index);
    return e ? e->icone : 0;
}

// 0 for an unknown key, or an empty one, since empty keys are never indexed.
int ListeRapport::indexDeCle(const QString& c) const {
    const auto it = indexCles_.find(c);
    return it == indexCles_.end() ? 0 : it->second + 1;
}

int ListeRapport::selection() const {
    if (!selectionModel()) return 0;
    const QModelIndexList l = selectionModel()->selectedRows();
    // Single selection leaves at most one selected row; 0 when none is selected.
    return l.isEmpty() ? 0 : l.first().row() + 1;
}

void ListeRapport::selectionner(int index) {
    // Any number out of range, 0 included, clears the selection; the current index is not cleared
    // here.
    if (index < 1 || index > nombre()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex i = modele_->index(index - 1, 0);
    // The item becomes current and selected across its whole row, and is scrolled into view.
    selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

QString ListeRapport::texteSelection() const {
    return texte(selection());
}

QString ListeRapport::cleSelection() const {
    return cle(selection());
}

void ListeRapport::setCasesACocher(bool c) {
    // Every row's flags and check state change, so the model is reset.
    modele_->reinitialiserDebut();
    cases_ = c;
    modele_->reinitialiserFin();
}

bool ListeRapport::coche(int index) const {
    const Element* e = elementListe(index);
    return e && e->coche;
}

void ListeRapport::setCoche(int index, bool c) {
    if (index < 1 || index > nombre()) return;
    elements_[static_cast<size_t>(index - 1)].coche = c;
    rafraichir(index);
}

void ListeRapport::setCouleurTexte(const QColor& c) {
    // The colour is read each time a row paints, so redrawing the viewport is enough.
    couleurTexte_ = c;
    viewport()->update();
}

QColor ListeRapport::couleurElement(int index) const {
    const Element* e = elementListe(index);
    // An item without its own colour reports the list's colour; a number out of range gives an
    // invalid colour.
    return e ? ou(e->couleur, couleurTexte_) : QColor();
}

void ListeRapport::setCouleurElement(int index, const QColor& c) {
    if (index < 1 || index > nombre()) return;
    elements_[static_cast<size_t>(index - 1)].couleur = c;
    rafraichir(index);
}

bool ListeRapport::grasElement(int index) const {
    const Element* e = elementListe(index);
    return e && e->gras;
}

void ListeRapport::setGrasElement(int index, bool g) {
    if (index < 1 || index > nombre()) return;
    elements_[static_cast<size_t>(index - 1)].gras = g;
    rafraichir(index);
}

void ListeRapport::setImages(ListeImages* l) {
    images_ = l;
    viewport()->update();
}

void ListeRapport::setImageFond(const QPixmap& p) {
    imageFond_ = p;
    QPalette pal = viewport()->palette();
    // A picture becomes the items' background brush; a null one brings back the list's own base
    // brush.
    pal.setBrush(QPalette::Base, p.isNull() ? palette().base() : QBrush(p));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
}

void ListeRapport::setEditionAuto(bool a) {
    editionAuto_ = a;
    // Automatic renaming starts with a click on an item that is already selected.
    setEditTriggers(a ? QAbstractItemView::SelectedClicked : QAbstractItemView::NoEditTriggers);
}

// Renames the selected item; false when nothing is selected or the view did not enter editing.
bool ListeRapport::commencerEdition() {
    const int s = selection();
    if (s == 0) return false;
    // The list takes the keyboard first, so the editor opens inside a focused view.
    setFocus();
    const QModelIndex i = modele_->index(s - 1, 0);
    scrollTo(i);
    edit(i);
    return state() == QAbstractItemView::EditingState;
}

QLineEdit* ListeRapport::editeurEnCours() const {
    // The stored editor counts only while the view is editing, so one from an earlier rename is
    // not returned.
    return state() == QAbstractItemView::EditingState ? editeur_.data() : nullptr;
}

void ListeRapport::annulerEdition() {
    // Closing the editor directly does not commit its data, so neither finEdition nor setTexte
    // runs.
    if (QLineEdit* e = editeurEnCours()) closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

void ListeRapport::closeEditor(QWidget* editeur, QAbstractItemDelegate::EndEditHint suite) {
    // Tab ends the rename like Enter; it does not go on renaming the next item.
    if (suite == QAbstractItemDelegate::EditNextItem ||
        suite == QAbstractItemDelegate::EditPreviousItem)
        suite = QAbstractItemDelegate::NoHint;
    QTreeView::closeEditor(editeur, suite);
}

void ListeRapport::mousePressEvent(QMouseEvent* e) {
    QTreeView::mousePressEvent(e);
    // The view has already handled the press, so a handler sees the selection it made.
    emit sourisEnfoncee(e->button(), e->globalPosition().toPoint());
}

void ListeRapport::mouseReleaseEvent(QMouseEvent* e) {
    // The item under the pointer is taken before the view handles the release; a release over
    // empty space emits no clic.
    const QModelIndex i = indexAt(e->position().toPoint());
    QTreeView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && i.isValid()) emit clic();
    emit sourisRelachee(e->button(), e->globalPosition().toPoint());
}

void ListeRapport::keyPressEvent(QKeyEvent* e) {
    // A key the rename's text box leaves (Shift, a function key, Page Down)
    // still belongs to the rename: it neither moves in the list nor reaches
    // the list's handlers, which would take the keyboard from the text box,
    // nor the window.
    if (state() == QAbstractItemView::EditingState) {
        e->accept();
        return;
    }
    // Handlers see the key before the view acts on it.
    emit toucheEnfoncee(e->key(), e->modifiers());
    // The current item before the key, so a move can be told apart. deplacementClavier fires only
    // when the key lands on a valid item other than that one.
    const QPersistentModelIndex avant = currentIndex();
    QTreeView::keyPressEvent(e);
    if (currentIndex().isValid() && currentIndex() != avant) emit deplacementClavier();
}

void ListeRapport::keyReleaseEvent(QKeyEvent* e) {
    // During a rename a key release is held back like a press.
    if (state() == QAbstractItemView::EditingState) {
        e->accept();
        return;
    }
    QTreeView::keyReleaseEvent(e);
    emit toucheRelachee(e->key(), e->modifiers());
}

void ListeRapport::keyboardSearch(const QString& saisie) {
    if (saisie.isEmpty() || nombre() == 0) return;
    // A key within the keyboard input interval extends the typed prefix; a longer pause starts a
    // new one.
    const bool nouvelle =
        !frappe_.isValid() || frappe_.elapsed() > QApplication::keyboardInputInterval();
    frappe_.start();
    if (nouvelle) recherche_.clear();
    recherche_ += saisie;
    // A prefix made of one repeated letter cycles through items starting with that letter. For
    // example, with Anne, Alain, Bob and Anne current, typing "a" twice quickly gives "aa",
    // searches "a" from row 1 and lands on Alain.
    const bool memeLettre =
        recherche_.size() > 1 && recherche_.count(recherche_.back()) == recherche_.size();
    // The prefix and each item's first text both pass through dao::CasseNom before they are
    // compared.
    const QString prefixe = dao::CasseNom(memeLettre ? QString(recherche_.front()) : recherche_);
    // A new search, or the same letter again, starts after the current item;
    // a longer prefix may still be the current item's.
    const int courant = currentIndex().isValid() ? currentIndex().row() : -1;
    // If Alain is current and "al" is typed, the search starts at Alain itself, so the current
    // item stays selected.
    const int depart = nouvelle || memeLettre ? courant + 1 : std::max(courant, 0);
    for (int i = 0; i < nombre(); ++i) {
        // The search wraps past the end, so each item is tried once; with no match the selection
        // stays.
        const int rang = (depart + i) % nombre();
        if (dao::CasseNom(elements_[static_cast<size_t>(rang)].textes.value(0))
                .startsWith(prefixe)) {
            selectionner(rang + 1);
            return;
        }
    }
}

QModelIndex ListeRapport::moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) {
    // No current item yet: End goes to the last item, any other move to the
    // first.
    if (!currentIndex().isValid() && nombre() > 0)
        return modele_->index(action == MoveEnd ? nombre() - 1 : 0, 0);
    return QTreeView::moveCursor(action, modificateurs);
}

void ListeRapport::focusInEvent(QFocusEvent* e) {
    // Read before the view's own focus handling, which may make an item current.
    const bool courant = currentIndex().isValid();
    QTreeView::focusInEvent(e);
    // The view makes its first item current, unselected, as it takes the
    // keyboard: the first arrow would then skip it. Without a selection the
    // first arrow down selects the first item.
    if (!courant && selection() == 0 && selectionModel()) selectionModel()->clearCurrentIndex();
    update();  // its frame shows it has the keyboard
    // Signalled after the current-item correction above.
    emit focusRecu();
}

void ListeRapport::focusOutEvent(QFocusEvent* e) {
    QTreeView::focusOutEvent(e);
    // Redrawing removes the focus frame.
    update();
}

bool ListeRapport::texteCoupe(const QModelIndex& i) const {
    // This estimates the room the delegate leaves for the text, and the tooltip role uses the
    // answer. For example, a 100-pixel column with a margin of 3 leaves 94 pixels before any check
    // box or icon.
    const QString texte = i.data(Qt::DisplayRole).toString();
    if (texte.isEmpty()) return false;
    const QVariant p = i.data(Qt::FontRole);
    const QFontMetrics m(p.isValid() ? p.value<QFont>() : font());
    const int marge = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int place = columnWidth(i.column()) - 2 * marge;
    if (i.column() == 0) {
        // The constructor turns root decoration off, so no indentation is subtracted unless that
        // setting changes.
        place -= indentation() * (rootIsDecorated() ? 1 : 0);
        if (cases_) place -= style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + marge;
        const QVariant icone = i.data(Qt::DecorationRole);
        // The icon's own width is used, with margins on both sides.
        if (!icone.isNull()) place -= icone.value<QPixmap>().width() + 2 * marge;
    }
    return ui::largeurLigne(m, texte) > place;
}

bool ListeRapport::event(QEvent* e) {
    // The view handles the event first, so the frame is drawn on top of what it painted.
    const bool r = QTreeView::event(e);
    // The frame around the items, drawn over, shows the list has the
    // keyboard (a rename's text box inside it included).
    if (e->type() == QEvent::Paint && (hasFocus() || editeurEnCours())) {
        QPainter p(this);
        ui::dessinerFocus(this, p, rect());
    }
    return r;
}

}  // namespace ctl

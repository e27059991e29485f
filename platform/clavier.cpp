#include "platform/clavier.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "platform/controles/bouton.h"
#include "platform/controles/listerapport.h"

namespace ui {

void dessinerFocus(QWidget* w, QPainter& p, const QRect& zone) {
    p.save();
    p.setClipping(false);
    QPen trait(w->palette().color(QPalette::Active, QPalette::Highlight), 2);
    trait.setJoinStyle(Qt::MiterJoin);
    p.setPen(trait);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(zone).adjusted(1, 1, -1, -1));
    p.restore();
}

bool enVue(const QWidget* w) {
    if (!w || !w->isVisibleTo(w->window())) return false;
    QRect r = w->rect();  // the part of it that shows, in the coordinates of `c`
    for (const QWidget* c = w;;) {
        r &= c->rect();
        if (r.isEmpty()) return false;
        const QWidget* p = c->parentWidget();
        if (c->isWindow() || !p) return true;
        const auto* zone = qobject_cast<const QScrollArea*>(p->parentWidget());
        if (zone && zone->widget() == c) {
            // Scrolled to, it shows in the area's viewport.
            const QWidget* v = zone->viewport();
            r = QRect(v->pos(), v->size());
            c = zone;
        } else {
            r.translate(c->pos());
            c = p;
        }
    }
}

namespace {
bool prendTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

// A control Tab stops on as a whole; a plain scroll area is a panel.
bool feuille(const QWidget* w) {
    return prendTab(w) && !qobject_cast<const QScrollArea*>(w);
}

bool contientTab(const QWidget* w) {
    for (const QWidget* d : w->findChildren<QWidget*>())
        if (!d->isWindow() && prendTab(d)) return true;
    return false;
}

// The controls of `conteneur`, in visual order, each panel's controls
// together where the panel stands; with `montres`, those shown alone.
void ordonner(QWidget* conteneur, QWidget* fenetre, QList<QWidget*>& ordre, bool montres = false) {
    struct Unite {
        QWidget* w;
        QRect r;
    };
    std::vector<Unite> restes;
    for (QObject* o : conteneur->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !(feuille(w) || contientTab(w))) continue;
        if (montres && w->isHidden()) continue;
        restes.push_back({w, QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size())});
    }
    std::stable_sort(restes.begin(), restes.end(), [](const Unite& a, const Unite& b) {
        return a.r.top() != b.r.top() ? a.r.top() < b.r.top() : a.r.left() < b.r.left();
    });
    // A stands before B when it ends above B's top (within a few pixels),
    // or, side by side with it, further left.
    const auto avant = [](const Unite& a, const Unite& b) {
        constexpr int marge = 4;
        const bool dessus = a.r.bottom() - marge < b.r.top();
        const bool dessous = b.r.bottom() - marge < a.r.top();
        if (dessus || dessous) return dessus;
        return a.r.left() < b.r.left();
    };
    while (!restes.empty()) {
        size_t choisi = 0;  // where order is circular, the first from the top
        for (size_t i = 0; i < restes.size(); ++i) {
            bool premier = true;
            for (size_t j = 0; j < restes.size() && premier; ++j)
                if (j != i && avant(restes[j], restes[i])) premier = false;
            if (premier) {
                choisi = i;
                break;
            }
        }
        QWidget* w = restes[choisi].w;
        restes.erase(restes.begin() + static_cast<std::ptrdiff_t>(choisi));
        if (feuille(w))
            ordre << w;
        else
            ordonner(w, fenetre, ordre, montres);
    }
}
}  // namespace

namespace {
// Moves `barre` so that the stretch [debut, debut + taille) of its page
// shows in the `vu` its view shows now: all of it where it fits, with up
// to `marge` around it; its start first where it does not.
void defiler(QScrollBar* barre, int debut, int taille, int vuDebut, int vue) {
    constexpr int marge = 50;
    int ecart = 0;  // how far the view moves along its page
    if (taille > vue) {
        ecart = debut - vuDebut;
    } else {
        const int m = std::min(marge, (vue - taille) / 2);
        if (debut - m < vuDebut)
            ecart = debut - m - vuDebut;
        else if (debut + taille + m > vuDebut + vue)
            ecart = debut + taille + m - (vuDebut + vue);
    }
    if (ecart != 0) barre->setValue(barre->value() + ecart);
}

// Scrolls each scroll area that `w` lies in so that as much of it shows as
// the area's view allows: all of it where it fits, else its top (its left
// end) and as much below (right of) it as fits.
void montrerDansSesZones(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto* zone = qobject_cast<QScrollArea*>(p);
        if (!zone || !zone->widget() || !zone->widget()->isAncestorOf(w)) continue;
        QWidget* page = zone->widget();
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());  // on the page
        const QRect vu(-page->pos(), zone->viewport()->size());  // what the view shows of it
        defiler(zone->horizontalScrollBar(), r.left(), r.width(), vu.left(), vu.width());
        defiler(zone->verticalScrollBar(), r.top(), r.height(), vu.top(), vu.height());
    }
}

// The part of `w` that shows now, in its window's coordinates: inside each
// of its containers up to the window, a scrolled page's view included.
QRect partieVisible(const QWidget* w) {
    QRect r = w->rect();  // in the coordinates of `c`
    const QWidget* c = w;
    for (; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        r.translate(c->pos());
        r &= c->parentWidget()->rect();
    }
    return r;
}
}  // namespace

bool focusSuivantVisuel(QWidget* fenetre, bool suivant) {
    if (!fenetre) return false;
    QList<QWidget*> ordre;
    ordonner(fenetre, fenetre, ordre, true);
    ordre.removeIf(
        [](const QWidget* w) { return !w->isEnabled() || !w->isVisible() || !enVue(w); });
    if (ordre.isEmpty()) return false;
    // From the control that has the keyboard, or the one whose child has it
    // (a rename's text box in its list).
    QWidget* actuel = fenetre->focusWidget();
    qsizetype i = -1;
    for (QWidget* w = actuel; w && w != fenetre && i < 0; w = w->parentWidget())
        i = ordre.indexOf(w);
    const qsizetype n = ordre.size();
    i = i < 0 ? (suivant ? 0 : n - 1) : (i + (suivant ? 1 : n - 1)) % n;
    QWidget* cible = ordre[i];
    cible->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    montrerDansSesZones(cible);
    return true;
}

namespace {
// Tab in every window of the program: the controls out of sight are out of
// the Tab order while the key is handled, however the window handles it (its
// focus chain, or focusSuivantVisuel), and the control Tab reaches is
// scrolled into view. What a control does with Tab itself (a list that
// moves in its rows) is left to it.
class TabSurLeVisible : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            // Reached by Tab, on a scrolled page: scrolled into view.
            const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
            if (raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason)
                if (QWidget* w = widgetDe(o)) montrerDansSesZones(w);
            return false;
        }
        if (e->type() != QEvent::KeyPress || enCours_) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QWidget* w = widgetDe(o);
        if (!w) return false;
        QWidget* fenetre = w->window();
        // Taken out of the order for the time of the key, by their focus
        // policy, which is all Qt's focus chain reads.
        std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> retires;
        for (QWidget* c : fenetre->findChildren<QWidget*>()) {
            const Qt::FocusPolicy politique = c->focusPolicy();
            // A control with a focus proxy hands its policy on to it; the
            // focus chain passes over a hidden one itself.
            if (!(politique & Qt::TabFocus) || c->focusProxy() || c == w ||
                c->window() != fenetre || !c->isVisibleTo(fenetre) || enVue(c))
                continue;
            retires.emplace_back(c, politique);
            c->setFocusPolicy(static_cast<Qt::FocusPolicy>(politique & ~Qt::TabFocus));
        }
        enCours_ = true;
        QCoreApplication::sendEvent(o, e);
        enCours_ = false;
        for (const auto& [c, politique] : retires)
            if (c) c->setFocusPolicy(politique);
        // Once the key is handled, the kit's rule last: a scroll area that
        // Tab went out of scrolls on its way out to the control reached by
        // Qt's rule (a text box's text cursor, not the box).
        if (QWidget* atteint = QApplication::focusWidget(); atteint && atteint != w)
            montrerDansSesZones(atteint);
        e->accept();
        return true;
    }

  private:
    // The widget that `o` is, found by its address alone (the control that
    // has the keyboard, as a rule): events also reach objects of libraries
    // built without type information (the web engine's), which no call may
    // touch.
    static QWidget* widgetDe(const QObject* o) {
        if (QWidget* f = QApplication::focusWidget(); static_cast<const QObject*>(f) == o) return f;
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget* w : widgets)
            if (static_cast<const QObject*>(w) == o) return w;
        return nullptr;
    }

    bool enCours_ = false;
};
}  // namespace

namespace {
// A frame over the scroll area that has the keyboard (a text box of several
// lines, a tree, a page view): they show none of their own. Report lists
// draw theirs. The frame goes round the whole box, drawn only over the part
// of it that shows: it follows the box, and the page it lies on as that
// page scrolls.
class MarqueFocus : public QWidget {
  public:
    explicit MarqueFocus(QWidget* fenetre) : QWidget(fenetre) {
        setObjectName(QStringLiteral("marqueFocus"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* maintenant) { suivre(maintenant); });
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        dessinerFocus(this, p, cadre_);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                placer();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void suivre(QWidget* focus) {
        QWidget* w = focus;
        // The scroll area itself, when its viewport or a child has the focus.
        while (w && !qobject_cast<QAbstractScrollArea*>(w) && w->parentWidget() && !w->isWindow())
            w = w->parentWidget();
        auto* zone = qobject_cast<QAbstractScrollArea*>(w);
        // A control on a scrolled panel shows its own mark.
        auto* panneau = qobject_cast<QScrollArea*>(zone);
        const bool controleDuPanneau =
            panneau && panneau->widget() && focus && panneau->widget()->isAncestorOf(focus);
        if (!zone || zone->window() != parentWidget() || qobject_cast<ctl::ListeRapport*>(zone) ||
            controleDuPanneau)
            zone = nullptr;
        if (zone != zone_) surveiller(zone);
        placer();
        if (isVisible()) raise();
    }

    // The box and each of its containers up to the window: the frame moves
    // with each of them.
    void surveiller(QWidget* zone) {
        for (const QPointer<QWidget>& w : surveilles_)
            if (w) w->removeEventFilter(this);
        surveilles_.clear();
        zone_ = zone;
        for (QWidget* w = zone; w && w != parentWidget(); w = w->parentWidget()) {
            w->installEventFilter(this);
            surveilles_ << w;
        }
    }

    void placer() {
        const QRect vu = zone_ && zone_->isVisible() ? partieVisible(zone_) : QRect();
        if (vu.isEmpty()) {
            hide();
            return;
        }
        cadre_ = QRect(zone_->mapTo(parentWidget(), QPoint(0, 0)) - vu.topLeft(), zone_->size());
        setGeometry(vu);
        show();
        update();
    }

    QPointer<QWidget> zone_;
    QList<QPointer<QWidget>> surveilles_;
    QRect cadre_;  // the whole box, in the frame's coordinates
};
}  // namespace

void ordonnerClavier(QWidget* fenetre, const QList<QWidget*>& horsTab) {
    if (!fenetre) return;
    static QPointer<TabSurLeVisible> tab;
    if (!tab && qApp) {
        tab = new TabSurLeVisible(qApp);
        qApp->installEventFilter(tab);
    }
    if (!fenetre->findChild<QWidget*>(QStringLiteral("marqueFocus"), Qt::FindDirectChildrenOnly))
        new MarqueFocus(fenetre);
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (w->window() != fenetre) continue;
        if (horsTab.contains(w)) {
            w->setFocusPolicy(Qt::NoFocus);
        } else if (qobject_cast<ctl::Bouton*>(w) || qobject_cast<QCheckBox*>(w) ||
                   qobject_cast<QRadioButton*>(w)) {
            w->setFocusPolicy(Qt::StrongFocus);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            t->setTabChangesFocus(true);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->setTabChangesFocus(true);
        }
    }
    QList<QWidget*> ordre;
    ordonner(fenetre, fenetre, ordre);
    for (qsizetype i = 1; i < ordre.size(); ++i) QWidget::setTabOrder(ordre[i - 1], ordre[i]);
}

}  // namespace ui

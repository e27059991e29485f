#include "legendes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include "core/etat.h"
#include "core/parametres.h"
#include "platform/controles/bouton.h"
#include "platform/controles/image.h"
#include "platform/controles/panneau.h"
#include "platform/legendes.h"
#include "platform/twips.h"

namespace {

// ---- Where a text lies and where it can be seen -----------------------------

// The part of `w`, in its own coordinates, that its containers show, up to
// `racine`. The content of a scroll area counts whole: it scrolls.
QRect zoneVisible(const QWidget* w, const QWidget* racine) {
    QRect r = w->rect();
    QPoint origine;  // the origin of `c` in `w`'s coordinates
    for (const QWidget* c = w; c != racine && !c->isWindow() && c->parentWidget();
         c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        if (const auto* s = qobject_cast<const QScrollArea*>(p->parentWidget());
            s && s->widget() == c)
            break;
        origine -= c->pos();
        r &= QRect(origine, p->size());
    }
    return r;
}

// A text laid out in `zone` as QPainter::drawText lays it out with these
// flags: across, the advance of its lines; down, the ink of its letters,
// from the top of the highest accent to the bottom of the lowest descender.
QRect etendue(const QFont& police, const QRect& zone, int drapeaux, const QString& texte) {
    const QFontMetrics m(police);
    const QRect boite = m.boundingRect(zone, drapeaux, texte);
    int haut = 0, bas = 0;
    bool encre = false;
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
        if (ligne.trimmed().isEmpty()) continue;
        const QRect e = m.tightBoundingRect(ligne);
        haut = encre ? std::min(haut, e.top()) : e.top();
        bas = encre ? std::max(bas, e.bottom()) : e.bottom();
        encre = true;
    }
    if (!encre) return {};
    // The first baseline lies an ascent below the top of the lines, the
    // last one a descent above their bottom.
    return QRect(QPoint(boite.left(), boite.top() + m.ascent() + haut),
                 QPoint(boite.right(), boite.bottom() + 1 - m.descent() + bas));
}

QString nom(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    QString chemin = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) return p->objectName() + "/" + chemin;
    return chemin;
}

QString decrire(const QWidget* w, const QString& texte, const QString& defaut) {
    return QStringLiteral("%1 \"%2\": %3").arg(nom(w), texte.left(60), defaut);
}

// What the text laid out in `texte` lacks of the room `place`: nothing when
// it lies inside.
QString manque(const QRect& texte, const QRect& place) {
    if (texte.isNull()) return {};
    QStringList r;
    if (texte.left() < place.left() || texte.right() > place.right())
        r << QStringLiteral("needs %1 px wide from %2, has %3 from %4")
                 .arg(texte.width())
                 .arg(texte.left())
                 .arg(place.width())
                 .arg(place.left());
    if (texte.top() < place.top() || texte.bottom() > place.bottom())
        r << QStringLiteral("ink from %1 to %2 px down, shown from %3 to %4")
                 .arg(texte.top())
                 .arg(texte.bottom())
                 .arg(place.top())
                 .arg(place.bottom());
    return r.join(QStringLiteral(", "));
}

// The ink of every text measured, where the window shows it: two texts
// that draw over each other are cut too.
struct Encre {
    const QWidget* w;
    QRect r;  // in the coordinates of the window measured
    QString texte;
};
std::vector<Encre>* encres = nullptr;

void noterEncre(const QWidget* w, const QWidget* racine, const QRect& encre, const QString& texte) {
    if (!encres || encre.isEmpty()) return;
    encres->push_back({w, QRect(w->mapTo(racine, encre.topLeft()), encre.size()), texte});
}

// A field, a box or a list: a text drawn over it or under it is cut.
bool estBoite(const QWidget* w) {
    if (qobject_cast<const QScrollArea*>(w)) return false;  // a panel that scrolls
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// A control that hides what lies under it.
bool opaque(const QWidget* w) {
    if (estBoite(w)) return true;
    if (const auto* p = qobject_cast<const ctl::Panneau*>(w))
        return !p->imageFond().isNull() || !p->couleurFond().isValid() ||
               p->couleurFond().alpha() == 255;
    if (const auto* i = qobject_cast<const ctl::Image*>(w)) return !i->image().isNull();
    return false;
}

// The content of the scroll area `w` lies in, or nullptr: what lies there
// meets only what lies there, the rest of it being reached by scrolling.
const QWidget* contenuDefilant(const QWidget* w) {
    for (const QWidget* c = w; c && c->parentWidget(); c = c->parentWidget())
        if (const auto* s = qobject_cast<const QScrollArea*>(c->parentWidget()->parentWidget());
            s && s->widget() == c)
            return c;
    return nullptr;
}

// True when `haut` is drawn over `bas` (neither holds the other).
bool dessus(const QWidget* haut, const QWidget* bas) {
    for (const QWidget* a = haut; a; a = a->parentWidget()) {
        const QWidget* p = a->parentWidget();
        if (!p) break;
        for (const QWidget* b = bas; b; b = b->parentWidget()) {
            if (b->parentWidget() != p) continue;
            const QObjectList& enfants = p->children();
            return enfants.indexOf(const_cast<QWidget*>(a)) >
                   enfants.indexOf(const_cast<QWidget*>(b));
        }
    }
    return false;
}

QStringList chevauchements(const std::vector<Encre>& l, const QWidget* racine) {
    QStringList r;
    // What the controls over a text hide of it: all of it, and it is not
    // seen; part of it, and it is cut. A text over a field or a list is cut.
    std::vector<bool> cachee(l.size(), false);
    for (const QWidget* b : racine->findChildren<QWidget*>()) {
        if (!opaque(b) || !b->isVisibleTo(racine)) continue;
        const QRect vu = zoneVisible(b, racine);
        if (vu.isEmpty()) continue;
        const QRect boite(b->mapTo(racine, vu.topLeft()), vu.size());
        for (size_t i = 0; i < l.size(); ++i) {
            const Encre& e = l[i];
            if (cachee[i] || e.w == b || b->isAncestorOf(e.w) || e.w->isAncestorOf(b) ||
                contenuDefilant(e.w) != contenuDefilant(b) || !e.r.intersects(boite))
                continue;
            const bool sous = dessus(b, e.w);
            if (sous && boite.contains(e.r))
                cachee[i] = true;
            else if (sous || estBoite(b))
                r << QStringLiteral("%1 \"%2\" runs under or over %3")
                         .arg(nom(e.w), e.texte.left(60), nom(b));
        }
    }
    for (size_t i = 0; i < l.size(); ++i)
        for (size_t j = i + 1; j < l.size(); ++j) {
            const Encre& a = l[i];
            const Encre& b = l[j];
            // A caption and its shadow show the same text.
            if (cachee[i] || cachee[j] || a.texte == b.texte || !a.r.intersects(b.r) ||
                contenuDefilant(a.w) != contenuDefilant(b.w))
                continue;
            r << QStringLiteral("%1 \"%2\" and %3 \"%4\" draw over each other")
                     .arg(nom(a.w), a.texte.left(60), nom(b.w), b.texte.left(60));
        }
    return r;
}

// A text drawn in `zone` of `w` and clipped to `coupe`, as its containers
// show it. `largeurLibre`: a filler whose width does not count.
QString defautTexte(const QWidget* w, const QWidget* racine, const QString& texte,
                    const QFont& police, const QRect& zone, int drapeaux, const QRect& coupe,
                    bool largeurLibre = false) {
    QRect t = etendue(police, zone, drapeaux, texte);
    if (t.isNull()) return {};
    const QRect place = coupe & zoneVisible(w, racine);
    if (largeurLibre)
        t = QRect(place.left(), t.top(), std::min(t.width(), place.width()), t.height());
    noterEncre(w, racine, t & place, texte);
    const QString m = manque(t, place);
    if (!m.isEmpty()) return decrire(w, texte, m);
    // A word wider than the room of a text that wraps.
    if (drapeaux & Qt::TextWordWrap) {
        const QFontMetrics fm(police);
        for (const QString& mot : texte.split(QRegularExpression(QStringLiteral("\\s+"))))
            if (fm.horizontalAdvance(mot) > zone.width())
                return decrire(w, texte,
                               QStringLiteral("word \"%1\" needs %2 px wide, has %3")
                                   .arg(mot)
                                   .arg(fm.horizontalAdvance(mot))
                                   .arg(zone.width()));
    }
    return {};
}

// Whether a caption (a label, a check box, an option) must show whole:
// shortened with its whole text as its tooltip, it counts as cut.
bool legendesEntieres = false;

// A caption shortened with "…" shows its whole text as its tooltip.
QString defautRaccourci(const QWidget* w, const QString& texte, const QString& affiche) {
    if (affiche != texte && w->toolTip() != texte)
        return decrire(w, texte, QStringLiteral("shortened without its whole text as tooltip"));
    return {};
}

QString defautLegende(const QWidget* w, const QString& texte, const QString& affiche) {
    if (legendesEntieres && affiche != texte)
        return decrire(w, texte, QStringLiteral("caption shortened to \"%1\"").arg(affiche));
    return defautRaccourci(w, texte, affiche);
}

// ---- Each kind of control ---------------------------------------------------

QString defautEtiquette(const QLabel* l, const QWidget* racine) {
    const QString texte = l->text();
    if (texte.trimmed().isEmpty() || l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texte)))
        return {};
    const QString affiche = ui::legendeAffichee(l);
    if (QString d = defautLegende(l, texte, affiche); !d.isEmpty()) return d;
    QRect zone = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int retrait = l->indent() >= 0      ? l->indent()
                        : l->frameWidth() > 0 ? QFontMetrics(l->font()).horizontalAdvance('x') / 2
                                              : 0;
    if (l->alignment() & Qt::AlignLeft) zone.setLeft(zone.left() + retrait);
    if (l->alignment() & Qt::AlignRight) zone.setRight(zone.right() - retrait);
    const int drapeaux = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return defautTexte(l, racine, affiche, l->font(), zone, drapeaux, l->rect());
}

QString defautCase(const QAbstractButton* b, const QWidget* racine) {
    const QString texte = b->text();
    if (texte.trimmed().isEmpty()) return {};
    const QString affiche = ui::legendeAffichee(b);
    if (QString d = defautLegende(b, texte, affiche); !d.isEmpty()) return d;
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = affiche;
    const bool option = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QRect zone = b->style()->subElementRect(
        option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
    return defautTexte(b, racine, affiche, b->font(), zone,
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, b->rect());
}

QString defautBouton(const ctl::Bouton* b, const QWidget* racine, bool valeurs) {
    const QString texte = b->caption();
    if (texte.trimmed().isEmpty() || (b->plat() && !valeurs)) return {};
    const QString affiche = ui::legendeAffichee(b);
    if (QString d = defautRaccourci(b, texte, affiche); !d.isEmpty()) return d;
    // A value shortened to its box ends at the box's right edge, where its
    // "…" is: that edge shows.
    if (const QRect vu = zoneVisible(b, racine); affiche != texte && vu.right() < b->rect().right())
        return decrire(b, texte,
                       QStringLiteral("shortened to \"%1\", its last %2 px past what shows of it")
                           .arg(affiche)
                           .arg(b->rect().right() - vu.right()));
    const QRect zone = b->rect().adjusted(3, 1, -3, -1);
    const int drapeaux = b->alignement() | (b->plat() ? Qt::TextSingleLine : Qt::TextWordWrap);
    // The empty-field placeholder is a row of dots as long as the field.
    const bool remplissage = b->plat() && texte == ChampVide();
    return defautTexte(b, racine, b->plat() ? affiche : affiche.trimmed(), b->font(), zone,
                       drapeaux, zone, remplissage);
}

QString defautPanneau(const ctl::Panneau* p, const QWidget* racine) {
    const QString texte = p->caption();
    if (texte.trimmed().isEmpty() || p->pourcentage() >= 0) return {};
    if (!qobject_cast<const ctl::Cadre*>(p)) {
        const QRect zone = p->rect().adjusted(3, 1, -3, -1);
        return defautTexte(p, racine, texte, p->font(), zone, p->alignement() | Qt::TextWordWrap,
                           zone);
    }
    // A frame's heading: one line, in bold, along its top edge.
    QFont gras = p->font();
    gras.setBold(true);
    const QRect bande(6, 0, p->width() - 12, ui::px(300));
    return defautTexte(p, racine, texte, gras, bande, p->alignement() | Qt::TextSingleLine, bande);
}

// A command button of the toolkit (message boxes, calendars): its text
// beside its icon, within its face.
QString defautBoutonBoite(const QAbstractButton* b, const QWidget* racine) {
    const QString texte = b->text();
    if (texte.trimmed().isEmpty()) return {};
    if (qobject_cast<const QToolButton*>(b)) {
        const QSize besoin = b->sizeHint();
        if (b->width() < besoin.width() || b->height() < besoin.height())
            return decrire(b, texte,
                           QStringLiteral("needs %1x%2 px, has %3x%4")
                               .arg(besoin.width())
                               .arg(besoin.height())
                               .arg(b->width())
                               .arg(b->height()));
        return {};
    }
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = texte;
    QRect zone = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    if (!b->icon().isNull()) zone.setLeft(zone.left() + b->iconSize().width() + 4);
    return defautTexte(b, racine, texte, b->font(), zone, Qt::AlignCenter | Qt::TextShowMnemonic,
                       b->rect());
}

QString defautChamp(const QLineEdit* e, const QWidget* racine) {
    const QString texte = e->displayText();
    if (texte.trimmed().isEmpty()) return {};
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect r = e->style()
                        ->subElementRect(QStyle::SE_LineEditContents, &o, e)
                        .marginsRemoved(e->textMargins());
    const QFontMetrics m(e->font());
    const int marge = 2;  // the field's own margin before its text
    const QRect ligne(r.x() + marge, r.y() + (r.height() - m.height() + 1) / 2,
                      r.width() - 2 * marge, m.height());
    QRect t =
        etendue(e->font(), ligne, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texte);
    const QRect place = r & zoneVisible(e, racine);
    noterEncre(e, racine, t & place, texte);
    QString d = manque(t, QRect(ligne.left(), place.top(), ligne.width(), place.height()) & place);
    return d.isEmpty() ? QString() : decrire(e, texte, d);
}

QString defautListeDeroulante(const QComboBox* c, const QWidget* racine) {
    if (c->isEditable()) return {};  // its field is measured as one
    const QString texte = c->currentText();
    if (texte.trimmed().isEmpty()) return {};
    QStyleOptionComboBox o;
    o.initFrom(c);
    const QRect champ =
        c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    return defautTexte(c, racine, texte, c->font(), champ.adjusted(1, 0, -1, 0),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, champ);
}

// A box of several lines shows at least its first line, below its margin.
QString defautBoite(const QAbstractScrollArea* b, const QFont& police, double marge) {
    const int besoin = QFontMetrics(police).height() + static_cast<int>(marge);
    if (b->viewport()->height() < besoin)
        return decrire(b, QString(),
                       QStringLiteral("one line needs %1 px high, has %2")
                           .arg(besoin)
                           .arg(b->viewport()->height()));
    return {};
}

// A box that cannot scroll shows its whole text, on the lines it wraps to.
QString defautBoiteFixe(const QPlainTextEdit* b) {
    const QString texte = b->toPlainText();
    if (texte.trimmed().isEmpty() || b->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return {};
    const int marge = static_cast<int>(b->document()->documentMargin());
    const QRect place = b->viewport()->rect().adjusted(marge, marge, -marge, -marge);
    const QRect t = QFontMetrics(b->font()).boundingRect(
        QRect(place.topLeft(), QSize(place.width(), 100000)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texte);
    if (t.height() <= place.height() + marge && t.width() <= place.width() + marge) return {};
    return decrire(b, texte,
                   QStringLiteral("its text needs %1x%2 px, the box shows %3x%4 and cannot scroll")
                       .arg(t.width())
                       .arg(t.height())
                       .arg(place.width())
                       .arg(place.height()));
}

// A panel that scrolls shows its bars when its content is larger than it.
QString defautDefilement(const QScrollArea* d) {
    const QWidget* c = d->widget();
    if (!c) return {};
    const QSize vue = d->viewport()->size();
    if ((c->height() > vue.height() && !d->verticalScrollBar()->isVisibleTo(d)) ||
        (c->width() > vue.width() && !d->horizontalScrollBar()->isVisibleTo(d)))
        return decrire(d, QString(),
                       QStringLiteral("content %1x%2 px in %3x%4 without a scroll bar")
                           .arg(c->width())
                           .arg(c->height())
                           .arg(vue.width())
                           .arg(vue.height()));
    return {};
}

// The rows of a list, each text in its column, and its column headers.
QStringList defautsListe(const QAbstractItemView* v) {
    QStringList r;
    const QAbstractItemModel* modele = v->model();
    if (!modele) return r;
    const auto* arbre = qobject_cast<const QTreeView*>(v);
    const QStyle* style = v->style();
    const int marge = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    const int lignes = std::min(modele->rowCount(), 300);
    for (int ligne = 0; ligne < lignes; ++ligne) {
        if (arbre && arbre->isRowHidden(ligne, {})) continue;
        for (int colonne = 0; colonne < modele->columnCount(); ++colonne) {
            if (arbre && arbre->isColumnHidden(colonne)) continue;
            const QModelIndex i = modele->index(ligne, colonne);
            const QString texte = i.data(Qt::DisplayRole).toString();
            const QRect cellule = v->visualRect(i);
            if (texte.trimmed().isEmpty() || cellule.isEmpty()) continue;
            const QVariant p = i.data(Qt::FontRole);
            const QFont police = p.isValid() ? p.value<QFont>() : v->font();
            QRect zone = cellule.adjusted(marge, 0, -marge, 0);
            if (i.data(Qt::CheckStateRole).isValid())
                zone.setLeft(zone.left() +
                             style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, v) + marge);
            if (const QVariant icone = i.data(Qt::DecorationRole); !icone.isNull()) {
                const int l = icone.canConvert<QPixmap>() ? icone.value<QPixmap>().width()
                              : v->iconSize().isValid()
                                  ? v->iconSize().width()
                                  : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, v);
                zone.setLeft(zone.left() + l + 2 * marge);
            }
            const QRect t = etendue(police, zone, Qt::AlignLeft | Qt::AlignVCenter, texte);
            const QString nomLigne = QStringLiteral("%1 row %2").arg(nom(v)).arg(ligne + 1);
            if (t.top() < cellule.top() || t.bottom() > cellule.bottom())
                r << QStringLiteral("%1 \"%2\": ink from %3 to %4 px down, row from %5 to %6")
                         .arg(nomLigne, texte)
                         .arg(t.top())
                         .arg(t.bottom())
                         .arg(cellule.top())
                         .arg(cellule.bottom());
            else if (t.width() > zone.width() && i.data(Qt::ToolTipRole).toString() != texte)
                r << QStringLiteral(
                         "%1 \"%2\": needs %3 px wide, has %4, without its whole text as "
                         "tooltip")
                         .arg(nomLigne, texte)
                         .arg(t.width())
                         .arg(zone.width());
        }
    }
    const QHeaderView* entete = arbre ? arbre->header() : nullptr;
    if (entete && entete->isVisible()) {
        const int margeEntete = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete);
        for (int s = 0; s < entete->count(); ++s) {
            if (entete->isSectionHidden(s)) continue;
            const QString texte = modele->headerData(s, Qt::Horizontal).toString();
            if (texte.trimmed().isEmpty()) continue;
            const QRect section(entete->sectionViewportPosition(s), 0, entete->sectionSize(s),
                                entete->height());
            const QRect t =
                etendue(entete->font(), section.adjusted(margeEntete, 0, -margeEntete, 0),
                        Qt::AlignLeft | Qt::AlignVCenter, texte);
            if (const QString m =
                    manque(t, section.adjusted(margeEntete, 0, -margeEntete, 0) &
                                  QRect(0, 0, entete->width() + 100000, entete->height()));
                !m.isEmpty())
                r << decrire(entete, texte, m);
        }
    }
    return r;
}

QStringList mesurer(const QWidget* racine, bool tout) {
    QStringList r;
    std::vector<Encre> vues;
    encres = &vues;
    legendesEntieres = tout;
    for (const QWidget* w : racine->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(racine) || zoneVisible(w, racine).isEmpty()) continue;
        QString defaut;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            defaut = defautEtiquette(l, racine);
        else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            defaut = defautCase(static_cast<const QAbstractButton*>(w), racine);
        else if (const auto* b = qobject_cast<const ctl::Bouton*>(w))
            defaut = defautBouton(b, racine, tout);
        else if (const auto* p = qobject_cast<const ctl::Panneau*>(w))
            defaut = defautPanneau(p, racine);
        else if (!tout)
            continue;
        else if (const auto* d = qobject_cast<const QScrollArea*>(w))
            defaut = defautDefilement(d);
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            defaut = defautBoutonBoite(b, racine);
        else if (const auto* e = qobject_cast<const QLineEdit*>(w))
            defaut = defautChamp(e, racine);
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            defaut = defautListeDeroulante(c, racine);
        else if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
            defaut = defautBoite(t, t->font(), t->document()->documentMargin());
            if (defaut.isEmpty()) defaut = defautBoiteFixe(t);
        } else if (const auto* t = qobject_cast<const QTextEdit*>(w))
            defaut = defautBoite(t, t->font(), t->document()->documentMargin());
        else if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
            r << defautsListe(v);
        if (!defaut.isEmpty()) r << defaut;
    }
    encres = nullptr;
    return r + chevauchements(vues, racine);
}

}  // namespace

QStringList TextesCoupes(const QWidget* racine) {
    return mesurer(racine, true);
}

QStringList LegendesCoupees(const QWidget* racine) {
    return mesurer(racine, false);
}

void ChoisirPolice(const QString& nom, int taille, bool gras, bool italique) {
    param::setFontName(nom);
    param::setFontSize(taille);
    param::setFontBold(gras);
    param::setFontItalic(italique);
}

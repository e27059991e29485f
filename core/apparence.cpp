/*
 * Reads the user's text colour and font from the settings into an Apparence and copies them onto
 * report lists and other controls, then tracks each list's highlighted item in the list's tag.
 * LireApparence gathers the settings, PoliceApparence and colorer turn them into a font and a
 * palette, and appliquerListe and AppliquerCouleurControle apply them. Both of those also write
 * Etat().CouleurSelection, which Surligner later paints with. AppliquerCouleursPrincipal reads the
 * settings once and walks the main window's lists and album-sheet controls by name. Surligner and
 * IndexSurligne share the tag as the store of the highlighted 1-based position.
 */
#include "core/apparence.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

#include "core/etat.h"
#include "core/parametres.h"
#include "platform/controles/listerapport.h"
#include "platform/couleur.h"
#include "platform/elements.h"
#include "platform/proprietes.h"
#include "stockage/texte.h"

namespace {
// Relative luminance of a colour (0 black, 1 white).
double luminance(const QColor& c) {
    // Undoes the sRGB transfer curve: channel values up to 0.04045 lie on its straight segment,
    // and higher ones on the 2.4 power curve.
    const auto lineaire = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Green weighs most and blue least, so pure red gives 0.2126, white gives 1 and black gives 0.
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) +
           0.0722 * lineaire(c.blueF());
}
}  // namespace

double Contraste(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 added to both sides keeps the ratio finite for black, and max over min makes
    // argument order irrelevant: white against black gives 1.05 / 0.05 = 21, and any colour
    // against itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FondLisible(const QColor& texte) {
    // Ties go to white. For pure red text (luminance 0.2126), white gives 1.05 / 0.2626 ≈ 4.0 and
    // black gives 0.2626 / 0.05 ≈ 5.25, so the base is black.
    return Contraste(texte, Qt::white) >= Contraste(texte, Qt::black) ? QColor(Qt::white)
                                                                      : QColor(Qt::black);
}

Apparence LireApparence() {
    Apparence a;
    a.couleur = param::Forecolor();
    a.gras = param::FontBold();
    a.italique = param::FontItalic();
    a.taille = param::FontSize();
    a.police = param::FontName();
    return a;
}

QColor CouleurSelectionPour(qint64 couleur) {
    // Only the exact value 255, red in the Windows RGB order of Apparence::couleur, selects the
    // other colour; every other value, even a near red, gets 255.
    return couleur == 255 ? couleur::depuisRgb(0xFF0000) : couleur::depuisRgb(255);
}

QFont PoliceApparence(const QFont& base, const Apparence& a) {
    QFont f = base;
    // Bold and italic are always overwritten, but a size of 0 or less and a blank family name keep
    // those of `base`.
    f.setBold(a.gras);
    f.setItalic(a.italique);
    if (a.taille > 0) f.setPointSize(a.taille);
    if (!a.police.trimmed().isEmpty()) f.setFamily(a.police);
    return f;
}

namespace {
void colorer(QWidget* c, const QColor& couleur) {
    if (!c) return;
    // A control that publishes a couleurTexte property takes the colour through it, and its
    // palette is left untouched; other controls get the colour in all three text roles of their
    // palette.
    if (c->metaObject()->indexOfProperty("couleurTexte") >= 0) {
        c->setProperty("couleurTexte", couleur);
        return;
    }
    QPalette pal = c->palette();
    pal.setColor(QPalette::WindowText, couleur);
    pal.setColor(QPalette::Text, couleur);
    pal.setColor(QPalette::ButtonText, couleur);
    // A text box keeps its text readable: its base follows the colour.
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
        qobject_cast<QTextEdit*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
        qobject_cast<QComboBox*>(c))
        pal.setColor(QPalette::Base, FondLisible(couleur));
    c->setPalette(pal);
}
}  // namespace

namespace {
// AppliquerCouleurListe with the settings already read.
void appliquerListe(ctl::ListeRapport* liste, const QString& indexMarque, const Apparence& a) {
    if (!liste) return;
    const QColor texte = couleur::depuisRgb(a.couleur);
    liste->setCouleurTexte(texte);
    // Must be set before the loop below, which paints the marked item with it.
    Etat().CouleurSelection = CouleurSelectionPour(a.couleur);
    const qint64 marque =
        texte::PartieEntiere(texte::Val(indexMarque), 0, liste->nombre()).value_or(0);
    // Every item is repainted, not only the marked one: with indexMarque "3" on a ten-item list,
    // item 3 takes CouleurSelection and items 1–2 and 4–10 take the text colour.
    for (int i = 1; i <= liste->nombre(); ++i)
        liste->setCouleurElement(i, i == marque ? Etat().CouleurSelection : texte);
    liste->setFont(PoliceApparence(liste->font(), a));
}
}  // namespace

void AppliquerCouleurControle(QWidget* controle, const Apparence& a) {
    if (!controle) return;
    colorer(controle, couleur::depuisRgb(a.couleur));
    // Any control, list or not, rewrites the shared selection colour; since every caller derives
    // it from the same setting, the last call wins without conflict.
    Etat().CouleurSelection = CouleurSelectionPour(a.couleur);
    controle->setFont(PoliceApparence(controle->font(), a));
}

void AppliquerCouleurListe(ctl::ListeRapport* liste, const QString& indexMarque) {
    if (liste) appliquerListe(liste, indexMarque, LireApparence());
}

void AppliquerCouleurControle(QWidget* controle) {
    if (controle) AppliquerCouleurControle(controle, LireApparence());
}

void AppliquerCouleursPrincipal() {
    QWidget* f = ui::fenetre(QStringLiteral("Frmmain"));
    if (!f) return;
    // Read once and passed on, so the dozens of controls below do not each read the settings
    // again.
    const Apparence app = LireApparence();
    if (QWidget* anim = ui::controle(f, "Anim")) {
        anim->hide();
        // The title first gets the user's colour and font, then the steps below override them:
        // 12-point bold upright, and black text set last by colorer.
        AppliquerCouleurControle(anim, app);
        QFont p = anim->font();
        p.setPointSize(12);
        p.setBold(true);
        p.setItalic(false);
        anim->setFont(p);
        anim->show();
        colorer(anim, Qt::black);
    }
    for (const QString& nom :
         {QStringLiteral("Liste"), QStringLiteral("LFilms"), QStringLiteral("ListeExL")}) {
        auto* l = ui::controle<ctl::ListeRapport>(f, nom);
        // Liste keeps its highlighted position in the tag of the LTDroit control, while the other
        // two lists keep it in their own tag.
        const QString marque =
            ui::tag(ui::controle(f, nom == "Liste" ? QStringLiteral("LTDroit") : nom));
        appliquerListe(l, marque, app);
    }
    // Album sheet, in this order; "A|B" names two control arrays done
    // element by element, "A()" one array.
    static const char* const kControles[] = {
        "LScena",   "Scena",        "LDessin",     "LColor",      "LEdit",     "LNomI",
        "LActI",    "Dessin",       "Color",       "Edit",        "NomI|ActI", "LEtatD",
        "LLieuD",   "LieuD",        "LDateD",      "DateD",       "LHist",     "Hist",
        "LInfos",   "Infos",        "LGenre",      "Genre()",     "LColl",     "Coll()",
        "LPays",    "Pays()",       "LNumKadro",   "NumKadro",    "LSerie",    "Serie",
        "LNbPage",  "NbPage",       "LISBN",       "ISBN",        "LISSN",     "ISSN",
        "LEtat",    "Etat",         "LFormat",     "LEditionOri", "LSerieLim", "LCoffret",
        "LDPret",   "LNPret",       "LDA",         "LPrixA",      "DA",        "PrixA",
        "LCotes",   "LMois",        "Mois|Cotes",  "DPret",       "NPret",     "Format",
        "LBrochee", "LDepotLegale", "DepotLegale", "LDateParu",   "Dateparu",  "LCouleur",
        "Couleur",  "LIntegral",    "LHorsSerie"};
    for (const char* c : kControles) {
        const QString nom = QString::fromLatin1(c);
        if (nom.contains('|')) {
            const QString a = nom.section('|', 0, 0), b = nom.section('|', 1, 1);
            const QList<int> indices = ui::indicesElements(f, a);
            // Indices come from the first array only: element i of A is done, then element i of B,
            // and an element of B whose index A lacks is skipped.
            for (int i : indices) {
                AppliquerCouleurControle(ui::element(f, a, i), app);
                AppliquerCouleurControle(ui::element(f, b, i), app);
            }
        } else if (nom.endsWith("()")) {
            // Drops the trailing "()" to get the array's name.
            const QString a = nom.chopped(2);
            for (int i : ui::indicesElements(f, a))
                AppliquerCouleurControle(ui::element(f, a, i), app);
        } else {
            AppliquerCouleurControle(ui::controle(f, nom), app);
        }
        if (nom == "LNPret") {
            // The loan labels are always red.
            colorer(ui::controle(f, "LDPret"), couleur::depuisRgb(255));
            // Runs once LNPret is reached, so both loan labels, LDPret coming just before it in
            // the table, have already taken the user's colour, which this overrides while their
            // font stays the user's.
            colorer(ui::controle(f, "LNPret"), couleur::depuisRgb(255));
        }
    }
}

int IndexSurligne(const ctl::ListeRapport* liste) {
    return static_cast<int>(texte::Val(ui::tag(liste)));
}

void Surligner(ctl::ListeRapport* liste, int i) {
    liste->setCouleurElement(i, Etat().CouleurSelection);
    liste->setGrasElement(i, true);
    // Read before setTag below, which overwrites it.
    const int ancien = IndexSurligne(liste);
    // The old item is reset only when it is a different item and still within 1..nombre().
    // Highlighting the same item twice keeps it bold, and a position left over from a longer list
    // is ignored.
    if (ancien != i && ancien >= 1 && ancien <= liste->nombre()) {
        liste->setCouleurElement(ancien, QColor());
        liste->setGrasElement(ancien, false);
    }
    ui::setTag(liste, QString::number(i));
}

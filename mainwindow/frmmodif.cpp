#include "mainwindow/frmmodif.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>

#include "core/base.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/listes.h"
#include "core/parametres.h"
#include "core/tables.h"
#include "core/textes.h"
#include "mainwindow/dialogue.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/listes.h"
#include "mainwindow/pop.h"
#include "platform/clavier.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/elements.h"
#include "platform/interaction/messages.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/twips.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {

constexpr int kLargeur = 5700;
constexpr int kHauteur = 6660;

QString* champPaire(Paire p) {
    EtatProgramme& e = Etat();
    switch (p) {
        case Paire::Album:
            return &e.ChampAlbum;
        case Paire::Serie:
            return &e.ChampSerie;
        case Paire::Auteur:
            return &e.ChampAuteur;
        case Paire::Editeur:
            return &e.ChampEditeur;
        case Paire::ExLibris:
            return &e.ChampExLibris;
        case Paire::Presse:
            return &e.ChampPresse;
    }
    return &e.ChampAlbum;
}

QString* valeurPaire(Paire p) {
    EtatProgramme& e = Etat();
    switch (p) {
        case Paire::Album:
            return &e.ValeurAlbum;
        case Paire::Serie:
            return &e.ValeurSerie;
        case Paire::Auteur:
            return &e.ValeurAuteur;
        case Paire::Editeur:
            return &e.ValeurEditeur;
        case Paire::ExLibris:
            return &e.ValeurExLibris;
        case Paire::Presse:
            return &e.ValeurPresse;
    }
    return &e.ValeurAlbum;
}

qint32 cleElement(const QTreeWidgetItem* item) {
    return item ? static_cast<qint32>(NumeroDeCle(item->data(0, RoleCleElement).toString())) : 0;
}

}  // namespace

void AfficherChoix() {
    fenetres::afficher(QStringLiteral("FrmModif"));
}

FrmModif::FrmModif(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmModif");
    setAttribute(Qt::WA_DeleteOnClose);
    const CadreDialogue cadre = ConstruireCadreDialogue(this, kLargeur, kHauteur);
    SSSplash1 = cadre.SSSplash1;
    Titre = cadre.Titre;
    Quit = cadre.Quit;

    Saisie = new QLineEdit(this);
    Saisie->setObjectName("Saisie");
    ui::placer(Saisie, 240, 690, kLargeur - 480, 360);
    Liste = new QTreeWidget(this);
    Liste->setObjectName("Liste");
    ui::placer(Liste, 240, 1140, kLargeur - 480, 4140);
    Liste->setRootIsDecorated(false);
    Liste->setHeaderHidden(true);
    Liste->setColumnCount(0);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    SaisieDate = new QCalendarWidget(this);
    SaisieDate->setObjectName("SaisieDate");
    ui::placer(SaisieDate, 240, 1140, kLargeur - 480, 4140);
    SaisieDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    SaisieDate->setLocale(LocaleInterface());  // month and day names of the interface
    for (int k = 0; k < 3; ++k) {
        auto* m = new ctl::Bouton(this);
        m->setObjectName(ui::nomElement("Menu", k));
        ui::placer(m, 240 + k * 1770, 5430, 1650, 390);
        m->setSurvolColore(true);
        m->setEnabled(k == 0);  // rename and delete wait for an entry
        Menu[static_cast<size_t>(k)] = m;
    }
    Valider = new ctl::Bouton(this);
    Valider->setObjectName("Valider");
    ui::placer(Valider, kLargeur - 240 - 1650, 6000, 1650, 420);
    Valider->setSurvolColore(true);
    QFont gras = Valider->font();
    gras.setBold(true);
    Valider->setFont(gras);

    connect(Liste, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { Liste_Click(item); });
    // An entry reached with the keyboard in the list is picked as a click
    // picks it (the type-ahead, which moves it from the entry box, is not).
    connect(Liste, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && focusWidget() == Liste && QApplication::mouseButtons() == Qt::NoButton)
            Liste_Click(item);
    });
    connect(Saisie, &QLineEdit::textChanged, this, [this] { Saisie_Change(); });
    connect(SaisieDate, &QCalendarWidget::clicked, this, &FrmModif::SaisieDate_Click);
    // Enter on a day of the calendar (or a double-click) takes it.
    connect(SaisieDate, &QCalendarWidget::activated, this, [this](const QDate& jour) {
        SaisieDate_Click(jour);
        confirmer();
    });
    for (int k = 0; k < 3; ++k)
        connect(Menu[static_cast<size_t>(k)], &ctl::Bouton::clic, this,
                [this, k](bool v) { Menu_Click(k, v); });
    connect(Valider, &ctl::Bouton::clic, this, &FrmModif::Valider_Click);
    connect(Quit, &ctl::Bouton::clic, this, &FrmModif::Quit_Click);

    Form_Load();
}

void FrmModif::Traduire() {
    for (int k = 0; k < 3; ++k) Menu[static_cast<size_t>(k)]->setCaption(Texte(173 + k));
    Valider->setCaption(Texte(176));
    Quit->setToolTip(Texte(10));
    T_Libelle = {Texte(50),  Texte(51), Texte(62), " " + Texte(172), Texte(209) + " ",
                 Texte(210), Texte(56), Texte(57), Texte(52),        Texte(53)};
}

void FrmModif::Form_Load() {
    EtatProgramme& e = Etat();
    Traduire();
    e.ListesModifiees = false;
    for (ctl::Etiquette* t : Titre) t->setCaption(TitreProduit);
    RendreDateInVisible();
    Liste->setHeaderLabels({QStringLiteral("Titre")});
    Liste->setColumnWidth(0, ui::px(ui::largeur(Liste) - 300));
    ui::pointeurPerso(Liste->viewport(), true);

    // Tab in visual order; the keyboard goes to the entry box, whatever the mode.
    ui::ordonnerClavier(this, {Quit});
    Saisie->setFocus();
    const OuvertureChoix o = OuvertureDuChamp(e.ChampEnCours);
    mode_ = o.mode;
    if (o.mode == ModeChoix::Date) {
        RendreDateVisible();
        return;
    }
    if (o.mode == ModeChoix::Maintenance) Valider->hide();
    if (o.table.isEmpty()) return;
    QString valeur;
    Frmmain* f = Frmmain::existe() ? Frmmain::instance() : nullptr;
    switch (o.source) {
        case SourceValeur::ValeurEnCours:
            valeur = e.ValeurEnCours;
            break;
        case SourceValeur::Legende:
            if (auto* b = f ? ui::controle<ctl::Bouton>(f, o.controle) : nullptr)
                valeur = b->caption();
            else
                valeur = e.ValeurEnCours;
            break;
        case SourceValeur::SelectionListe:
            if (f && f->Liste->selection() > 0) valeur = f->Liste->texteSelection();
            break;
        case SourceValeur::SelectionPresse:
            if (f && f->ListeExL->selection() > 0) valeur = f->ListeExL->texteSelection();
            break;
        case SourceValeur::Aucune:
            break;
    }
    RemplirListeChoix(o.table, Liste, valeur, Menu[1], Saisie);
    saisieInitiale_ = Saisie->text();
    if (o.mode != ModeChoix::Liste || !BrancheDuChamp(e.ChampEnCours)) return;
    Essayer([&] { cleChamp_ = CleDuChamp(e.ChampEnCours, e.NumEnCours); });
    // Among entries of the text the field shows, the one it holds is the
    // one selected.
    for (int i = 0; cleChamp_ && i < Liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Liste->topLevelItem(i);
        if (cleElement(item) != *cleChamp_ || !dao::MemeNom(item->text(0), saisieInitiale_))
            continue;
        Liste->setCurrentItem(item);
        item->setSelected(true);
        Liste->scrollToItem(item);
        break;
    }
}

void FrmModif::RendreDateInVisible() {
    SaisieDate->hide();
    Liste->show();
    Saisie->show();
    for (ctl::Bouton* m : Menu) m->show();
}

void FrmModif::RendreDateVisible() {
    SaisieDate->show();
    Liste->hide();
    for (ctl::Bouton* m : Menu) m->hide();
    const QString valeur = Etat().ValeurEnCours;
    Saisie->setText(valeur);
    if (EstChampVide(valeur) || valeur == ChampVide()) {
        SaisieDate->setSelectedDate(QDate::currentDate());
        return;
    }
    // A value that cannot be read leaves the calendar on today.
    if (const auto jour = LireDate(valeur, LocaleInterface())) SaisieDate->setSelectedDate(*jour);
}

void FrmModif::SaisieDate_Click(const QDate& jour) {
    Saisie->setText(TexteDate(jour, LocaleInterface()));
}

void FrmModif::Liste_Click(QTreeWidgetItem* item) {
    if (!item) return;
    renommee_ = nullptr;
    choisieParClic_ = true;
    clic_ = true;
    Saisie->setText(item->text(0));
    clic_ = false;
    majBoutonSupprimer(item);
}

void FrmModif::majBoutonSupprimer(QTreeWidgetItem* item) {
    const auto t = TableMaintenance(Etat().ChampEnCours);
    if (t) {
        bool utilisee = true;
        if (Essayer([&] { utilisee = EntreeUtilisee(t->table, cleElement(item)); }))
            Menu[2]->setEnabled(!utilisee);
    }
    Menu[1]->setEnabled(true);
}

void FrmModif::Saisie_Change() {
    // A click writes its entry's text here: that entry stays the one picked,
    // also when an earlier entry reads the same.
    if (clic_) return;
    // Texts compared as names are: in canonical composition, letter case
    // folded (an accent typed as a separate mark is the same accent).
    const QString t = dao::CasseNom(Saisie->text());
    for (int i = 0; i < Liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Liste->topLevelItem(i);
        if (!dao::CasseNom(item->text(0)).startsWith(t)) continue;
        Liste->scrollToItem(item);
        Liste->setCurrentItem(item);
        item->setSelected(true);
        renommee_ = nullptr;
        return;
    }
    // No entry begins with the text: none stays highlighted, since Enter
    // then stores or adds the text itself. The entry whose text the user
    // is changing stays the one a rename acts on.
    if (QTreeWidgetItem* c = Liste->currentItem(); c && c->isSelected()) renommee_ = c;
    Liste->clearSelection();
}

bool FrmModif::VerifierExist() const {
    const QString t = dao::FormeNom(Saisie->text());
    for (int i = 0; i < Liste->topLevelItemCount(); ++i)
        if (dao::FormeNom(Liste->topLevelItem(i)->text(0)) == t) return true;
    return false;
}

std::optional<qint32> FrmModif::entreeChoisie() const {
    QTreeWidgetItem* item = Liste->currentItem();
    if (!item || !item->isSelected() || item->text(0) != Saisie->text()) return std::nullopt;
    return cleElement(item);
}

void FrmModif::Menu_Click(int index, bool valeur) {
    if (!valeur || index < 0 || index > 2) return;
    ctl::Bouton* bouton = Menu[static_cast<size_t>(index)];
    const auto t = TableMaintenance(Etat().ChampEnCours);
    Saisie->setText(texte::Trim(Saisie->text()));
    const QString texte = Saisie->text();
    QTreeWidgetItem* choisi = Liste->currentItem();
    if (choisi && !choisi->isSelected()) choisi = nullptr;

    if (index == 0) {
        if (VerifierExist()) {
            ui::message(ui::Style::Information,
                        Dire("La donnée existe déjà !", "This entry already exists!"),
                        TitreProduit);
            bouton->setValeur(false);
            bouton->setCouleurTexte(Qt::black);
            return;
        }
        if (t && !texte.isEmpty()) {
            std::optional<qint32> cle;
            if (Essayer([&] { cle = EcrireEntree(*t, 0, texte); }) && cle) {
                auto* item = new QTreeWidgetItem(Liste, QStringList{texte});
                item->setData(0, RoleCleElement, CleElement(*cle));
                Liste->setCurrentItem(item);
                item->setSelected(true);
                Liste->scrollToItem(item);
            }
        }
    } else if (index == 1) {
        if (!choisi) choisi = renommee_;
        if (t && choisi && !texte.isEmpty() && !VerifierExist()) {
            if (Essayer([&] { EcrireEntree(*t, cleElement(choisi), texte); }))
                choisi->setText(0, texte);
        }
    } else if (t && choisi) {
        // The entry deleted is the one selected now, which the type-ahead may
        // have changed since the delete button was enabled: it is checked
        // again.
        bool utilisee = true;
        Essayer([&] { utilisee = EntreeUtilisee(t->table, cleElement(choisi)); });
        if (!utilisee && Essayer([&] { SupprimerEntree(*t, cleElement(choisi)); })) {
            if (renommee_ == choisi) renommee_ = nullptr;
            delete choisi;
        }
        Menu[2]->setEnabled(false);
    }
    bouton->setValeur(false);
    bouton->setCouleurTexte(Qt::black);
    Etat().ListesModifiees = true;
}

void FrmModif::Valider_Click(bool valeur) {
    if (ferme_) return;
    if (valeur)
        if (const BrancheValider* b = BrancheDuChamp(Etat().ChampEnCours)) enregistrer(*b);
    ferme_ = true;
    Valider->setValeur(false);
    fermer();
}

void FrmModif::enregistrer(const BrancheValider& b) {
    using V = BrancheValider::Valeur;
    EtatProgramme& e = Etat();
    const int vue = param::Tris();
    const QString entree = Saisie->text();
    const bool vide = texte::EstVide(entree);
    // A date left on the empty-field placeholder: no day was picked.
    if (b.date && entree == ChampVide()) return;
    // An album's linked entry is changed by picking another one; a blank
    // entry leaves the album as it is rather than showing a field that the
    // album still holds.
    if (b.valeur == V::Cle && vide && b.paire == Paire::Album) return;

    Frmmain* f = Frmmain::instance();
    ctl::Bouton* bouton = b.element ? ui::element<ctl::Bouton>(f, b.controle, e.IndexEnCours)
                                    : ui::controle<ctl::Bouton>(f, b.controle);
    const QString legende = b.legendeBrute ? entree : vide ? ChampVide() : entree;

    std::optional<qint32> cle;
    if (b.valeur == V::Cle && b.recherche && !vide) {
        // A database that cannot be read or written leaves the field alone.
        // The entry picked is the one stored, whatever its text; without
        // another entry picked, the field keeps its own.
        auto choisie = entreeChoisie();
        if (!choisieParClic_ && cleChamp_ && dao::MemeNom(entree, saisieInitiale_))
            choisie = cleChamp_;
        if (!Essayer([&] { cle = CleDeLEntree(*b.recherche, entree, choisie); }) || !cle) return;
    }
    if (bouton) bouton->setCaption(legende);
    // A date saver writes the caption as it stands: never the placeholder.
    if (b.date && legende == ChampVide()) return;

    if (b.valeur == V::Saisie) *valeurPaire(b.paireValeur) = entree;
    if (b.valeur == V::Cle) *valeurPaire(b.paireValeur) = cle ? QString::number(*cle) : QString();
    *champPaire(b.paire) = b.code;
    if (!b.lien.isEmpty() && cle) Essayer([&] { RemplacerLienAlbum(b.lien, e.NumEnCours, *cle); });
    if (b.enregistrer) Essayer(b.enregistrer);
    // Nothing of this save stays in a pair that no saver emptied.
    if (!b.enregistrer || b.paireValeur != b.paire) {
        e.ChampAlbum.clear();
        e.ValeurAlbum.clear();
    }

    if (b.rechargement < 0) return;
    if (vue == b.rechargement) {
        const std::array<QString, 10>& t = T_Libelle;
        switch (vue) {
            case 1:
                ChargerListe("Serie", "Nom", " " + t[0] + " ", " " + t[1], vue);
                break;
            case 7:
                ChargerListe("Editeur", "Nom", " " + t[2] + " ", " " + t[3], vue);
                break;
            case 3:
                // t[4] already ends in its blank.
                ChargerListe("Auteurs", "Nom", " " + t[4], " " + t[5], vue);
                break;
            case 4:
                ChargerListe("Auteurs", "Nom", " " + t[6], " " + t[7], vue);
                break;
            case 2:
                ChargerListe("Auteurs", "Nom", " " + t[8], " " + t[9], vue);
                break;
            default:
                break;
        }
    }
    if (ui::tag(Pop::instance()) == "Liste") f->ListeHaute();
}

void FrmModif::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        confirmer();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmModif::confirmer() {
    ctl::Bouton* b = mode_ == ModeChoix::Maintenance ? Menu[0] : Valider;
    if (b->isEnabled() && !ferme_) b->click();
}

void FrmModif::Quit_Click(bool valeur) {
    if (!valeur || ferme_) return;
    quitter();
    Quit->setValeur(false);
    fermer();
}

// Closing without saving, whichever way: the Quit button, Esc or the
// window's close.
void FrmModif::quitter() {
    EtatProgramme& e = Etat();
    e.ValeurEnCours.clear();
    if (e.ListesModifiees) {
        const int vue = param::Tris();
        static const std::pair<const char*, int> kRechargements[] = {
            {"LSerie", 1}, {"LDessin", 2},  {"LScena", 3},
            {"LColor", 4}, {"LEditeur", 7}, {"LColl", 8}};
        for (const auto& [code, v] : kRechargements)
            if (e.ChampEnCours == QLatin1String(code) && vue == v) AfficherListeTri(vue);
    }
    ferme_ = true;
}

void FrmModif::fermer() {
    close();
}

void FrmModif::done(int resultat) {
    // However it closes, the next opening builds a fresh dialog, even
    // before this one is gone.
    if (!ferme_) quitter();
    fenetres::oublier(QStringLiteral("FrmModif"), this);
    QDialog::done(resultat);
}

// The language menu of the menu bar: the language files of the folder
// "langues", one item each in the taskbar window's menu; the one picked
// becomes defaut.lng of the data folder, for this start and the next.

#include <QDir>
#include <QMenu>

#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/textes.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/pop.h"
#include "platform/interaction/dialogues.h"
#include "platform/proprietes.h"
#include "stockage/fichiers.h"
#include "stockage/texte.h"

void Frmmain::AfficherPays() {
    EtatProgramme& e = Etat();
    Pop* pop = Pop::instance();
    e.FichierLangueChoisi.clear();
    pop->viderPayss();

    // Ordinary files only (no folders, no hidden or system files), in the
    // order the file system gives them.
    const QStringList fichiers =
        QDir(CheminDonnees("langues"))
            .entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Readable, QDir::Unsorted);
    for (int k = 0; k < fichiers.size(); ++k) {
        QAction* a = pop->chargerPayss(k);
        a->setText(fichiers[k]);
        a->setVisible(true);
    }
    if (pop->Payss[0]->text().isEmpty()) {
        pop->Payss[0]->setVisible(false);
        return;
    }
    pop->executer(ui::menu(pop->MenuPays, Menu[5]));
    if (e.FichierLangueChoisi.isEmpty()) return;

    const QString actif = CheminDonnees("defaut.lng");
    // A pick that cannot become defaut.lng still applies to this start; a
    // copy that fails halfway leaves the former defaut.lng whole.
    const QString source =
        CopierFichier(e.FichierLangueChoisi, actif).isEmpty() ? actif : e.FichierLangueChoisi;
    const std::array<QString, NombreTextes> avant = e.TableTraduction;
    const LegendesAvantLangue legendes{LTGauche->caption(), LBGauche->caption(),
                                       Detail_Film[0]->caption(), ui::tag(Btn_Detail_Film[0]),
                                       LTCentre->caption()};
    // A file that cannot be read leaves every text as it was.
    if (!ChargerFichierLangue(source)) return;
    AppliquerLangueQt();  // the standard dialogs follow the new language
    Traduire();
    pop->Traduire();  // the view titles of F1 to F9 and the menus
    if (LTDroit->caption() != Liste->texteSelection())
        ListeBasse();
    else
        ListeHaute();
    // Everything on screen speaks the new language at once: the captions
    // that came from the former texts, and the values of the entry shown
    // (colour, format, periodicity, ratings...), loaded again where they
    // lie; then its pages are laid out again for the new texts' widths.
    retraduireLegendes(avant, legendes);
    rechargerFicheAffichee();
    disposerFicheAffichee();
}

namespace {
// Where a former text stands in a caption.
enum class Place { Toute, Fin, Dedans };

// `legende` with the former text of one of `textes` (the whole caption, its
// end, or anywhere in it) replaced by the present text of the same number;
// unchanged when it holds none of them.
QString retraduit(const QString& legende, const std::array<QString, NombreTextes>& avant,
                  std::initializer_list<int> textes, Place place) {
    for (const int n : textes) {
        if (n < 0 || n >= NombreTextes) continue;
        const QString& ancien = avant[static_cast<size_t>(n)];
        if (ancien.isEmpty()) continue;
        switch (place) {
            case Place::Toute:
                if (legende == ancien) return Texte(n);
                break;
            case Place::Fin:
                if (legende.endsWith(ancien)) return legende.chopped(ancien.size()) + Texte(n);
                break;
            case Place::Dedans:
                if (const auto i = legende.indexOf(ancien); i >= 0)
                    return QString(legende).replace(i, ancien.size(), Texte(n));
                break;
        }
    }
    return legende;
}
}  // namespace

void Frmmain::retraduireLegendes(const std::array<QString, NombreTextes>& avant,
                                 const LegendesAvantLangue& l) {
    // The upper list's title and count, written by the view that filled it:
    // the list's own count, or the album strip's.
    if (const VueListe* v = DefinitionVue(static_cast<int>(texte::Val(ui::tag(Liste))))) {
        LTGauche->setCaption(retraduit(l.titre, avant, {v->texteTitre}, Place::Dedans));
        // The view switch of the function keys writes the publishers' count
        // with text 63.
        LBGauche->setCaption(retraduit(l.nombre, avant, {v->texteSuffixe, 38, 63}, Place::Fin));
    }
    // Page 0 and its hint: the album's, a record's, or the window's own.
    Detail_Film[0]->setCaption(retraduit(l.page0, avant, {74, 49, 96}, Place::Toute));
    ui::setTag(Btn_Detail_Film[0], retraduit(l.bullePage0, avant, {74, 49, 96}, Place::Toute));
    // The lower-list switch names the list it shows, the press list too.
    LTCentre->setCaption(retraduit(l.centre, avant, {39, 60}, Place::Toute));
    ui::setTag(Loops, Texte(Loops->valeur() ? 67 : 66));
}

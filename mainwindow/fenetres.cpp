#include "mainwindow/fenetres.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <deque>

#include "mainwindow/frmmain.h"
#include "mainwindow/frmmodif.h"
#include "mainwindow/frmmodif2.h"
#include "platform/interaction/dialogues.h"

namespace fenetres {

namespace {
// The field editors belong to the main window itself: they are known from
// the start, and every opening of the one-line editor builds it afresh.
QHash<QString, Createur> createursDeBase() {
    QHash<QString, Createur> c;
    c.insert(QStringLiteral("FrmModif"), [] { return new FrmModif; });
    c.insert(QStringLiteral("FrmModif2"), [] { return new FrmModif2; });
    return c;
}

struct Registre {
    QHash<QString, Createur> createurs = createursDeBase();
    QHash<QString, QPointer<QWidget>> instances;
    std::deque<QString> file;
    bool enCours = false;
};

Registre& registre() {
    static Registre r;
    return r;
}

// A dialog belongs to the window it opens over (another dialog, such as the
// launcher beneath the loans dialog, or else the main window): the window
// manager keeps it over that one and hands the keyboard back to it when the
// dialog goes. That window is `dessous`, or else the active one.
void rattacher(QWidget* w, QWidget* dessous = nullptr) {
    if (!Frmmain::existe() || w == Frmmain::instance()) return;
    if (!dessous) dessous = QApplication::activeWindow();
    if (!dessous || dessous == w || !dessous->isVisible()) dessous = Frmmain::instance();
    QWindow* parent = dessous->windowHandle();
    if (!parent) parent = Frmmain::instance()->windowHandle();
    if (!parent) return;
    w->winId();
    if (QWindow* fenetre = w->windowHandle(); fenetre && fenetre != parent)
        fenetre->setTransientParent(parent);
}
}  // namespace

void enregistrer(const QString& nom, Createur createur) {
    registre().createurs.insert(nom, std::move(createur));
}

bool connue(const QString& nom) {
    return registre().createurs.contains(nom);
}

QWidget* instance(const QString& nom) {
    Registre& r = registre();
    QPointer<QWidget>& p = r.instances[nom];
    if (!p) {
        const auto it = r.createurs.constFind(nom);
        if (it == r.createurs.constEnd() || !*it) return nullptr;
        p = (*it)();
        if (p && p->objectName().isEmpty()) p->setObjectName(nom);
    }
    return p;
}

void oublier(const QString& nom, QWidget* fenetre) {
    Registre& r = registre();
    const auto it = r.instances.find(nom);
    if (it != r.instances.end() && it->data() == fenetre) r.instances.erase(it);
}

void afficher(const QString& nom) {
    Registre& r = registre();
    if (!instance(nom)) return;
    r.file.push_back(nom);
    if (r.enCours) return;
    r.enCours = true;
    while (!r.file.empty()) {
        const QString suivant = r.file.front();
        r.file.pop_front();
        if (QWidget* w = instance(suivant)) {
            rattacher(w);
            ui::modal(w);
        }
    }
    r.enCours = false;
}

bool navigationEnCours() {
    return registre().enCours;
}

void restaurer(const QString& nom) {
    QWidget* w = instance(nom);
    if (!w || w->isVisible()) return;
    if (!registre().enCours) return afficher(nom);
    // One dialog of the chain is on screen still (a dialog that minimises
    // leaves the chain): queued behind it, the restored one would only come
    // once that one has closed.
    rattacher(w, QApplication::activeModalWidget());
    ui::modal(w);
}

QString nomPourCode(int code) {
    switch (code) {
        case 0:
            return "Manuelle";
        case 1:
        case 2:
        case 3:
            return "Facile";
        case 4:
            return "Pret";
        case 5:
            return "Stats";
        case 7:
            return "Impression";
        case 8:
            return "Acquisition";
        case 9:
            return "Recherche";
        case 10:
            return "BDNet";
        case 11:
            return "Polices";
        case CodeTextures:
            return "Textures";
        case 80:
            return "Splash";
        default:
            return QString();
    }
}

void oublierTout() {
    Registre& r = registre();
    for (auto& p : r.instances)
        if (p) delete p.data();
    r = Registre();
}

}  // namespace fenetres

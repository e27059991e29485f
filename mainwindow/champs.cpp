// The detail pages' field handlers. Each value button acts only while it is
// pressed and is released once its editor has closed (the click its release
// raises does nothing); gauges, check boxes, options and text boxes save on
// every event.

#include "mainwindow/champs.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/jauge.h"
#include "core/ouvrir.h"
#include "core/parametres.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmmodif.h"
#include "mainwindow/photos.h"
#include "mainwindow/pop.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/interaction/dialogues.h"
#include "platform/proprietes.h"
#include "recordpages/pages.h"
#include "stockage/texte.h"

// ---- Cycles -----------------------------------------------------------------

PasCycle CycleCouleur(const QString& legende, const std::array<QString, 3>& types) {
    if (legende == types[2]) return {types[0], 2};
    if (legende == types[0]) return {types[1], 3};
    if (legende == types[1]) return {ChampVide(), 0};
    return {types[2], 1};
}

PasCycle CycleFormat(const QString& legende, const std::array<QString, 4>& formats) {
    if (legende == formats[3]) return {formats[0], 2};
    if (legende == formats[0]) return {formats[1], 3};
    if (legende == formats[1]) return {formats[2], 0};
    return {formats[3], 1};
}

PasCycle CycleParution(const QString& legende, const std::array<QString, 8>& periodes) {
    for (int k = 0; k < 8; ++k)
        if (legende == periodes[static_cast<size_t>(k)]) {
            const int suivant = (k + 1) % 8;
            return {periodes[static_cast<size_t>(suivant)], suivant};
        }
    return {periodes[0], 0};
}

QString AdresseWeb(const QString& legende) {
    const QString t = texte::Trim(legende);
    if (t.isEmpty() || legende == ChampVide()) return QString();
    if (t.contains(QLatin1String("://")) ||
        t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return t;
    return "http://" + t;
}

namespace {

// The main window whose pages are connected (set before the window is
// known as the single instance).
Frmmain*& fenetre() {
    // A function-local static, returned by reference so that RelierChamps can set it; it is null
    // until then, so each relier function must run after that assignment.
    static Frmmain* f = nullptr;
    return f;
}
Frmmain* F() {
    return fenetre();
}

// The index of a control array element from its name "Nom(i)"; -1 for a
// single control.
int indexDe(const QObject* o) {
    // For example, "Cotes(3)" gives 3, while "Cotes" and "Cotes(x)" give -1; for "A(1)(2)" only
    // the last parentheses count, giving 2.
    const QString n = o->objectName();
    const int p = n.lastIndexOf('(');
    if (p < 0 || !n.endsWith(')')) return -1;
    bool ok = false;
    const int i = n.mid(p + 1, n.size() - p - 2).toInt(&ok);
    return ok ? i : -1;
}

// Connects the handlers of a control array to each of its elements: those
// present now and those a loader adds later (connected as soon as they
// receive their element name).
class Relieur : public QObject {
  public:
    using Action = std::function<void(QWidget*)>;

    static void relier(QWidget* racine, const QString& nom, Action a) {
        // An array with no element at this moment gets no Relieur, so elements added to it later
        // are not connected.
        QList<int> indices = ui::indicesElements(racine, nom);
        if (indices.isEmpty()) return;
        // One Relieur per container, found again by its object name and shared by every array
        // whose first element lives there; only that container's new children are watched.
        QWidget* conteneur = ui::element(racine, nom, indices.first())->parentWidget();
        auto* r =
            static_cast<Relieur*>(conteneur->findChild<QObject*>(kNom, Qt::FindDirectChildrenOnly));
        if (!r) r = new Relieur(conteneur);
        // The numbers are unique across all calls, which lets a widget's property record which
        // branches it has already received.
        static int numero = 0;
        r->branches_.push_back({++numero, nom, std::move(a)});
        // The existing elements are connected at once; back() is the branch just added, and it is
        // used before the vector can grow again.
        for (int i : indices) r->brancher(ui::element(racine, nom, i), r->branches_.back());
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Always returns false, so the container still handles every event itself.
        if (e->type() != QEvent::ChildAdded) return false;
        // The new child is not built yet: wait for its name.
        QObject* enfant = static_cast<QChildEvent*>(e)->child();
        connect(enfant, &QObject::objectNameChanged, this, [this, enfant](const QString& n) {
            auto* w = qobject_cast<QWidget*>(enfant);
            if (!w) return;
            for (const Branche& b : branches_)
                if (n.startsWith(b.nom + "(")) brancher(w, b);
        });
        return false;
    }

  private:
    struct Branche {
        int numero;
        QString nom;
        Action action;
    };
    static constexpr const char* kNom = "relieurChamps";
    // Parented to the container, so it is destroyed along with it and its filter goes too.
    explicit Relieur(QWidget* conteneur) : QObject(conteneur) {
        setObjectName(kNom);
        conteneur->installEventFilter(this);
    }
    // Each connection once per element.
    static void brancher(QWidget* w, const Branche& b) {
        // The widget's list of branch numbers already applied keeps an element that is both
        // present now and renamed later from getting the same handler twice.
        const char* marque = "champsRelies";
        QVariantList relies = w->property(marque).toList();
        if (relies.contains(b.numero)) return;
        relies << b.numero;
        w->setProperty(marque, relies);
        b.action(w);
    }
    std::vector<Branche> branches_;
};

ctl::Bouton* bouton(const QString& nom) {
    // Returns null when the main window has no such control; callers skip those.
    return ui::controle<ctl::Bouton>(F(), nom);
}

// ---- The three ways of editing --------------------------------------------

// A picker field: the context, the picker, then the release.
void champChoix(ctl::Bouton* b, bool valeur, const QString& champ, int index) {
    // Only the press acts; the release that this function raises comes back with valeur false and
    // stops here.
    if (!valeur) return;
    EtatProgramme& e = Etat();
    e.ChampEnCours = champ;
    e.ValeurEnCours = b->caption();
    // A negative index leaves the former IndexEnCours in place.
    if (index >= 0) e.IndexEnCours = index;
    // The QPointer lets the release be skipped if the button no longer exists when AfficherChoix
    // returns.
    QPointer<ctl::Bouton> p(b);
    AfficherChoix();
    if (p) p->setValeur(false);
}

// A text field: the one-line editor, then the release (Nom and Prenom stay
// pressed until the pointer leaves them).
void champTexte(ctl::Bouton* b, bool valeur, int code, const QString& champ, int index,
                bool resteEnfonce = false) {
    if (!valeur) return;
    // Only IndexEnCours is stored here; the field name goes to SaisirChampTexte itself.
    if (index >= 0) Etat().IndexEnCours = index;
    QPointer<ctl::Bouton> p(b);
    SaisirChampTexte(code, b, champ);
    // With resteEnfonce the button stays pressed, and the callers release it later.
    if (p && !resteEnfonce) p->setValeur(false);
}

// The field menu of a date or a line, on the right button.
void menuChamp(ctl::Bouton* b, Qt::MouseButton bouton, QPoint position, const QString& champ,
               int index) {
    // Any button other than the right one does nothing, and the field's context is left unchanged.
    if (bouton != Qt::RightButton) return;
    EtatProgramme& e = Etat();
    e.ChampEnCours = champ;
    e.ValeurEnCours = b->caption();
    if (index >= 0) e.IndexEnCours = index;
    Pop* pop = Pop::instance();
    // The context is stored before the menu runs, as in champChoix, so the same fields describe
    // the field that was right-clicked.
    pop->executer(ui::menu(pop->MenuSuppDate, position));
}

// An immediate save: the field name (and a value) into the pair, then the
// saver. A saver that cannot write leaves the record as it was.
void enregistrer(QString EtatProgramme::*champ, const QString& nom, void (*saver)()) {
    Etat().*champ = nom;
    Essayer(saver);
}
void enregistrer(QString EtatProgramme::*champ, const QString& nom, QString EtatProgramme::*valeur,
                 const QString& v, void (*saver)()) {
    // The value is set before the field name and the saver run, so the saver sees both.
    Etat().*valeur = v;
    enregistrer(champ, nom, saver);
}

using EP = EtatProgramme;

// ---- Connections ----------------------------------------------------------

void relierTextes() {
    struct T {
        const char* nom;
        int code;
        const char* champ;
    };
    // Each entry is a button name, the editor code passed to SaisirChampTexte and the field name;
    // the button "SurNom" edits the field "Surnom", which differs only in case.
    static const T kTextes[] = {{"NumKadro", 0, "NumKadro"},
                                {"ISBN", 0, "ISBN"},
                                {"ISSN", 0, "ISSN"},
                                {"NbPage", 0, "NbPage"},
                                {"DepotLegale", 1, "DepotLegale"},
                                {"PrixA", 1, "PrixA"},
                                {"LieuD", 3, "LieuD"},
                                {"CoteSerie", 4, "CoteSerie"},
                                {"SurNom", 5, "Surnom"},
                                {"LieuN", 5, "LieuN"},
                                {"NomE", 6, "NomE"},
                                {"VilleE", 6, "VilleE"},
                                {"CPE", 6, "CPE"},
                                {"TelE", 6, "TelE"},
                                {"SiteE", 6, "SiteE"},
                                {"DescriptionX", 7, "DescriptionX"},
                                {"PrixAX", 7, "PrixAX"},
                                {"NumP", 8, "NumP"},
                                {"NomP", 8, "NomP"},
                                {"DepotLP", 8, "DepotLP"},
                                {"PrixAP", 8, "PrixAP"}};
    for (const T& t : kTextes) {
        ctl::Bouton* b = bouton(QString::fromLatin1(t.nom));
        if (!b) continue;
        const int code = t.code;
        const QString champ = QString::fromLatin1(t.champ);
        // The button is the connection's context, so the handler goes away with the button.
        QObject::connect(b, &ctl::Bouton::clic, b,
                         [b, code, champ](bool v) { champTexte(b, v, code, champ, -1); });
    }
    // Nom and Prenom stay pressed until the pointer leaves them. The editor
    // takes the pointer as it opens: that leave is not the user's, and
    // counts only if the pointer is elsewhere once the editor has closed.
    for (const char* nom : {"Nom", "Prenom"}) {
        ctl::Bouton* b = bouton(QString::fromLatin1(nom));
        if (!b) continue;
        const QString champ = QString::fromLatin1(nom);
        // Two flags kept on the button itself: kEditeur is true while its editor is open, and
        // kQuitte records a leave that happened in that time.
        static const char* const kEditeur = "editeurOuvert";
        static const char* const kQuitte = "quitteSousEditeur";
        QObject::connect(b, &ctl::Bouton::clic, b, [b, champ](bool v) {
            if (!v) return;
            QPointer<ctl::Bouton> p(b);
            b->setProperty(kEditeur, true);
            b->setProperty(kQuitte, false);
            // Code 5 with resteEnfonce set, so champTexte does not release the button.
            champTexte(b, v, 5, champ, -1, true);
            // If the button is gone after the editor, its flags cannot be reset.
            if (!p) return;
            b->setProperty(kEditeur, false);
            // The button is released only if a leave happened while the editor was open and the
            // pointer is outside the button now; otherwise it stays pressed until the next leave.
            if (b->property(kQuitte).toBool() &&
                !b->rect().contains(b->mapFromGlobal(QCursor::pos())))
                b->setValeur(false);
        });
        QObject::connect(b, &ctl::Bouton::sortie, b, [b] {
            // A leave that happens while the editor is open is only noted; one that happens after
            // it releases the button.
            if (b->property(kEditeur).toBool())
                b->setProperty(kQuitte, true);
            else
                b->setValeur(false);
        });
    }
    // Two-element arrays send their name with the index.
    for (const auto& [nom, code] : {std::pair{"SiteWeb", 4}, {"Liens", 5}, {"AdressE", 6}}) {
        const int c = code;
        Relieur::relier(F(), QString::fromLatin1(nom), [c](QWidget* w) {
            auto* b = qobject_cast<ctl::Bouton*>(w);
            if (!b) return;
            QObject::connect(b, &ctl::Bouton::clic, b,
                             [b, c](bool v) { champTexte(b, v, c, b->objectName(), -1); });
        });
    }
    // Price-quote lines: the bare name, the line in IndexEnCours.
    Relieur::relier(F(), "Cotes", [](QWidget* w) {
        auto* b = qobject_cast<ctl::Bouton*>(w);
        if (!b) return;
        QObject::connect(b, &ctl::Bouton::clic, b,
                         [b](bool v) { champTexte(b, v, 2, "Cotes", indexDe(b)); });
    });
}

void relierChoix() {
    // The button "Dateparu" edits the field "DateParu". The date buttons here are also listed in
    // kMenus, so a click opens the picker and a right press opens the field menu.
    static const std::pair<const char*, const char*> kChoix[] = {{"Serie", "Serie"},
                                                                 {"NPret", "NPret"},
                                                                 {"Edit", "Edit"},
                                                                 {"Dessin", "Dessin"},
                                                                 {"Scena", "Scena"},
                                                                 {"Color", "Color"},
                                                                 {"NomGenre", "NomGenre"},
                                                                 {"Editeur", "Editeur"},
                                                                 {"PaysN", "PaysN"},
                                                                 {"PaysE", "PaysE"},
                                                                 {"Librairie", "Librairie"},
                                                                 {"DessinX", "DessinX"},
                                                                 {"SerieX", "SerieX"},
                                                                 {"EditeurP", "EditeurP"},
                                                                 {"DA", "DA"},
                                                                 {"DPret", "DPret"},
                                                                 {"Dateparu", "DateParu"},
                                                                 {"DateD", "DateD"},
                                                                 {"DAX", "DAX"},
                                                                 {"DAP", "DAP"},
                                                                 {"Naiss", "Naiss"}};
    for (const auto& [nom, champ] : kChoix) {
        ctl::Bouton* b = bouton(QString::fromLatin1(nom));
        if (!b) continue;
        const QString c = QString::fromLatin1(champ);
        QObject::connect(b, &ctl::Bouton::clic, b, [b, c](bool v) { champChoix(b, v, c, -1); });
    }
    // Array elements: the picker receives the element's index in IndexEnCours, taken from the name
    // at click time.
    for (const char* nom : {"Genre", "Pays", "Coll", "NomI", "ActI", "Mois"}) {
        const QString c = QString::fromLatin1(nom);
        Relieur::relier(F(), c, [c](QWidget* w) {
            auto* b = qobject_cast<ctl::Bouton*>(w);
            if (!b) return;
            QObject::connect(b, &ctl::Bouton::clic, b,
                             [b, c](bool v) { champChoix(b, v, c, indexDe(b)); });
        });
    }
    // The field menus.
    static const std::pair<const char*, const char*> kMenus[] = {
        {"DA", "DA"},   {"DPret", "DPret"}, {"Dateparu", "DateParu"}, {"DateD", "DateD"},
        {"DAX", "DAX"}, {"DAP", "DAP"},     {"Naiss", "Naiss"}};
    for (const auto& [nom, champ] : kMenus) {
        ctl::Bouton* b = bouton(QString::fromLatin1(nom));
        if (!b) continue;
        const QString c = QString::fromLatin1(champ);
        // Every press reaches menuChamp, which ignores all but the right button.
        QObject::connect(b, &ctl::Bouton::sourisEnfoncee, b,
                         [b, c](Qt::MouseButton m, QPoint p) { menuChamp(b, m, p, c, -1); });
    }
    for (const char* nom : {"Mois", "Cotes", "NomI", "ActI"}) {
        const QString c = QString::fromLatin1(nom);
        Relieur::relier(F(), c, [c](QWidget* w) {
            auto* b = qobject_cast<ctl::Bouton*>(w);
            if (!b) return;
            QObject::connect(
                b, &ctl::Bouton::sourisEnfoncee, b,
                [b, c](Qt::MouseButton m, QPoint p) { menuChamp(b, m, p, c, indexDe(b)); });
        });
    }
}

void relierSauvegardes() {
    Frmmain* f = F();
    // Check boxes: the album saver reads the box itself.
    for (const char* nom :
         {"LSerieLim", "LEditionOri", "LBrochee", "LIntegral", "LHorsSerie", "LCoffret"}) {
        // The handler's int is ignored, and only the box's name goes into ChampAlbum.
        auto* c = ui::controle<ctl::CaseACocher>(f, QString::fromLatin1(nom));
        if (!c) continue;
        const QString n = QString::fromLatin1(nom);
        QObject::connect(c, &ctl::CaseACocher::clic, c,
                         [n](int) { enregistrer(&EP::ChampAlbum, n, EnregistrerAlbum); });
    }
    for (const char* nom : {"DedicaceX", "SigneX"}) {
        auto* c = ui::controle<ctl::CaseACocher>(f, QString::fromLatin1(nom));
        if (!c) continue;
        const QString n = QString::fromLatin1(nom);
        QObject::connect(c, &ctl::CaseACocher::clic, c, [n](int) {
            enregistrer(&EP::ChampExLibris, n, EnregistrerChampExLibris);
        });
    }
    for (const char* nom : {"HSP", "ReliureP"}) {
        auto* c = ui::controle<ctl::CaseACocher>(f, QString::fromLatin1(nom));
        if (!c) continue;
        const QString n = QString::fromLatin1(nom);
        QObject::connect(c, &ctl::CaseACocher::clic, c, [n](int v) {
            // These two boxes also pass their new state, as a number, in ValeurPresse.
            enregistrer(&EP::ChampPresse, n, &EP::ValeurPresse, QString::number(v),
                        EnregistrerChampPresse);
        });
    }
    // An author's roles: the role word is the box's caption.
    Relieur::relier(f, QString::fromUtf8("Métiers"), [](QWidget* w) {
        auto* c = qobject_cast<ctl::CaseACocher*>(w);
        if (!c) return;
        QObject::connect(c, &ctl::CaseACocher::clic, c, [c](int v) {
            // For example, a box captioned with a role word saves the field "Métiers|" followed by
            // that word, with the box's state as the value.
            enregistrer(&EP::ChampAuteur, QString::fromUtf8("Métiers|") + c->caption(),
                        &EP::ValeurAuteur, QString::number(v), EnregistrerChampAuteur);
        });
    });
    // The kind of an ex-libris: the index of the option chosen.
    Relieur::relier(f, "TypeExlibris", [](QWidget* w) {
        auto* o = qobject_cast<ctl::Option*>(w);
        if (!o) return;
        QObject::connect(o, &ctl::Option::clic, o, [o](bool v) {
            // Only the option being chosen saves; for example, "TypeExlibris(2)" stores the value
            // "2".
            if (!v) return;
            enregistrer(&EP::ChampExLibris, "TypeExlibris", &EP::ValeurExLibris,
                        QString::number(indexDe(o)), EnregistrerChampExLibris);
        });
    });
    // Comment boxes save at every change of their text.
    struct Boite {
        const char* nom;
        QString EP::*champ;
        void (*saver)();
    };
    static const Boite kBoites[] = {{"Hist", &EP::ChampAlbum, EnregistrerAlbum},
                                    {"Infos", &EP::ChampAlbum, EnregistrerAlbum},
                                    {"Commentaire", &EP::ChampSerie, EnregistrerChampSerie},
                                    {"Histoire", &EP::ChampSerie, EnregistrerChampSerie},
                                    {"CommA", &EP::ChampAuteur, EnregistrerChampAuteur},
                                    {"CommX", &EP::ChampExLibris, EnregistrerChampExLibris},
                                    {"CommP", &EP::ChampPresse, EnregistrerChampPresse}};
    for (const Boite& b : kBoites) {
        auto* t = ui::controle<QPlainTextEdit>(f, QString::fromLatin1(b.nom));
        if (!t) continue;
        const QString n = QString::fromLatin1(b.nom);
        // The entry is copied so that the lambda captures it by value.
        const Boite boite = b;
        // QPlainTextEdit raises textChanged for every change of its content, programmatic ones
        // included, so filling the box also calls the saver.
        QObject::connect(t, &QPlainTextEdit::textChanged, t,
                         [n, boite] { enregistrer(boite.champ, n, boite.saver); });
    }
    // Gauges: one level up, then the saver reads it from the gauge's tag.
    struct J {
        const char* nom;
        const char* champ;
        QString EP::*paire;
        void (*saver)();
    };
    // The button "Etat" saves as the field "EtatKadro", and "EtatD" uses EnregistrerLAlbum rather
    // than EnregistrerAlbum.
    static const J kJauges[] = {{"Qualite", "Qualite", &EP::ChampAlbum, EnregistrerAlbum},
                                {"Etat", "EtatKadro", &EP::ChampAlbum, EnregistrerAlbum},
                                {"EtatD", "EtatD", &EP::ChampAlbum, EnregistrerLAlbum},
                                {"NoteG", "NoteG", &EP::ChampSerie, EnregistrerChampSerie},
                                {"NoteD", "NoteD", &EP::ChampSerie, EnregistrerChampSerie},
                                {"NoteS", "NoteS", &EP::ChampSerie, EnregistrerChampSerie}};
    for (const J& j : kJauges) {
        ctl::Bouton* g = bouton(QString::fromLatin1(j.nom));
        if (!g) continue;
        const J jauge = j;
        // The new state is ignored, so every clic the gauge raises moves it one level and saves;
        // ChangerNote runs first so that the tag holds the new level before the saver reads it.
        QObject::connect(g, &ctl::Bouton::clic, g, [g, jauge](bool) {
            ChangerNote(g);
            enregistrer(jauge.paire, QString::fromLatin1(jauge.champ), jauge.saver);
        });
    }
}

void relierCycles() {
    Frmmain* f = F();
    if (ctl::Bouton* b = bouton("Couleur"))
        QObject::connect(b, &ctl::Bouton::clic, b, [b, f](bool v) {
            if (!v) return;
            // For example, a caption equal to types[0] becomes types[1] with the tag "3"; the code
            // goes in the tag, and only the field name is passed to the saver.
            const PasCycle p = CycleCouleur(b->caption(), f->TypesCouleur);
            b->setCaption(p.legende);
            ui::setTag(b, QString::number(p.code));
            enregistrer(&EP::ChampAlbum, "Couleur", EnregistrerAlbum);
            // Released at once; the clic(false) this raises stops at the test above.
            b->setValeur(false);
        });
    if (ctl::Bouton* b = bouton("Format"))
        QObject::connect(b, &ctl::Bouton::clic, b, [b, f](bool v) {
            if (!v) return;
            const PasCycle p = CycleFormat(b->caption(), f->FormatsCouverture);
            b->setCaption(p.legende);
            ui::setTag(b, QString::number(p.code));
            enregistrer(&EP::ChampAlbum, "Format", EnregistrerAlbum);
            b->setValeur(false);
        });
    if (ctl::Bouton* b = bouton("ParutionP"))
        QObject::connect(b, &ctl::Bouton::clic, b, [b, f](bool v) {
            if (!v) return;
            // Unlike the other two cycles, the period's code is passed as the saved value, and no
            // tag is set.
            const PasCycle p = CycleParution(b->caption(), f->Periodicites);
            b->setCaption(p.legende);
            enregistrer(&EP::ChampPresse, "ParutionP", &EP::ValeurPresse, QString::number(p.code),
                        EnregistrerChampPresse);
            b->setValeur(false);
        });
}

void relierPhotos() {
    Frmmain* f = F();
    Pop* pop = Pop::instance();
    // A right press on either the photo or its frame opens MenuPhoto at the press point.
    auto menuPhoto = [pop](Qt::MouseButton m, QPoint p) {
        if (m == Qt::RightButton) pop->executer(ui::menu(pop->MenuPhoto, p));
    };
    QObject::connect(f->Photo, &ctl::Image::sourisEnfoncee, f->Photo, menuPhoto);
    QObject::connect(f->Cadre, &ctl::Etiquette::sourisEnfoncee, f->Cadre, menuPhoto);
    for (int k = 0; k < 2; ++k) {
        auto menuDedicace = [pop, k](Qt::MouseButton m, QPoint p) {
            if (m != Qt::RightButton) return;
            // The menu's tag records which dedication, 0 or 1, was pressed before the menu runs,
            // so both elements of each pair share one menu.
            ui::setTag(pop->MenuPhotoDedi, QString::number(k));
            pop->executer(ui::menu(pop->MenuPhotoDedi, p));
        };
        if (auto* i = ui::element<ctl::Image>(f, "PhotoDedi", k))
            QObject::connect(i, &ctl::Image::sourisEnfoncee, i, menuDedicace);
        if (auto* c = ui::element<ctl::Panneau>(f, "FDedicace", k))
            QObject::connect(c, &ctl::Panneau::sourisEnfoncee, c, menuDedicace);
    }
    // The magnifier: its hint, the setting, the cover fitted again.
    ctl::Bouton* loupe = f->Loops;
    QObject::connect(loupe, &ctl::Bouton::clic, loupe, [f](bool v) {
        // The tag holds the hint for the magnifier's new state, T_Libelle[20] when pressed and
        // T_Libelle[19] otherwise; entering the button shows it again.
        ui::setTag(f->Loops, v ? f->T_Libelle[20] : f->T_Libelle[19]);
        f->TMenu[1]->setCaption(ui::tag(f->Loops));
        param::setLoop(v);
        // ImageTemp takes a copy of the photo before the cover is fitted again under the new
        // setting.
        f->ImageTemp->setImage(f->Photo->image());
        AjusterPhoto(f->Cadre, f->Photo);
    });
    QObject::connect(loupe, &ctl::Bouton::entree, loupe, [f] {
        f->TMenu[1]->setCaption(ui::tag(f->Loops));
        f->pMenu->show();
    });
    QObject::connect(loupe, &ctl::Bouton::sortie, loupe, [f] { f->pMenu->hide(); });
}

void relierDivers() {
    Frmmain* f = F();
    // The publisher's web site: underlined under the pointer, opened by the
    // right button.
    if (ctl::Bouton* site = bouton("SiteE")) {
        QObject::connect(site, &ctl::Bouton::entree, site, [site, f] {
            QFont police = site->font();
            police.setUnderline(true);
            site->setFont(police);
            // No hint is shown while the field holds the empty-field marker.
            site->setToolTip(EstChampVide(site->caption()) ? QString() : f->T_Libelle[28]);
        });
        QObject::connect(site, &ctl::Bouton::sortie, site, [site] {
            QFont police = site->font();
            police.setUnderline(false);
            site->setFont(police);
        });
        QObject::connect(site, &ctl::Bouton::sourisEnfoncee, site,
                         [site](Qt::MouseButton m, QPoint) {
                             if (m != Qt::RightButton) return;
                             // Only a web address goes to the shell.
                             const QString adresse = AdresseWeb(site->caption());
                             if (!adresse.isEmpty()) OuvrirAdresse(adresse);
                         });
    }
    // The fraction bar opens the series quote's editor.
    ctl::Bouton* barre = bouton("SerieSur20");
    ctl::Bouton* cote = bouton("CoteSerie");
    if (barre && cote)
        QObject::connect(barre, &ctl::Bouton::clic, barre, [cote](bool) {
            // An unpressed CoteSerie is pressed; a pressed one has its editor opened directly,
            // with the code 4 that its own handler uses.
            if (!cote->valeur())
                cote->setValeur(true);
            else
                champTexte(cote, true, 4, "CoteSerie", -1);
        });
    // The page buttons' hints.
    for (int k = 0; k < 10; ++k) {
        // Ten page buttons: button k shows picture 10 + k under the pointer and picture k
        // otherwise, so k = 3 switches between 13 and 3.
        ctl::Bouton* b = f->Btn_Detail_Film[static_cast<size_t>(k)];
        QObject::connect(b, &ctl::Bouton::entree, b, [b, f, k] {
            b->setImageRelachee(dessins::page(10 + k));
            // The hint shown is the button's tag, in the same menu line the magnifier uses.
            f->TMenu[1]->setCaption(ui::tag(b));
            f->pMenu->show();
        });
        QObject::connect(b, &ctl::Bouton::sortie, b, [b, f, k] {
            b->setImageRelachee(dessins::page(k));
            f->TMenu[1]->setCaption(QString());
            f->pMenu->hide();
        });
    }
}

}  // namespace

void RelierChamps(Frmmain* f) {
    // The window is set first, because every relier function reaches the controls through F().
    fenetre() = f;
    relierTextes();
    relierChoix();
    relierSauvegardes();
    relierCycles();
    relierPhotos();
    relierDivers();
}

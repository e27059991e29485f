// What the interaction seam shows for real: the button a question starts
// on, the hand-back after every display, and the file dialog's size and
// language.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/essais.h"
#include "platform/interaction/apresfermeture.h"
#include "platform/interaction/bureau.h"
#include "platform/interaction/clics.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/dialogues.h"
#include "platform/interaction/messages.h"
#include "platform/twips.h"
#include "support/programme.h"

namespace {

TEST(Question, StartsOnTheButtonAskedForEnterTakesItEscSaysNo) {
    const struct {
        ui::Reponse parDefaut;
        Qt::Key touche;
        QMessageBox::StandardButton bouton;
        ui::Reponse reponse;
    } cas[] = {
        {ui::Reponse::Non, Qt::Key_Return, QMessageBox::No, ui::Reponse::Non},
        {ui::Reponse::Oui, Qt::Key_Return, QMessageBox::Yes, ui::Reponse::Oui},
        {ui::Reponse::Oui, Qt::Key_Escape, QMessageBox::Yes, ui::Reponse::Non},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touche);
        QMessageBox::StandardButton depart = QMessageBox::NoButton;
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite) return;
            depart = boite->standardButton(boite->defaultButton());
            QTest::keyClick(boite, c.touche);
        });
        EXPECT_EQ(ui::message(ui::Style::Question, "Supprimer 'Zoo' ?", QString(), c.parDefaut),
                  c.reponse);
        EXPECT_EQ(depart, c.bouton);
    }
}

// The box a start shows when another copy runs is kept above every window
// of the desktop; the boxes shown after it are not.
TEST(MessageDevantTout, OnlyTheBoxAskedForIsKeptAbove) {
    std::vector<bool> dessus;
    const auto relever = [&] {
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite) return;
            dessus.push_back(boite->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QTest::keyClick(boite, Qt::Key_Return);
        });
    };
    relever();
    ui::messageDevantTout(ui::Style::Critique, "Bullaro est en cours d'utilisation");
    relever();
    ui::message(ui::Style::Information, "Fait");
    EXPECT_EQ(dessus, (std::vector<bool>{true, false}));
}

TEST(Question, TheTraceTellsTheDefaultButton) {
    ui::Scenario s;
    ui::message(ui::Style::Question, "Quitter ?");
    ui::message(ui::Style::Question, "Supprimer ?", QString(), ui::Reponse::Non);
    ui::message(ui::Style::Information, "Fait", QString(), ui::Reponse::Non);
    ASSERT_EQ(s.trace.size(), 3u);
    EXPECT_EQ(s.trace[0].parDefaut, ui::Reponse::Oui);
    EXPECT_EQ(s.trace[1].parDefaut, ui::Reponse::Non);
    EXPECT_EQ(s.trace[2].parDefaut, ui::Reponse::Ok);
}

// Every display ends by handing the keyboard back, once.
TEST(ApresFermeture, RunsOnceAfterEachKindOfDisplay) {
    int fois = 0;
    ui::setApresFermeture(nullptr, [&] { ++fois; });
    ui::Scenario s;
    s.choisirMenu("a");
    QMenu menu;
    menu.addAction("a")->setObjectName("a");
    QWidget fenetre;
    fenetre.setObjectName("Fenetre");
    const std::pair<const char*, std::function<void()>> affichages[] = {
        {"message", [] { ui::message(ui::Style::Information, "Fait"); }},
        {"ouvrir", [] { ui::fichierAOuvrir("t", "A|*.a", QDir::tempPath()); }},
        {"enregistrer", [] { ui::fichierAEnregistrer("t", "A|*.a", QDir::tempPath()); }},
        {"couleur", [] { ui::couleur(Qt::red); }},
        {"menu", [&] { EXPECT_NE(ui::menu(&menu, QPoint()), nullptr); }},
        {"modal", [&] { ui::modal(&fenetre); }},
    };
    for (const auto& [genre, afficher] : affichages) {
        SCOPED_TRACE(genre);
        fois = 0;
        afficher();
        EXPECT_EQ(fois, 1);
    }
    ui::setApresFermeture(nullptr, nullptr);
}

// The keyboard goes back to the window a display opened over, to its field;
// the program's own step runs only when that window is the main one or has
// gone.
TEST(ApresFermeture, TheKeyboardGoesBackToTheWindowThatOpened) {
    int principale = 0;
    QWidget fenetrePrincipale;
    ui::setApresFermeture(&fenetrePrincipale, [&] { ++principale; });
    QWidget dialogue, autre;
    auto* premier = new QLineEdit(&dialogue);
    auto* second = new QLineEdit(&dialogue);
    new QLineEdit(&autre);
    fenetrePrincipale.show();
    dialogue.show();
    dialogue.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogue));
    second->setFocus();

    // Meanwhile another window takes the keyboard, as a message box does.
    const auto ailleurs = [&](QWidget* w) {
        autre.show();
        autre.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&autre));
        w->close();
    };
    QWidget modale;
    modale.setObjectName("Modale");
    {
        ui::Scenario s;
        s.surModal("Modale", ailleurs);
        ui::modal(&modale);
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogue));
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_FALSE(premier->hasFocus());
    EXPECT_EQ(principale, 0);

    // Over a window that has gone, or over the main window: the program's step.
    for (QWidget* dessous : {&dialogue, &fenetrePrincipale}) {
        dessous->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dessous));
        principale = 0;
        ui::Scenario s;
        s.surModal("Modale", [&](QWidget* w) {
            dialogue.hide();
            w->close();
        });
        ui::modal(&modale);
        EXPECT_EQ(principale, 1);
        dialogue.show();
    }
    ui::setApresFermeture(nullptr, nullptr);
}

// The clicks of the mouse after one that started something
// (ui::clicSansSuite), as the window system hands them to a window: the
// tests send them to the window, not to the widget, dated by the window
// system's clock as they say (QTest dates the events it sends).
class ClicsRetenus : public ::testing::Test {
  protected:
    // A short double-click time.
    static constexpr int kDoubleClic = 200;
    // The press of the click that starts something, by the window system's
    // clock (ms).
    static constexpr int kClic = 1000000;

    void SetUp() override {
        doubleClic_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDoubleClic);
    }
    void TearDown() override {
        // Nothing held back for the next test.
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::clicsRetenus(); }, 10000));
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClic_);
    }

    // A window with a button that counts its clicks.
    struct Fenetre {
        explicit Fenetre(bool modale) {
            if (modale) w.setWindowModality(Qt::ApplicationModal);
            QObject::connect(b, &QPushButton::clicked, [this] { ++clics; });
            b->setGeometry(10, 10, 100, 30);
            w.resize(200, 80);
            w.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        }
        // A press (and its release) of the window system on the button,
        // the press dated `apres` ms after the click that started something
        // (at `clic`). Two presses of the tests are never a double-click of
        // the window system: the double-click time or more apart, or the
        // second dated before the first.
        void presser(int apres, quint32 clic = kClic) {
            dater(clic + quint32(apres));
            QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, QPoint(50, 20));
        }
        void cliquer(int apres, quint32 clic = kClic) {
            dater(clic + quint32(apres));
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(50, 20));
        }
        QWidget w;
        QPushButton* b = new QPushButton(&w);
        int clics = 0;

      private:
        // QTest dates the next press a millisecond on. The window system's
        // clock is 32-bit milliseconds, which wrap.
        static void dater(quint32 instant) { QTest::lastMouseTimestamp = int(instant - 1); }
    };

  private:
    int doubleClic_ = 0;
};

// Held back until the modal window it opens has come, then until the
// double-click time since the click is over, whichever comes last.
TEST_F(ClicsRetenus, JusquALaFenetreModaleEtLaFinDuDoubleClic) {
    Fenetre principale(false);
    for (const bool apresLeDelai : {true, false}) {
        SCOPED_TRACE(apresLeDelai ? "the window comes late" : "the window comes at once");
        QElapsedTimer depuis;
        depuis.start();
        ui::clicSansSuite(kClic);
        principale.cliquer(50);
        EXPECT_EQ(principale.clics, 0);
        if (apresLeDelai) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return depuis.hasExpired(kDoubleClic); }));
            EXPECT_TRUE(ui::clicsRetenus());
            principale.cliquer(kDoubleClic + 100);
            EXPECT_EQ(principale.clics, 0);
        }
        Fenetre modale(true);
        if (!apresLeDelai) {
            modale.cliquer(100);
            EXPECT_EQ(modale.clics, 0);
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::clicsRetenus(); }));
        EXPECT_GE(depuis.elapsed(), kDoubleClic);
        modale.cliquer(kDoubleClic + 200);
        EXPECT_EQ(modale.clics, 1);
    }
}

// The double-click time is counted as the window system dates the clicks: a
// click it dates that time after the one that started something is no rest
// of a double-click, and passes as soon as it comes, though the program has
// not counted that time yet (it was busy: it handled the first click late,
// or has the second before its own timer); one dated a millisecond earlier
// is held back. After a click that closes a window, or once the window a
// click opens is up.
TEST_F(ClicsRetenus, LeTempsDuDoubleClicSelonLHorlogeDuSysteme) {
    // A double-click time the program's clock cannot count while the test
    // runs; a case held back is ended by the next one's click.
    constexpr int kLong = 2000;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(kLong);
    Fenetre principale(false);
    struct Cas {
        const char* nom;
        bool fermeture;  // a click that closes a window, else one that opens one
        int apres;       // the next click's press, from the first's
        int clics;
        bool tour = false;  // the first dated just before the window system's clock wraps
    };
    quint32 clic = kClic;
    for (const Cas& c : {Cas{"closed, within the time", true, kLong - 1, 0},
                         Cas{"closed, the time over", true, kLong, 1},
                         Cas{"opened, within the time", false, kLong - 1, 0},
                         Cas{"opened, the time over", false, kLong, 1},
                         Cas{"opened, within the time, across the wrap", false, kLong - 1, 0, true},
                         Cas{"opened, the time over, across the wrap", false, kLong, 1, true}}) {
        SCOPED_TRACE(c.nom);
        clic = c.tour ? quint32(0) - kLong / 2 : clic + 10 * kLong;
        std::unique_ptr<Fenetre> modale;
        if (c.fermeture) {
            ui::clicQuiFerme(clic);
        } else {
            ui::clicSansSuite(clic);
            modale = std::make_unique<Fenetre>(true);
        }
        Fenetre& sous = modale ? *modale : principale;
        ASSERT_TRUE(ui::clicsRetenus());
        sous.cliquer(c.apres, clic);
        EXPECT_EQ(sous.clics, c.clics);
        EXPECT_EQ(ui::clicsRetenus(), c.clics == 0);
    }
}

// A press the window system dates within the double-click time of the click
// is the rest of a double-click, however late a busy program handles it: it
// is held back though the program's own clock has ended the hold-back
// meanwhile (the program busy longer than that time once the window it
// opened had come); one dated after that time passes. Across the wrap of the
// window system's clock too.
TEST_F(ClicsRetenus, LaSuiteDuDoubleClicTraiteeEnRetard) {
    struct Cas {
        const char* nom;
        quint32 clic;
        int apres;  // the press handled late, from the click's
        int clics;
    };
    Fenetre principale(false);
    const quint32 tour = quint32(0) - 50;
    for (const Cas& c :
         {Cas{"dated within the time", kClic, 100, 0}, Cas{"dated after it", kClic, kDoubleClic, 1},
          Cas{"dated within the time, across the wrap", tour, 100, 0},
          Cas{"dated after it, across the wrap", tour, kDoubleClic, 1}}) {
        SCOPED_TRACE(c.nom);
        ui::clicSansSuite(c.clic);
        Fenetre modale(true);
        QThread::msleep(kDoubleClic + 100);
        ASSERT_TRUE(QTest::qWaitFor([] { return !ui::clicsRetenus(); }));
        modale.cliquer(c.apres, c.clic);
        EXPECT_EQ(modale.clics, c.clics);
    }
}

// The release of a press held back never comes when its window goes
// meanwhile: the next press of that button is no release, and passes once
// clicks may.
TEST_F(ClicsRetenus, UnRelachementPerduNeRetientPasLeClicSuivant) {
    Fenetre principale(false);
    QElapsedTimer depuis;
    depuis.start();
    ui::clicSansSuite(kClic);
    {
        Fenetre partie(false);
        partie.presser(50);
        EXPECT_EQ(partie.clics, 0);
    }
    Fenetre modale(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return depuis.hasExpired(kDoubleClic); }));
    modale.cliquer(kDoubleClic + 100);
    EXPECT_EQ(modale.clics, 1);
    EXPECT_FALSE(ui::clicsRetenus());
}

// No window comes: clicks pass again at the limit, even with a press held
// whose release never came; the rest of the double-click, handled later
// still, does not.
TEST_F(ClicsRetenus, ALaLimiteQuoiQuIlRetienne) {
    Fenetre principale(false);
    ui::clicSansSuite(kClic, 400);
    principale.presser(50);
    EXPECT_TRUE(ui::clicsRetenus());
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui::clicsRetenus(); }));
    QTest::mouseRelease(principale.w.windowHandle(), Qt::LeftButton, {}, QPoint(50, 20));
    principale.cliquer(100);
    EXPECT_EQ(principale.clics, 0);
    principale.cliquer(1000);
    EXPECT_EQ(principale.clics, 1);
}

// A click that closes a window and opens none: the rest of a double-click
// is held back for the double-click time alone, no window being awaited.
TEST_F(ClicsRetenus, ApresUneFermetureLeTempsDuDoubleClicSeulement) {
    Fenetre principale(false);
    QElapsedTimer depuis;
    depuis.start();
    ui::clicQuiFerme(kClic);
    principale.cliquer(50);
    EXPECT_EQ(principale.clics, 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui::clicsRetenus(); }, 2000));
    EXPECT_GE(depuis.elapsed(), kDoubleClic);
    principale.cliquer(kDoubleClic + 100);
    EXPECT_EQ(principale.clics, 1);
}

// Whether the desktop has a program for a page is asked before opening it:
// the opener starts and says nothing when it finds none. The desktop here is
// one of the test's own, its environment put back after.
class ProgrammeDuBureau : public ::testing::Test {
  protected:
    QTemporaryDir bureau;
    QDir d{bureau.path()};

    void SetUp() override {
        for (const char* n : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS",
                              "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "BROWSER", "PATH"})
            avant_.emplace_back(
                n, qEnvironmentVariableIsSet(n) ? std::optional(qgetenv(n)) : std::nullopt);
        qputenv("BROWSER", "aucun-navigateur-ici");
    }
    void TearDown() override {
        for (const auto& [n, v] : avant_)
            if (v)
                qputenv(n.constData(), *v);
            else
                qunsetenv(n.constData());
    }
    // A desktop whose xdg-mime writes what it is asked into `demande` and
    // answers (no default) once the file `repondre` exists; the page to
    // open, an empty file.
    const QString repondre = d.filePath("repondre"), demande = d.filePath("demande");
    QString xdgMimeQuiAttend() {
        EXPECT_TRUE(d.mkpath("outils"));
        QFile outil(d.filePath("outils/xdg-mime"));
        EXPECT_TRUE(outil.open(QIODevice::WriteOnly));
        outil.write("#!/bin/sh\necho \"$@\" > '" + QFile::encodeName(demande) +
                    "'\nwhile [ ! -e '" + QFile::encodeName(repondre) +
                    "' ]; do sleep 0.02; done\n");
        outil.close();
        outil.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(d.filePath("outils")) + ":" + qgetenv("PATH"));
        QFile page(d.filePath("page.htm"));
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        return page.fileName();
    }

    // The answer for a type, once it has come.
    static std::optional<bool> reponse(const QString& type) {
        std::optional<std::optional<bool>> r;
        ui::programmeDuBureau(type, [&](std::optional<bool> p) { r = p; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 20000)) << type.toStdString();
        return r.value_or(std::nullopt);
    }

  private:
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> avant_;
};

// No default program, no browser, then one of each.
TEST_F(ProgrammeDuBureau, SeDemandeAvantDOuvrir) {
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty()) GTEST_SKIP() << "no xdg-mime";
    ASSERT_TRUE(d.mkpath("donnees/applications") && d.mkpath("config") && d.mkpath("systeme"));
    ASSERT_TRUE(QFile::link("/usr/share/mime", d.filePath("systeme/mime")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(d.filePath("donnees")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(d.filePath("config")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(d.filePath("systeme")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(d.filePath("systeme")));
    qunsetenv("XDG_CURRENT_DESKTOP");

    EXPECT_EQ(reponse("text/html"), false);
    EXPECT_EQ(reponse("x-scheme-handler/http"), false);

    QFile bureauFichier(d.filePath("donnees/applications/essai.desktop"));
    ASSERT_TRUE(bureauFichier.open(QIODevice::WriteOnly));
    bureauFichier.write(
        "[Desktop Entry]\nType=Application\nName=Essai\nExec=true %f\n"
        "MimeType=text/html;\n");
    bureauFichier.close();
    QFile choix(d.filePath("config/mimeapps.list"));
    ASSERT_TRUE(choix.open(QIODevice::WriteOnly));
    choix.write("[Default Applications]\ntext/html=essai.desktop\n");
    choix.close();
    EXPECT_EQ(reponse("text/html"), true);
    EXPECT_EQ(reponse("text/plain"), false);

    // A browser the opener falls back on opens anything.
    qputenv("BROWSER", QFile::encodeName(QStandardPaths::findExecutable("true")));
    EXPECT_EQ(reponse("text/plain"), true);
}

// The desktop's answer can take seconds: the interface goes on meanwhile,
// and "no program" is said once it has come. Here xdg-mime answers (no
// default) only once the event loop has turned.
TEST_F(ProgrammeDuBureau, LInterfaceContinuePendantQuIlRepond) {
    const QString page = xdgMimeQuiAttend();

    // The hourglass while the desktop is asked, the pointer it found after.
    const auto sablier = [] {
        const QCursor* c = QApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor;
    };
    ASSERT_FALSE(sablier());
    QStringList ordre;
    bool sablierPendant = false;
    QTimer::singleShot(0, [&] {
        ordre << "minuterie";
        sablierPendant = sablier();
        QFile(repondre).open(QIODevice::WriteOnly);
    });
    EXPECT_TRUE(ui::ouvrirFichier(page, [&] {
        ordre << "sans programme";
        EXPECT_FALSE(sablier());
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ordre.size() == 2; }, 20000));
    EXPECT_EQ(ordre, (QStringList{"minuterie", "sans programme"}));
    EXPECT_TRUE(sablierPendant);
    EXPECT_FALSE(sablier());
    QFile lue(demande);
    ASSERT_TRUE(lue.open(QIODevice::ReadOnly));
    EXPECT_EQ(lue.readAll().trimmed(), "query default text/html");
}

// A click that handed a page to the desktop is the only one it takes while
// the desktop has not answered, however long the answer takes; once it has,
// clicks pass.
TEST_F(ProgrammeDuBureau, LesClicsAttendentSaReponse) {
    const QString page = xdgMimeQuiAttend();

    QWidget fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    const int doubleClic = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QElapsedTimer depuis;
    depuis.start();
    ui::clicSansSuite(QTest::lastMouseTimestamp);
    bool repondu = false;
    EXPECT_TRUE(ui::ouvrirFichier(page, [&] { repondu = true; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return depuis.hasExpired(doubleClic); }));
    EXPECT_TRUE(ui::clicsRetenus());
    QFile(repondre).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([&] { return repondu; }, 20000));
    EXPECT_FALSE(ui::clicsRetenus());
}

class DialogueFichier : public ::testing::Test {
  protected:
    QTemporaryDir dossier;
    const QDateTime modifie{QDate(2024, 3, 7), QTime(14, 5)};

    void SetUp() override {
        QFile f(dossier.filePath("kadro.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1536, 'k'));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(modifie, QFileDevice::FileModificationTime));
    }
    void TearDown() override { ui::setLangue(QLocale()); }

    // The texts of the file's row, once the dialog has listed it.
    static QStringList ligne(QFileDialog* d, const QString& nom) {
        auto* vue = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        QStringList textes;
        if (!vue) return textes;
        for (int essai = 0; essai < 200 && textes.isEmpty(); ++essai) {
            QTest::qWait(10);
            const QAbstractItemModel* m = vue->model();
            for (int r = 0; r < m->rowCount(vue->rootIndex()); ++r) {
                if (m->index(r, 0, vue->rootIndex()).data().toString() != nom) continue;
                for (int c = 0; c < m->columnCount(vue->rootIndex()); ++c)
                    textes << m->index(r, c, vue->rootIndex()).data().toString();
            }
        }
        return textes;
    }
};

TEST_F(DialogueFichier, DatesAndSizesFollowTheInterfaceLanguage) {
    QStringList vus;
    for (const QLocale::Language langue : {QLocale::French, QLocale::English}) {
        const QLocale l(langue);
        ui::setLangue(l);
        std::unique_ptr<QFileDialog> d(
            ui::dialogueFichier(nullptr, "t", "Bases|*.mdb", dossier.path(), false));
        d->show();
        const QStringList textes = ligne(d.get(), "kadro.mdb");
        ASSERT_EQ(textes.size(), 4) << l.name().toStdString();
        EXPECT_EQ(textes[1], l.formattedDataSize(1536));
        EXPECT_EQ(textes[3], l.toString(modifie, QLocale::ShortFormat));
        vus << textes[1] + " " + textes[3];
    }
    EXPECT_NE(vus[0], vus[1]);  // "1,5 Kio" is not "1.5 KiB"
}

TEST_F(DialogueFichier, OpensLargeEnoughToShowItsColumnsWhole) {
    std::unique_ptr<QFileDialog> d(
        ui::dialogueFichier(nullptr, "t", "Bases|*.mdb", dossier.path(), true));
    d->show();
    const QStringList textes = ligne(d.get(), "kadro.mdb");
    ASSERT_EQ(textes.size(), 4);
    QTest::qWait(20);  // the header fits its sections to what they show

    QSize attendue(ui::px(ui::LargeurDialogueFichier), ui::px(ui::HauteurDialogueFichier));
    attendue = attendue.boundedTo(d->screen()->availableGeometry().size() * 9 / 10);
    EXPECT_EQ(d->size(), attendue);
    EXPECT_GT(d->width(), 629);  // the size a file dialog used to open at

    auto* vue = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    QHeaderView* entete = vue->header();
    const QFontMetrics fm(vue->font());
    int largeur = 0;
    for (int c = 0; c < entete->count(); ++c) {
        SCOPED_TRACE(c);
        if (entete->isSectionHidden(c)) continue;
        largeur += entete->sectionSize(c);
        const QString titre = vue->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(entete->sectionSize(c), fm.horizontalAdvance(textes[c]));
        EXPECT_GE(entete->sectionSize(c), QFontMetrics(entete->font()).horizontalAdvance(titre));
    }
    EXPECT_LE(largeur, vue->viewport()->width());  // no column cut at the right
}

}  // namespace

// The seam of message boxes, dialogs, menus and the user's default programs.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <memory>

#include "platform/essais.h"
#include "platform/interaction/bureau.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/dialogues.h"
#include "platform/interaction/messages.h"

namespace {

// With no answer queued, a Question message returns Non and an Information message returns Ok.
// Each message is kept in the trace under the program's title. The single queued answer Oui is
// used by the first message only.
TEST(Interaction, ScenarioAnswersAndRecords) {
    ui::Scenario s;
    s.repondre(ui::Reponse::Oui);
    EXPECT_EQ(ui::message(ui::Style::Question, "Quitter ?"), ui::Reponse::Oui);
    EXPECT_EQ(ui::message(ui::Style::Question, "Encore ?"), ui::Reponse::Non);  // default
    EXPECT_EQ(ui::message(ui::Style::Information, "Fait"), ui::Reponse::Ok);
    EXPECT_EQ(s.messages(), QStringList({"Quitter ?", "Encore ?", "Fait"}));
    EXPECT_EQ(s.trace[0].titre, "Bullaro V1.2");

    // One queued path goes to the first file dialog that runs. The save dialog after it finds
    // nothing queued and returns "", which is read as cancelled.
    s.choisirFichier("/tmp/x.mdb");
    EXPECT_EQ(ui::fichierAOuvrir("t", "a|*.mdb", "/tmp"), "/tmp/x.mdb");
    EXPECT_EQ(ui::fichierAEnregistrer("t", "a|*.mdb", "/tmp"), "");  // cancelled

    QMenu m;
    m.setObjectName("Menu");
    QAction* a = m.addAction("Un");
    a->setObjectName("MnuUn");
    QAction* b = m.addAction("Deux");
    b->setObjectName("MnuDeux");
    // A menu choice is queued by the action's object name. ui::menu returns the matching action
    // and records the object names of every action it offered. With nothing queued, the second
    // call returns nullptr.
    s.choisirMenu("MnuDeux");
    EXPECT_EQ(ui::menu(&m, QPoint()), b);
    EXPECT_EQ(s.menusOfferts.back(), QStringList({"MnuUn", "MnuDeux"}));
    EXPECT_EQ(ui::menu(&m, QPoint()), nullptr);
}

// A file chosen to save under that takes another name than the one typed
// (an extension added): the dialog asks about that real name before it
// replaces an existing file, in the dialog's words; No offers the dialog
// again, and the file keeps its bytes.
TEST(Interaction, TheSaveDialogAsksAboutTheNameTheFileReallyTakes) {
    QTemporaryDir dir;
    const auto chemin = [&](const char* nom) { return dir.filePath(QString::fromUtf8(nom)); };
    {
        QFile f(chemin("ex644.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancienne");
    }
    // The save dialog is given the name the file really takes: a name without a suffix gains
    // ".mdb", so "ex644" becomes "ex644.mdb", which already exists.
    const ui::NomReel mdb = [](const QString& c) {
        return QFileInfo(c).suffix().isEmpty() ? c + ".mdb" : c;
    };
    const auto enregistrer = [&] {
        return ui::fichierAEnregistrer("Sauver", "a|*.mdb", dir.path(), {}, {}, mdb);
    };
    // The overwrite question follows the language set by ui::setLangue, so both wordings are
    // checked for the same existing file.
    const struct {
        QLocale::Language langue;
        const char* question;
    } langues[] = {
        {QLocale::French, "Le fichier ex644.mdb existe déjà\nVoulez-vous l'écraser ?"},
        {QLocale::English, "ex644.mdb already exists.\nDo you want to replace it?"},
    };
    for (const auto& l : langues) {
        SCOPED_TRACE(QLocale(l.langue).name().toStdString());
        ui::setLangue(QLocale(l.langue));
        ui::Scenario s;
        // No: the dialog again, where another name is chosen.
        s.choisirFichier(chemin("ex644"));
        s.choisirFichier(chemin("autre"));
        EXPECT_EQ(enregistrer(), chemin("autre.mdb"));
        // The overwrite question is expected as the second entry in the trace. Its title is the
        // dialog's title, and it defaults to Non, so an unscripted answer refuses.
        ASSERT_EQ(s.trace.size(), 2u);
        EXPECT_EQ(s.trace[1].texte, QString::fromUtf8(l.question));
        EXPECT_EQ(s.trace[1].titre, "Sauver");
        EXPECT_EQ(s.trace[1].style, ui::Style::Question);
        EXPECT_EQ(s.trace[1].parDefaut, ui::Reponse::Non);
    }
    // Puts back the default locale so the English setting does not carry over into later checks.
    ui::setLangue(QLocale());

    ui::Scenario s;
    // No, then nothing more chosen: cancelled.
    s.choisirFichier(chemin("ex644"));
    // No answer is queued, so the question gets its default Non. The dialog is offered again,
    // finds no path, and the call returns "" after one message.
    EXPECT_EQ(enregistrer(), "");
    EXPECT_EQ(s.messages().size(), 1);
    // Yes: the real name.
    s.choisirFichier(chemin("ex644"));
    // Oui accepts the replacement, and the result is the real name with ".mdb", not the name that
    // was typed.
    s.repondre(ui::Reponse::Oui);
    EXPECT_EQ(enregistrer(), chemin("ex644.mdb"));
    EXPECT_EQ(s.messages().size(), 2);
    // A name taken as typed is the dialog's own question; a new name none.
    s.choisirFichier(chemin("ex644.mdb"));
    // A typed name that already ends in ".mdb" is left to the dialog's own overwrite prompt, and a
    // new file raises no question, so the count stays at 2.
    EXPECT_EQ(enregistrer(), chemin("ex644.mdb"));
    s.choisirFichier(chemin("neuf"));
    EXPECT_EQ(enregistrer(), chemin("neuf.mdb"));
    EXPECT_EQ(s.messages().size(), 2);
    // A refusal is of the real name, before any question.
    s.choisirFichier(chemin("ex644"));
    s.choisirFichier(chemin("autre"));
    // The fifth argument refuses any path ending in "ex644.mdb" and returns its reason. The reason
    // is shown as a warning, with no overwrite question, and the dialog is offered again, where
    // "autre" becomes "autre.mdb".
    EXPECT_EQ(
        ui::fichierAEnregistrer(
            "Sauver", "a|*.mdb", dir.path(), {},
            [](const QString& c) { return c.endsWith("ex644.mdb") ? "non" : QString(); }, mdb),
        chemin("autre.mdb"));
    EXPECT_EQ(s.messages().mid(2), QStringList{"non"});
    EXPECT_EQ(s.trace.back().style, ui::Style::Avertissement);
    // None of the refusals or No answers touched the existing file, so it still holds the bytes
    // written at the start.
    QFile f(chemin("ex644.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "ancienne");
}

TEST(Interaction, ModalWindowsAreAnsweredByName) {
    ui::Scenario s;
    QDialog d;
    d.setObjectName("FrmModif");
    bool vu = false;
    // The handler is matched by the dialog's object name and runs while the dialog is shown. Its
    // accept() is what ui::modal returns.
    s.surModal("FrmModif", [&](QWidget* w) {
        vu = w->isVisible();
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(ui::modal(&d), QDialog::Accepted);
    EXPECT_TRUE(vu);
    QWidget fenetre;
    fenetre.setObjectName("Splash");
    // A window with no handler for its name is closed at once, so the call does not block.
    ui::modal(&fenetre);  // nobody answers: closed at once
    EXPECT_FALSE(fenetre.isVisible());
}

TEST(Interaction, ShellOpensOnlyAddressesAndExistingFiles) {
    ui::Scenario s;
    QTemporaryDir dir;
    QFile f(dir.filePath("liste.htm"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Only an existing regular file opens. A missing file and a directory are both refused.
    EXPECT_TRUE(ui::ouvrirFichier(dir.filePath("liste.htm")));
    EXPECT_FALSE(ui::ouvrirFichier(dir.filePath("absent.htm")));
    EXPECT_FALSE(ui::ouvrirFichier(dir.path()));
    EXPECT_TRUE(ui::ouvrirAdresse("http://www.bdnet.com"));
    // The scheme is matched regardless of case. Each refused entry lacks an http or https scheme
    // with a host.
    EXPECT_TRUE(ui::ouvrirAdresse("HTTPS://example.org/a?b=c"));
    for (const char* refus : {"javascript:alert(1)", "file:///etc/passwd", "rm -rf /", "http://",
                              "", "cmd.exe /c calc"})
        EXPECT_FALSE(ui::ouvrirAdresse(refus)) << refus;
    // Three calls succeeded (one file and two addresses), and refused calls are not recorded.
    EXPECT_EQ(s.ouverts().size(), 3);
}

TEST(Interaction, FilterFormIsConverted) {
    // Each "description|patterns" pair keeps its description as written and appends the patterns
    // in parentheses, with ";" turned into spaces.
    EXPECT_EQ(ui::filtreQt("Tous les fichiers images (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp"),
              "Tous les fichiers images (*.jpg;*.jpeg;*.bmp) (*.jpg *.jpeg *.bmp)");
    // Pairs are joined with ";;". A blank inside a pattern becomes "?", so "base vierge.kadro"
    // turns into "base?vierge.kadro" and is not split into two patterns.
    EXPECT_EQ(ui::filtreQt("A|*.mdb|La base vierge|base vierge.kadro"),
              "A (*.mdb);;La base vierge (base?vierge.kadro)");
    EXPECT_EQ(ui::filtreQt("B|base (modèle).kadro"), "B (base??mod?le?.kadro)");
}

// The types of the file dialog are listed under their descriptions alone,
// each once and as written, and their patterns still pick the files.
TEST(Interaction, FileDialogShowsEachTypeOnceAsWritten) {
    QTemporaryDir dir;
    for (const char* nom : {"base vierge.kadro", "kadro.mdb", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* filtre;
        QStringList libelles;
    } cas[] = {
        {"Tous les fichiers MDB (*.mdb)|*.mdb|La base vierge (Base vierge.kadro)|base "
         "vierge.kadro",
         {"Tous les fichiers MDB (*.mdb)", "La base vierge (Base vierge.kadro)"}},
        {"Tous les fichiers JPG, JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg",
         {"Tous les fichiers JPG, JPEG(*.jpg;*.jpeg)"}},
        {"Fichiers d'une base modèle|base modèle.kadro", {"Fichiers d'une base modèle"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.filtre);
        std::unique_ptr<QFileDialog> d(
            ui::dialogueFichier(nullptr, "t", QString::fromUtf8(c.filtre), dir.path(), false));
        // The Qt widget dialog, unlike a native one, has the "fileTypeCombo" child that is read
        // below.
        d->setOption(QFileDialog::DontUseNativeDialog);
        auto* types = d->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        QStringList libelles;
        for (int i = 0; i < types->count(); ++i) libelles << types->itemText(i);
        EXPECT_EQ(libelles, c.libelles);
    }
    // The blank database's type finds it, blank and all.
    std::unique_ptr<QFileDialog> d(ui::dialogueFichier(
        nullptr, "t", "A|*.mdb|La base vierge|base vierge.kadro", dir.path(), false));
    QDir choix(dir.path());
    // Takes the second filter's text after its last "(", drops the ")", and splits it on spaces.
    // The "?" then matches the blank in the file name, and only that file matches.
    choix.setNameFilters(d->nameFilters().value(1).section('(', -1).chopped(1).split(' '));
    EXPECT_EQ(choix.entryList(QDir::Files), QStringList({"base vierge.kadro"}));
}

}  // namespace

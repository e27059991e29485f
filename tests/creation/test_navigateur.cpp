// The web import's browser finds its engine module in the program's own
// folders, uses none of another build, needs its graphics context first, and
// says why it cannot start in the interface language.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLibraryInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/dire.h"
#include "core/etat.h"
#include "creation/navigateur.h"
#include "support/programme.h"

namespace {

QString essai(const char* nom) {
    return QStringLiteral(BULLARO_MODULES_ESSAI "/") + QString::fromLatin1(nom);
}

QString fichierModule(const QString& dossier) {
    return QDir(dossier).filePath("libbullaro_navigateur.so");
}

const std::function<bool()> kContexte = [] { return true; };

TEST(ModuleNavigateur, LookedForInTheProgramsOwnFoldersOnly) {
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    QCoreApplication::addLibraryPath(essai("bon"));
    const QStringList dossiers = Navigateur::dossiersModule();
    QCoreApplication::removeLibraryPath(essai("bon"));
    ASSERT_FALSE(dossiers.isEmpty());
    EXPECT_EQ(dossiers.first(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(dossiers.contains(essai("bon")));
    EXPECT_FALSE(dossiers.contains(plugins));
    EXPECT_FALSE(dossiers.contains(plugins + "/bullaro"));
}

TEST(ModuleNavigateur, OnlyAModuleOfTheProgramsInterfaceVersionIsUsed) {
    QTemporaryDir vide;
    const struct {
        QStringList dossiers;
        bool utilisable;
        QStringList raisons;  // one line each
    } cas[] = {
        {{essai("bon")}, true, {}},
        {{essai("ancien")},
         false,
         {QDir::toNativeSeparators(fichierModule(essai("ancien"))) +
          QStringLiteral(": interface version 0, %1 expected").arg(VersionMoteurNavigateur)}},
        {{essai("sans_version")},
         false,
         {QDir::toNativeSeparators(fichierModule(essai("sans_version"))) +
          ": no interface version (a module of another build)"}},
        // A module of another build found first does not hide the right one.
        {{essai("ancien"), essai("sans_version"), essai("bon")}, true, {}},
        {{vide.path(), essai("ancien"), essai("sans_version")},
         false,
         {"version 0", "no interface"}},
        {{vide.path()}, false, {"libbullaro_navigateur.so: not found in " + vide.path()}},
        {{}, false, {"libbullaro_navigateur.so: not found"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dossiers.join(", ").toStdString());
        const Navigateur::Module m = Navigateur::chargerModule(c.dossiers, kContexte);
        EXPECT_EQ(m.creer != nullptr, c.utilisable) << m.erreur.toStdString();
        if (c.utilisable) {
            // The maker of the right module, never the other one's.
            QLibrary bon(fichierModule(essai("bon")));
            EXPECT_EQ(reinterpret_cast<void*>(m.creer),
                      reinterpret_cast<void*>(bon.resolve(BULLARO_CREER_MOTEUR_NAVIGATEUR)));
            EXPECT_TRUE(m.erreur.isEmpty());
            continue;
        }
        const QStringList lignes = m.erreur.split('\n');
        ASSERT_EQ(lignes.size(), c.raisons.size()) << m.erreur.toStdString();
        for (int i = 0; i < lignes.size(); ++i)
            EXPECT_TRUE(lignes[i].contains(c.raisons[i])) << lignes[i].toStdString();
    }
}

TEST(ModuleNavigateur, WithoutItsGraphicsContextNothingIsLoaded) {
    // A copy of its own, so that no earlier test has loaded it.
    QTemporaryDir dossier;
    ASSERT_TRUE(QFile::copy(fichierModule(essai("bon")), fichierModule(dossier.path())));
    int essais = 0;
    const Navigateur::Module m = Navigateur::chargerModule({dossier.path()}, [&] {
        ++essais;
        return false;
    });
    EXPECT_EQ(essais, 1);
    EXPECT_EQ(m.creer, nullptr);
    EXPECT_EQ(m.erreur, "No shared OpenGL context could be given to the web engine.");
    EXPECT_FALSE(QLibrary(fichierModule(dossier.path())).isLoaded());
    // Nothing to load, no context made.
    QTemporaryDir vide;
    Navigateur::chargerModule({vide.path()}, [&] {
        ++essais;
        return false;
    });
    EXPECT_EQ(essais, 1);
}

class NavigateurSansModule : public TestProgramme {};

// Each load says what happened in the interface language, then why.
TEST_F(NavigateurSansModule, SaysSoInTheInterfaceLanguageAtEachLoad) {
    const Navigateur::Module sans{nullptr, "libbullaro_navigateur.so: not found in /nulle/part"};
    const struct {
        const char* oui;
        const char* non;
        const char* message;
    } cas[] = {{"Oui", "Non",
                "Le navigateur intégré ne peut pas démarrer : aucune page ne peut être affichée."},
               {"Yes", "No", "The built-in web browser cannot start: no page can be shown."}};
    Navigateur n(nullptr, sans);
    EXPECT_FALSE(n.moteurCharge());
    QSignalSpy echecs(&n, &Navigateur::failed);
    // The language of the moment of the load.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.oui);
        // Texts that name no language: their words for yes and no tell it.
        Etat().LangueTextes.clear();
        Etat().TableTraduction[187] = c.oui;
        Etat().TableTraduction[188] = c.non;
        echecs.clear();
        n.load(QUrl("http://127.0.0.1/"));
        n.load(QUrl("http://127.0.0.1/"));
        ASSERT_EQ(echecs.size(), 2);
        EXPECT_EQ(echecs[1][0].toString(), QString::fromUtf8(c.message) + "\n" + sans.erreur);
        EXPECT_TRUE(n.url().isEmpty());
        EXPECT_FALSE(n.canGoBack());
    }
}

}  // namespace

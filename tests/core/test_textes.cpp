// The interface-text table: built-in texts, language files and start-up.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include "core/dire.h"
#include "core/etat.h"
#include "core/textes.h"
#include "stockage/texte.h"
#include "support/programme.h"

namespace {

class Textes : public TestProgramme {
  protected:
    void lng(const QString& nom, const QString& contenu) {
        programme.ecrire(nom, texte::VersWindows1252(contenu));
    }
    void vider() { Etat().TableTraduction.fill(QString()); }
};

TEST_F(Textes, BuiltInTextsAsQuoted) {
    struct Cas {
        int index;
        const char* texte;
    };
    const Cas cas[] = {
        {0, "Une erreur est survenue ..."},
        {29, "€"},
        {38, "Album(s) ..."},
        {41, "est en cours d'utilsation sur votre machine"},
        {42, "Pour pouvoir l'utiliser de nouveau, veuillez fermer la version ouverte !"},
        {181, "Mauvaise"},
        {185, "Très Mauvaise"},
        {248,
         "Tous les fichiers MDB (*.mdb)|*.mdb|La base vierge (Base vierge.kadro)|"
         "base vierge.kadro"},
        {262, "Gestion     des    Prêts"},
        {296, "Voulez vous quitter"},
        {310, "Exemple"}};
    for (const Cas& c : cas) EXPECT_EQ(Texte(c.index), QString::fromUtf8(c.texte)) << c.index;
    for (int vide : {33, 34, 35, 36, 255}) EXPECT_EQ(Texte(vide), "") << vide;
    EXPECT_TRUE(Texte(15).startsWith("Visiter le site http"));
    for (int i = 0; i < NombreTextes; ++i)
        if (i < 33 || (i > 36 && i != 255)) EXPECT_FALSE(Texte(i).isEmpty()) << i;
    EXPECT_EQ(Texte(311), "");
    EXPECT_EQ(Texte(-1), "");
}

TEST_F(Textes, LanguageLineRules) {
    struct Cas {
        const char* ligne;
        int index;  // entry that must change, -1 when the line is skipped
        const char* texte;
    };
    const Cas cas[] = {
        {"4:#:Ouvrir", 4, "Ouvrir"},
        {"4:#:Ouvrir:#:autre chose", 4, "Ouvrir"},
        {"5:#:\tFer\tmer\t", 5, "Fermer"},
        {"6:#:   Gestion     des    Prêts   ", 6, "Gestion     des    Prêts"},
        {"7:#:", 7, ""},
        {" 12 :#:Douze", 12, "Douze"},
        {"8.4:#:Huit", 8, "Huit"},
        {"310:#:Dernier", 310, "Dernier"},
        {"311:#:Trop", -1, nullptr},
        {"-1:#:Négatif", -1, nullptr},
        {"310.5:#:Moitié paire", 310, "Moitié paire"},
        {"310.6:#:Trop", -1, nullptr},
        {"-0.5:#:Zéro", 0, "Zéro"},
        // Numbers beyond every integer type are skipped like the others.
        {"1e19:#:x", -1, nullptr},
        {"-1e19:#:x", -1, nullptr},
        {"9223372036854775808:#:x", -1, nullptr},
        {"1e308:#:x", -1, nullptr},
        {"abc:#:Pas un nombre", -1, nullptr},
        {":#:Sans index", -1, nullptr},
        {"9 Pas de séparateur", -1, nullptr},
        {"", -1, nullptr},
    };
    for (const Cas& c : cas) {
        ChargerTextesParDefaut();
        const auto avant = Etat().TableTraduction;
        const bool applique = AppliquerLigneLangue(QString::fromUtf8(c.ligne));
        EXPECT_EQ(applique, c.index >= 0) << c.ligne;
        for (int i = 0; i < NombreTextes; ++i) {
            if (i == c.index)
                EXPECT_EQ(Texte(i), QString::fromUtf8(c.texte)) << c.ligne;
            else
                EXPECT_EQ(Texte(i), avant[i]) << c.ligne << " changed " << i;
        }
    }
}

TEST_F(Textes, FileReadInOrderLaterLinesWin) {
    lng("a.lng", "4:#:Un\r\n\r\nligne sans rien\r\n4:#:Deux\r\n29:#:€\r\n12:#:Fin");
    ChargerTextesParDefaut();
    ASSERT_TRUE(ChargerFichierLangue(programme.chemin("a.lng")));
    EXPECT_EQ(Texte(4), "Deux");
    EXPECT_EQ(Texte(29), "€");
    EXPECT_EQ(Texte(12), "Fin");
    EXPECT_EQ(Texte(5), "Sauvegarder");  // not named: kept
    EXPECT_FALSE(ChargerFichierLangue(programme.chemin("absent.lng")));
    EXPECT_EQ(Texte(4), "Deux");
}

TEST_F(Textes, StartUpUsesDefaultFileAlone) {
    lng("defaut.lng", "4:#:Open\r\n");
    vider();
    ChargerTextesAuDemarrage();
    EXPECT_EQ(Texte(4), "Open");
    EXPECT_EQ(Texte(5), "");  // no built-in text fills the gaps
}

TEST_F(Textes, EmptyDefaultFileLeavesEveryEntryEmpty) {
    lng("defaut.lng", "");
    vider();  // as at start-up, before anything filled the table
    ChargerTextesAuDemarrage();
    for (int i = 0; i < NombreTextes; ++i) EXPECT_EQ(Texte(i), "") << i;
}

TEST_F(Textes, StartUpWithoutUsableDefaultFileUsesBuiltInTexts) {
    vider();
    ChargerTextesAuDemarrage();  // no defaut.lng
    EXPECT_EQ(Texte(4), "Ouvrir");
    vider();
    QDir(programme.chemin()).mkdir("defaut.lng");  // a folder does not count
    ChargerTextesAuDemarrage();
    EXPECT_EQ(Texte(4), "Ouvrir");
    QDir(programme.chemin()).rmdir("defaut.lng");
    vider();
    QFile::link(programme.chemin("nulle-part.lng"), programme.chemin("defaut.lng"));
    ChargerTextesAuDemarrage();  // exists as a name but cannot be read
    EXPECT_EQ(Texte(4), "Ouvrir");
}

TEST_F(Textes, ShippedLanguageFiles) {
    ChargerTextesParDefaut();
    const auto francais = Etat().TableTraduction;
    vider();
    ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/Francais.lng")));
    for (int i = 0; i < NombreTextes; ++i) EXPECT_EQ(Texte(i), francais[i]) << i;

    vider();
    ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
    int differents = 0;
    for (int i = 0; i < NombreTextes; ++i) {
        const bool videAttendu = francais[i].isEmpty();
        EXPECT_EQ(Texte(i).isEmpty(), videAttendu) << i;
        if (Texte(i) != francais[i]) ++differents;
    }
    EXPECT_GT(differents, 250);
    EXPECT_EQ(Texte(29), "€");
    EXPECT_FALSE(QFile::exists(DossierProgrammeTest::livre("langues/defaut.lng")));
}

// The interface's language is the one whose Qt translation words the Yes
// and No buttons as texts 187 and 188 do; Qt's standard dialogs and buttons
// then speak it, and its month names are the interface's.
TEST_F(Textes, QtSpeaksTheLanguageOfTheTexts) {
    const auto boutonOui = [] {
        QMessageBox b;
        b.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return b.button(QMessageBox::Yes)->text();
    };
    const struct {
        const char* fichier;  // nullptr: the built-in texts
        const char* langue;
        const char* oui;
        const char* mois;
    } cas[] = {{nullptr, "fr", "&Oui", "décembre"},
               {"langues/English.lng", "en", "&Yes", "December"},
               {"langues/Francais.lng", "fr", "&Oui", "décembre"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        vider();
        if (c.fichier)
            ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre(c.fichier)));
        else
            ChargerTextesParDefaut();
        AppliquerLangueQt();
        EXPECT_EQ(LangueInterface(), c.langue);
        EXPECT_EQ(boutonOui(), QString::fromUtf8(c.oui));
        EXPECT_EQ(LocaleInterface().monthName(12), QString::fromUtf8(c.mois));
    }
    // Texts that name no language: any language Qt translates is known by
    // its words; words of none give Qt's own English.
    Etat().LangueTextes.clear();
    Etat().TableTraduction[187] = "Ja";
    Etat().TableTraduction[188] = "Nein";
    EXPECT_EQ(LangueInterface(), "de");
    Etat().TableTraduction[187] = "Yep";
    EXPECT_EQ(LangueInterface(), "en");

    // Start-up installs the translations of the texts it loaded.
    QFile::copy(DossierProgrammeTest::livre("langues/English.lng"), programme.chemin("defaut.lng"));
    Main(nullptr);
    EXPECT_EQ(boutonOui(), "&Yes");
    QFile::remove(programme.chemin("defaut.lng"));
    Main(nullptr);
    EXPECT_EQ(boutonOui(), "&Oui");
    // A reset of the program-wide state takes them away.
    Etat().reinitialiser();
    EXPECT_EQ(boutonOui(), "&Yes");
}

// The program's own messages speak the language of the interface texts,
// whether Qt's translation catalogues are installed or not: the texts name
// their language (the built-in ones are French, a language file may say so),
// or their words for yes and no are the built-in French ones or Qt's own
// English. Here no catalogue is installed.
TEST_F(Textes, TheProgramsMessagesSpeakTheLanguageOfItsTextsWithoutQtsCatalogues) {
    Etat().DossierTraductionsQt = programme.chemin("sans catalogues");
    QDir().mkpath(Etat().DossierTraductionsQt);
    lng("nomme_fr.lng", "0:#:Erreur\r\n187:#:Ouaip\r\n188:#:Nan\r\nLangue:#:fr\r\n");
    lng("nomme_en.lng", "Langue:#: EN \r\n0:#:Error\r\n187:#:Yep\r\n188:#:Nope\r\n");
    lng("nomme_pt.lng", "Langue:#:pt-BR\r\n187:#:Sim\r\n188:#:N\u00e3o\r\n");
    lng("mots_fr.lng", "187:#:Oui\r\n188:#:Non\r\n");
    lng("mots_en.lng", "187:#:Yes\r\n188:#:No\r\n");
    lng("mauvais_nom.lng", "Langue:#:fr; DROP\r\n187:#:Yes\r\n188:#:No\r\n");
    const struct {
        const char* fichier;  // nullptr: the built-in texts
        bool livre;           // a file that comes with the program
        const char* langue;
    } cas[] = {{nullptr, false, "fr"},
               {"langues/Francais.lng", true, "fr"},
               {"langues/English.lng", true, "en"},
               {"nomme_fr.lng", false, "fr"},
               {"nomme_en.lng", false, "en"},
               {"nomme_pt.lng", false, "pt_BR"},
               {"mots_fr.lng", false, "fr"},
               {"mots_en.lng", false, "en"},
               {"mauvais_nom.lng", false, "en"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier ? c.fichier : "built-in");
        if (!c.fichier)
            ChargerTextesParDefaut();
        else
            ASSERT_TRUE(ChargerFichierLangue(c.livre ? DossierProgrammeTest::livre(c.fichier)
                                                     : programme.chemin(c.fichier)));
        EXPECT_EQ(LangueInterface(), c.langue);
        const bool francais = QString(c.langue) == "fr";
        EXPECT_EQ(InterfaceEnFrancais(), francais);
        EXPECT_EQ(Dire("Bonjour", "Hello"), francais ? "Bonjour" : "Hello");
    }
}

}  // namespace

// The texts the creation windows add to the interface texts follow the
// interface language: French with the built-in texts, English with the
// English language file.

#include "core/textes.h"
#include "creation/facile.h"
#include "creation/images_scan.h"
#include "creation/telechargement.h"
#include "support/programme.h"

namespace {

class LangueTest : public TestProgramme {};

// The built-in case has to stay first: nothing in the loop goes back to the built-in texts once
// the English file is loaded, so each case only adds what it loads to what came before.
TEST_F(LangueTest, LesTextesAjoutesSuiventLaLangueDeLInterface) {
    const struct {
        const char* fichier;  // "" the built-in texts
        const char *adresse, *titre, *filtre, *bitmap, *ligne;
    } cas[] = {
        {"", "Adresse invalide : ", "Ouvrir un fichier image",
         "Tous les fichiers images (*.bmp;*.jpg;*.wmf;*.ico)|*.bmp;*.jpg;*.wmf;*.ico",
         "Format Bitmap (*.bmp)|*.bmp", "Le Lotus bleu  (N° 5)"},
        {"English.lng", "Invalid address: ", "Open a picture file",
         "All picture files (*.bmp;*.jpg;*.wmf;*.ico)|*.bmp;*.jpg;*.wmf;*.ico",
         "Bitmap format (*.bmp)|*.bmp", "Le Lotus bleu  (No. 5)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        if (*c.fichier)
            ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/") + c.fichier));
        // An empty address fails, and the error text is the language's prefix followed by nothing,
        // so the whole text compares equal to the prefix.
        EXPECT_EQ(bdnet::Telecharger(QUrl()).erreur, QString::fromUtf8(c.adresse));
        const scan::Dialogue ouverture = scan::DialogueOuverture(QString());
        EXPECT_EQ(ouverture.titre, QString::fromUtf8(c.titre));
        EXPECT_EQ(ouverture.filtre, QString::fromUtf8(c.filtre));
        // A name ending in .jpg makes the save dialog offer only the bitmap filter, so this checks
        // that filter's text in both languages.
        EXPECT_EQ(scan::DialogueSauvegarde(QString(), "/tmp/a.jpg").filtre,
                  QString::fromUtf8(c.bitmap));
        // The number is passed with spaces around it and comes back trimmed inside the brackets,
        // after a double space; only the abbreviation for the number changes with the language.
        EXPECT_EQ(TexteFacile("Le Lotus bleu", " 5 "), QString::fromUtf8(c.ligne));
    }
}

}  // namespace

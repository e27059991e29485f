// The program's windows as a hand and the window manager handle them: a
// double-click on a launcher button that opens a window, the drawn title
// bars dragged, the window manager's maximise on windows of a fixed size,
// and a dialog brought back from the taskbar after a minimise of each kind.

#include "bureau.h"
#include "platform/interaction.h"

namespace {

// A launcher button that opens a window, where it stands, and what opens.
struct BoutonDuLanceur {
    const char* nom;
    int rang;             // its page selector's rank in their column, from the top
    QRect zone;           // the button on its page, in twips
    const char* titre;    // the title of the window it opens
    bool lanceurDessous;  // the launcher stays on screen beneath it
};

void PrintTo(const BoutonDuLanceur& b, std::ostream* os) {
    *os << b.nom;
}

// Page selectors and pages of the launcher, in twips from its top left
// corner.
QPoint centreSelecteur(int rang) {
    return {ui::px(150 + 810), ui::px(720 + rang * 720 + 300)};
}
QPoint centreBouton(const QRect& zone) {
    return {ui::px(2040 + zone.center().x()), ui::px(600 + zone.center().y())};
}

QRect outil(int i) {
    return {300 + (i % 2) * 3090, 300 + (i / 2) * 1260, 2790, 960};
}

const char* const kProduit = "Bullaro V1.2";

std::vector<BoutonDuLanceur> boutonsDuLanceur() {
    return {
        {"Creation0", 1, {600, 360, 5280, 960}, kProduit, false},
        {"Creation1", 1, {600, 1620, 5280, 960}, kProduit, false},
        {"Creation2", 1, {600, 2880, 5280, 960}, kProduit, false},
        {"Outils0", 2, outil(0), kProduit, true},
        {"Outils1", 2, outil(1), kProduit, false},
        {"Outils2", 2, outil(2), "Restaurer une ancienne base de donnée", true},
        {"Outils3", 2, outil(3), kProduit, false},
        {"Outils4", 2, outil(4), kProduit, false},
        {"Outils5", 2, outil(5), "Sauvegarder la base de donnée", true},
        {"Interf0", 3, {600, 600, 5280, 960}, kProduit, false},
        {"Interf1", 3, {600, 2040, 5280, 960}, kProduit, false},
    };
}

// The main window's cover picture, on the 1280 x 1024 screen of these
// tests: a double-click there opens the file dialog of the album's cover.
const QPoint kCouverture(846, 516);

class DoubleClicDuLanceur : public Bureau, public ::testing::WithParamInterface<BoutonDuLanceur> {};

}  // namespace

// A double-click on a launcher button opens its window, and that is all:
// the second click reaches no other window. The launcher is first moved so
// that the button lies over the main window's cover picture, which a
// double-click reaching it would answer with its file dialog.
TEST_P(DoubleClicDuLanceur, LeSecondClicNAtteintAucuneAutreFenetre) {
    const BoutonDuLanceur& b = GetParam();
    creerCollection(albums(3));
    ASSERT_TRUE(demarrer());
    auto lanceur = lanceurDuDemarrage();
    ASSERT_TRUE(lanceur);
    cliquer(lanceur->geometrie.topLeft() + centreSelecteur(b.rang));
    const QPoint coin = principale.geometrie.topLeft() + kCouverture - centreBouton(b.zone);
    ASSERT_TRUE(deplacer(lanceur->id, coin)) << "the launcher was not moved";

    const QList<Fenetre> avant = fenetres();
    doubleCliquer(principale.geometrie.topLeft() + kCouverture);
    const auto ouverte = attendreNouvelle(avant);
    ASSERT_TRUE(ouverte) << "nothing opened";
    EXPECT_EQ(ouverte->titre, QString::fromUtf8(b.titre));
    // Nothing else comes, and it keeps the keyboard.
    EXPECT_FALSE(attendre(
        [&] {
            return fenetres().size() != avant.size() + (b.lanceurDessous ? 1 : 0) ||
                   fenetreActive() != ouverte->id;
        },
        2000));
    QStringList titres;
    for (const Fenetre& f : fenetres()) titres << f.titre;
    EXPECT_EQ(titres.size(), b.lanceurDessous ? 3 : 2) << titres.join(", ").toStdString();
    EXPECT_EQ(fenetreActive(), ouverte->id);
}

INSTANTIATE_TEST_SUITE_P(Boutons, DoubleClicDuLanceur, ::testing::ValuesIn(boutonsDuLanceur()),
                         [](const ::testing::TestParamInfo<BoutonDuLanceur>& i) {
                             return std::string(i.param.nom);
                         });

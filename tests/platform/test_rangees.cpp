// Rows whose values stand beside their captions: one column for the rows of
// a page, after the widest caption, and each value under its caption where
// that column leaves the values too little room.

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/elements.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "platform/rangees.h"
#include "support/legendes.h"

namespace {

int droite(const QWidget* w) {
    return ui::gauche(w) + ui::largeur(w);
}
int bas(const QWidget* w) {
    return ui::haut(w) + ui::hauteur(w);
}

}  // namespace

// The values of the rows of a page beside their captions, in one column
// after the widest caption; a pair whose caption or value lacks the room
// has its value under its caption, and a row whose pairs do not both fit
// their columns stands one pair under the other.
TEST(Rangees, LesValeursACoteDeLeursLegendesSurUneColonne) {
    struct Cas {
        const char* nom;
        const char* legende;  // the second row's first caption
        int besoin;           // its value's need
        bool colonne;         // the captions leave the values their column
        bool aCote[2];        // the second row's values beside their captions
        bool deuxColonnes;    // its pairs side by side
    };
    const Cas cas[] = {
        {"légendes courtes", "Date", 1000, true, {true, true}, true},
        {"une légende plus longue", "Date de parution", 1000, true, {true, true}, true},
        {"légende trop longue pour la colonne",
         "Date de la première parution en album",
         1000,
         false,
         {false, false},
         false},
        {"valeur trop longue à côté", "Date", 8500, true, {false, true}, false},
    };
    QFont police(QStringLiteral("DejaVu Serif"), 12);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget page;
        page.resize(700, 600);
        page.setFont(police);
        ctl::Etiquette* l[3];
        ctl::Bouton* v[3];
        for (int i = 0; i < 3; ++i) {
            l[i] = ui::creer<ctl::Etiquette>(&page, ui::nomElement("L", i), 0, 0, 0, 240);
            v[i] = ui::creer<ctl::Bouton>(&page, ui::nomElement("V", i), 0, 0, 0, 450);
            v[i]->setPlat(true);
            v[i]->setCaption(QStringLiteral("Dupuis"));
        }
        l[0]->setCaption(QStringLiteral("Nom"));
        l[1]->setCaption(QString::fromUtf8(c.legende));
        l[2]->setCaption(QStringLiteral("Prix"));
        // 200 after the widest caption, 1200 at least, 3000 at most.
        const int colonne = ui::colonneValeurs({l[0], l[1], l[2]}, 1200, 3000, 200);
        EXPECT_EQ(colonne, c.colonne ? std::max(1200, ui::besoinLargeur(l[1]) + 200) : 0);
        // Rows from 100 to 9500, the second pair of a row from 5000; a
        // value 60 higher than the caption beside it.
        const ui::Colonnes colonnes{100, 5000, 9500, 400, 500, 100, 60};
        auto paire = [&](int i, int besoin) {
            ui::Paire p{l[i], v[i], 0, besoin};
            p.aCote = colonne;
            return p;
        };
        const int milieu = ui::placerRangee(colonnes, 200, paire(0, 1000));
        const int fin =
            ui::placerRangee(colonnes, milieu + 500, paire(1, c.besoin), paire(2, 1000));

        auto verifier = [&](int i, bool aCote, int haut, int bord) {
            SCOPED_TRACE(i);
            if (aCote) {
                EXPECT_EQ(ui::gauche(v[i]), ui::gauche(l[i]) + colonne);
                EXPECT_EQ(ui::haut(v[i]), haut);
                EXPECT_EQ(ui::haut(l[i]), haut + 60);
                EXPECT_LE(droite(l[i]) + 200, ui::gauche(v[i]));
            } else {
                EXPECT_EQ(ui::gauche(v[i]), ui::gauche(l[i]));
                EXPECT_EQ(ui::haut(l[i]), haut);
                EXPECT_EQ(ui::haut(v[i]), bas(l[i]) + 100);
            }
            EXPECT_EQ(droite(v[i]), bord);
        };
        // The first row alone: its value to the row's end.
        verifier(0, c.colonne, 200, 9500);
        EXPECT_EQ(milieu, std::max(bas(l[0]), bas(v[0])));
        if (c.deuxColonnes) {
            verifier(1, c.aCote[0], milieu + 500, 4600);
            verifier(2, c.aCote[1], milieu + 500, 9500);
            EXPECT_EQ(ui::gauche(l[2]), 5000);
        } else {
            verifier(1, c.aCote[0], milieu + 500, 9500);
            verifier(2, c.aCote[1], std::max(bas(l[1]), bas(v[1])) + 500, 9500);
            EXPECT_EQ(ui::gauche(l[2]), 100);
        }
        EXPECT_EQ(fin, std::max({bas(l[1]), bas(v[1]), bas(l[2]), bas(v[2])}));
        EXPECT_EQ(TextesCoupes(&page), QStringList());
    }
}

// Geometry in twips shown in pixels, and colours in the Windows form.

#include <gtest/gtest.h>

#include "platform/couleur.h"
#include "platform/twips.h"

TEST(Texte, TwipsAndWindowsColours) {
    EXPECT_EQ(ui::px(1155), 77);
    EXPECT_EQ(ui::px(250), 17);
    EXPECT_EQ(ui::twips(10), 150);
    EXPECT_EQ(couleur::depuisRgb(255), QColor(Qt::red));
    EXPECT_EQ(couleur::depuisRgb(0xFF0000), QColor(Qt::blue));
    EXPECT_EQ(couleur::versRgb(QColor(Qt::yellow)), 0xFFFF);
}

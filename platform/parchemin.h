#pragma once
// The program's own background: a pale parchment of fine grain. The main
// window paints it when no texture is chosen, and the build paints the same
// picture into the texture folder, so that the original look can be chosen
// back.

#include <QColor>
#include <QImage>
#include <QRandomGenerator>

inline QImage PeindreParchemin() {
    QImage img(128, 128, QImage::Format_RGB32);
    QRandomGenerator g(7);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int v = g.bounded(10);
            img.setPixelColor(x, y, QColor(232 - v, 220 - v, 196 - v));
        }
    return img;
}

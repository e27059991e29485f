#pragma once
// Colours are stored as Windows RGB values: red in the low byte, then green,
// then blue (255 red, 0xFF0000 blue, 0xFFFF yellow, 0 black).

#include <QColor>

namespace couleur {

inline QColor depuisRgb(qint64 v) {
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

inline qint64 versRgb(const QColor& c) {
    return c.red() | (c.green() << 8) | (static_cast<qint64>(c.blue()) << 16);
}

}  // namespace couleur

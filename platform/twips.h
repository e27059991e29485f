#pragma once
// The program's unit of geometry. Positions and sizes are kept in twips
// (15 to a pixel, 1440 to an inch) from the window definitions through the
// layout rules; a widget takes pixels, converted at the widget only
// (ui::placer).

namespace ui {

// Twips to pixels, to the nearest pixel (negative ones as their opposite).
constexpr int px(int twips) {
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}
constexpr int twips(int pixels) {
    return pixels * 15;
}

}  // namespace ui

// The data layer's boundary: found before Qt's own header of this name,
// which every header of Qt Widgets includes by this spelling.
#error \
    "Qt Widgets: stockage/ is the data layer, built on Qt Core, SQLite and ICU only; no Qt Gui or Qt Widgets header builds there (docs/developpement.md)"

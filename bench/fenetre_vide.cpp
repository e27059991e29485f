// The launch benchmark's baseline: an empty Qt Widgets window, shown the
// way the program shows its main window (frameless, the screen's size).

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenetre(nullptr, Qt::Window | Qt::FramelessWindowHint);
    fenetre.setGeometry(QGuiApplication::primaryScreen()->geometry());
    fenetre.show();
    return app.exec();
}

// Another program beside the one under test on the desktop tests' display,
// as a terminal is: a window with one line to type in. Each line given by
// Return is added to the file named on the command line, as typed, and the
// line is emptied. It shows at the top left of the screen, where a box in
// the middle leaves it clear; with "--devant" after the file, above every
// other window, as a terminal kept on top is.

#include <QApplication>
#include <QFile>
#include <QLineEdit>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool devant = arguments.size() == 3 && arguments.at(2) == QStringLiteral("--devant");
    if (arguments.size() != 2 && !devant) return 2;
    const QString fichier = arguments.at(1);
    QLineEdit ligne;
    ligne.setWindowTitle(QStringLiteral("Saisie"));
    ligne.setMinimumWidth(300);
    ligne.move(20, 20);
    if (devant) ligne.setWindowFlag(Qt::WindowStaysOnTopHint);
    QObject::connect(&ligne, &QLineEdit::returnPressed, [&] {
        QFile f(fichier);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(ligne.text().toUtf8() + '\n');
        ligne.clear();
    });
    ligne.show();
    return application.exec();
}

// Test entry: a widget application on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The web engine module lies beside the program in the build.
    QCoreApplication::addLibraryPath(QStringLiteral(BULLARO_PROGRAM_DIR));
    return RUN_ALL_TESTS();
}

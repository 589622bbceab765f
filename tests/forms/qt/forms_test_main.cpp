// The window tests need one QApplication; they run offscreen unless told otherwise.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

namespace {

// The offscreen platform cannot raise windows or grab the keyboard and says so each time.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    if (type != QtDebugMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietPlatformNotes);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

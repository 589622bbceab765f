// The baseline of the start-up benchmark: an empty Qt window of the main window's size, built
// by startup_bench.sh with the same compiler and Qt in the same run.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Leer"));
    window.setFixedSize(642, 351);
    window.show();
    return QApplication::exec();
}

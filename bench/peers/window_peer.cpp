// The least a Qt Widgets program does to show a window to write in: a main window with a text
// editor, shown at once. The peer of Tarvo's first window (bench/window_start_ratio.py).
#include <QApplication>
#include <QMainWindow>
#include <QTextEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QTextEdit(&window));
    window.resize(640, 480);
    window.show();
    return app.exec();
}

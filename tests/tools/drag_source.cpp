// A stand-in for a file manager in the drop test: a small window that, once the mouse is
// pressed and moved on it, drags the files named on its command line as file URLs to
// whichever window of the X display takes them, as a file manager does (XDND).
// Usage: tarvo_drag_source FILE... ; prints "dropped" or "refused" and exits when the drag
// has ended, or after 30 seconds without one.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class TDragSource : public QWidget {
public:
    explicit TDragSource(QList<QUrl> Files) : FFiles(std::move(Files)) {
        setWindowTitle(QStringLiteral("tarvo-drag-source"));
        setFixedSize(200, 200);
    }

protected:
    void mouseMoveEvent(QMouseEvent* Event) override {
        if (!(Event->buttons() & Qt::LeftButton) || FDragged)
            return;
        FDragged = true;
        auto* files = new QMimeData;
        files->setUrls(FFiles);
        auto* drag = new QDrag(this);
        drag->setMimeData(files);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("%s\n", done == Qt::CopyAction ? "dropped" : "refused");
        std::fflush(stdout);
        QCoreApplication::exit(done == Qt::CopyAction ? 0 : 1);
    }

private:
    QList<QUrl> FFiles;
    bool FDragged = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> files;
    for (const QString& path : app.arguments().mid(1))
        files << QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    TDragSource window(files);
    window.move(0, 0);
    window.show();
    // Bounded: a drag that never starts ends the helper all the same.
    QTimer::singleShot(30000, &app, [] {
        std::printf("no drag\n");
        QCoreApplication::exit(2);
    });
    return app.exec();
}

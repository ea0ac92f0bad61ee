// The attachment list of the compose window: one row per file, its name, size and type icon
// (the full path in its tooltip); Delete removes the chosen rows, Enter or a double click opens
// one.
#pragma once

#include <QListWidget>
#include <QStringList>
#include <functional>

namespace tarvo {

class TAttachmentList : public QListWidget {
    Q_OBJECT

public:
    explicit TAttachmentList(QWidget* Parent = nullptr);

    // Appends a row for each file, by full path.
    void AddPaths(const QStringList& Paths);
    QStringList Paths() const;
    QString Path(int Row) const;
    // Removes the rows chosen, else the current one.
    void RemoveChosen();
    // "a.txt (12.3 kB)", or "a.txt (missing)" for a file that is no longer there.
    static QString Described(const QString& Path);
    // "2 files, 14.2 kB"; empty for no file.
    QString TotalText() const;

    // Delete pressed on the list.
    std::function<void()> OnDelete;
    // A row opened with Enter or a double click.
    std::function<void(const QString& Path)> OnOpen;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

// The paths of the local files among Urls (a drop from a file manager, text/uri-list).
QStringList LocalFiles(const QList<QUrl>& Urls);

} // namespace tarvo

// The attachment list of the compose window: a drop-down of full file paths that shows each
// file with its size, and takes Delete to remove the chosen one.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <functional>

namespace tarvo {

class TAttachmentList : public QComboBox {
    Q_OBJECT

public:
    explicit TAttachmentList(QWidget* Parent = nullptr);

    QStringList Paths() const;
    // "a.txt (12.3 KB)", or "(missing)" for a file that is no longer there.
    static QString Described(const QString& Path);
    // "2 files, 14.2 KB"; empty for no file.
    QString TotalText() const;

    // Delete pressed on the list.
    std::function<void()> OnDelete;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
};

// The paths of the local files among Urls (a drop from a file manager, text/uri-list).
QStringList LocalFiles(const QList<QUrl>& Urls);

} // namespace tarvo

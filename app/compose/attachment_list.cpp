/*
 * Shows the files to attach and answers questions about them. Each row carries its full path as
 * item data, and Paths, Path and the open handler read that rather than the shown text. The widget
 * decides nothing about the message itself: the Delete key and an activated row are passed on
 * through OnDelete and OnOpen, and the owner calls RemoveChosen.
 */
#include "app/compose/attachment_list.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeDatabase>
#include <QStyle>
#include <QUrl>
#include <algorithm>

namespace tarvo {

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int ShownRows = 3;

// In the windows' language (the default locale), which the settings may set apart from the
// desktop's.
QString SizeText(qint64 Bytes) {
    // Units of 1024 bytes with one decimal: 1536 is shown as "1.5 kB" in an English locale.
    return QLocale().formattedDataSize(Bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The desktop theme's icon for the file's type, else the style's plain file.
QIcon TypeIcon(const QString& Path, const QStyle& Style) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(Path);
    const QIcon fallback = Style.standardIcon(QStyle::SP_FileIcon);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
}

} // namespace

TAttachmentList::TAttachmentList(QWidget* Parent) : QListWidget(Parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideMiddle);
    setAccessibleName(tr("Attachments"));
    setAccessibleDescription(tr("Enter opens the chosen file; Delete takes it off the message."));
    // A few rows, then a scroll bar: the body keeps the room.
    const int rows = fontMetrics().lineSpacing() * ShownRows + 2 * frameWidth() + 4;
    setMinimumHeight(rows);
    setMaximumHeight(rows);
    // OnOpen is looked at when a row is activated, so it may be set after construction or left
    // empty.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* Item) {
        if (OnOpen)
            OnOpen(Item->data(PathRole).toString());
    });
}

void TAttachmentList::AddPaths(const QStringList& Paths) {
    for (const QString& path : Paths) {
        // Given the list as parent, the item appends itself and belongs to the list. Its text
        // holds the size at this moment and is not refreshed later.
        auto* item = new QListWidgetItem(TypeIcon(path, *style()), Described(path), this);
        item->setData(PathRole, path);
        item->setToolTip(path);
    }
}

QStringList TAttachmentList::Paths() const {
    QStringList paths;
    for (int i = 0; i < count(); ++i)
        paths << Path(i);
    return paths;
}

// Row must lie between 0 and count() - 1; item() returns null for other rows.
QString TAttachmentList::Path(int Row) const {
    return item(Row)->data(PathRole).toString();
}

void TAttachmentList::RemoveChosen() {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && currentRow() >= 0)
        rows << currentRow();
    // From the bottom up, because taking a row out moves those below it: with rows 1 and 3 chosen,
    // removing 1 first would make row 3 row 2.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const int row : rows)
        delete takeItem(row);
}

QString TAttachmentList::Described(const QString& Path) {
    const QFileInfo file(Path);
    return file.fileName() +
           (file.isFile() ? QStringLiteral(" (%1)").arg(SizeText(file.size())) : tr(" (missing)"));
}

QString TAttachmentList::TotalText() const {
    if (count() == 0)
        return {};
    qint64 total = 0;
    // Sizes are read from disk anew at each call. A missing file has size 0, so it is counted but
    // adds no bytes.
    for (const QString& path : Paths())
        total += QFileInfo(path).size();
    if (count() == 1)
        return tr("1 file, %1").arg(SizeText(total));
    return tr("%1 files, %2").arg(count()).arg(SizeText(total));
}

void TAttachmentList::keyPressEvent(QKeyEvent* Event) {
    // Without a handler or without rows the key goes to the base class.
    if (Event->matches(QKeySequence::Delete) && OnDelete && count() > 0) {
        OnDelete();
        return;
    }
    QListWidget::keyPressEvent(Event);
}

QStringList LocalFiles(const QList<QUrl>& Urls) {
    QStringList files;
    for (const QUrl& url : Urls)
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files << QFileInfo(url.toLocalFile()).absoluteFilePath();
    return files;
}

} // namespace tarvo

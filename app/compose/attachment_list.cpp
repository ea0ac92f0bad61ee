#include "app/compose/attachment_list.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QUrl>

namespace tarvo {

namespace {

QString SizeText(qint64 Bytes) {
    return QLocale::system().formattedDataSize(Bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The open list shows each entry with its size; the entries themselves stay bare paths.
class TSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& Value, const QLocale& /*Locale*/) const override {
        return TAttachmentList::Described(Value.toString());
    }
};

} // namespace

TAttachmentList::TAttachmentList(QWidget* Parent) : QComboBox(Parent) {
    setItemDelegate(new TSizeDelegate(this));
    // A long path must not widen the window's minimum.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
}

QStringList TAttachmentList::Paths() const {
    QStringList paths;
    for (int i = 0; i < count(); ++i)
        paths << itemText(i);
    return paths;
}

QString TAttachmentList::Described(const QString& Path) {
    const QFileInfo file(Path);
    return Path + (file.isFile() ? QStringLiteral(" (%1)").arg(SizeText(file.size()))
                                 : QStringLiteral(" (missing)"));
}

QString TAttachmentList::TotalText() const {
    if (count() == 0)
        return {};
    qint64 total = 0;
    for (const QString& path : Paths())
        total += QFileInfo(path).size();
    if (count() == 1)
        return QStringLiteral("1 file, %1").arg(SizeText(total));
    return QStringLiteral("%1 files, %2").arg(count()).arg(SizeText(total));
}

void TAttachmentList::keyPressEvent(QKeyEvent* Event) {
    if (Event->matches(QKeySequence::Delete) && OnDelete && count() > 0) {
        OnDelete();
        return;
    }
    QComboBox::keyPressEvent(Event);
}

void TAttachmentList::paintEvent(QPaintEvent* /*Event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (currentIndex() >= 0)
        option.currentText = Described(currentText());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QStringList LocalFiles(const QList<QUrl>& Urls) {
    QStringList files;
    for (const QUrl& url : Urls)
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files << QFileInfo(url.toLocalFile()).absoluteFilePath();
    return files;
}

} // namespace tarvo

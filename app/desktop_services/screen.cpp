/*
 * Keeps one process-wide table of cursors, places windows, hands out the application's fonts, and
 * finds or paints icons. The cursor functions share the table, so a cursor set by number is what
 * later lookups of that number return. The other functions keep no state here; the program's icon
 * is painted anew on each call.
 */
#include "app/desktop_services/screen.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <map>

namespace tarvo {

namespace {
std::map<int, QCursor>& CursorTable() {
    static std::map<int, QCursor> table;
    return table;
}
} // namespace

QCursor ScreenCursor(int Index) {
    const auto& table = CursorTable();
    // Looked up with find, as operator[] would add an entry for an unknown number; such a number
    // gives the arrow.
    const auto found = table.find(Index);
    return found == table.end() ? QCursor(Qt::ArrowCursor) : found->second;
}

void SetScreenCursor(int Index, const QCursor& Cursor) {
    CursorTable()[Index] = Cursor;
}

void CentreOnScreen(QWidget& Window) {
    const QScreen* screen = Window.screen() ? Window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar and borders, and move() places a window by its frame, so
    // both speak of the same rectangle.
    QRect frame = Window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    Window.move(frame.topLeft());
}

QFont WindowFont() {
    return QGuiApplication::font();
}

QFont FixedPitchFont() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// The style's icon is made only when the theme has none: it costs the window's start its time.
QIcon ThemeIcon(const QString& Name, int Fallback) {
    // As QIcon::fromTheme with a fallback decides, without making the fallback first.
    QIcon icon = QIcon::fromTheme(Name);
    // An icon that is not null may still have no picture in it, so its sizes are asked for too.
    if (!icon.isNull() && !icon.availableSizes().isEmpty())
        return icon;
    return QApplication::style()->standardIcon(QStyle::StandardPixmap(Fallback));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        const QRectF envelope(s * 0.06, s * 0.2, s * 0.88, s * 0.6);
        // The pen grows with the icon: 1 wide at 16, 2 at 32, 3 at 48.
        painter.setPen(QPen(QColor(0x20, 0x3a, 0x7a), std::max(1.0, s / 16)));
        painter.setBrush(QColor(0xfa, 0xf4, 0xd8));
        painter.drawRect(envelope);
        QPainterPath flap;
        flap.moveTo(envelope.topLeft());
        flap.lineTo(envelope.center().x(), envelope.top() + envelope.height() * 0.55);
        flap.lineTo(envelope.topRight());
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(flap);
        // Painting ends before the icon takes the pixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tarvo

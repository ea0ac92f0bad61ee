/*
 * Makes a label act as a link for mouse and keyboard. A left press swaps the text colour and keeps
 * the old one in FSavedColor; the release runs Click() if it is still over the label, then puts
 * the colour back. Return, Enter and Space reach the same Click(), while the right-click menu
 * leads to CopyClick(). Colour and underline are kept in the widget's own palette and font.
 */
#include "app/dialogs/url_label.h"

#include "app/application.h"
#include "app/desktop_services/screen.h"
#include "app/dialogs/message_boxes.h"
#include "platform/strutils.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tarvo {

namespace {
const QString DefaultAddress = QStringLiteral("https://brevik.example/");
}

TBvURLLabel::TBvURLLabel(QWidget* Parent)
    : QLabel(Parent), FURLTarget(DefaultAddress),
      FClickedColor(palette().color(QPalette::LinkVisited)), FOpener(DesktopOpener()) {
    setText(DefaultAddress);
    setAutoFillBackground(false);
    // Every label enters the hand again, so number 5 always holds it.
    SetScreenCursor(crHandPoint, QCursor(Qt::PointingHandCursor));
    setCursor(ScreenCursor(crHandPoint));
    // The palette's link colours, which the desktop's theme sets light or dark.
    SetFontColor(palette().color(QPalette::Link));
    // Set directly, because FStaticUnderline starts as true and SetStaticUnderline(true) would
    // return without touching the font.
    SetUnderline(true);

    // Reachable by Tab, not by the mouse alone.
    setFocusPolicy(Qt::StrongFocus);

    FPopup = new QMenu(this);
    FCopyItem = FPopup->addAction(tr("&Copy address"));
    connect(FCopyItem, &QAction::triggered, this, Guarded(this, &TBvURLLabel::CopyClick));
}

void TBvURLLabel::SetStaticUnderline(bool Value) {
    if (Value == FStaticUnderline)
        return;
    // Turning it off removes the underline at once, even under the pointer; from then on
    // enterEvent and leaveEvent switch it.
    FStaticUnderline = Value;
    SetUnderline(Value);
}

QColor TBvURLLabel::FontColor() const {
    return palette().color(QPalette::WindowText);
}

void TBvURLLabel::SetFontColor(const QColor& Value) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Value);
    setPalette(colours);
}

void TBvURLLabel::SetUnderline(bool Value) {
    QFont style = font();
    style.setUnderline(Value);
    setFont(style);
}

void TBvURLLabel::Click() {
    // OnClick runs first and may still change the target, since FURLTarget is read only
    // afterwards.
    if (OnClick)
        OnClick(this);
    if (!Trim(FURLTarget.toStdString()).empty())
        if (const QUrl address(FURLTarget, QUrl::TolerantMode); !FOpener(address))
            ErrorBox(this, NoProgramText(address));
}

void TBvURLLabel::CopyClick() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text());
}

void TBvURLLabel::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton) {
        FSavedColor = FontColor();
        SetFontColor(FClickedColor);
    }
    QLabel::mousePressEvent(Event);
}

// A click is a left release over the label; the colour returns after the target is opened.
void TBvURLLabel::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton) {
        // Qt sends the release to the widget that was pressed, wherever the pointer is by then: on
        // a label 100 pixels wide, x = 99 clicks and x = 100 does not.
        if (rect().contains(Event->position().toPoint()))
            Click();
        // Invalid until the first left press, so a release without one leaves the colour alone.
        if (FSavedColor.isValid())
            SetFontColor(FSavedColor);
    }
    QLabel::mouseReleaseEvent(Event);
}

void TBvURLLabel::enterEvent(QEnterEvent* Event) {
    QLabel::enterEvent(Event);
    if (!FStaticUnderline)
        SetUnderline(true);
}

void TBvURLLabel::leaveEvent(QEvent* Event) {
    if (!FStaticUnderline)
        SetUnderline(false);
    QLabel::leaveEvent(Event);
}

void TBvURLLabel::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // Returning after this keeps the key from the parent, where a dialog would press its
        // default button.
        Click();
        Event->accept();
        return;
    }
    QLabel::keyPressEvent(Event);
}

void TBvURLLabel::paintEvent(QPaintEvent* Event) {
    QLabel::paintEvent(Event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Replaces the whole widget's rectangle, which initFrom() has just set.
    frame.rect = contentsRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

void TBvURLLabel::contextMenuEvent(QContextMenuEvent* Event) {
    // popup() returns at once, so the menu must outlive this call; the label is its parent.
    FPopup->popup(Event->globalPos());
    Event->accept();
}

} // namespace tarvo

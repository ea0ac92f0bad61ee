// A text label that looks like a link: hand cursor, its own colour while pressed, an underline,
// opens its target when clicked (or, once it has the focus, on Enter or Space) and offers "Copy"
// on its right-click menu.
#pragma once

#include "app/desktop_services/desktop_open.h"

#include <QColor>
#include <QLabel>
#include <functional>

class QAction;
class QMenu;

namespace tarvo {

class TBvURLLabel : public QLabel {
    Q_OBJECT
    // Set by a form's design after the constructor, as the label's stored properties.
    Q_PROPERTY(QString URLTarget READ URLTarget WRITE SetURLTarget)
    Q_PROPERTY(QColor ClickedColor READ ClickedColor WRITE SetClickedColor)
    Q_PROPERTY(bool StaticUnderline READ StaticUnderline WRITE SetStaticUnderline)

public:
    explicit TBvURLLabel(QWidget* Parent = nullptr);

    const QString& URLTarget() const { return FURLTarget; }
    void SetURLTarget(const QString& Value) { FURLTarget = Value; }
    const QColor& ClickedColor() const { return FClickedColor; }
    void SetClickedColor(const QColor& Value) { FClickedColor = Value; }
    bool StaticUnderline() const { return FStaticUnderline; }
    void SetStaticUnderline(bool Value);

    QColor FontColor() const;
    void SetFontColor(const QColor& Value);
    bool Underlined() const { return font().underline(); }

    // Runs OnClick, then opens URLTarget unless it is blank.
    virtual void Click();
    // Puts the caption (not the target) on the clipboard.
    void CopyClick();

    std::function<void(TBvURLLabel* Sender)> OnClick;
    // How the target is opened; the desktop's opener unless replaced.
    void SetOpener(TShellOpener Opener) { FOpener = std::move(Opener); }

    QMenu* Popup() const { return FPopup; }
    QAction* CopyItem() const { return FCopyItem; }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void SetUnderline(bool Value);

    QString FURLTarget;
    QColor FClickedColor;
    bool FStaticUnderline = true;
    QColor FSavedColor;
    QMenu* FPopup = nullptr;
    QAction* FCopyItem = nullptr;
    TShellOpener FOpener;
};

} // namespace tarvo

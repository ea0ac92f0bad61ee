/*
 * Shows a send's progress and passes a cancel on to OnCancel. Neither Cancel nor Esc closes the
 * window; its user does that.
 */
#include "app/dialogs/progress_window.h"

#include "app/application.h"
#include "app/desktop_services/screen.h"
#include "app/desktop_services/window_language.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>

namespace tarvo {

TIndicatorForm::TIndicatorForm(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setupUi(this);
    setFont(WindowFont());
    setWindowIcon(ProgramIcon());
    setFixedSize(size());
    // The action's text changes and may be in any script, so its side follows the layout.
    AlignWithLayout(*lblAction);
    connect(btnCancel, &QPushButton::clicked, this, Guarded(this, &TIndicatorForm::btnCancelClick));
    CentreOnScreen(*this);
}

void TIndicatorForm::SetGauge(int Value) {
    ggIndicator->setValue(std::clamp(Value, 0, 100));
}

void TIndicatorForm::btnCancelClick() {
    // Without a handler, Cancel does nothing.
    if (OnCancel)
        OnCancel();
}

void TIndicatorForm::closeEvent(QCloseEvent* Event) {
    // Spontaneous events come from the window system; the program's own close() is let through.
    if (Event->spontaneous())
        Event->ignore();
    else
        QWidget::closeEvent(Event);
}

void TIndicatorForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape)
        btnCancelClick();
    else
        QWidget::keyPressEvent(Event);
}

} // namespace tarvo

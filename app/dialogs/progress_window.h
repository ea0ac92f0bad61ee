// The progress window of a send: the current step, a gauge and Cancel.
#pragma once

#include "ui_progress_window.h"

#include <QWidget>
#include <functional>

namespace tarvo {

class TIndicatorForm : public QWidget, public Ui::IndicatorForm {
    Q_OBJECT

public:
    explicit TIndicatorForm(QWidget* Parent = nullptr);

    // The gauge's value; below 0 shows 0, above 100 shows 100.
    void SetGauge(int Value);

    // What Cancel does; the compose window gives it the SMTP client's cancel.
    std::function<void()> OnCancel;

    void btnCancelClick();

protected:
    // There is no close box; a close asked for by the window system is refused too.
    void closeEvent(QCloseEvent* Event) override;
    // Esc is Cancel.
    void keyPressEvent(QKeyEvent* Event) override;
};

} // namespace tarvo

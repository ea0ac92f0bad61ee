// The settings dialog: edits the compose window's settings fields.
#pragma once

#include "ui_uSettings.h"

#include <QDialog>

namespace tarvo {

class TMainForm;

class TSettingsForm : public QDialog, public Ui::SettingsForm {
    Q_OBJECT

public:
    explicit TSettingsForm(TMainForm& Owner);

    // Fills the dialog from the settings fields; runs each time the dialog is shown.
    void FormShow();
    // Takes the values over and closes with OK. A port that is no integer raises
    // EConvertError after the server has been taken over; the dialog then stays open.
    void btnOKClick();
    // Esc (27) closes the dialog with Cancel; other keys pass on.
    void FormKeyPress(char& Key);

    // The radio group's selected index: 0, 1, or -1 when none is selected. An index above 1
    // selects the last choice, one below 0 selects nothing.
    int EncodingIndex() const;
    void SetEncodingIndex(int Index);

protected:
    void showEvent(QShowEvent* Event) override;
    // Sees every key press before the dialog's controls do.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TMainForm& FOwner;
};

} // namespace tarvo

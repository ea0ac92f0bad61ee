// The settings dialog: edits the compose window's settings fields.
#pragma once

#include "app/settings/app_settings.h"
#include "app/settings/connection_test_window.h"
#include "mail/smtp/client.h"
#include "ui_settings_dialog.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

namespace tarvo {

class TMainForm;
class TOAuthSignInBox;

class TSettingsForm : public QDialog, public Ui::SettingsForm {
    Q_OBJECT

public:
    explicit TSettingsForm(TMainForm& Owner);

    // Fills the dialog from the settings fields; runs each time the dialog is shown.
    void FormShow();
    // The language choices, Chosen among them ("": the desktop's).
    void ShowLanguages(const QString& Chosen);
    // Takes the values over and closes with OK. A port that is no integer raises
    // EConvertError after the server has been taken over; the dialog then stays open.
    void btnOKClick();
    // Esc (27) closes the dialog with Cancel; other keys pass on.
    void FormKeyPress(char& Key);

    // The radio group's selected index: 0, 1, or -1 when none is selected. An index above 1
    // selects the last choice, one below 0 selects nothing.
    int EncodingIndex() const;
    void SetEncodingIndex(int Index);

    // The security mode chosen in the drop-down; nothing when the settings held an unknown
    // text, which then stays as it was.
    std::optional<TmsSecurity> ChosenSecurity() const;
    // A new mode proposes its port unless the user has typed one of their own.
    void cbSecurityChange();
    void btnCAFileClick();
    // Runs a session with the settings as edited, not yet taken over, in the Test connection
    // window; asks for the password first when the login needs one and none is held.
    void btnTestClick();
    // The settings with the server page as edited. EConvertError when the port is no integer.
    TAppSettings EditedSettings() const;

    // The OAuth2 provider, client and Sign in, on the server page.
    TOAuthSignInBox* gbOAuth;

    // How the test session's client is set up beyond the settings.
    TConnectionForm::TClientSetUp CheckSetUp;
    // The CA file chooser: the chosen file, empty when canceled.
    std::function<QString(QWidget* Parent)> odCAFile;

protected:
    void showEvent(QShowEvent* Event) override;
    // Sees every key press before the dialog's controls do.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TMainForm& FOwner;
    // The mode the port was last proposed for.
    std::optional<TmsSecurity> FShownSecurity;
};

// The security modes in the order the drop-downs list them: the mode at an index, and the
// index of a mode (-1, showing nothing, for none).
std::optional<TmsSecurity> SecurityAt(int Index);
int SecurityIndex(std::optional<TmsSecurity> Security);

// A port field's number, 1 to 65535. EConvertError naming the field (Where says where it
// stands) otherwise, the integer message first when the text is no number.
uint16_t PortFieldValue(const QLineEdit& Field, std::string_view Where);

// Test connection for Settings over Parent, with the owner's passwords; a refused password is
// forgotten. False, after a box, when a login would go unencrypted.
bool TestConnection(QWidget* Parent, TMainForm& Owner, const TAppSettings& Settings,
                    const TConnectionForm::TClientSetUp& SetUp);

} // namespace tarvo

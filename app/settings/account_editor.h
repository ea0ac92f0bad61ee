// The settings dialog as an account editor: the account chooser above the pages, the server
// page showing the chosen account, the sender page its identities. The accounts are edited
// in memory and written only by OK.
#pragma once

#include "app/settings/accounts.h"
#include "ui_settings_dialog.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace tarvo {

// The login methods the Login method drop-down offers, as auth= stores them.
const QStringList& LoginMethods();

class TAccountEditor : public QObject {
    Q_OBJECT

public:
    TAccountEditor(QDialog& Dialog, Ui::SettingsForm& Form);

    // Shows Accounts as read (the default account's settings as the window holds them), the
    // default account and its own identity chosen.
    void Show(const TAccounts& Accounts);
    // The accounts with the fields shown taken in. EConvertError for a port that is no number,
    // Exception for a new account's name.
    TAccounts& Edited();
    // The accounts as they were shown: what the file holds.
    const TAccounts& Before() const { return FBefore; }
    // The chosen account's settings with the server page as edited. EConvertError for the port.
    TAppSettings ServerSettings() const;
    bool DefaultShown() const { return FAccount == 0; }
    // The chosen account's settings as last taken in.
    const TAppSettings& ShownSettings() const {
        return FEdited.Items[static_cast<std::size_t>(FAccount)].Settings;
    }

    // Adds what the dialog's other controls of the server page edit (the sign-in).
    std::function<void(TAppSettings& Edited)> OnTakeServer;

    // The dialog's question for a new account's name: the name, empty when canceled.
    std::function<QString(QWidget* Parent)> AskAccountName;

signals:
    // Another account's server is shown: the port proposals start from its security mode.
    void serverShown();

private:
    void ShowAccounts();
    void ShowAccount(int Index);
    void ShowIdentities();
    void ShowIdentity(int Index);
    void TakeServer();
    void TakeIdentity();
    void cbAccountChange(int Index);
    void lstIdentitiesChange(int Row);
    void AddAccount();
    void RemoveAccount();
    void AddIdentity();
    void RemoveIdentity();
    TAccount& Shown() { return FEdited.Items[static_cast<std::size_t>(FAccount)]; }

    QDialog& FDialog;
    Ui::SettingsForm& F;
    TAccounts FBefore;
    TAccounts FEdited;
    int FAccount = 0;
    int FIdentity = 0;
};

} // namespace tarvo

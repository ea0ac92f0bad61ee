// The first start: without a settings file, a short dialog asks who sends and proposes the
// server from the address; Test connection tries it, Save keeps it, Skip keeps the defaults.
#pragma once

#include "app/settings/app_settings.h"
#include "app/settings/connection_test_window.h"
#include "app/settings/provider_table.h"
#include "ui_first_start_dialog.h"

#include <QDialog>
#include <string>

class QTimer;

namespace tarvo {

class TMainForm;
class TOAuthSignInBox;

class TFirstStartForm : public QDialog, public Ui::FirstStartForm {
    Q_OBJECT

public:
    explicit TFirstStartForm(TMainForm& Owner);

    // Where the domain's SRV record comes from; the tests answer it themselves.
    TSrvLookup SrvLookup = DnsSrvLookup;
    // How the test session's client is set up beyond the settings.
    TConnectionForm::TClientSetUp CheckSetUp;

    // Proposes the server for the address as typed (it runs shortly after each change): the
    // table's, else smtp. and the domain until the SRV record answers. A server the user has
    // typed himself stays.
    void ProposeServer();
    // The owner's settings with the dialog's name, address and server. EConvertError for a
    // port outside 1..65535.
    TAppSettings EditedSettings() const;

    void btnTestClick();
    // The OAuth2 provider, client and Sign in; the table's providers pick their own.
    TOAuthSignInBox* gbOAuth;
    // Takes the settings over and writes them, then closes.
    void btnSaveClick();

private:
    void ShowProposal(const TServerProposal& Proposal);

    TMainForm& FOwner;
    QTimer* FProposeDelay = nullptr;
    std::string FDomain; // the domain the shown proposal is for
    bool FServerEdited = false;
};

// Runs the dialog over Owner; what it saves is in Owner's settings and file.
void RunFirstStart(TMainForm& Owner);

} // namespace tarvo

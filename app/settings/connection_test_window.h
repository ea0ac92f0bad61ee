// The Test connection window: runs one session without a message with the settings being
// edited, shows its transcript as it goes (the password masked) and then the verdict. While
// the session runs, Cancel (and Esc, and the close box) cancels it.
#pragma once

#include "app/settings/app_settings.h"
#include "app/settings/connection_verdict.h"
#include "mail/smtp/client.h"
#include "ui_connection_test_window.h"

#include <QDialog>
#include <functional>
#include <string>

class QTimer;

namespace tarvo {

class TConnectionForm : public QDialog, public Ui::ConnectionForm {
    Q_OBJECT

public:
    // How the session's client is set up beyond the settings.
    using TClientSetUp = std::function<void(TmsSMTPClient& Client)>;

    // Settings aim the client (EmsError for an unknown security mode); the session starts once
    // the window shows.
    TConnectionForm(QWidget* Parent, TAppSettings Settings, const std::string& Password,
                    const TClientSetUp& SetUp = {});

    bool Running() const { return FRunning; }
    // The session has ended and the verdict shows.
    bool Done() const { return FStarted && !FRunning; }
    const TCheckOutcome& Outcome() const { return FOutcome; }
    const TConnectionVerdict& Verdict() const { return FVerdict; }

    void RunCheck();
    void btnCloseClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    // Appends the transcript's lines that are not shown yet.
    void ShowTranscript();
    void ShowVerdict();
    // Shows in the transcript the address the connection reached.
    void ShowConnection();

    TAppSettings FSettings;
    TmsSMTPClient FClient;
    QTimer* FTranscriptTimer = nullptr;
    int FShownLines = 0;
    bool FRunning = false;
    bool FStarted = false;
    bool FConnectionShown = false;
    TCheckOutcome FOutcome;
    TConnectionVerdict FVerdict;
};

} // namespace tarvo

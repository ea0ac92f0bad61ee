// Test connection: one session without a message (connect, greeting, EHLO, STARTTLS, AUTH,
// QUIT) and a plain verdict on how it ended: the step that failed and what to try. The verdict
// is a pure function of the outcome and the settings (Qt Core only).
#pragma once

#include "app/settings/app_settings.h"
#include "mail/core/errors.h"
#include "mail/smtp/client.h"

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

namespace tarvo {

struct TCheckOutcome {
    TmsSmtpStage Stage = ssDone;
    TmsErrorKind Failure = ekNone; // what kind of error ended the session
    QString Message;               // what it said (shown as is), without the host and port
    TmsErrorCause Cause = ecGeneral;
};

// The outcome of a session that Error ended at Stage, from the error's facts.
TCheckOutcome CheckOutcome(const std::exception& Error, TmsSmtpStage Stage);

// Runs Client.CheckConnection; the error it raised, if any, becomes the outcome.
TCheckOutcome RunConnectionCheck(TmsSMTPClient& Client);

struct TConnectionVerdict {
    Q_DECLARE_TR_FUNCTIONS(TConnectionVerdict)

public:
    bool Passed = false;
    QString Step;    // the step that failed, "connecting to mail.example:587", ...
    QString Problem; // what went wrong there, the error's message
    QString Advice;  // what to try; empty when there is nothing to suggest
    // "The connection works." or "Failed at <Step>: <Problem>".
    QString Summary() const;
};

TConnectionVerdict ConnectionVerdict(const TCheckOutcome& Outcome, const TAppSettings& Settings);

} // namespace tarvo

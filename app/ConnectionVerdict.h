// Test connection: one session without a message (connect, greeting, EHLO, STARTTLS, AUTH,
// QUIT) and a plain verdict on how it ended: the step that failed and what to try. The verdict
// is a pure function of the outcome and the settings (Qt Core only).
#pragma once

#include "AppSettings.h"
#include "mail/msSmtp.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tarvo {

// What kind of error ended the session, told apart by its class.
enum TCheckFailure : uint8_t {
    cfNone,        // the session ended well
    cfCanceled,    // EmsCanceledError
    cfTimedOut,    // EmsTimedOutError
    cfCertificate, // EmsCertificateError
    cfServer,      // EmsServerError: a refusal, the message is the reply
    cfClient,      // another EmsError (a TLS failure, no STARTTLS offered, ...)
    cfSocket,      // EWinsockError
    cfOther        // anything else
};

struct TCheckOutcome {
    TmsSmtpStage Stage = ssDone;
    TCheckFailure Failure = cfNone;
    std::string Message;
};

TCheckFailure FailureKind(const std::exception_ptr& Error);

// Runs Client.CheckConnection; the error it raised, if any, becomes the outcome.
TCheckOutcome RunConnectionCheck(TmsSMTPClient& Client);

struct TConnectionVerdict {
    bool Passed = false;
    std::string Step;    // the step that failed, "connecting to mail.example:587", ...
    std::string Problem; // what went wrong there, the error's message
    std::string Advice;  // what to try; empty when there is nothing to suggest
    // "Connection works." or "Failed at <Step>: <Problem>".
    std::string Summary() const;
};

TConnectionVerdict ConnectionVerdict(const TCheckOutcome& Outcome, const TAppSettings& Settings);

} // namespace tarvo

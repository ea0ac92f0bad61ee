// An SMTP client aimed at a scripted peer, with its events recorded and its temporary files
// kept in a folder of its own: the set-up the client's dialogue tests share.
#pragma once

#include "mail/message/message.h"
#include "mail/net/socket_binding.h"
#include "mail/smtp/client.h"
#include "platform/streams.h"
#include "support/scripted_peer.h"
#include "support/tempdir.h"
#include "support/test_clock.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

// A message whose composed text is fixed, so that a dialogue can spell out the data lines.
// With Failure set, composition writes the text and then raises EMessageError with it.
class TFixedMessage : public TmsMessage {
public:
    std::string Text = "Subject: hi\r\n\r\nHello\r\n";
    std::string Failure;

    void SaveToStream(TStream& Stream) override;
};

// The "C: " lines of a peer script, each ended by CR LF: all that a client following a script
// without "L: " commands sends.
std::string ClientBytes(const std::string& Script);

class TSmtpSession {
public:
    // Sender me@here.test; To, Cc and Bcc to@, cc@ and bcc@there.test; HELO name client.test;
    // a time-out of 5 seconds.
    TSmtpSession();

    void Aim(const ScriptedPeer& Peer);
    // Records each refused recipient as an event and answers with Proceed. Without it a
    // refusal has no handler.
    void HandleRejections(bool Proceed);
    // Runs Send: "" when it returned, else the error's class and message, as
    // "EmsServerError: 550 no".
    std::string Send();
    // Runs CheckConnection, with the same result.
    std::string CheckConnection();
    // The events so far, separated by ", ".
    std::string Events() const;
    std::vector<std::string> TempFiles() const { return FilesIn(FTempDir.Path()); }
    int HiddenTempFiles() const { return DeletedFilesHeldOpenIn(FTempDir.Path()); }

    // The facts of the error the last Send or CheckConnection raised; none when it returned.
    std::optional<TmsErrorFacts> Facts;
    // Run right after the event of that name has been recorded.
    std::map<std::string, std::function<void()>> Actions;
    // Temporary files in the folder when OnSending fired; -1 before.
    int TempFilesWhenSending = -1;
    // Temporary files held open, already gone from the folder, when OnSending fired.
    int HiddenTempFilesWhenSending = -1;

    TmsWinsockScope Winsock;
    // For a test that drives the client's time: Clock.Drive(Client).
    TTestClock Clock;
    TFixedMessage Message;
    // A ready text for MessageStream.
    TMemoryStream Raw;
    TmsSMTPClient Client;

private:
    std::string Outcome(void (TmsSMTPClient::*Run)());
    void Record(TComponent* Sender, const std::string& Event);

    TempDir FTempDir;
    ScopedEnv FTmpDir;
    std::vector<std::string> FEvents;
};

} // namespace tarvo::test

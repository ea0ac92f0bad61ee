/*
 * Runs one client call at a time and turns its outcome into text a test can compare. The
 * constructor routes the client's events to Record, which appends them to one list and then runs
 * the action registered for that event. Send and CheckConnection share Outcome, which turns a
 * raised error into a string. Aim must come before either, since the constructor sets no host or
 * port.
 */
#include "smtp_session.h"

#include "mail/core/errors.h"

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace tarvo::test {

void TFixedMessage::SaveToStream(TStream& Stream) {
    Stream.WriteString(Text);
    // The text is written before the throw, so the failure strikes with output already in the
    // stream.
    if (!Failure.empty())
        throw EMessageError(Failure);
}

std::string ClientBytes(const std::string& Script) {
    std::istringstream lines(Script);
    std::string bytes;
    for (std::string line; std::getline(lines, line);) {
        // "C: QUIT" yields "QUIT" plus CR LF; lines with another prefix add nothing.
        if (line.rfind("C: ", 0) == 0)
            bytes += line.substr(3) + "\r\n";
    }
    return bytes;
}

namespace {
std::string ClassOf(const std::exception& Error) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. On failure status is
    // nonzero and the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(Error).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 ? name.get() : typeid(Error).name();
    const std::string prefix = "tarvo::";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}
} // namespace

// FTempDir is declared before FTmpDir, so its path exists here, and TMPDIR is restored before the
// folder is removed.
TSmtpSession::TSmtpSession() : FTmpDir("TMPDIR", FTempDir.Path().c_str()) {
    Message.Sender().SetAddress("me@here.test");
    Message.Recipients().Add("to@there.test", "To");
    Message.CC().Add("cc@there.test", "Cc");
    Message.BCC().Add("bcc@there.test", "Bcc");
    Client.SetMailMessage(&Message);
    Client.SetHeloName("client.test");
    Client.SetTimeOut(5);

    const auto notify = [this](const char* Name) {
        // The handlers keep this and the bare Name pointer, so names must be string literals and
        // the session must stay where it was built.
        return [this, Name](TComponent* Sender) { Record(Sender, Name); };
    };
    Client.OnConnecting = notify("connecting");
    Client.OnConnected = notify("connected");
    Client.OnPreparing = notify("preparing");
    Client.OnSending = notify("sending");
    Client.OnSent = notify("sent");
    Client.OnDisconnected = notify("disconnected");
    Client.OnTransferProgress = [this](TComponent* Sender, int Perc, int64_t ByteCount,
                                       int LineCount) {
        Record(Sender, "progress " + std::to_string(Perc) + " " + std::to_string(ByteCount) + " " +
                           std::to_string(LineCount));
    };
}

void TSmtpSession::HandleRejections(bool Proceed) {
    Client.OnAddressRejected = [this, Proceed](TComponent* Sender, const std::string& TheAddress,
                                               const std::string& ServerReply, bool& Go) {
        EXPECT_FALSE(Go) << "Proceed starts false";
        Record(Sender, "rejected <" + TheAddress + "> " + ServerReply);
        Go = Proceed;
    };
}

void TSmtpSession::Aim(const ScriptedPeer& Peer) {
    Client.SetHost(Peer.Host());
    Client.SetPort(Peer.Port());
}

std::string TSmtpSession::Send() {
    return Outcome(&TmsSMTPClient::Send);
}

std::string TSmtpSession::CheckConnection() {
    return Outcome(&TmsSMTPClient::CheckConnection);
}

std::string TSmtpSession::Outcome(void (TmsSMTPClient::*Run)()) {
    // Clears facts left by an earlier failed call.
    Facts.reset();
    try {
        (Client.*Run)();
    } catch (const Exception& error) {
        Facts = ErrorFacts(error);
        return ClassOf(error) + ": " + error.Message();
    }
    return "";
}

std::string TSmtpSession::Events() const {
    std::string text;
    for (const std::string& event : FEvents)
        text += (text.empty() ? "" : ", ") + event;
    return text;
}

void TSmtpSession::Record(TComponent* Sender, const std::string& Event) {
    EXPECT_EQ(Sender, &Client) << Event;
    FEvents.push_back(Event);
    // Counted before the action runs, so an action on "sending" cannot alter the numbers.
    if (Event == "sending") {
        TempFilesWhenSending = static_cast<int>(TempFiles().size());
        HiddenTempFilesWhenSending = HiddenTempFiles();
    }
    // The match is on the whole text: a progress action needs its numbers in the key, as in
    // "progress 100 20 3".
    const auto action = Actions.find(Event);
    if (action != Actions.end())
        action->second();
}

} // namespace tarvo::test

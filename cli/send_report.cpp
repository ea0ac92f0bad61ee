/*
 * Turns the events of an SMTP client into text on standard error. The constructor binds them to
 * lambdas that hold this object's address, so the report must stay alive and in place while the
 * client can raise events. Phase texts, transcript lines and the gauge share one output: the gauge
 * leaves its line open, so the other two call Finish before they write.
 */
#include "send_report.h"

#include "console.h"
#include "platform/strutils.h"

#include <algorithm>

namespace tarvo::cli {

namespace {
constexpr int GaugeWidth = 40;
} // namespace

TSendReport::TSendReport(TmsSMTPClient& Client, std::string Host, bool ShowProgress,
                         bool ShowTranscript)
    : FHost(std::move(Host)), FShowProgress(ShowProgress), FShowTranscript(ShowTranscript) {
    // Clearing the flag here lets a reconnect show its address again.
    Client.OnConnecting = [this](TComponent*) {
        FConnectionShown = false;
        Phase("Connecting to " + FHost);
    };
    Client.OnConnected = [this, &Client](TComponent*) {
        Phase("Connected to " + FHost);
        // The address the name led to, once per connection (the event comes twice).
        if (FShowTranscript && !FConnectionShown)
            Transcript("* ", "Connected to " + Client.ConnectedTo());
        FConnectionShown = true;
    };
    Client.OnPreparing = [this](TComponent*) {
        Phase("Preparing message(s) to send, this may take several minutes");
    };
    Client.OnSending = [this](TComponent*) { Phase("Sending message(s)"); };
    Client.OnTransferProgress = [this](TComponent*, int Perc, int64_t, int) { Progress(Perc); };
    Client.OnDataSent = [this](TComponent*) {
        Phase("Waiting for the server to accept the message\u2026");
    };
    Client.OnSent = [this](TComponent*) { Phase("All message(s) sent"); };
    Client.OnDisconnected = [this](TComponent*) { Finish(); };
    if (FShowTranscript) {
        Client.OnSendLine = [this](TComponent*, const std::string& Line) {
            Transcript("C: ", Line);
        };
        Client.OnReceiveLine = [this](TComponent*, const std::string& Line) {
            Transcript("S: ", Line);
        };
    }
}

std::string TSendReport::GaugeText(int Perc) {
    // The clamp keeps both fill counts from going negative and the number within three digits, so
    // the padding below cannot wrap.
    const int shown = std::clamp(Perc, 0, 100);
    // Rounds down: 37 gives 14 marks and 26 blanks, then " 37%". The width is constant, so each
    // redraw covers the last.
    const int filled = shown * GaugeWidth / 100;
    std::string text = "\r[";
    text.append(static_cast<std::size_t>(filled), '#');
    text.append(static_cast<std::size_t>(GaugeWidth - filled), ' ');
    const std::string number = std::to_string(shown);
    text += "] " + std::string(3 - number.size(), ' ') + number + "%";
    return text;
}

void TSendReport::Finish() {
    // Clearing the flag makes repeated calls harmless.
    if (FGaugeOpen)
        WriteError("\n");
    FGaugeOpen = false;
}

void TSendReport::Phase(const std::string& Text) {
    // The socket reports a connection twice; the text shows once.
    if (!FShowProgress || Text == FPhase)
        return;
    FPhase = Text;
    Finish();
    WriteError(Text + "\n");
}

// FPerc starts at -1, so a first 0 is drawn; 120 after 100 is not.
void TSendReport::Progress(int Perc) {
    // -1 leaves the gauge as it is; an unchanged value is not drawn again.
    if (!FShowProgress || Perc == -1 || std::clamp(Perc, 0, 100) == FPerc)
        return;
    FPerc = std::clamp(Perc, 0, 100);
    FGaugeOpen = true;
    WriteError(GaugeText(FPerc));
}

void TSendReport::Transcript(const char* Prefix, const std::string& Line) {
    Finish();
    // A server's escape sequences would act on the terminal.
    WriteError(Prefix + EscapeControlCharacters(Line) + "\n");
}

} // namespace tarvo::cli

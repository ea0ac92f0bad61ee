// What a send shows on standard error: the progress window's texts, one a line, and a gauge
// while the text goes out (only on a terminal, and not with -q); with -v the SMTP dialogue,
// "C: " for each line sent and "S: " for each line received, after "* Connected to " and the
// address the connection reached.
#pragma once

#include "mail/smtp/client.h"

#include <string>

namespace tarvo::cli {

class TSendReport {
public:
    // Binds the client's events. Host is the name the texts show.
    TSendReport(TmsSMTPClient& Client, std::string Host, bool ShowProgress, bool ShowTranscript);

    // Ends the gauge's line, if one is open.
    void Finish();

    // The gauge for Perc (cut to 0..100), as drawn over its line.
    static std::string GaugeText(int Perc);

private:
    void Phase(const std::string& Text);
    void Progress(int Perc);
    void Transcript(const char* Prefix, const std::string& Line);

    std::string FHost;
    bool FShowProgress;
    bool FShowTranscript;
    bool FConnectionShown = false;
    std::string FPhase;
    bool FGaugeOpen = false;
    int FPerc = -1;
};

} // namespace tarvo::cli

// Runs the built tarvo-cli as a child process with its own settings folder and temporary
// folder, so the user's settings never leak into a test, and collects what it printed.
#pragma once

#include "support/tempdir.h"

#include <QProcess>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvo::test {

struct TCliResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class TCliRun {
public:
    TCliRun();

    // $XDG_CONFIG_HOME of the child: its default settings file is Config/tarvo/tarvo.ini.
    const TempDir& Config() const { return FConfig; }
    // $XDG_DATA_HOME of the child: its outbox is Data/tarvo/outbox.
    const TempDir& Data() const { return FData; }
    std::string OutboxFolder() const { return FData.Path() + "/tarvo/outbox"; }
    // The ids of the outbox's entries, in order; none when it has no folder yet.
    std::vector<std::string> OutboxEntries() const;
    // $TMPDIR of the child, where the send's temporary file lives.
    std::string TempFolder() const { return FTemp.Path(); }
    // Writes a settings file and returns its path.
    std::string Settings(const std::string& Lines) const;

    // Variables set for the child. TARVO_PASSWORD reaches it only from here.
    std::map<std::string, std::string> Environment;
    // A file the child's standard output goes to instead of Out (/dev/full, say).
    std::string StandardOutputFile;
    // The program run: the built tarvo-cli, or a link to it.
    std::string Program = TARVO_CLI;

    // Runs the program with Args and Input on its standard input; the child is killed and
    // the test fails when it has not ended within 30 seconds. While it runs, WhileRunning is
    // called now and then with the process (to signal it, say).
    TCliResult Run(const std::vector<std::string>& Args, const std::string& Input = {},
                   const std::function<void(QProcess&)>& WhileRunning = {});
    // As Run, with standard error on a pseudo-terminal that is also the child's controlling
    // terminal; Err is what the terminal showed. Once it has shown Prompt, Typed is typed.
    TCliResult RunOnTerminal(const std::vector<std::string>& Args, const std::string& Prompt = {},
                             const std::string& Typed = {});

private:
    // The child runs in a session of its own: it has no controlling terminal but Terminal
    // (when not empty), whatever terminal the tests run on.
    void Start(QProcess& Process, const std::vector<std::string>& Args,
               const std::string& Terminal = {}) const;
    static int Finish(QProcess& Process, const std::function<void(QProcess&)>& WhileRunning);

    TempDir FConfig;
    TempDir FData;
    TempDir FTemp;
};

} // namespace tarvo::test

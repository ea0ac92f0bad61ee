// Runs the built tarvo-cli as a child process with its own settings folder and temporary
// folder, so the user's settings never leak into a test, and collects what it printed.
#pragma once

#include "support/tempdir.h"

#include <QProcess>
#include <functional>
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
    // $TMPDIR of the child, where the send's temporary file lives.
    std::string TempFolder() const { return FTemp.Path(); }
    // Writes a settings file and returns its path.
    std::string Settings(const std::string& Lines) const;

    // Runs the program with Args and Input on its standard input; the child is killed and
    // the test fails when it has not ended within 30 seconds. While it runs, WhileRunning is
    // called now and then with the process (to signal it, say).
    TCliResult Run(const std::vector<std::string>& Args, const std::string& Input = {},
                   const std::function<void(QProcess&)>& WhileRunning = {});
    // As Run, with standard error on a pseudo-terminal; Err is what the terminal showed.
    TCliResult RunOnTerminal(const std::vector<std::string>& Args);

private:
    void Start(QProcess& Process, const std::vector<std::string>& Args) const;
    static int Finish(QProcess& Process, const std::function<void(QProcess&)>& WhileRunning);

    TempDir FConfig;
    TempDir FTemp;
};

} // namespace tarvo::test

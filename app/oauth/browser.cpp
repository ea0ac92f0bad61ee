/*
 * Makes the functions that hand a sign-in URL to an external command, or gives back the caller's
 * own.
 */
#include "app/oauth/browser.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>

namespace tarvo {

TOAuthOpener CommandOpener(std::string Command) {
    return [Command = std::move(Command)](const std::string& Url) {
        // Command is taken whole as the program's name: options written into it are not split off
        // as arguments.
        if (!QProcess::startDetached(QString::fromStdString(Command),
                                     {QString::fromStdString(Url)}))
            throw EOAuthError("Cannot start " + Command + " to open the sign-in page", ekInput);
    };
}

TOAuthOpener BrowserOpener(TOAuthOpener Fallback) {
    // Read once, when the opener is made; an empty variable counts as unset.
    if (const char* command = std::getenv("TARVO_BROWSER"); command && *command)
        return CommandOpener(command);
    return Fallback;
}

} // namespace tarvo

#include "app/application.h"

#include "app/dialogs/address_dialog.h"
#include "app/dialogs/message_boxes.h"
#include "app/program_version.h"

#include <exception>

namespace tarvo {

TTarvoApplication::TTarvoApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // No display name: Qt would append it to every window's caption.
    setApplicationName(QStringLiteral("tarvo"));
    setApplicationVersion(QLatin1String(ProgramVersion));
    // Where the desktop finds the program's entry and icon (on Wayland, for its windows).
    setDesktopFileName(QStringLiteral(TARVO_APP_ID));
    TmsMailAddress::SetEditor(EditInAddressDialog);
}

TTarvoApplication::~TTarvoApplication() {
    // The dialog needs this application object.
    TmsMailAddress::SetEditor({});
}

void ReportErrors(const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (const std::exception& error) {
        ShowApplicationError(error);
    }
}

bool TTarvoApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& error) {
        ShowApplicationError(error);
    }
    return false;
}

} // namespace tarvo

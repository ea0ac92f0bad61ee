#include "app/application.h"

#include "app/desktop_services/readable_colours.h"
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
    KeepColoursReadable();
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

void TTarvoApplication::KeepColoursReadable() {
    const QPalette readable = ReadablePalette(palette());
    if (FMakingReadable || readable == palette())
        return;
    FMakingReadable = true;
    setPalette(readable);
    FMakingReadable = false;
}

bool TTarvoApplication::event(QEvent* Event) {
    if (Event->type() == QEvent::ApplicationPaletteChange)
        KeepColoursReadable();
    return QApplication::event(Event);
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

/*
 * Keeps a window's rectangle as four integers in an ini file and puts a window back there,
 * treating a rectangle without a positive width and height as none.
 */
#include "app/compose/window_place.h"

#include "platform/inifile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tarvo {

namespace {
constexpr const char* Section = "window";
}

std::optional<QRect> ReadWindowPlace(const std::string& FileName) {
    const TIniFile ini(FileName);
    const QRect place(ini.ReadInteger(Section, "left", 0), ini.ReadInteger(Section, "top", 0),
                      ini.ReadInteger(Section, "width", 0), ini.ReadInteger(Section, "height", 0));
    // Missing keys read as 0, so a file without the section ends here.
    if (place.width() <= 0 || place.height() <= 0)
        return std::nullopt;
    return place;
}

void SaveWindowPlace(const std::string& FileName, const QRect& Place) {
    TIniFile ini(FileName);
    ini.WriteInteger(Section, "left", Place.left());
    ini.WriteInteger(Section, "top", Place.top());
    ini.WriteInteger(Section, "width", Place.width());
    ini.WriteInteger(Section, "height", Place.height());
}

void RestoreWindowPlace(QWidget& Window, const QRect& Place) {
    Window.resize(Place.size().expandedTo(Window.minimumSizeHint()));
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Any overlap is enough. With a single screen 1920 wide starting at 0, a place whose left
        // is 1920 meets nothing, so the window gets its size but is not moved.
        if (screen->availableGeometry().intersects(Place)) {
            Window.move(Place.topLeft());
            return;
        }
    }
}

} // namespace tarvo

// The application object: the program's title, the top-level error handler, the address
// dialog installed as the mail addresses' editor, and colours that stay readable.
#pragma once

#include <QApplication>
#include <functional>

namespace tarvo {

// The program's title: taskbar text and caption of the top-level error box.
inline constexpr const char* ProgramTitle = "Tarvo";

class TTarvoApplication : public QApplication {
public:
    TTarvoApplication(int& argc, char** argv);
    ~TTarvoApplication() override;

    // An error that leaves an event handler is shown in the "Tarvo" error box; the program then
    // goes on with the next event.
    bool notify(QObject* Receiver, QEvent* Event) override;

protected:
    // A palette the desktop's theme or a caller sets is made readable (ReadablePalette).
    bool event(QEvent* Event) override;

private:
    void KeepColoursReadable();
    bool FMakingReadable = false;
};

// Runs Handler; an error that leaves it is shown in the top-level error box.
void ReportErrors(const std::function<void()>& Handler);

// A handler for a signal connection that reports its errors itself, before they could unwind
// through the toolkit's frames (built without exceptions, they would be left half done); the
// signal's arguments are not passed on.
template <typename Handler> auto Guarded(Handler H) {
    return [H = std::move(H)](auto&&...) { ReportErrors(H); };
}
template <typename Object> auto Guarded(Object* Receiver, void (Object::*Handler)()) {
    return Guarded([Receiver, Handler] { (Receiver->*Handler)(); });
}

} // namespace tarvo

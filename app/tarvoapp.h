// The application object: the program's title and the top-level error handler.
#pragma once

#include <QApplication>

namespace tarvo {

// The program's title: taskbar text and caption of the top-level error box.
inline constexpr const char* ProgramTitle = "Tarvo";

class TTarvoApplication : public QApplication {
public:
    TTarvoApplication(int& argc, char** argv);

    // An error that leaves an event handler is shown in the "Tarvo" error box; the program then
    // goes on with the next event.
    bool notify(QObject* Receiver, QEvent* Event) override;
};

} // namespace tarvo

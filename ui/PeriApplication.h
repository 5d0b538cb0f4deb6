// The application object: its title, its look, and the error box that shows an
// error escaping an event handler, after which the program goes on.
#pragma once

#include <QApplication>
#include <exception>

#include "window/MainWindow.h"

namespace peri::ui {

using window::kApplicationTitle;

class PeriApplication : public QApplication {
public:
    // Sets the application title, the desktop names, the look and the icon.
    PeriApplication(int& argc, char** argv);

    // Every event is delivered through here. An error raised by the program while
    // Qt delivers an event is reported once the delivery is over, and the program
    // goes on with the next event.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Hands an error that ended an event's work to the application: reported when the
// event's delivery is over, or at once when no event is being delivered (during
// start-up).
void PassError(std::exception_ptr error);

// Runs the program's work for an event where Qt calls into the program (an event
// function of a control, or a slot of a Qt signal). An error that escapes ends that
// work, so the rest of what the event would have done is not done, and goes to
// the application. It must not travel further: Qt's widgets are built without
// exceptions, and an exception passing through their code would skip its clean-up.
// A template, so that guarding every event costs no allocation.
template <typename Handler>
void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        PassError(std::current_exception());
    }
}

// Shows an error in the error box titled with the application title, with a stop
// icon and one OK button.
void ReportError(std::exception_ptr error);

// Shows the error box for a message.
void ShowErrorBox(const QString& message);

}  // namespace peri::ui

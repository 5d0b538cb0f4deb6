// The application object: its title, its look, and the error box that shows an
// error escaping an event handler, after which the program goes on.
#pragma once

#include <QApplication>
#include <exception>

namespace peri::ui {

inline const char* const kApplicationTitle = "Periodická tabulka";

class PeriApplication : public QApplication {
public:
    PeriApplication(int& argc, char** argv);

    // Qt's event loop must never see an exception: one that gets this far is
    // reported like any other handler error.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Sets the application title, the desktop names, the look and the icon; done by
// PeriApplication and by tests that bring their own QApplication.
void SetUpApplication(QApplication& app);

// Shows an exception that escaped an event handler in the error box titled with the
// application title, with a stop icon and one OK button.
void ReportError(std::exception_ptr error);

// Runs an event handler; an exception that escapes it is reported and the program
// goes on. A template, so that guarding every event costs no allocation.
template <typename Handler>
void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ReportError(std::current_exception());
    }
}

// Shows the error box for a message.
void ShowErrorBox(const QString& message);

}  // namespace peri::ui

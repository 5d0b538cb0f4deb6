// The application object: its title, its look, and the error box.
#pragma once

#include <QApplication>

#include "window/MainWindow.h"

namespace peri::ui {

using window::kApplicationTitle;

class PeriApplication : public QApplication {
public:
    // Sets the application title, the desktop names, the look and the icon.
    PeriApplication(int& argc, char** argv);

    // Every event is delivered through here. The window's own errors never get
    // this far: the controller catches them and asks for the error box. This is
    // the last resort for an error of the program that escaped anyway (which has
    // then passed through Qt's code, built without exceptions): it is shown in the
    // error box, and the program goes on with the next event.
    bool notify(QObject* receiver, QEvent* event) override;
};

// The error box: modal, a stop icon, one OK button, plain text; returns once it is
// closed.
void ShowErrorBox(const QString& title, const QString& text, QWidget* parent = nullptr);

}  // namespace peri::ui

#include "ui/PeriApplication.h"

#include <QMessageBox>
#include <utility>

#include "ui/Appearance.h"
#include "ui/Pictures.h"

namespace peri::ui {
namespace {

// How many deliveries of events are under way (a modal box delivers events of its
// own while another delivery waits for it), and the error passed during the
// innermost one. One thread runs all of it.
int deliveries = 0;
std::exception_ptr pendingError;

}  // namespace

PeriApplication::PeriApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The title names the program in the task bar (it is the X11 window class) and
    // titles the error box. No display name is set, since Qt would append it to
    // every window caption. The desktop file's name is the Wayland app id, by which
    // the desktop finds the program's entry and icon.
    setApplicationName(QString::fromUtf8(kApplicationTitle));
    setDesktopFileName(QStringLiteral("cz.periodicka_tabulka.PeriodickaTabulka"));
    ApplyAppearance(*this);
    setWindowIcon(ProgramIcon());
}

bool PeriApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    ++deliveries;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {  // from a handler that forgot RunHandler: late, but not lost
        PassError(std::current_exception());
    }
    --deliveries;
    if (pendingError) {
        ReportError(std::exchange(pendingError, nullptr));
    }
    return handled;
}

void PassError(std::exception_ptr error) {
    if (deliveries == 0) {
        ReportError(error);
    } else if (!pendingError) {
        pendingError = error;
    }
}

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), message,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void ReportError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        ShowErrorBox(QString::fromUtf8(known.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Neznámá chyba."));
    }
}

}  // namespace peri::ui

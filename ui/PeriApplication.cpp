#include "ui/PeriApplication.h"

#include <QMessageBox>

#include "ui/Appearance.h"
#include "ui/Pictures.h"

namespace peri::ui {

PeriApplication::PeriApplication(int& argc, char** argv) : QApplication(argc, argv) {
    SetUpApplication(*this);
}

bool PeriApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void SetUpApplication(QApplication& app) {
    // The title names the program in the task bar (it is the X11 window class) and
    // titles the error box. No display name is set, since Qt would append it to
    // every window caption.
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.periodicka_tabulka.PeriodickaTabulka"));
    ApplyAppearance(app);
    QApplication::setWindowIcon(ProgramIcon());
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

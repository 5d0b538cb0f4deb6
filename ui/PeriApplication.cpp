#include "ui/PeriApplication.h"

#include <QMessageBox>
#include <exception>

#include "ui/Appearance.h"
#include "ui/Pictures.h"
#include "window/Controller.h"

namespace peri::ui {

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
    QString what;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        what = QString::fromUtf8(error.what());
    } catch (...) {
        what = QString::fromUtf8(window::kUnknownError);
    }
    ShowErrorBox(QString::fromUtf8(kApplicationTitle), what);
    return true;
}

void ShowErrorBox(const QString& title, const QString& text, QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace peri::ui

// The yardstick for the program's time to window: a plain Qt window of the same
// size with the same kinds of controls (a page stack with a picture, a tab bar, a
// panel with two labels, a group box, two radio buttons and two push buttons with
// icons) and nothing else: no pictures drawn, no data file read.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(561, 411);
    auto* pages = new QStackedWidget(&window);
    pages->setGeometry(0, 0, 561, 345);
    for (int page = 0; page < 5; ++page) {
        auto* picture = new QLabel;
        QPixmap pixmap(563, 361);
        pixmap.fill(Qt::white);
        picture->setPixmap(pixmap);
        pages->addWidget(picture);
    }
    auto* tabs = new QTabBar(&window);
    tabs->setGeometry(0, 345, 561, 21);
    for (const char* name : {"Analfabet", "Začátečník", "Pokročilý", "Expert", "Superman"}) {
        tabs->addTab(QString::fromUtf8(name));
    }
    auto* panel = new QFrame(&window);
    panel->setGeometry(0, 366, 561, 45);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    (new QLabel(QStringLiteral("Označte prvek"), panel))->move(200, 8);
    (new QLabel(QStringLiteral("Hodnocení"), panel))->move(200, 24);
    auto* next = new QPushButton(QStringLiteral("Další"), panel);
    next->setGeometry(416, 10, 61, 27);
    auto* frame = new QGroupBox(QStringLiteral("Informace"), &window);
    frame->setGeometry(8, 368, 185, 41);
    (new QRadioButton(QStringLiteral("Zevrubná"), &window))->setGeometry(16, 384, 81, 17);
    (new QRadioButton(QStringLiteral("Podrobná"), &window))->setGeometry(104, 384, 81, 17);
    auto* close = new QPushButton(QStringLiteral("Véén!"), &window);
    close->setGeometry(488, 376, 61, 27);
    window.show();
    return app.exec();
}

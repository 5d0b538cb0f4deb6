#include "ui/Perimain.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>

#include "ui/Appearance.h"
#include "ui/PeriApplication.h"
#include "ui/PictureBox.h"
#include "ui/Pictures.h"
#include "ui/TabSet.h"

namespace {

using peri::ui::RunHandler;

const char* const kCaption = "Periodická tabulka prvků © 2026 tým Periodické tabulky";
const char* const kLevelNames[] = {"Analfabet", "Začátečník", "Pokročilý", "Expert", "Superman"};

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QColor Color(peri::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// A panel with a raised bevel one pixel wide and a background of its own.
QFrame* MakePanel(QWidget* parent, const QString& name, QRect geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint position) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(position);
    label->adjustSize();
    return label;
}

QPushButton* MakeGlyphButton(QWidget* parent, const char* name, const QString& caption,
                             const QString& tip, const char* glyph, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setIcon(peri::ui::ButtonGlyph(glyph));
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(true);  // Enter clicks the button that has the focus
    button->setAutoFillBackground(true);
    button->setGeometry(geometry);
    return button;
}

peri::MouseButton CoreButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return peri::MouseButton::Left;
        case Qt::MiddleButton:
            return peri::MouseButton::Middle;
        default:
            return peri::MouseButton::Right;
    }
}

// Connects a handler so that an error escaping it is reported and the program
// goes on; no exception reaches Qt.
template <typename... Args>
auto Guarded(TPeriMainForm* form, void (TPeriMainForm::*handler)(Args...)) {
    return [form, handler](Args... args) { RunHandler([&] { (form->*handler)(args...); }); };
}

}  // namespace

const peri::SystemDayClock TPeriMainForm::systemClock_;

TPeriMainForm::TPeriMainForm(std::string dataFilePath, const peri::DayClock& clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      quiz_(*this, clock, std::move(dataFilePath)) {
    BuildLayout();
    ConnectEvents();
    RunHandler([this] { FormCreate(); });
}

void TPeriMainForm::BuildLayout() {
    setObjectName(QStringLiteral("PeriMainForm"));
    setWindowTitle(QString::fromUtf8(kCaption));
    setFixedSize(561, 411);
    setFont(peri::ui::WindowFont(11, true));

    // Created bottom-up: of two siblings, the later one lies on top.
    Panel1 = MakePanel(this, QStringLiteral("Panel1"), {0, 366, 561, 45});
    Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Label1"), {200, 8});
    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Label2"), {200, 24});
    BitBtn2 =
        MakeGlyphButton(Panel1, "BitBtn2", QStringLiteral("&Další"),
                        QStringLiteral("Další žák na přezkoušení"), "next", {416, 10, 61, 27});
    BitBtn2->setAutoFillBackground(false);

    TabSet1 = new TabSet(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setFont(peri::ui::WindowFont(11, false));
    TabSet1->setGeometry(0, 345, 561, 21);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(0, 0, 561, 345);
    PictureBox** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5};
    QFrame** panels[] = {&Panel2, &Panel3, &Panel4, &Panel5, &Panel6};
    QLabel** titleLabels[][2] = {{&Label3, &Label4},
                                 {&Label5, &Label6},
                                 {&Label7, &Label8},
                                 {&Label9, &Label10},
                                 {&Label11, &Label12}};
    for (int index = 0; index < peri::kLevelCount; ++index) {
        const int level = index + 1;
        auto* page = new QWidget;
        page->setWindowTitle(QString::fromUtf8(kLevelNames[index]));  // the page's caption

        auto* image = new PictureBox(page);
        image->setObjectName(QStringLiteral("Image%1").arg(level));
        image->setGeometry(0, 0, 561, 345);
        image->SetPicture([level] { return peri::ui::LevelPicture(level); });
        image->setCursor(peri::ui::DragCursor());
        *images[index] = image;

        QFrame* panel = MakePanel(page, QStringLiteral("Panel%1").arg(level + 1), {96, 8, 265, 73});
        panel->setFont(peri::ui::WindowFont(23, true));
        *panels[index] = panel;
        for (int line = 0; line < 2; ++line) {
            auto* label = new QLabel(
                line == 0 ? QStringLiteral("Periodická tabulka") : QStringLiteral("prvků"), panel);
            label->setObjectName(QStringLiteral("Label%1").arg(3 + 2 * index + line));
            label->setGeometry(line == 0 ? QRect(24, 8, 217, 29) : QRect(96, 32, 64, 29));
            *titleLabels[index][line] = label;
        }
        Notebook1->addWidget(page);
    }
    Notebook1->setCurrentIndex(peri::kLevelCount - 1);  // FormCreate brings the first page

    RadioGroup1 = new QGroupBox(QStringLiteral("Informace na pravé tlačítko"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(8, 368, 185, 41);
    RadioGroup1->setAutoFillBackground(true);

    RadioButton1 = new QRadioButton(QStringLiteral("&Zevrubná"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Jen základní informace"));
    RadioButton1->setGeometry(16, 384, 81, 17);
    RadioButton1->setChecked(true);

    RadioButton2 = new QRadioButton(QStringLiteral("&Podrobná"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Spousta užitečných informací"));
    RadioButton2->setGeometry(104, 384, 81, 17);

    for (QRadioButton* radio : {RadioButton1, RadioButton2}) {
        radio->setAutoFillBackground(true);
        // Tab reaches only the checked radio button.
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        connect(radio, &QRadioButton::toggled, radio, [radio](bool checked) {
            radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
    }

    BitBtn1 = MakeGlyphButton(this, "BitBtn1", QStringLiteral("&Véén!"),
                              QStringLiteral("Konec programu"), "close", {488, 376, 61, 27});

    setTabOrder(BitBtn1, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, BitBtn2);

    // Qt gives each "&" caption its Alt+letter; no control here takes typed text,
    // so the letter alone works too.
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{BitBtn2, BitBtn1, RadioButton1, RadioButton2}) {
        auto* shortcut = new QShortcut(QKeySequence::mnemonic(button->text()), this);
        shortcut->setKey(shortcut->key()[0].key());  // the letter without Alt
        connect(shortcut, &QShortcut::activated, button, [button] {
            button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
        });
    }
}

void TPeriMainForm::ConnectEvents() {
    connect(TabSet1, &TabSet::Change, this, Guarded(this, &TPeriMainForm::TabSet1Change));
    connect(TabSet1, &TabSet::Click, this, Guarded(this, &TPeriMainForm::TabClick));
    connect(Image1, &PictureBox::MouseDown, this, Guarded(this, &TPeriMainForm::Image1MouseDown));
    connect(Image2, &PictureBox::MouseDown, this, Guarded(this, &TPeriMainForm::Image2MouseDown));
    connect(Image3, &PictureBox::MouseDown, this, Guarded(this, &TPeriMainForm::Image3MouseDown));
    connect(Image4, &PictureBox::MouseDown, this, Guarded(this, &TPeriMainForm::Image4MouseDown));
    connect(Image5, &PictureBox::MouseDown, this, Guarded(this, &TPeriMainForm::Image5MouseDown));
    connect(BitBtn2, &QPushButton::clicked, this, Guarded(this, &TPeriMainForm::BitBtn2Click));
    connect(BitBtn1, &QPushButton::clicked, this, Guarded(this, &TPeriMainForm::BitBtn1Click));
}

void TPeriMainForm::NoveHledani() { quiz_.NoveHledani(); }

void TPeriMainForm::KliknutiDoTabulky(int X, int Y, int Level, Qt::MouseButton Button) {
    quiz_.KliknutiDoTabulky(X, Y, Level, CoreButton(Button));
}

void TPeriMainForm::FormCreate() {
    QStringList captions;
    for (int page = 0; page < Notebook1->count(); ++page) {
        captions << Notebook1->widget(page)->windowTitle();
    }
    TabSet1->SetTabs(captions);
}

void TPeriMainForm::TabClick() {
    const int page = TabSet1->currentIndex();
    if (page >= 0 && page < Notebook1->count()) {
        Notebook1->setCurrentIndex(page);
    }
}

void TPeriMainForm::Image5MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    KliknutiDoTabulky(X, Y, 5, Button);
}

void TPeriMainForm::Image4MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    KliknutiDoTabulky(X, Y, 4, Button);
}

void TPeriMainForm::Image3MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    KliknutiDoTabulky(X, Y, 3, Button);
}

void TPeriMainForm::Image2MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    KliknutiDoTabulky(X, Y, 2, Button);
}

void TPeriMainForm::Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    KliknutiDoTabulky(X, Y, 1, Button);
}

void TPeriMainForm::TabSet1Change(int, bool&) { NoveHledani(); }

void TPeriMainForm::FormShow() { quiz_.ResetScore(peri::kTipOfTheDay); }

void TPeriMainForm::BitBtn2Click() { quiz_.ResetScore(peri::kNextPupilTip); }

void TPeriMainForm::BitBtn1Click() { close(); }

void TPeriMainForm::SetAnswerPanelColor(peri::Rgb color) {
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, Color(color));
    Panel1->setPalette(palette);
}

void TPeriMainForm::SetQuestionText(const std::string& text) {
    Label1->setText(Text(text));
    Label1->adjustSize();
}

void TPeriMainForm::SetGradeText(const std::string& text) {
    Label2->setText(Text(text));
    Label2->adjustSize();
}

void TPeriMainForm::SetLineTextColor(peri::Rgb color) {
    for (QLabel* label : {Label1, Label2}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Color(color));
        label->setPalette(palette);
    }
}

bool TPeriMainForm::DetailedInformationChosen() const { return RadioButton2->isChecked(); }

void TPeriMainForm::ShowMessage(const std::string& title, const std::string& body) {
    // Lines come separated by CR; Qt breaks lines at LF.
    QMessageBox box(QMessageBox::NoIcon, Text(title), Text(body).replace(QChar('\r'), QChar('\n')),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("InformationBox"));
    box.setTextFormat(Qt::PlainText);  // a teacher's '<' is a character, not markup
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    activateWindow();  // the window that was active before is active again
}

void TPeriMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    RunHandler([this] { FormShow(); });
    CentreOnScreen();
    BitBtn1->setFocus(Qt::OtherFocusReason);
}

// The window system tells the size of the window's frame only once the window is
// on the screen; when it is first activated, it is centred once more by its outer
// size.
void TPeriMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !centredWithFrame_) {
        centredWithFrame_ = true;
        if (frameGeometry().size() != size()) {
            CentreOnScreen();
        }
    }
}

void TPeriMainForm::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QSize outer = frameGeometry().size();
    const QSize area = screen->geometry().size();
    move(std::max(0, (area.width() - outer.width()) / 2),
         std::max(0, (area.height() - outer.height()) / 2));
}

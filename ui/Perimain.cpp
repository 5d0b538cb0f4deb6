#include "ui/Perimain.h"

#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>

#include "ui/Appearance.h"
#include "ui/PeriApplication.h"
#include "ui/PictureBox.h"
#include "ui/Pictures.h"
#include "ui/TabSet.h"
#include "ui/WindowPlacement.h"
#include "window/MainWindow.h"

namespace {

using peri::ui::RunHandler;
namespace window = peri::window;

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor Color(peri::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }
QColor Color(window::Colour colour) { return Color(window::RgbOf(colour)); }

QRect Geometry(const window::Rect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

// The Qt widget for one kind of control, with what that kind needs beyond the
// settings every control shares.
QWidget* MakeWidget(const window::Control& control, QWidget* parent) {
    switch (control.kind) {
        case window::ControlKind::PageContainer: {
            auto* container = new QStackedWidget(parent);
            for (const std::string_view name : window::kLevelNames) {
                auto* page = new QWidget;
                page->setWindowTitle(Text(name));  // the page's caption
                container->addWidget(page);
            }
            container->setCurrentIndex(window::kInitialPage);
            return container;
        }
        case window::ControlKind::Picture: {
            auto* image = new PictureBox(parent);
            image->SetPicture(peri::ui::LevelPicture(control.level));
            image->setCursor(peri::ui::DragCursor());
            return image;
        }
        case window::ControlKind::Panel: {
            // A raised bevel one pixel wide.
            auto* panel = new QFrame(parent);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setLineWidth(1);
            return panel;
        }
        case window::ControlKind::Label:
            return new QLabel(parent);
        case window::ControlKind::TabStrip:
            return new TabSet(parent);
        case window::ControlKind::GroupFrame:
            return new QGroupBox(parent);
        case window::ControlKind::RadioButton: {
            auto* radio = new QRadioButton(parent);
            radio->setChecked(control.checked);
            return radio;
        }
        case window::ControlKind::GlyphButton: {
            auto* button = new QPushButton(parent);
            button->setIcon(peri::ui::ButtonGlyph(std::string(control.glyph).c_str()));
            button->setIconSize(QSize(16, 16));
            button->setAutoDefault(true);  // Enter clicks the button that has the focus
            return button;
        }
    }
    return nullptr;
}

void SetCaption(QWidget* widget, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        frame->setTitle(caption);
    }
}

// Makes the control of a row with the settings every kind shares: name, rectangle,
// caption, tooltip, font and background.
QWidget* MakeControl(const window::Control& control, QWidget* parent) {
    QWidget* widget = MakeWidget(control, parent);
    widget->setObjectName(Text(control.name));
    SetCaption(widget, Text(control.caption));
    widget->setToolTip(Text(control.tooltip));
    QPalette palette = widget->palette();
    if (control.font != nullptr) {
        widget->setFont(peri::ui::WindowFont(*control.font));
        palette.setColor(QPalette::WindowText, Color(control.font->colour));
    }
    if (control.background != window::Colour::Parent) {
        widget->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, Color(control.background));
    }
    if (control.font != nullptr || control.background != window::Colour::Parent) {
        widget->setPalette(palette);
    }
    if (control.rect.FitsText()) {
        widget->move(control.rect.left, control.rect.top);
        widget->adjustSize();
    } else {
        widget->setGeometry(Geometry(control.rect));
    }
    if (control.tabStop) {
        // Of the radio buttons only the checked one is a Tab stop; once one of them
        // has had the focus, Qt keeps it so by itself.
        const bool skipped = control.kind == window::ControlKind::RadioButton && !control.checked;
        widget->setFocusPolicy(skipped ? Qt::ClickFocus : Qt::StrongFocus);
    }
    return widget;
}

template <typename Widget>
Widget* Named(const QHash<QString, QWidget*>& widgets, const char* name) {
    auto* widget = qobject_cast<Widget*>(widgets.value(QLatin1String(name)));
    Q_ASSERT(widget != nullptr);
    return widget;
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
    new peri::ui::CentreOnScreen(this);
    RunHandler([this] { FormCreate(); });
}

void TPeriMainForm::BuildLayout() {
    setObjectName(Text(window::kForm.name));
    setWindowTitle(Text(window::kForm.caption));
    setFixedSize(window::kForm.clientWidth, window::kForm.clientHeight);
    setFont(peri::ui::WindowFont(*window::kForm.font));

    // Made in layout order: of two siblings, the later one lies on top.
    QHash<QString, QWidget*> widgets;
    widgets.insert(Text(window::kForm.name), this);
    for (const window::Control& control : window::kControls) {
        QWidget* parent = widgets.value(Text(control.parent));
        if (auto* container = qobject_cast<QStackedWidget*>(parent)) {
            parent = container->widget(control.level - 1);  // the page of its level
        }
        widgets.insert(Text(control.name), MakeControl(control, parent));
    }

    BitBtn1 = Named<QPushButton>(widgets, "BitBtn1");
    TabSet1 = Named<TabSet>(widgets, "TabSet1");
    Notebook1 = Named<QStackedWidget>(widgets, "Notebook1");
    Image1 = Named<PictureBox>(widgets, "Image1");
    Image2 = Named<PictureBox>(widgets, "Image2");
    Image3 = Named<PictureBox>(widgets, "Image3");
    Image4 = Named<PictureBox>(widgets, "Image4");
    Image5 = Named<PictureBox>(widgets, "Image5");
    RadioGroup1 = Named<QGroupBox>(widgets, "RadioGroup1");
    RadioButton1 = Named<QRadioButton>(widgets, "RadioButton1");
    RadioButton2 = Named<QRadioButton>(widgets, "RadioButton2");
    Panel1 = Named<QFrame>(widgets, "Panel1");
    Label1 = Named<QLabel>(widgets, "Label1");
    Label2 = Named<QLabel>(widgets, "Label2");
    Panel2 = Named<QFrame>(widgets, "Panel2");
    Label3 = Named<QLabel>(widgets, "Label3");
    Label4 = Named<QLabel>(widgets, "Label4");
    Panel3 = Named<QFrame>(widgets, "Panel3");
    Label5 = Named<QLabel>(widgets, "Label5");
    Label6 = Named<QLabel>(widgets, "Label6");
    Panel4 = Named<QFrame>(widgets, "Panel4");
    Label7 = Named<QLabel>(widgets, "Label7");
    Label8 = Named<QLabel>(widgets, "Label8");
    Panel5 = Named<QFrame>(widgets, "Panel5");
    Label9 = Named<QLabel>(widgets, "Label9");
    Label10 = Named<QLabel>(widgets, "Label10");
    Panel6 = Named<QFrame>(widgets, "Panel6");
    Label11 = Named<QLabel>(widgets, "Label11");
    Label12 = Named<QLabel>(widgets, "Label12");
    BitBtn2 = Named<QPushButton>(widgets, "BitBtn2");

    for (QRadioButton* radio : {RadioButton1, RadioButton2}) {
        radio->installEventFilter(this);  // the arrow keys
    }

    const std::vector<const window::Control*> chain = window::FocusChain();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        setTabOrder(widgets.value(Text(chain[i]->name)), widgets.value(Text(chain[i + 1]->name)));
    }

    // The access key of each "&" caption, with Alt and, since no control here takes
    // typed text, alone. It clicks at once; Qt's own access keys would hold the
    // button down for a tenth of a second first.
    for (const window::Control& control : window::kControls) {
        const char key = window::AccessKey(control.caption);
        auto* button = qobject_cast<QAbstractButton*>(widgets.value(Text(control.name)));
        if (key == 0 || button == nullptr) {
            continue;
        }
        button->setShortcut(QKeySequence());
        const QString letter{QLatin1Char(key)};
        for (const QKeySequence& keys :
             {QKeySequence(letter), QKeySequence(QStringLiteral("Alt+") + letter)}) {
            connect(new QShortcut(keys, this), &QShortcut::activated, button, [button] {
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
            });
        }
    }
}

void TPeriMainForm::ConnectEvents() {
    // The tab strip and the pictures run their events' work guarded as a whole, so
    // an error in a handler also ends what the event would have done after it.
    connect(TabSet1, &TabSet::Change, this, &TPeriMainForm::TabSet1Change);
    connect(TabSet1, &TabSet::Click, this, &TPeriMainForm::TabClick);
    connect(Image1, &PictureBox::MouseDown, this, &TPeriMainForm::Image1MouseDown);
    connect(Image2, &PictureBox::MouseDown, this, &TPeriMainForm::Image2MouseDown);
    connect(Image3, &PictureBox::MouseDown, this, &TPeriMainForm::Image3MouseDown);
    connect(Image4, &PictureBox::MouseDown, this, &TPeriMainForm::Image4MouseDown);
    connect(Image5, &PictureBox::MouseDown, this, &TPeriMainForm::Image5MouseDown);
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

// An arrow key on a radio button moves to the next radio button (Right, Down) or
// the previous one (Left, Up), round from the last to the first, and checks it.
bool TPeriMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    int step = 0;
    switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            step = 1;
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = -1;
            break;
        default:
            return QWidget::eventFilter(watched, event);
    }
    QRadioButton* const radios[] = {RadioButton1, RadioButton2};
    const int count = static_cast<int>(std::size(radios));
    for (int index = 0; index < count; ++index) {
        if (radios[index] == watched) {
            QRadioButton* next = radios[(index + step + count) % count];
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPeriMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    RunHandler([this] { FormShow(); });
    BitBtn1->setFocus(Qt::OtherFocusReason);
}

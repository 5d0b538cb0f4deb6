#include "ui/Perimain.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>

#include "core/TableGrid.h"
#include "ui/Announcer.h"
#include "ui/Appearance.h"
#include "ui/FixedWindowSize.h"
#include "ui/InputTranslation.h"
#include "ui/KeyboardModeAccessibility.h"
#include "ui/PeriApplication.h"
#include "ui/PictureBox.h"
#include "ui/Pictures.h"
#include "ui/PracticeModeWindow.h"
#include "ui/TabSet.h"
#include "ui/WindowPlacement.h"
#include "window/CellCursor.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"

namespace {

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
            image->SetPicture([level = control.level] { return peri::ui::LevelPicture(level); });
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
        case window::ControlKind::Label: {
            // A label shows the data file's names: a teacher's '<' is a character,
            // and markup must never be laid out or load what it names.
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case window::ControlKind::TabStrip: {
            auto* strip = new TabSet(parent);
            for (const std::string_view name : window::kLevelNames) {
                strip->addTab(Text(name));
            }
            return strip;
        }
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
        // The access keys are the controller's: Qt's own would click by themselves.
        button->setShortcut(QKeySequence());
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

// Runs a modal box; afterwards the window that was active before it is active
// again. When no window is active, the window that asked for the box had not yet
// been given back the activation after a box before (the window system gives it
// later), so it is that window.
template <typename Box>
void KeepingTheActiveWindow(QWidget* asking, Box&& box) {
    QWidget* active = QApplication::activeWindow();
    const QPointer<QWidget> then = active != nullptr ? active : asking;
    box();
    if (then != nullptr && then->isVisible()) {
        then->activateWindow();
    }
}

}  // namespace

const peri::SystemDayClock TPeriMainForm::systemClock_;

TPeriMainForm::TPeriMainForm(std::string dataFilePath, const peri::DayClock& clock,
                             peri::ui::StartModes modes, peri::Chance* chance,
                             const std::optional<peri::RoundCode>& round)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      practiceMode_(modes.practiceMode ? std::make_unique<PracticeModeWindow>(
                                             this, [this] { controller_.TimerElapsed(); })
                                       : nullptr),
      controller_(*this, clock, std::move(dataFilePath), modes.keyboardMode ? this : nullptr,
                  window::FocusChainEnds::GoRound, practiceMode_.get(), chance, round,
                  &roundCaption_) {
    BuildLayout();
    if (modes.keyboardMode) {
        SetUpKeyboardMode();
    } else {
        setAccessibleDescription(Text(window::kKeyboardModeAdviceLinux));
    }
    ConnectEvents();
    new peri::ui::CentreOnScreen(this);
    controller_.Create();  // which in the practice mode sets the caption
}

TPeriMainForm::~TPeriMainForm() = default;

void TPeriMainForm::BuildLayout() {
    setObjectName(Text(window::kForm.name));
    setWindowTitle(Text(window::kForm.caption));
    new peri::ui::FixedWindowSize(this, {window::kForm.clientWidth, window::kForm.clientHeight});
    setFont(peri::ui::WindowFont(*window::kForm.font));

    // Made in layout order: of two siblings, the later one lies on top.
    controls_.insert(Text(window::kForm.name), this);
    for (const window::Control& control : window::kControls) {
        QWidget* parent = controls_.value(Text(control.parent));
        if (auto* container = qobject_cast<QStackedWidget*>(parent)) {
            parent = container->widget(control.level - 1);  // the page of its level
        }
        controls_.insert(Text(control.name), MakeControl(control, parent));
    }

    BitBtn1 = Named<QPushButton>(controls_, "BitBtn1");
    TabSet1 = Named<TabSet>(controls_, "TabSet1");
    Notebook1 = Named<QStackedWidget>(controls_, "Notebook1");
    Image1 = Named<PictureBox>(controls_, "Image1");
    Image2 = Named<PictureBox>(controls_, "Image2");
    Image3 = Named<PictureBox>(controls_, "Image3");
    Image4 = Named<PictureBox>(controls_, "Image4");
    Image5 = Named<PictureBox>(controls_, "Image5");
    RadioGroup1 = Named<QGroupBox>(controls_, "RadioGroup1");
    RadioButton1 = Named<QRadioButton>(controls_, "RadioButton1");
    RadioButton2 = Named<QRadioButton>(controls_, "RadioButton2");
    Panel1 = Named<QFrame>(controls_, "Panel1");
    Label1 = Named<QLabel>(controls_, "Label1");
    Label2 = Named<QLabel>(controls_, "Label2");
    Panel2 = Named<QFrame>(controls_, "Panel2");
    Label3 = Named<QLabel>(controls_, "Label3");
    Label4 = Named<QLabel>(controls_, "Label4");
    Panel3 = Named<QFrame>(controls_, "Panel3");
    Label5 = Named<QLabel>(controls_, "Label5");
    Label6 = Named<QLabel>(controls_, "Label6");
    Panel4 = Named<QFrame>(controls_, "Panel4");
    Label7 = Named<QLabel>(controls_, "Label7");
    Label8 = Named<QLabel>(controls_, "Label8");
    Panel5 = Named<QFrame>(controls_, "Panel5");
    Label9 = Named<QLabel>(controls_, "Label9");
    Label10 = Named<QLabel>(controls_, "Label10");
    Panel6 = Named<QFrame>(controls_, "Panel6");
    Label11 = Named<QLabel>(controls_, "Label11");
    Label12 = Named<QLabel>(controls_, "Label12");
    BitBtn2 = Named<QPushButton>(controls_, "BitBtn2");

    // Qt's own focus chain follows the description too, for where Qt puts the
    // focus by itself: into a page that is shown, or into a window activated with
    // no control focused.
    const std::vector<const window::Control*> chain = window::FocusChain();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        setTabOrder(Widget(chain[i]->name), Widget(chain[i + 1]->name));
    }
}

// Presses on the pictures and the tab strip and clicks of the buttons go to the
// controller as they come, and so does every key.
void TPeriMainForm::ConnectEvents() {
    for (const window::Control& control : window::kControls) {
        QWidget* widget = Widget(control.name);
        switch (control.kind) {
            case window::ControlKind::Picture:
                connect(static_cast<PictureBox*>(widget), &PictureBox::MouseDown, this,
                        [this, level = control.level](Qt::MouseButton button, int x, int y) {
                            controller_.PressPicture(level, x, y,
                                                     peri::ui::PointerButtonOf(button));
                        });
                break;
            case window::ControlKind::TabStrip:
                connect(static_cast<TabSet*>(widget), &TabSet::Pressed, this,
                        [this](int tab, Qt::MouseButton button) {
                            controller_.PressTab(tab, peri::ui::PointerButtonOf(button));
                        });
                break;
            case window::ControlKind::RadioButton:
            case window::ControlKind::GlyphButton:
                connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                        [this, name = control.name] { controller_.Click(name); });
                break;
            default:
                break;
        }
    }
    new peri::ui::KeysToController(this, controller_);
}

QWidget* TPeriMainForm::Widget(std::string_view name) const {
    QWidget* widget = controls_.value(Text(name));
    Q_ASSERT(widget != nullptr);
    return widget;
}

void TPeriMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        controller_.Show();
    }
}

// ---------------------------------------------------------------------------
// What the controller asks of the window

void TPeriMainForm::SetText(std::string_view control, const std::string& text) {
    auto* label = qobject_cast<QLabel*>(Widget(control));
    label->setText(Text(text));
    label->adjustSize();
}

void TPeriMainForm::SetBackground(std::string_view control, peri::Rgb colour) {
    QWidget* widget = Widget(control);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Color(colour));
    widget->setPalette(palette);
}

void TPeriMainForm::SetTextColour(std::string_view control, peri::Rgb colour) {
    QWidget* widget = Widget(control);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Color(colour));
    widget->setPalette(palette);
}

void TPeriMainForm::SetCurrentTab(int index) { TabSet1->SetCurrent(index); }

// Qt hides the outgoing page before it shows the incoming one: a focus on the
// outgoing page (a picture, in the keyboard mode) would pass to the control after
// it, which a screen reader says, and only then, as Qt moves it on, into the
// incoming page. So it goes there straight: to the incoming page's first control
// of Qt's focus chain that takes the focus, as Qt would give it.
void TPeriMainForm::ShowPage(int index) {
    if (index < 0 || index >= Notebook1->count()) {
        return;
    }
    QWidget* outgoing = Notebook1->currentWidget();
    QWidget* incoming = Notebook1->widget(index);
    QWidget* focused = QApplication::focusWidget();
    if (incoming != outgoing && focused != nullptr && outgoing->isAncestorOf(focused)) {
        incoming->show();
        for (QWidget* next = focused->nextInFocusChain(); next != focused;
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() &&
                incoming->isAncestorOf(next)) {
                next->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    Notebook1->setCurrentIndex(index);
}

void TPeriMainForm::Focus(std::string_view control) { Widget(control)->setFocus(); }

// The radio buttons are auto-exclusive: checking one unchecks the other.
void TPeriMainForm::Check(std::string_view radio) {
    qobject_cast<QRadioButton*>(Widget(radio))->setChecked(true);
}

void TPeriMainForm::ShowMessage(const std::string& title, const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text << Text(line);
    }
    QMessageBox box(QMessageBox::NoIcon, Text(title), text.join(QChar('\n')), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("InformationBox"));
    box.setTextFormat(Qt::PlainText);  // a teacher's '<' is a character, not markup
    box.setWindowModality(Qt::ApplicationModal);
    KeepingTheActiveWindow(this, [&box] { box.exec(); });
}

void TPeriMainForm::ShowError(const std::string& title, const std::string& text) {
    KeepingTheActiveWindow(this, [&] { peri::ui::ShowErrorBox(Text(title), Text(text), this); });
}

void TPeriMainForm::Close() { close(); }

// ---------------------------------------------------------------------------
// The keyboard mode

// The caption says that the mode is on (the practice mode's, set later, says so
// too); the pictures and the tab strip can take
// the focus (the controller moves it; a press still leaves it where it is); the
// announcer waits, unseen, for the first text.
void TPeriMainForm::SetUpKeyboardMode() {
    setWindowTitle(Text(window::kKeyboardModeCaption));
    for (PictureBox* picture : {Image1, Image2, Image3, Image4, Image5}) {
        picture->setFocusPolicy(Qt::TabFocus);
    }
    TabSet1->setFocusPolicy(Qt::TabFocus);
    InstallKeyboardModeAccessibility();
    announcer_ = new Announcer(this);
}

// The frame stands on the cell in every picture, and each picture is named by what
// it shows in that cell: the cursor stays on its cell when the level changes, and
// the focus then comes to the next picture (ShowPage) before the controller shows
// the cursor there. The cell of `level`'s picture is named the controller's `said`.
void TPeriMainForm::ShowCursor(int level, const window::Rect& cell, const std::string& said) {
    const int element = peri::ElementAt(cell.left + 1, cell.top + 1);
    const peri::GridCell at = peri::CellOfElement(element);
    PictureBox* const pictures[] = {Image1, Image2, Image3, Image4, Image5};
    for (int shown = 1; shown <= window::kLevelCount; ++shown) {
        PictureBox* picture = pictures[shown - 1];
        picture->SetCursorCell(Geometry(cell));
        const QString name = Text(shown == level ? said : window::DescribeCell(at, shown));
        ShowCellToReaders(picture, shown, element, name);
    }
}

void TPeriMainForm::Announce(const std::string& text) { announcer_->Announce(Text(text)); }

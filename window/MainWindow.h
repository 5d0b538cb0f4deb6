// The main window as data: every control with its kind, name, parent, rectangle,
// caption, tooltip, colours, font and tab order, the window's own settings, the
// level names and the texts the window shows. Every front end (Qt, Win32, the web
// page) builds its window from this one description, so each text and number of
// the window is written here and nowhere else. Plain C++, no toolkit.
//
// How a front end reads it:
//
// - kForm is the window itself: its object name, title-bar caption, client size,
//   the font that every control without a font of its own inherits, and its
//   background. kApplicationTitle names the program in the task bar and titles the
//   error box.
// - kControls lists the controls in layout order. Make them in that order: within
//   one parent a later row lies above an earlier one (the rows are ordered so that
//   labels and pictures come before the windowed controls of the same parent, which
//   lie above them). Each row's `parent` is the name of a row above it, or kForm.name
//   for the window.
// - The page container `Notebook1` has one page per level, in level order, each
//   with its level's name (kLevelNames) as its caption; the pages have no name and
//   fill the container. A row whose parent is the page container has a `level`
//   (1 to kLevelCount) and lies on that level's page. Every control of a level's
//   page carries that level, so a picture's press handler knows its level.
// - `rect` is the outer rectangle in the client coordinates of the parent (the page,
//   for a row on a page), in pixels at 96 pixels per inch. A label with a rectangle
//   of zero size (Rect::FitsText) sizes itself to its text on one line.
// - `caption` is UTF-8; an '&' is not shown but underlines the letter after it,
//   which becomes the control's access key (AccessKey, PlainCaption). Alt with the
//   letter, and the letter alone, choose the control: a button is clicked, a radio
//   button takes the focus and is checked.
// - `font` is null when the control inherits its parent's font; a font names its
//   face, character height in pixels, weight and text colour.
// - `background`: Colour::Parent means no background of its own (the parent shows
//   through, and the control follows the parent's colour when it changes); any other
//   colour is painted by the control itself.
// - Tab order: `tabOrder` orders siblings; only rows with `tabStop` take the focus by
//   the Tab key. FocusChain() gives the resulting order over the whole window. Of the
//   two radio buttons only the checked one is a Tab stop; the arrow keys move between
//   them, checking the one they move to.
// - `glyph` names a button's glyph, "next" or "close", shown left of the caption
//   with 4 pixels between, the pair centred on the button. A picture control shows
//   the picture of its level (kPictureWidth x kPictureHeight) unscaled from its
//   top-left corner, cut off at its edges, under the drag pointer.
//
// What each kind of control is, and what it must do by itself, is said at
// ControlKind below. What the window's input means (presses, tabs, keys, buttons,
// errors) is decided in window/Controller.h, which the front ends report to.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/QuizWindow.h"

namespace peri::window {

// ---------------------------------------------------------------------------
// Vocabulary

enum class ControlKind {
    PageContainer,  // shows one page at a time, by index
    Picture,        // a level picture, unscaled; reports every mouse press with its point
    Panel,          // raised bevel one pixel wide, no border, a background of its own
    Label,          // one line of text, opaque in its parent's colour
    TabStrip,       // tabs hanging from its top edge, the current one joined to the page
                    // above; only a left press on another tab changes it; no keys
    GroupFrame,     // a frame with a caption; holds no controls and handles nothing
    RadioButton,    // the radio buttons share the window as parent: one is checked
    GlyphButton,    // a push button with a glyph left of its caption
};

// Colours by role; front ends with system colours use the system's, others RgbOf.
enum class Colour {
    Parent,      // no colour of its own: whatever the parent shows
    ButtonFace,  // the face of buttons and of the window
    WindowText,  // the text of windows
    Black,
};

constexpr Rgb RgbOf(Colour colour) {
    switch (colour) {
        case Colour::ButtonFace:
            return {192, 192, 192};
        case Colour::WindowText:
        case Colour::Black:
        case Colour::Parent:
            break;
    }
    return {0, 0, 0};
}

struct Font {
    std::string_view face{};
    int pixelHeight = 0;  // character height; points = pixels * 72 / 96
    bool bold = false;
    Colour colour = Colour::WindowText;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr bool FitsText() const { return width == 0 && height == 0; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Control {
    ControlKind kind{};
    std::string_view name{};    // the object name, e.g. "Label1"
    std::string_view parent{};  // a control's name, or kForm.name for the window
    int level = 0;              // 1 to kLevelCount on a level's page, else 0
    Rect rect{};
    std::string_view caption{};  // UTF-8, '&' before the access key
    std::string_view tooltip{};
    const Font* font = nullptr;  // null: the parent's font
    Colour background = Colour::Parent;
    int tabOrder = 0;  // among the siblings
    bool tabStop = false;
    bool checked = false;  // a radio button checked at start
    std::string_view glyph{};
};

struct Form {
    std::string_view name{};
    std::string_view caption{};  // the title bar
    int clientWidth = 0;
    int clientHeight = 0;
    const Font* font = nullptr;
    Colour background = Colour::ButtonFace;
};

// ---------------------------------------------------------------------------
// The description

inline constexpr std::string_view kApplicationTitle = "Periodická tabulka";

inline constexpr std::array<std::string_view, 5> kLevelNames = {"Analfabet", "Začátečník",
                                                                "Pokročilý", "Expert", "Superman"};
inline constexpr int kLevelCount = static_cast<int>(kLevelNames.size());

// The layout leaves the page container on its last page; selecting the first tab
// at start-up brings the first.
inline constexpr int kInitialPage = kLevelCount - 1;

// The level pictures are a little larger than their controls, which cut them off.
inline constexpr int kPictureWidth = 563;
inline constexpr int kPictureHeight = 361;

inline constexpr Font kWindowFont{"MS Sans Serif", 11, true, Colour::WindowText};
inline constexpr Font kTitleFont{"MS Sans Serif", 23, true, Colour::Black};
inline constexpr Font kTabFont{"MS Sans Serif", 11, false, Colour::WindowText};

inline constexpr Form kForm{
    .name = "PeriMainForm",
    .caption = "Periodická tabulka prvků © 2026 tým Periodické tabulky",
    .clientWidth = 561,
    .clientHeight = 411,
    .font = &kWindowFont,
    .background = Colour::ButtonFace,
};

// What screen readers are told of the window besides its caption. In the keyboard
// mode the window's accessible name is short, so that a focus coming back to the
// window (after an information box) does not read the whole caption again before
// the cell. Outside the mode its accessible description tells a screen-reader user
// that the mode exists and how this edition starts it.
inline constexpr std::string_view kKeyboardModeWindowName = "Periodická tabulka";
inline constexpr std::string_view kKeyboardModeAdviceLinux =
    "Se čtečkou obrazovky spusťte režim Ovládání klávesnicí: v nabídce aplikací pravým "
    "tlačítkem na Periodická tabulka, položka Ovládání klávesnicí, nebo příkaz "
    "periodicka-tabulka --keyboard.";
inline constexpr std::string_view kKeyboardModeAdviceWindows =
    "Se čtečkou obrazovky spusťte režim Ovládání klávesnicí: v nabídce Start ve složce "
    "Periodická tabulka položka Ovládání klávesnicí.";
inline constexpr std::string_view kKeyboardModeAdviceWeb =
    "Se čtečkou obrazovky spusťte režim Ovládání klávesnicí: odkaz Ovládání klávesnicí na "
    "začátku stránky, nebo adresa stránky s otazníkem a slovem klavesnice na konci.";

namespace layout {

// What every level's page holds: its picture under a title panel of two lines.
inline constexpr Rect kPicture{0, 0, 561, 345};
inline constexpr Rect kTitlePanel{96, 8, 265, 73};
inline constexpr Rect kTitleLines[2] = {{24, 8, 217, 29}, {96, 32, 64, 29}};
inline constexpr std::string_view kTitleTexts[2] = {"Periodická tabulka", "prvků"};

constexpr Control LevelPicture(std::string_view name, int level) {
    return {.kind = ControlKind::Picture,
            .name = name,
            .parent = "Notebook1",
            .level = level,
            .rect = kPicture};
}

constexpr Control TitlePanel(std::string_view name, int level) {
    return {.kind = ControlKind::Panel,
            .name = name,
            .parent = "Notebook1",
            .level = level,
            .rect = kTitlePanel,
            .font = &kTitleFont,
            .background = Colour::ButtonFace};
}

constexpr Control TitleLine(std::string_view name, std::string_view panel, int level, int line) {
    return {.kind = ControlKind::Label,
            .name = name,
            .parent = panel,
            .level = level,
            .rect = kTitleLines[line],
            .caption = kTitleTexts[line]};
}

using enum ControlKind;

// clang-format off
inline constexpr std::array kControls = {
    Control{.kind = Panel, .name = "Panel1", .parent = "PeriMainForm", .rect = {0, 366, 561, 45}, .background = Colour::ButtonFace, .tabOrder = 6},
    Control{.kind = Label, .name = "Label1", .parent = "Panel1", .rect = {200, 8, 0, 0}, .caption = "Label1"},
    Control{.kind = Label, .name = "Label2", .parent = "Panel1", .rect = {200, 24, 0, 0}, .caption = "Label2"},
    Control{.kind = GlyphButton, .name = "BitBtn2", .parent = "Panel1", .rect = {416, 10, 61, 27}, .caption = "&Další", .tooltip = "Další žák na přezkoušení", .tabOrder = 0, .tabStop = true, .glyph = "next"},
    Control{.kind = TabStrip, .name = "TabSet1", .parent = "PeriMainForm", .rect = {0, 345, 561, 21}, .font = &kTabFont, .tabOrder = 5},
    Control{.kind = PageContainer, .name = "Notebook1", .parent = "PeriMainForm", .rect = {0, 0, 561, 345}, .tabOrder = 0},
    LevelPicture("Image1", 1), TitlePanel("Panel2", 1), TitleLine("Label3", "Panel2", 1, 0), TitleLine("Label4", "Panel2", 1, 1),
    LevelPicture("Image2", 2), TitlePanel("Panel3", 2), TitleLine("Label5", "Panel3", 2, 0), TitleLine("Label6", "Panel3", 2, 1),
    LevelPicture("Image3", 3), TitlePanel("Panel4", 3), TitleLine("Label7", "Panel4", 3, 0), TitleLine("Label8", "Panel4", 3, 1),
    LevelPicture("Image4", 4), TitlePanel("Panel5", 4), TitleLine("Label9", "Panel5", 4, 0), TitleLine("Label10", "Panel5", 4, 1),
    LevelPicture("Image5", 5), TitlePanel("Panel6", 5), TitleLine("Label11", "Panel6", 5, 0), TitleLine("Label12", "Panel6", 5, 1),
    Control{.kind = GroupFrame, .name = "RadioGroup1", .parent = "PeriMainForm", .rect = {8, 368, 185, 41}, .caption = "Informace na pravé tlačítko", .background = Colour::ButtonFace, .tabOrder = 2},
    Control{.kind = RadioButton, .name = "RadioButton1", .parent = "PeriMainForm", .rect = {16, 384, 81, 17}, .caption = "&Zevrubná", .tooltip = "Jen základní informace", .background = Colour::ButtonFace, .tabOrder = 3, .tabStop = true, .checked = true},
    Control{.kind = RadioButton, .name = "RadioButton2", .parent = "PeriMainForm", .rect = {104, 384, 81, 17}, .caption = "&Podrobná", .tooltip = "Spousta užitečných informací", .background = Colour::ButtonFace, .tabOrder = 4, .tabStop = true},
    Control{.kind = GlyphButton, .name = "BitBtn1", .parent = "PeriMainForm", .rect = {488, 376, 61, 27}, .caption = "&Véén!", .tooltip = "Konec programu", .background = Colour::ButtonFace, .tabOrder = 1, .tabStop = true, .glyph = "close"},
};
// clang-format on

}  // namespace layout

using layout::kControls;

// The drag pointer of the pictures: an arrow with a small sheet below it, its hot
// spot at the tip of the arrow, the top-left pixel. 'X' black, '.' white, blank
// transparent; 13 × 25 pixels, in a pointer of 32 × 32.
inline constexpr int kDragPointerSize = 32;
// clang-format off
inline constexpr std::array<std::string_view, 25> kDragPointer = {
    "X            ",
    "XX           ",
    "X.X          ",
    "X..X         ",
    "X...X        ",
    "X....X       ",
    "X.....X      ",
    "X......X     ",
    "X.......X    ",
    "X....XXXXX   ",
    "X..X..X      ",
    "X.X X..X     ",
    "XX  X..X     ",
    "X    X..X    ",
    "     X..X    ",
    "  XXXXXXXX   ",
    "  X......XX  ",
    "  X......X.X ",
    "  X......XXXX",
    "  X.........X",
    "  X.XXXXXX..X",
    "  X.........X",
    "  X.XXXXXX..X",
    "  X.........X",
    "  XXXXXXXXXXX",
};
// clang-format on

// The controls that the behaviour reads or changes while the program runs.
inline constexpr std::string_view kAnswerPanel = "Panel1";
inline constexpr std::string_view kQuestionLine = "Label1";
inline constexpr std::string_view kGradeLine = "Label2";
inline constexpr std::string_view kTabStrip = "TabSet1";
inline constexpr std::string_view kNextPupilButton = "BitBtn2";
inline constexpr std::string_view kCloseButton = "BitBtn1";
inline constexpr std::string_view kBriefChoice = "RadioButton1";
inline constexpr std::string_view kDetailedChoice = "RadioButton2";

// How an answer shows: the answer panel's colour and the text colour of the
// question and grade lines on it.
struct VerdictColours {
    Rgb panel;
    Rgb lines;
};
inline constexpr VerdictColours kRightAnswerColours{{0, 128, 0}, {0, 0, 0}};
inline constexpr VerdictColours kWrongAnswerColours{{255, 0, 0}, {192, 192, 192}};

// ---------------------------------------------------------------------------
// Reading it

// The row named `name`, or null.
constexpr const Control* FindControl(std::string_view name) {
    for (const Control& control : kControls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

// The access key of a caption: the character after the first single '&', upper
// case; 0 for none. Access keys are ASCII letters.
constexpr char AccessKey(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] == '&') {
                ++i;
                continue;
            }
            const char key = caption[i + 1];
            return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
        }
    }
    return 0;
}

// The caption as shown: every single '&' left out, "&&" shown as '&'.
std::string PlainCaption(std::string_view caption);

// The position of a control in the window's client coordinates (adding up the
// positions of its parents; a page lies at its container's top-left corner).
Rect WindowRect(const Control& control);

// The font a control shows its text in: its own, else its nearest parent's, else
// the window's.
const Font& EffectiveFont(const Control& control);

// The controls that take the focus by the Tab key, in the order Tab moves through
// them, before Shift+Tab turns it round: siblings by tab order, the children of a
// container where the container stands. Both radio buttons are listed; the
// unchecked one is skipped while the other is checked.
std::vector<const Control*> FocusChain();

}  // namespace peri::window

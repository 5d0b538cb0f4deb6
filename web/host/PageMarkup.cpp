#include "PageMarkup.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "core/TableGrid.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"
#include "window/PracticeMode.h"

namespace peri::web {
namespace {

namespace w = peri::window;

// The parts one after the other (built by appending, which keeps GCC's overlap
// checks quiet where chains of operator+ do not).
template <typename... Parts>
std::string Cat(const Parts&... parts) {
    std::string out;
    ((out += parts), ...);
    return out;
}

std::string Number(int value) { return std::to_string(value); }

std::string Css(Rgb rgb) {
    return Cat("rgb(", Number(rgb.red), ", ", Number(rgb.green), ", ", Number(rgb.blue), ")");
}

std::string Hex(Rgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

// The face that the description names first, then faces of the same kind that a
// browser is likely to have.
std::string FontFamily(std::string_view face) {
    return Cat(
        "'", face,
        "', 'Microsoft Sans Serif', Tahoma, Arial, 'Liberation Sans', Helvetica, sans-serif");
}

std::string FontStyle(const w::Font& font) {
    return Cat("font-family: ", FontFamily(font.face), "; font-size: ", Number(font.pixelHeight),
               "px; font-weight: ", font.bold ? "bold" : "normal",
               "; color: ", Css(w::RgbOf(font.colour)), ";");
}

std::string RectStyle(const w::Rect& rect) {
    std::string style = Cat("left: ", Number(rect.left), "px; top: ", Number(rect.top), "px;");
    if (!rect.FitsText()) {
        style += Cat(" width: ", Number(rect.width), "px; height: ", Number(rect.height), "px;");
    }
    return style;
}

// The caption with its access key underlined.
std::string CaptionMarkup(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] == '&') {
                out += "&amp;";
                continue;
            }
            // One letter: an ASCII character or one UTF-8 sequence.
            std::size_t end = i + 1;
            while (end < caption.size() &&
                   (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) {
                ++end;
            }
            out += Cat("<u>", Escaped(caption.substr(i, end - i)), "</u>");
            i = end - 1;
            continue;
        }
        out += Escaped(caption.substr(i, 1));
    }
    return out;
}

// One SVG path of the pixels of `rows` that are `ink`: a run of them a rectangle.
template <typename Rows>
std::string PixelPath(const Rows& rows, char ink) {
    std::string path;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string_view row = rows[y];
        for (std::size_t x = 0; x < row.size();) {
            std::size_t end = x + 1;
            while (end < row.size() && row[end] == row[x]) {
                ++end;
            }
            if (row[x] == ink) {
                path += Cat("M", std::to_string(x), ",", std::to_string(y), "h",
                            std::to_string(end - x), "v1h-", std::to_string(end - x), "z");
            }
            x = end;
        }
    }
    return path;
}

// The drag pointer of the description as a CSS cursor: an SVG of its pixels, one
// path for the black and one for the white, its hot spot the top-left pixel.
std::string DragPointer() {
    const std::string black = PixelPath(w::kDragPointer, 'X');
    const std::string white = PixelPath(w::kDragPointer, '.');
    const std::string size = Number(w::kDragPointerSize);
    // Blanks, quotes and angle brackets are escaped for the data URL.
    return Cat(
        "url('data:image/svg+xml,%3Csvg%20xmlns=%22http://www.w3.org/2000/svg%22%20width=%22", size,
        "%22%20height=%22", size, "%22%20shape-rendering=%22crispEdges%22%3E", "%3Cpath%20d=%22",
        black, "%22/%3E%3Cpath%20fill=%22white%22%20d=%22", white, "%22/%3E%3C/svg%3E') 0 0");
}

// The rings of a frame round a cell, each an element whose border is the ring; the
// page places the frame on the cell's rectangle in picture pixels.
std::string FrameMarkup(std::string_view id) {
    std::string out = Cat("<div id=\"", id, "\" class=\"frame\" aria-hidden=\"true\" hidden>");
    for (const w::CursorRing& ring : w::kCursorRings) {
        const std::string outset = Number(-ring.outset);
        out += Cat("<div class=\"", id, "-ring\" style=\"inset: ", outset,
                   "px; border: ", Number(ring.width), "px solid ", Css(ring.colour), ";\"></div>");
    }
    return out + "</div>";
}

std::string_view LevelName(int level) {
    return w::kLevelNames[static_cast<std::size_t>(level - 1)];
}

class Writer {
public:
    Writer() {
        for (const w::Control* control : w::FocusChain()) {
            inChain_.insert(control->name);
        }
    }

    std::string Window() {
        const w::Form& form = w::kForm;
        // The description tells a screen-reader user of the keyboard mode; the page
        // drops it in the mode (page/app.js).
        out_ +=
            Cat("<div id=\"", form.name, "\" class=\"form\" role=\"application\" aria-label=\"",
                Escaped(w::kApplicationTitle), "\" aria-description=\"",
                Escaped(w::kKeyboardModeAdviceWeb), "\" style=\"width: ", Number(form.clientWidth),
                "px; height: ", Number(form.clientHeight), "px; ", FontStyle(*form.font),
                " background-color: ", Css(w::RgbOf(form.background)),
                "; --drag-pointer: ", DragPointer(), ";\">\n");
        Children(form.name, 0);
        out_ += "</div>\n";
        return out_;
    }

private:
    // The rows whose parent is `parent`, in layout order; on the page container,
    // only those of one level's page. The window's own children stand in the order
    // of the focus chain, so that a browser's Tab from the page before the window
    // enters it at the chain's first control and Shift+Tab from the page after it at
    // the last; each is drawn at its depth in the layout, as before.
    void Children(std::string_view parent, int level) {
        std::vector<const w::Control*> children;
        for (const w::Control& control : w::kControls) {
            if (control.parent == parent && (level == 0 || control.level == level)) {
                children.push_back(&control);
            }
        }
        const bool window = parent == w::kForm.name;
        if (window) {
            std::stable_sort(
                children.begin(), children.end(),
                [](const w::Control* a, const w::Control* b) { return a->tabOrder < b->tabOrder; });
        }
        for (const w::Control* control : children) {
            Control(*control, window ? static_cast<int>(control - w::kControls.data()) + 1 : 0);
        }
    }

    // `depth`: where the control is drawn among its siblings, 0 where their order says.
    std::string Attributes(const w::Control& control, std::string_view cssClass, int depth) {
        std::string style = RectStyle(control.rect);
        if (control.font != nullptr) {
            style += Cat(" ", FontStyle(*control.font));
        }
        if (control.background != w::Colour::Parent) {
            style += Cat(" background-color: ", Css(w::RgbOf(control.background)), ";");
        }
        if (depth > 0) {
            style += Cat(" z-index: ", Number(depth), ";");
        }
        std::string attributes = Cat(" id=\"", control.name, "\" class=\"control ", cssClass,
                                     "\" style=\"", style, "\"");
        if (!control.tooltip.empty()) {
            attributes += Cat(" title=\"", Escaped(control.tooltip), "\"");
        }
        if (const char key = w::AccessKey(control.caption); key != 0) {
            const std::string letter(1, key);
            attributes += Cat(" aria-keyshortcuts=\"", letter, " Alt+", letter, "\"");
        }
        return attributes;
    }

    // Controls of the focus chain take the focus by Tab in the page's order, the
    // others not at all.
    std::string TabIndex(const w::Control& control) {
        return inChain_.contains(control.name) ? "" : " tabindex=\"-1\"";
    }

    void Control(const w::Control& control, int depth) {
        using enum w::ControlKind;
        switch (control.kind) {
            case PageContainer:
                out_ += Cat("<div", Attributes(control, "pages", depth), ">\n");
                for (int level = 1; level <= w::kLevelCount; ++level) {
                    // The layout leaves the container on its last page.
                    out_ += Cat("<div class=\"page\" data-level=\"", Number(level),
                                "\" aria-label=\"", Escaped(LevelName(level)), "\"",
                                level - 1 == w::kInitialPage ? "" : " hidden", ">\n");
                    Children(control.name, level);
                    out_ += "</div>\n";
                }
                out_ += "</div>\n";
                return;
            case Picture:
                // The width of a cell tells the page how large the cells show.
                out_ += Cat("<div", Attributes(control, "picture", depth), " data-level=\"",
                            Number(control.level), "\" data-cell-width=\"", Number(kCellWidth),
                            // The quiz draws the picture into it (page/pictures.js).
                            "\"><img width=\"", Number(w::kPictureWidth), "\" height=\"",
                            Number(w::kPictureHeight), "\" alt=\"Periodická tabulka – ",
                            Escaped(LevelName(control.level)), "\" draggable=\"false\"></div>\n");
                return;
            case Panel:
                out_ += Cat("<div", Attributes(control, "panel", depth), ">\n");
                Children(control.name, 0);
                out_ += "</div>\n";
                return;
            case Label:
                out_ += Cat("<span", Attributes(control, "label", depth), ">",
                            CaptionMarkup(control.caption), "</span>\n");
                return;
            case TabStrip:
                out_ += Cat("<div", Attributes(control, "tabstrip", depth), " role=\"tablist\">");
                for (int level = 1; level <= w::kLevelCount; ++level) {
                    out_ +=
                        Cat("<div class=\"tab\" role=\"tab\" aria-selected=\"false\" data-index=\"",
                            Number(level - 1), "\">", Escaped(LevelName(level)), "</div>");
                }
                out_ += "</div>\n";
                return;
            case GroupFrame:
                out_ += Cat("<div", Attributes(control, "group", depth),
                            " role=\"group\"><span class=\"group-caption\">",
                            CaptionMarkup(control.caption), "</span></div>\n");
                return;
            case RadioButton:
                out_ += Cat("<label", Attributes(control, "radio", depth),
                            "><input type=\"radio\" name=\"information\"", TabIndex(control),
                            control.checked ? " checked" : "", "><span>",
                            CaptionMarkup(control.caption), "</span></label>\n");
                return;
            case GlyphButton:
                out_ += Cat("<button type=\"button\"", Attributes(control, "glyph-button", depth),
                            TabIndex(control), "><img src=\"glyph-", control.glyph,
                            ".png\" width=\"16\" height=\"16\" alt=\"\"><span>",
                            CaptionMarkup(control.caption), "</span></button>\n");
                return;
        }
    }

    std::set<std::string_view> inChain_;
    std::string out_;
};

}  // namespace

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string WindowMarkup() { return Writer().Window(); }

std::string PageTitle() { return std::string(w::kForm.caption); }

std::string KeyboardModeLink() {
    return Cat("<a id=\"keyboard-mode-link\" class=\"skip-link\" href=\"?", w::kKeyboardModeQuery,
               "\" title=\"", Escaped(w::kKeyboardModeHint), "\">", Escaped(w::kKeyboardModeEntry),
               "</a>");
}

std::string KeyboardModeCaption() {
    return Cat("<p id=\"keyboard-mode-caption\" hidden>", Escaped(w::kKeyboardModeCaption), "</p>");
}

std::string CursorMarkup() { return FrameMarkup("cursor"); }

std::string PracticeModeLink() {
    return Cat(
        "<p id=\"practice-mode\"><a id=\"practice-mode-link\" class=\"tool-button\" href=\"?",
        w::kPracticeModeQuery, "\" title=\"", Escaped(w::kPracticeModeHint), "\">",
        Escaped(w::kPracticeModeEntry), "</a></p>");
}

// The frame round the cell asked for after a miss, and the two marks, each an SVG of
// its mask's pixels in picture pixels: one path for the ink, one for the outline.
std::string PracticeMarkup() {
    std::string out = FrameMarkup("target");
    for (const auto& [id, mark] :
         {std::pair{"mark-tick", w::Mark::Tick}, std::pair{"mark-cross", w::Mark::Cross}}) {
        const auto& mask = w::MaskOf(mark);
        out += Cat("<svg id=\"", id, "\" class=\"mark\" width=\"", Number(w::kMarkWidth),
                   "\" height=\"", Number(w::kMarkHeight), "\" viewBox=\"0 0 ",
                   Number(w::kMarkWidth), " ", Number(w::kMarkHeight),
                   "\" shape-rendering=\"crispEdges\" aria-hidden=\"true\" hidden><path fill=\"",
                   Css(w::kMarkInk), "\" d=\"", PixelPath(mask, 'X'), "\"/><path fill=\"",
                   Css(w::kMarkOutline), "\" d=\"", PixelPath(mask, 'o'), "\"/></svg>");
    }
    return out;
}

std::string Manifest() {
    const std::string title = Escaped(w::kApplicationTitle);  // has no quote or backslash
    return Cat(
        "{\n", "  \"name\": \"", title, "\",\n", "  \"short_name\": \"", title, "\",\n",
        "  \"lang\": \"cs\",\n", "  \"start_url\": \"./\",\n", "  \"scope\": \"./\",\n",
        "  \"display\": \"standalone\",\n", "  \"orientation\": \"landscape\",\n",
        "  \"background_color\": \"#008080\",\n", "  \"theme_color\": \"",
        Hex(w::RgbOf(w::kForm.background)), "\",\n", "  \"icons\": [\n",
        "    {\"src\": \"icon-32.png\", \"sizes\": \"32x32\", \"type\": \"image/png\"},\n",
        "    {\"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\"},\n",
        "    {\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\"}\n",
        "  ]\n", "}\n");
}

}  // namespace peri::web

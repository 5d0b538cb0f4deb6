// Makes the parts of the web page that come from the rest of the program: the page
// with the main window taken from its shared description, the web app manifest,
// and the pictures, glyphs and icons as PNG files converted from what the picture
// generator drew.
//
//   peri_site_generator PAGE-TEMPLATE PICTURE-DIRECTORY OUTPUT-DIRECTORY
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "Bitmaps.h"
#include "PageMarkup.h"
#include "Png.h"
#include "window/MainWindow.h"

namespace {

using namespace peri::web;
namespace fs = std::filesystem;

void Replace(std::string& text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at == std::string::npos) {
        throw std::runtime_error("the page template lacks " + placeholder);
    }
    text.replace(at, placeholder.size(), value);
}

void WriteText(const fs::path& path, const std::string& text) {
    WriteFile(path, Bytes(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr
            << "usage: peri_site_generator PAGE-TEMPLATE PICTURE-DIRECTORY OUTPUT-DIRECTORY\n";
        return 2;
    }
    try {
        const fs::path pictures = argv[2];
        const fs::path out = argv[3];
        fs::create_directories(out);

        const Bytes templateBytes = ReadFile(argv[1]);
        std::string page(templateBytes.begin(), templateBytes.end());
        Replace(page, "@PAGE_TITLE@", Escaped(PageTitle()));
        Replace(page, "@WINDOW@", WindowMarkup());
        Replace(page, "@KEYBOARD_MODE_LINK@", KeyboardModeLink());
        Replace(page, "@KEYBOARD_MODE_CAPTION@", KeyboardModeCaption());
        Replace(page, "@CURSOR@", CursorMarkup());
        Replace(page, "@PRACTICE_MODE_LINK@", PracticeModeLink());
        Replace(page, "@PRACTICE_MARKS@", PracticeMarkup());
        WriteText(out / "index.html", page);
        WriteText(out / "manifest.webmanifest", Manifest());

        // A glyph holds the normal and the disabled image side by side; the buttons
        // are never disabled. Olive is the transparent colour.
        for (const char* glyph : {"glyph-next", "glyph-close"}) {
            const Image both = DecodeBitmap(ReadFile(pictures / (std::string(glyph) + ".bmp")));
            WriteFile(out / (std::string(glyph) + ".png"),
                      EncodePng(WithTransparent(LeftPart(both, both.height), {128, 128, 0, 255})));
        }
        const Image icon = DecodeIcon(ReadFile(pictures / "mainicon.ico"));
        WriteFile(out / "icon-32.png", EncodePng(icon));
        WriteFile(out / "icon-192.png", EncodePng(Enlarged(icon, 6)));
        WriteFile(out / "icon-512.png", EncodePng(Enlarged(icon, 16)));
    } catch (const std::exception& error) {
        std::cerr << "peri_site_generator: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

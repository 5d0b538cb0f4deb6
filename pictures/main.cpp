// Draws the five level pictures, the two button glyphs and the icon, and writes
// them into the directory given as the only argument. Run by the build; the same
// files come out on every run and every machine.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "BitmapFile.h"
#include "ButtonGlyphs.h"
#include "LevelPicture.h"
#include "Palette.h"
#include "ProgramIcon.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace peri::pictures;
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "peri_picture_generator")
                  << " OUTPUT-DIRECTORY\n";
        return 2;
    }
    try {
        const fs::path directory = argv[1];
        fs::create_directories(directory);
        for (int level = 1; level <= kLevelCount; ++level) {
            WriteFile(directory / ("level" + std::to_string(level) + ".bmp"),
                      EncodeBitmap8(DrawLevelPicture(level), LevelPalette()));
        }
        WriteFile(directory / "glyph-next.bmp", EncodeBitmap4(NextPupilGlyph(), GlyphPalette()));
        WriteFile(directory / "glyph-close.bmp", EncodeBitmap4(CloseGlyph(), GlyphPalette()));
        const IconImage icon = AtomIcon();
        WriteFile(directory / "mainicon.ico",
                  EncodeIcon4(icon.colours, icon.transparent, IconPalette()));
    } catch (const std::exception& error) {
        std::cerr << "peri_picture_generator: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

/*
 * Decodes bitmap files from their raw bytes into grids of palette entries and measures where their
 * black pixels, entry 0, lie. ReadBytes loads a file, U16At and U32At read little-endian header
 * fields, and DecodeBitmap turns the headers and bottom-up rows into a top-down Picture.
 * LevelPicture keeps one decoded Picture per level in a static map, so every test asking for the
 * same level shares it. InkBox is the measure the others build on: AnyInk tests it for emptiness
 * and InkColumnRuns applies it column by column.
 */
#include "PictureFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace peri::picture_test {

std::string ToString(const Box& box) {
    if (box.empty()) {
        // An empty box prints as "(empty)" instead of an inverted range.
        return "(empty)";
    }
    return "x " + std::to_string(box.left) + "-" + std::to_string(box.right) + ", y " +
           std::to_string(box.top) + "-" + std::to_string(box.bottom);
}

Bytes ReadBytes(const std::filesystem::path& path) {
    // Binary mode keeps every byte as stored, with no line-ending translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string());
    }
    // istreambuf_iterator copies the raw bytes, whitespace included.
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t U16At(const Bytes& bytes, std::size_t offset) {
    // Low byte first; at() throws std::out_of_range when the field runs past the end of the data.
    return static_cast<std::uint32_t>(bytes.at(offset)) |
           static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8;
}

std::uint32_t U32At(const Bytes& bytes, std::size_t offset) {
    // For the bytes 36 04 00 00 this gives 0x0436 = 1078.
    return U16At(bytes, offset) | U16At(bytes, offset + 2) << 16;
}

Picture DecodeBitmap(const Bytes& bytes, std::size_t headerOffset, std::size_t pixelOffset,
                     int height) {
    Picture picture;
    picture.width = static_cast<int>(U32At(bytes, headerOffset + 4));
    picture.height = height;
    const auto bits = static_cast<int>(U16At(bytes, headerOffset + 14));
    if (bits != 4 && bits != 8) {
        throw std::runtime_error("not a 4-bit or 8-bit bitmap");
    }
    const std::size_t colours = bits == 8 ? 256 : 16;
    // The info header's first four bytes hold its own size, so the colour table follows it: 14 +
    // 40 = 54 for a .bmp file.
    const std::size_t table = headerOffset + U32At(bytes, headerOffset);
    for (std::size_t i = 0; i < colours; ++i) {
        const std::size_t at = table + 4 * i;
        // Table entries are stored blue, green, red, reserved.
        picture.palette.push_back({bytes.at(at + 2), bytes.at(at + 1), bytes.at(at)});
    }
    // Rows are padded to whole four-byte words: 563 pixels at 8 bits give (4504 + 31) / 32 × 4 =
    // 564 bytes, at 4 bits (2252 + 31) / 32 × 4 = 284.
    const std::size_t stride = (static_cast<std::size_t>(picture.width * bits) + 31) / 32 * 4;
    picture.entries.resize(static_cast<std::size_t>(picture.width * height));
    for (int y = 0; y < height; ++y) {
        // The first stored row is the bottom one, so picture row 0 comes from the last stored row.
        const std::size_t row = pixelOffset + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t entry = 0;
            if (bits == 8) {
                entry = bytes.at(row + static_cast<std::size_t>(x));
            } else {
                const std::uint8_t pair = bytes.at(row + static_cast<std::size_t>(x / 2));
                // In a 4-bit row the high nibble is the left pixel of each pair.
                entry = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            }
            picture.entries[static_cast<std::size_t>(y * picture.width + x)] = entry;
        }
    }
    return picture;
}

std::filesystem::path PictureDirectory() { return PERI_PICTURE_DIR; }

std::filesystem::path GeneratorProgram() { return PERI_PICTURE_GENERATOR; }

const Picture& LevelPicture(int level) {
    // Entries are never removed, and std::map keeps references valid as others are added, so a
    // returned reference lasts for the whole run.
    static std::map<int, Picture> cache;
    auto found = cache.find(level);
    if (found == cache.end()) {
        const Bytes bytes =
            ReadBytes(PictureDirectory() / ("level" + std::to_string(level) + ".bmp"));
        found = cache
                    .emplace(level, DecodeBitmap(bytes, 14, U32At(bytes, 10),
                                                 static_cast<int>(U32At(bytes, 22))))
                    .first;
    }
    return found->second;
}

namespace {

Box Clipped(const Picture& picture, const Box& window) {
    return {std::max(window.left, 0), std::max(window.top, 0),
            std::min(window.right, picture.width - 1), std::min(window.bottom, picture.height - 1)};
}

}  // namespace

Box InkBox(const Picture& picture, const Box& window) {
    const Box area = Clipped(picture, window);
    // Starts inverted so the first black pixel sets all four edges; if none is found, right stays
    // −1 and an empty Box is returned.
    Box ink{picture.width, picture.height, -1, -1};
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (picture.at(x, y) == 0) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                       std::max(ink.bottom, y)};
            }
        }
    }
    return ink.right < 0 ? Box{} : ink;
}

bool AnyInk(const Picture& picture, const Box& window) { return !InkBox(picture, window).empty(); }

std::vector<Box> InkColumnRuns(const Picture& picture, const Box& window) {
    std::vector<Box> runs;
    bool inRun = false;
    for (int x = window.left; x <= window.right; ++x) {
        // Each column's InkBox is clipped to the picture, so columns outside it count as empty and
        // end a run.
        const Box column = InkBox(picture, {x, window.top, x, window.bottom});
        if (column.empty()) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            runs.push_back(column);
            inRun = true;
        } else {
            Box& run = runs.back();
            // Extends the open run to this column and widens its top and bottom to cover both;
            // black in columns 3 and 4, none in 5 and black in 6 gives two runs, x 3–4 and x 6–6.
            run = {run.left, std::min(run.top, column.top), x, std::max(run.bottom, column.bottom)};
        }
    }
    return runs;
}

std::string InkPattern(const Picture& picture, const Box& box) {
    std::string pattern;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            // '#' marks entry 0, '.' any other entry.
            pattern += picture.at(x, y) == 0 ? '#' : '.';
        }
        pattern += '\n';
    }
    return pattern;
}

}  // namespace peri::picture_test

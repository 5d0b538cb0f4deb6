/*
 * Turns bitmap and icon files into RGBA images and reshapes those images. DecodeBitmap and
 * DecodeIcon check their own headers, then hand the information header's offset to DecodeIndexed,
 * which reads uncompressed 1-, 4- or 8-bit pixels through the colour table. LeftPart,
 * WithTransparent and Enlarged each return a new Image. Every malformed or short input and every
 * failed read or write throws std::runtime_error.
 */
#include "Bitmaps.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace peri::web {
namespace {

// Little-endian read; every multi-byte read goes through here, so any read past the end throws
// instead of overrunning.
std::uint32_t U16(const Bytes& b, std::size_t at) {
    if (at + 2 > b.size()) {
        throw std::runtime_error("bitmap cut short");
    }
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

std::int32_t S32(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

// Rows are padded to whole 32-bit words: width 10 at 4 bits gives 40 bits, (40 + 31) / 32 * 4 = 8
// bytes.
std::size_t RowBytes(int width, int bitsPerPixel) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
}

// An uncompressed bitmap of 1, 4 or 8 bits per pixel from its information header
// at `header`, colour table after the header, pixels at `pixelsAt`, rows bottom-up.
Image DecodeIndexed(const Bytes& b, std::size_t header, std::size_t pixelsAt, int height) {
    const int width = S32(b, header + 4);
    const int bits = static_cast<int>(U16(b, header + 14));
    // Compression must be zero. A negative (top-down) height is refused along with zero.
    if (U32(b, header + 16) != 0 || (bits != 1 && bits != 4 && bits != 8) || width <= 0 ||
        height <= 0) {
        throw std::runtime_error("not an uncompressed indexed bitmap");
    }
    std::size_t colours = U32(b, header + 32);
    if (colours == 0) {
        colours = std::size_t{1} << bits;
    }
    // The first field of the information header is its own size, so the colour table starts right
    // after it.
    const std::size_t table = header + U32(b, header);
    // A pixel offset of 0 means the pixels follow the colour table directly.
    if (pixelsAt == 0) {
        pixelsAt = table + 4 * colours;
    }
    const std::size_t stride = RowBytes(width, bits);
    if (pixelsAt + stride * static_cast<std::size_t>(height) > b.size()) {
        throw std::runtime_error("bitmap cut short");
    }
    Image image{width, height, std::vector<Rgba>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y) {
        const std::size_t row = pixelsAt + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x * bits);
            // Pixels are packed from the high bit down: at 4 bits, x = 0 uses shift 4 (high
            // nibble) and x = 1 uses shift 0.
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            const std::size_t index = (b[row + bit / 8] >> shift) & ((1u << bits) - 1);
            if (index >= colours) {
                throw std::runtime_error("pixel outside the colour table");
            }
            const std::size_t entry = table + 4 * index;
            // Table entries are stored blue, green, red, reserved; they are reordered to red,
            // green, blue and made opaque.
            image.At(x, y) = {b[entry + 2], b[entry + 1], b[entry], 255};
        }
    }
    return image;
}

}  // namespace

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    // The stream state is checked only after the write, so a failure either to open or to write
    // throws.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

Image DecodeBitmap(const Bytes& file) {
    // 54 bytes is the 14-byte file header plus a 40-byte information header; the pixel offset is
    // at byte 10 and the height at byte 22.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') {
        throw std::runtime_error("not a bitmap file");
    }
    return DecodeIndexed(file, 14, U32(file, 10), S32(file, 22));
}

Image DecodeIcon(const Bytes& file) {
    // The reserved field must be 0, the type 1 (icon) and the count at least 1. Only the first
    // entry is read, and its image offset sits at byte 18.
    if (file.size() < 22 || U16(file, 0) != 0 || U16(file, 2) != 1 || U16(file, 4) < 1) {
        throw std::runtime_error("not an icon file");
    }
    const std::size_t header = U32(file, 18);
    // The height of an icon's bitmap counts the colour part and the mask.
    Image image = DecodeIndexed(file, header, 0, S32(file, header + 8) / 2);
    const std::size_t bits = U16(file, header + 14);
    std::size_t colours = U32(file, header + 32);
    if (colours == 0) {
        colours = std::size_t{1} << bits;
    }
    const std::size_t colourPart = header + U32(file, header) + 4 * colours;
    // The 1-bit mask follows the colour pixels and has padded, bottom-up rows of its own.
    const std::size_t mask = colourPart + RowBytes(image.width, static_cast<int>(bits)) *
                                              static_cast<std::size_t>(image.height);
    const std::size_t stride = RowBytes(image.width, 1);
    if (mask + stride * static_cast<std::size_t>(image.height) > file.size()) {
        throw std::runtime_error("icon mask cut short");
    }
    for (int y = 0; y < image.height; ++y) {
        const std::size_t row = mask + stride * static_cast<std::size_t>(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            // A set mask bit makes the pixel fully transparent.
            if ((file[row + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1) {
                image.At(x, y) = {0, 0, 0, 0};
            }
        }
    }
    return image;
}

// Copies the first `width` columns; `width` must not exceed the image's width.
Image LeftPart(const Image& image, int width) {
    Image part{width, image.height,
               std::vector<Rgba>(static_cast<std::size_t>(width * image.height))};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < width; ++x) {
            part.At(x, y) = image.At(x, y);
        }
    }
    return part;
}

Image WithTransparent(Image image, Rgba key) {
    for (Rgba& pixel : image.pixels) {
        if (pixel == key) {
            pixel = {0, 0, 0, 0};
        }
    }
    return image;
}

Image Enlarged(const Image& image, int factor) {
    Image large{
        image.width * factor, image.height * factor,
        std::vector<Rgba>(static_cast<std::size_t>(image.width * factor * image.height * factor))};
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            // Nearest neighbour: with factor 3, output pixel (5, 7) takes source pixel (1, 2).
            large.At(x, y) = image.At(x / factor, y / factor);
        }
    }
    return large;
}

}  // namespace peri::web

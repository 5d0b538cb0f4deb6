/*
 * Builds Windows bitmap and icon files in memory as byte vectors. ByteWriter appends little-endian
 * fields, and the Put helpers write each part of a file in order: file header, info header, colour
 * table, then pixel rows. EncodeBitmap8 and EncodeBitmap4 chain these four helpers. EncodeIcon4
 * writes an icon directory in place of the file header, then a bitmap of doubled height followed
 * by a 1-bit mask. WriteFile stores any result on disk and throws if the stream has failed once it
 * is closed.
 */
#include "BitmapFile.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace peri::pictures {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Collects bytes in order. Each multi-byte field is least significant byte first, so
// u32(0x12345678) appends 78 56 34 12.
class ByteWriter {
public:
    void u8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void run(const std::uint8_t* first, std::size_t count) {
        bytes_.insert(bytes_.end(), first, first + count);
    }
    void reserve(std::size_t count) { bytes_.reserve(count); }
    void u16(std::uint32_t value) {
        u8(value & 0xFFu);
        u8((value >> 8) & 0xFFu);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFFu);
        u16(value >> 16);
    }
    std::size_t size() const { return bytes_.size(); }
    // Moves the buffer out, so a writer holds nothing useful after take.
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

// Bytes of one stored row: whole 32-bit words.
std::uint32_t RowStride(int width, int bitsPerPixel) {
    const auto bits = static_cast<std::uint32_t>(width * bitsPerPixel);
    // Rounds the bit count up to a multiple of 32, then converts to bytes. Width 5 at 4 bits gives
    // 20 bits, (20 + 31) / 32 * 4 = 4 bytes; width 33 at 8 bits gives 264 bits and 36 bytes.
    return (bits + 31u) / 32u * 4u;
}

void PutInfoHeader(ByteWriter& out, int width, int height, int bitsPerPixel,
                   std::uint32_t imageSize, std::uint32_t coloursUsed) {
    out.u32(kInfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(width));
    // A positive height here means the rows are stored bottom row first, which is the order
    // PutPixels writes them in.
    out.u32(static_cast<std::uint32_t>(height));
    out.u16(1);  // planes
    out.u16(static_cast<std::uint32_t>(bitsPerPixel));
    out.u32(0);  // no compression
    out.u32(imageSize);
    out.u32(0);  // horizontal resolution
    out.u32(0);  // vertical resolution
    // Zero here, as the icon passes, names no count of table entries.
    out.u32(coloursUsed);
    out.u32(coloursUsed);  // colours important
}

template <std::size_t N>
void PutColourTable(ByteWriter& out, const std::array<Rgb, N>& palette) {
    for (const Rgb& colour : palette) {
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        // Each table entry is four bytes in blue, green, red order, with a zero fourth byte; N
        // entries take 4 * N bytes, which the offsets below count.
        out.u8(0);
    }
}

// The pixels of a bitmap of `bitsPerPixel` 4 or 8, bottom row first, each row padded
// with zero bytes to its stride.
void PutPixels(ByteWriter& out, const IndexedImage& image, int bitsPerPixel) {
    const std::uint32_t stride = RowStride(image.width(), bitsPerPixel);
    for (int y = image.height() - 1; y >= 0; --y) {
        // The position is recorded so the padding loop can measure how many bytes this row has
        // taken so far.
        const std::size_t rowStart = out.size();
        if (bitsPerPixel == 8) {
            out.run(image.row(y), static_cast<std::size_t>(image.width()));
        } else {
            for (int x = 0; x < image.width(); x += 2) {
                const std::uint32_t left = image.at(x, y) & 0x0Fu;
                const std::uint32_t right = x + 1 < image.width() ? image.at(x + 1, y) & 0x0Fu : 0;
                // The left pixel goes in the high nibble: entries 3 and 10 give 0x3A. On an odd
                // width the last byte's low nibble is 0.
                out.u8(left << 4 | right);
            }
        }
        // Pads with zeros up to the stride, which always covers the row: a width of 3 at 4 bits
        // writes 2 bytes and then 2 zeros.
        while (out.size() - rowStart < stride) {
            out.u8(0);
        }
    }
}

void CheckSixteen(const IndexedImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The check runs before any byte is written. Without it, PutPixels keeps only the low
            // four bits, so entry 17 would be stored silently as 1.
            if (image.at(x, y) > 15) {
                throw std::invalid_argument("a 4-bit picture uses an entry above 15");
            }
        }
    }
}

// The 14-byte file header: "BM", the file's size, two reserved words, and where the
// pixels start.
void PutFileHeader(ByteWriter& out, std::uint32_t offset, std::uint32_t pixelBytes) {
    out.u8('B');
    out.u8('M');
    // The file size is the pixel offset plus the pixel bytes, because the headers and colour table
    // all lie before the offset.
    out.u32(offset + pixelBytes);
    out.u32(0);
    out.u32(offset);
}

}  // namespace

Bytes EncodeBitmap8(const IndexedImage& image, const std::array<Rgb, 256>& palette) {
    const std::uint32_t pixelBytes =
        RowStride(image.width(), 8) * static_cast<std::uint32_t>(image.height());
    // 14 + 40 + 1024 = 1078, the byte at which the pixel rows begin.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 256 * 4;
    ByteWriter out;
    out.reserve(offset + pixelBytes);
    PutFileHeader(out, offset, pixelBytes);
    PutInfoHeader(out, image.width(), image.height(), 8, pixelBytes, 256);
    PutColourTable(out, palette);
    PutPixels(out, image, 8);
    return out.take();
}

Bytes EncodeBitmap4(const IndexedImage& image, const std::array<Rgb, 16>& palette) {
    CheckSixteen(image);
    const std::uint32_t pixelBytes =
        RowStride(image.width(), 4) * static_cast<std::uint32_t>(image.height());
    // 14 + 40 + 64 = 118.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 16 * 4;
    ByteWriter out;
    PutFileHeader(out, offset, pixelBytes);
    PutInfoHeader(out, image.width(), image.height(), 4, pixelBytes, 16);
    PutColourTable(out, palette);
    PutPixels(out, image, 4);
    return out.take();
}

Bytes EncodeIcon4(const IndexedImage& image, const std::vector<bool>& transparent,
                  const std::array<Rgb, 16>& palette) {
    CheckSixteen(image);
    const int size = image.width();
    // The fixed 32-pixel size matches the width and height bytes of the directory entry written
    // below.
    if (size != 32 || image.height() != 32 || transparent.size() != 32u * 32u) {
        throw std::invalid_argument("the icon is one image of 32 x 32");
    }
    // The colour part shows nothing where the mask is set.
    IndexedImage colour = image;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (transparent[static_cast<std::size_t>(y * size + x)]) {
                colour.set(x, y, 0);
            }
        }
    }
    // A 32-pixel row is 16 bytes of colour and 4 bytes of mask, so there are 512 and 128 bytes;
    // imageBytes is 40 + 64 + 512 + 128 = 744.
    const std::uint32_t xorBytes = RowStride(size, 4) * 32u;
    const std::uint32_t andBytes = RowStride(size, 1) * 32u;
    const std::uint32_t imageBytes = kInfoHeaderSize + 16 * 4 + xorBytes + andBytes;
    // The 6-byte icon header plus one 16-byte directory entry, so the image data begins at byte
    // 22.
    constexpr std::uint32_t kDirectorySize = 6 + 16;

    ByteWriter out;
    out.u16(0);  // reserved
    out.u16(1);  // an icon
    out.u16(1);  // one image
    out.u8(32);  // width
    out.u8(32);  // height
    out.u8(16);  // colours
    out.u8(0);   // reserved
    out.u16(1);  // planes
    out.u16(4);  // bits per pixel
    out.u32(imageBytes);
    out.u32(kDirectorySize);
    // The image's header counts the colour part and the mask as one bitmap of twice
    // the height.
    PutInfoHeader(out, size, 2 * size, 4, xorBytes + andBytes, 0);
    PutColourTable(out, palette);
    PutPixels(out, colour, 4);
    // Mask rows also run from the bottom. A set bit marks a transparent pixel, with the leftmost
    // pixel in bit 0x80; each 32-pixel row makes exactly 4 bytes, which already fills its stride.
    for (int y = size - 1; y >= 0; --y) {
        for (int byte = 0; byte < size / 8; ++byte) {
            std::uint32_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                if (transparent[static_cast<std::size_t>(y * size + x)]) {
                    bits |= 0x80u >> bit;
                }
            }
            out.u8(bits);
        }
    }
    return out.take();
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // The check comes after close, so a failure to open, to write or to flush all end in the same
    // exception.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace peri::pictures

/*
 * Encodes an Image as a PNG file held in memory. EncodePng first picks the colour mode. Indexed
 * colour is used only when every pixel is opaque and there are at most 256 distinct colours;
 * otherwise it uses RGBA. It then lays out the rows, compresses them with zlib, and wraps the
 * signature, header, optional palette, data and end marker in chunks. Put32 and Chunk write the
 * big-endian lengths and the per-chunk CRC that every chunk needs.
 */
#include "Png.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

namespace peri::web {
namespace {

void Put32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A chunk is its length, then its type, its data and a CRC-32 over the type and data only; that is
// why the CRC starts at `start`, after the length.
void Chunk(Bytes& out, std::string_view type, const Bytes& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

// compress2 produces a zlib stream, the form IDAT data must take. The buffer is first sized by
// compressBound, then cut to the real size.
Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("compression failed");
    }
    packed.resize(size);
    return packed;
}

// Alpha is left out of the key; that suffices because the key is used only when all pixels are
// opaque.
std::uint32_t Key(const Rgba& p) {
    return static_cast<std::uint32_t>(p.red) << 16 | static_cast<std::uint32_t>(p.green) << 8 |
           p.blue;
}

}  // namespace

Bytes EncodePng(const Image& image) {
    const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                                    [](const Rgba& p) { return p.alpha == 255; });
    // Colours numbered in the order of their first appearance, so that the same
    // picture always gives the same file.
    std::map<std::uint32_t, std::uint8_t> index;
    Bytes palette;
    bool indexed = opaque;
    for (const Rgba& p : image.pixels) {
        if (!indexed) {
            break;
        }
        if (index.contains(Key(p))) {
            continue;
        }
        // The check comes before the insert, so 256 colours still fit as indices 0 to 255; a 257th
        // new colour switches the whole image to true colour.
        if (index.size() == 256) {
            indexed = false;
            break;
        }
        index.emplace(Key(p), static_cast<std::uint8_t>(index.size()));
        palette.insert(palette.end(), {p.red, p.green, p.blue});
    }

    // Without filtering, each row is its filter byte followed by one palette index per pixel, or
    // four RGBA bytes per pixel.
    Bytes raw;  // each row behind its filter byte 0 (none)
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.At(x, y);
            if (indexed) {
                raw.push_back(index.at(Key(p)));
            } else {
                raw.insert(raw.end(), {p.red, p.green, p.blue, p.alpha});
            }
        }
    }

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    // Bit depth 8, colour type 3 (palette) or 6 (RGBA), then compression method, filter method and
    // interlace all 0.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(indexed ? 3 : 6), 0, 0, 0});
    Chunk(out, "IHDR", header);
    if (indexed) {
        Chunk(out, "PLTE", palette);
    }
    Chunk(out, "IDAT", Deflate(raw));
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace peri::web

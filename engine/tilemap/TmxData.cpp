/*
 * Turns the text of a layer's data block into tile gids, and reads picture sizes from the first
 * bytes of image files. Base64 input is decoded, inflated if compressed, and then assembled into
 * 32-bit values; byte counts are settled before the assembly indexes the buffer. CSV goes straight
 * from characters to gids. The size reader picks a format by its signature and sends both sides
 * through one range check.
 */
#include "engine/tilemap/TmxData.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace engine::tmx {
namespace {

// Characters outside the alphabet map to -1, so a single lookup both decodes and validates.
// Indexing goes through unsigned char because a plain char may be negative for bytes above 127.
constexpr std::array<int8_t, 256> makeBase64Table() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) {
        v = -1;
    }
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr auto kBase64 = makeBase64Table();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

bool decodeBase64(std::string_view text, std::vector<unsigned char>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t group = 0;
    int filled = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        // After the first '=' only whitespace and further '=' are accepted; their number is not
        // checked.
        if (c == '=') {
            padding = true;
            continue;
        }
        int8_t v = kBase64[static_cast<unsigned char>(c)];
        if (v < 0 || padding) {
            error = padding ? "base64 data after its padding" : "invalid base64 character";
            return false;
        }
        // Each character adds six bits, so four make 24 bits, or three bytes. "TWFu" has the
        // values 19, 22, 5 and 46, which give 0x4D616E and the bytes 77, 97, 110.
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++filled == 4) {
            out.push_back(static_cast<unsigned char>(group >> 16));
            out.push_back(static_cast<unsigned char>(group >> 8));
            out.push_back(static_cast<unsigned char>(group));
            group = 0;
            filled = 0;
        }
    }
    // A final group of 2 or 3 characters carries 1 or 2 bytes; a single character is a cut block.
    if (filled == 1) {
        error = "truncated base64 data";
        return false;
    }
    // Two characters hold 12 bits, of which the low 4 are filler; three hold 18, with 2 of filler.
    // "TQ" gives 19 * 64 + 16 = 1232, and 1232 >> 4 is the byte 77.
    if (filled == 2) {
        out.push_back(static_cast<unsigned char>(group >> 4));
    } else if (filled == 3) {
        out.push_back(static_cast<unsigned char>(group >> 10));
        out.push_back(static_cast<unsigned char>(group >> 2));
    }
    return true;
}

bool inflateExact(const std::vector<unsigned char>& in, bool gzip, std::size_t expectedSize,
                  std::vector<unsigned char>& out, std::string& error) {
    // zlib counts bytes in a uInt, so both sizes, including the spare byte added below, must fit
    // one.
    if (in.size() > UINT_MAX || expectedSize > UINT_MAX - 1) {
        error = "compressed data too large";
        return false;
    }
    // One spare byte tells "exactly the size" from "more than the layer holds".
    out.assign(expectedSize + 1, 0);
    z_stream stream{};
    // 15 is the largest window size; adding 16 makes zlib expect a gzip wrapper instead of a zlib
    // one.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "cannot start decompression";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // All input and the whole output buffer are offered at once, so one call must reach the end of
    // the stream. Any status other than Z_STREAM_END is a failure.
    int status = inflate(&stream, Z_FINISH);
    std::size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        // Tested first, because a filled spare byte means too much data whatever the status says.
        if (produced > expectedSize) {
            error = "compressed data holds more tiles than the layer";
        } else if (status == Z_DATA_ERROR) {
            error = gzip ? "corrupt gzip data" : "corrupt zlib data";
        } else {
            error = "compressed data ends early";
        }
        return false;
    }
    // A stream can end properly and still have the wrong size. For 4 tiles the buffer has 17
    // bytes, so a 17-byte stream ends normally and is caught only here.
    if (produced != expectedSize) {
        error = produced > expectedSize ? "compressed data holds more tiles than the layer"
                                        : "compressed data holds fewer tiles than the layer";
        return false;
    }
    out.resize(expectedSize);
    return true;
}

GidResult parseCsv(std::string_view text, std::size_t count) {
    GidResult result;
    result.gids.reserve(count);
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && isSpace(text[i])) {
            ++i;
        }
    };
    skipSpace();
    while (i < n) {
        if (text[i] < '0' || text[i] > '9') {
            result.error = "invalid number in CSV data";
            return result;
        }
        uint64_t value = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<uint64_t>(text[i] - '0');
            // Checked after each digit, so the value is at most UINT32_MAX before it is multiplied
            // again and the 64-bit variable cannot wrap.
            if (value > UINT32_MAX) {
                result.error = "gid too large in CSV data";
                return result;
            }
            ++i;
        }
        // Checking before the push keeps the list within its reserved size however long the text
        // is.
        if (result.gids.size() == count) {
            result.error = "CSV data holds more tiles than the layer";
            return result;
        }
        result.gids.push_back(static_cast<uint32_t>(value));
        skipSpace();
        // The text may end after a comma, so "1,2," reads as two gids. An empty field as in "1,,2"
        // fails at the top of the loop as an invalid number.
        if (i < n) {
            if (text[i] != ',') {
                result.error = "invalid separator in CSV data";
                return result;
            }
            ++i;
            skipSpace();  // Tiled ends each row with a comma before the line break
        }
    }
    if (result.gids.size() != count) {
        result.error = "CSV data holds fewer tiles than the layer";
    }
    return result;
}

GidResult parseBase64(std::string_view text, std::string_view compression, std::size_t count) {
    GidResult result;
    std::vector<unsigned char> bytes;
    if (!decodeBase64(text, bytes, result.error)) {
        return result;
    }
    const std::size_t expected = count * 4;
    if (compression == "zlib" || compression == "gzip") {
        std::vector<unsigned char> inflated;
        if (!inflateExact(bytes, compression == "gzip", expected, inflated, result.error)) {
            return result;
        }
        bytes.swap(inflated);
    } else if (!compression.empty()) {
        result.error = "unsupported compression \"" + std::string(compression) + "\"";
        return result;
    } else if (bytes.size() != expected) {
        // Uncompressed data has not passed through inflateExact, so its size is checked here.
        result.error = bytes.size() < expected ? "base64 data holds fewer tiles than the layer"
                                               : "base64 data holds more tiles than the layer";
        return result;
    }
    // Little-endian 32-bit gids.
    result.gids.resize(count);
    // Every path to this loop has left exactly count * 4 bytes. The bytes 5, 1, 0, 0 give 5 + 256
    // = 261; the casts to unsigned let the fourth byte fill the top bits without signed overflow.
    for (std::size_t t = 0; t < count; ++t) {
        const unsigned char* p = &bytes[t * 4];
        result.gids[t] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    return result;
}

namespace {

// Pictures larger than this on a side are no tileset a renderer could load.
constexpr uint32_t kMaxPictureSide = 1u << 20;

// The caller must have checked that `at + bytes` lies within the data. The bytes 0, 0, 1, 64 read
// as 320.
uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

uint32_t littleEndian(std::string_view b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// The upper limit also ensures that both sides fit an int.
std::optional<PictureSize> sized(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// Walks the segments up to the first start-of-frame marker, which holds the size.
std::optional<PictureSize> jpegSize(std::string_view b) {
    // Skips the two signature bytes that readPictureSize has checked.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) {
            return std::nullopt;
        }
        const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {  // end of picture, start of scan: no frame
            return std::nullopt;
        }
        const uint32_t length = bigEndian(b, at + 2, 2);
        // The three excluded markers lie in the same range but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The height and width sit at offsets 5 and 7 from the marker, after the length and a
            // precision byte. Seven is the length that covers them, counting its own two bytes.
            if (length < 7 || at + 9 > b.size()) {
                return std::nullopt;
            }
            return sized(bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2));
        }
        if (length < 2) {
            return std::nullopt;
        }
        // The length includes its own two bytes but not the marker's two. A segment at 2 with
        // length 16 is followed by one at 20. A length below 2 is refused above as malformed.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

// Each format's minimum length covers the fixed offsets read for it, so the byte readers stay
// within the data.
std::optional<PictureSize> readPictureSize(std::string_view b) {
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
        b.substr(12, 4) == "IHDR") {
        return sized(bigEndian(b, 16, 4), bigEndian(b, 20, 4));
    }
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
        return sized(littleEndian(b, 6, 2), littleEndian(b, 8, 2));
    }
    if (b.size() >= 26 && b.substr(0, 2) == "BM") {
        if (littleEndian(b, 14, 4) == 12) {  // the old OS/2 header has 16-bit sides
            return sized(littleEndian(b, 18, 2), littleEndian(b, 20, 2));
        }
        // The height is negative for pictures stored from the top row down.
        const int32_t height = static_cast<int32_t>(littleEndian(b, 22, 4));
        // Negated as unsigned, because the lowest int32 has no positive counterpart. -240 becomes
        // 240, and the lowest value becomes 2^31, which sized() rejects.
        const uint32_t side =
            height < 0 ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
        return sized(littleEndian(b, 18, 4), side);
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8) {
        return jpegSize(b);
    }
    return std::nullopt;
}

}  // namespace engine::tmx

#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top. Decodes PNG and JPEG, each only as
// the format its name says and only up to kMaxSide on either side, and writes PNG with fixed
// settings, so the same pixels always give the same bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Small for files that are kept (the resource tree), fast for screenshots taken while running.
enum class PngCompression { Small, Fast };

enum class ImageFormat { Png, Jpeg };

class Image {
public:
    // Pictures wider or higher than this are refused before any pixel is decoded: a small file
    // can claim a huge size, and the decoder would allocate it.
    static constexpr int kMaxSide = 8192;

    struct Size {
        int width = 0;
        int height = 0;
    };

    Image() = default;
    Image(int width, int height, Color4B fill = {0, 0, 0, 0});

    // The format a name stands for by its extension (".png"; ".jpg" or ".jpeg"), any case.
    static std::optional<ImageFormat> formatOf(std::string_view path);
    // The size the header of a PNG or JPEG states, read without decoding; nothing when the bytes
    // do not start as that format or the header is cut short.
    static std::optional<Size> headerSize(const std::vector<unsigned char>& bytes,
                                          ImageFormat format);

    // Decodes a file of the resource tree as the format its name says; nothing when it is
    // missing, unreadable, of another format, larger than kMaxSide or broken (reported once per
    // path as an unreadable resource).
    static std::optional<Image> load(std::string_view path);
    // Decodes bytes of the given format only; `problem` receives why it failed.
    static std::optional<Image> decode(const std::vector<unsigned char>& bytes, ImageFormat format,
                                       std::string* problem = nullptr);
    // Writes a PNG (absolute path or relative to the working folder); false on failure.
    bool savePng(const std::string& path, PngCompression compression = PngCompression::Small) const;
    std::vector<unsigned char> encodePng(PngCompression compression = PngCompression::Small) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    // Top-left origin, rows downwards.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);
    uint8_t* data() { return m_pixels.data(); }
    const uint8_t* data() const { return m_pixels.data(); }
    std::size_t byteSize() const { return m_pixels.size(); }

private:
    static std::optional<Image> decodePng(const std::vector<unsigned char>& bytes, Size size,
                                          std::string* problem);
    static std::optional<Image> decodeJpeg(const std::vector<unsigned char>& bytes, Size size,
                                           std::string* problem);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;  // RGBA, width * height * 4
};

}  // namespace engine

#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top. Decodes PNG (and what SDL_image
// reads) and writes PNG with fixed settings, so the same pixels always give the same bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Small for files that are kept (the resource tree), fast for screenshots taken while running.
enum class PngCompression { Small, Fast };

class Image {
public:
    Image() = default;
    Image(int width, int height, Color4B fill = {0, 0, 0, 0});

    // Decodes a file of the resource tree; nothing when it is missing or not a picture.
    static std::optional<Image> load(std::string_view path);
    static std::optional<Image> decode(const std::vector<unsigned char>& bytes);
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
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;  // RGBA, width * height * 4
};

}  // namespace engine

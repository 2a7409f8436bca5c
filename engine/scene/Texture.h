#pragma once
// A picture ready to draw: its pixels stay in memory (sizes and screenshots work without a
// window); a renderer uploads them on first use and drops its copy when the texture dies.

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Image.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    explicit Texture(Image image, std::string path = {});
    ~Texture() override;
    static Texture* create(Image image);

    // Pixel size of the picture.
    int pixelsWide() const { return m_image.width(); }
    int pixelsHigh() const { return m_image.height(); }
    Size contentSize() const;
    const Image& image() const { return m_image; }
    const std::string& path() const { return m_path; }

    // Replaces the pixels (text labels redraw themselves; reloading re-reads the file).
    void setImage(Image image);
    // A process-unique id and a counter bumped by setImage, for backends' upload caches.
    uint64_t id() const { return m_id; }
    uint64_t version() const { return m_version; }

    // Smooth (linear) or pixelated (nearest) sampling when scaled.
    void setSmooth(bool smooth) { m_smooth = smooth; }
    bool smooth() const { return m_smooth; }

private:
    Image m_image;
    std::string m_path;
    uint64_t m_id;
    uint64_t m_version = 1;
    bool m_smooth = true;
};

}  // namespace engine

#pragma once
// The host without a window: the same director loop, stepped as fast as asked, and pictures of
// the current frame from an off-screen software renderer.

#include <memory>
#include <string>

#include "engine/core/DesignSize.h"
#include "engine/core/Image.h"
#include "engine/platform/SdlRenderer.h"

namespace engine {

class HeadlessHost {
public:
    // `frameSize` becomes the director's window size in points.
    explicit HeadlessHost(Size frameSize = kDesignSize);
    ~HeadlessHost();

    // Runs `frames` fixed steps (fewer when the director ends); returns how many ran.
    int step(int frames);
    // Draws the current frame at the frame size in pixels.
    Image capture();
    bool screenshot(const std::string& path);
    SdlRenderer* renderer();

private:
    Size m_frameSize;
    std::unique_ptr<SdlRenderer> m_renderer;  // made on the first capture
};

}  // namespace engine

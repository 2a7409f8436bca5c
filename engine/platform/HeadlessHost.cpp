/*
 * Drives the shared Director without a window or clock: step() runs its main loop back to back,
 * and capture() draws the scene as it stands and reads the pixels back.
 */
#include "engine/platform/HeadlessHost.h"

#include "engine/scene/Director.h"

namespace engine {

HeadlessHost::HeadlessHost(Size frameSize) : m_frameSize(frameSize) {
    Director::getInstance().setWinSize(frameSize);
}

HeadlessHost::~HeadlessHost() = default;

int HeadlessHost::step(int frames) {
    Director& director = Director::getInstance();
    int ran = 0;
    // The end is checked before each frame, so a director ending during frame 3 of 10 yields 3.
    for (; ran < frames && !director.isEnded(); ++ran) {
        director.mainLoop();
    }
    return ran;
}

SdlRenderer* HeadlessHost::renderer() {
    // A null renderer is tried again on the next call; capture() then returns an empty Image.
    if (!m_renderer) {
        m_renderer = SdlRenderer::createSoftware(static_cast<int>(m_frameSize.width),
                                                 static_cast<int>(m_frameSize.height), m_frameSize);
    }
    return m_renderer.get();
}

Image HeadlessHost::capture() {
    SdlRenderer* r = renderer();
    if (!r)
        return Image();
    Director::getInstance().drawScene(*r);
    return r->readPixels();
}

bool HeadlessHost::screenshot(const std::string& path) {
    return capture().savePng(path, PngCompression::Fast);
}

}  // namespace engine

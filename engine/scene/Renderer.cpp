#include "engine/scene/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

// Never destroyed: a texture that dies during the program's exit (held by some static, or by a
// cache made before the first renderer) still finds the list and not freed memory.
std::vector<Renderer*>& liveRenderers() {
    static auto* renderers = new std::vector<Renderer*>();
    return *renderers;
}

}  // namespace

Renderer::Renderer() {
    liveRenderers().push_back(this);
}

Renderer::~Renderer() {
    std::erase(liveRenderers(), this);
}

void Renderer::textureDestroyed(uint64_t textureId) {
    for (Renderer* r : liveRenderers()) {
        r->onTextureDestroyed(textureId);
    }
}

uint64_t Renderer::nextDrawOrder() {
    static uint64_t counter = 0;
    return ++counter;
}

void Renderer::drawQuad(const Texture* texture, const Vertex quad[4], BlendMode blend) {
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, quad, 4, kIndices, 6, blend);
}

void Renderer::fillRect(const AffineTransform& t, const Rect& r, Color4B color) {
    Vertex quad[4] = {
        {t.apply({r.minX(), r.minY()}), 0, 0, color},
        {t.apply({r.maxX(), r.minY()}), 0, 0, color},
        {t.apply({r.maxX(), r.maxY()}), 0, 0, color},
        {t.apply({r.minX(), r.maxY()}), 0, 0, color},
    };
    drawQuad(nullptr, quad, BlendMode::Normal);
}

void Renderer::setScissor(const Rect& rect) {
    m_scissor = rect;
    applyScissor(m_scissor);
}

void Renderer::disableScissor() {
    m_scissor.reset();
    applyScissor(m_scissor);
}

void Renderer::pushScissor(const Rect& rect) {
    m_scissorStack.push_back(m_scissor);
    setScissor(m_scissor ? m_scissor->intersection(rect) : rect);
}

void Renderer::popScissor() {
    if (m_scissorStack.empty()) {
        return;
    }
    m_scissor = m_scissorStack.back();
    m_scissorStack.pop_back();
    applyScissor(m_scissor);
}

}  // namespace engine

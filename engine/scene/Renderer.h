#pragma once
// What nodes draw through: textured, tinted triangles in world points (y up, origin lower left,
// the director's frame size), and a scissor rectangle in the same points. Backends turn these
// into pixels; the SDL backend serves both the window and the off-screen software surface.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Node;
class Texture;

enum class BlendMode {
    Normal,    // source over, straight alpha
    Additive,  // adds light: particles, flashes
};

struct Vertex {
    Point position;  // world points
    float u = 0.0f;  // texture coordinates, 0..1 from the picture's top left
    float v = 0.0f;
    Color4B color;
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The world rectangle (0, 0, width, height) that the output covers.
    virtual Size frameSize() const = 0;
    virtual void clear(Color4B color) = 0;
    // Triangles as index triples into `vertices`; a null texture fills with the vertex colours.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
    // A quad given lower-left, lower-right, upper-right, upper-left.
    void drawQuad(const Texture* texture, const Vertex quad[4], BlendMode blend);
    // A solid rectangle under `transform`.
    void fillRect(const AffineTransform& transform, const Rect& rect, Color4B color);
    virtual void present() {}

    // --- scissor ---------------------------------------------------------------------------
    bool isScissorEnabled() const { return m_scissor.has_value(); }
    // The active rectangle; meaningful when enabled.
    Rect scissorRect() const { return m_scissor.value_or(Rect()); }
    void setScissor(const Rect& rect);
    void disableScissor();
    // Narrows the active rectangle (or starts one) and remembers the previous state for pop.
    void pushScissor(const Rect& rect);
    void popScissor();

    // A number that grows with every node drawn, in any frame: input gives touches to what was
    // drawn last (on top) first.
    static uint64_t nextDrawOrder();

    // Called when a texture dies, so backends drop what they uploaded for it.
    static void textureDestroyed(uint64_t textureId);

protected:
    virtual void applyScissor(const std::optional<Rect>& rect) = 0;
    virtual void onTextureDestroyed(uint64_t) {}

private:
    std::optional<Rect> m_scissor;
    std::vector<std::optional<Rect>> m_scissorStack;
};

}  // namespace engine

#pragma once
// The renderer on SDL2: textured, tinted triangles through SDL_RenderGeometry, the scissor as
// SDL's clip rectangle. One class serves the window (accelerated SDL renderer) and off-screen
// software surfaces (screenshots without any window). Consecutive triangles with the same texture
// and blend mode are sent to SDL in one call.
//
// On SDL's software renderer (off-screen surfaces, and windows without a GPU driver) triangles
// are rasterised slowly and the two halves of a quad can leave a seam, while nearly every quad a
// game draws is a rectangle: one colour, its picture mapped edge to edge. Those go through SDL's
// copy calls (the blitter; the rotated copy for turned or mirrored ones) and only the rest through
// geometry.

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/scene/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Draws into a window; `frameSize` world points fill the window whatever its size (the
    // picture is scaled to the window, keeping the game's layout).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size frameSize,
                                                        bool vsync);
    // Draws into a software surface of width x height pixels covering `frameSize` world points.
    static std::unique_ptr<SdlRenderer> createSoftware(int width, int height, Size frameSize);
    ~SdlRenderer() override;

    Size frameSize() const override { return m_frameSize; }
    void clear(Color4B color) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void present() override;

    // The pixels drawn so far in this frame.
    Image readPixels();
    bool saveScreenshot(const std::string& path);
    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    // Number of SDL draw calls in the current frame (after batching).
    int drawCallCount() const { return m_drawCalls; }
    // Whether rectangles go through SDL's copy calls (on by default on software renderers; tests
    // and benchmarks compare both ways).
    void setCopyRectangles(bool enabled) { m_copyRectangles = enabled; }
    bool copiesRectangles() const { return m_copyRectangles; }

protected:
    void applyScissor(const std::optional<Rect>& rect) override;
    void onTextureDestroyed(uint64_t textureId) override;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Size frameSize, int outW, int outH);
    SDL_Texture* upload(const Texture* texture);
    void flush();
    void appendTriangles(const Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount);
    // Draws vertices[0..3] (lower left, lower right, upper right, upper left) with a copy call
    // when they form a rectangle that a copy can show; false leaves them to geometry.
    bool copyRectangle(SDL_Texture* sdl, const Texture* texture, const Vertex* quad,
                       BlendMode blend);

    struct Uploaded {
        SDL_Texture* texture;
        uint64_t version;
    };

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;  // owned for software renderers, null for windows
    Size m_frameSize;
    float m_scaleX;
    float m_scaleY;
    std::unordered_map<uint64_t, Uploaded> m_uploads;
    // The batch being collected.
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::Normal;
    int m_drawCalls = 0;
    bool m_copyRectangles = false;
};

}  // namespace engine

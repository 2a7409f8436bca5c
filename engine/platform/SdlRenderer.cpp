#include "engine/platform/SdlRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

SDL_BlendMode toSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size frameSize,
                                                          bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::warning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    int w = static_cast<int>(frameSize.width);
    int h = static_cast<int>(frameSize.height);
    SDL_RenderSetLogicalSize(renderer, w, h);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, frameSize, w, h));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int width, int height, Size frameSize) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::error(std::string("cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        Log::error(std::string("cannot create a software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(renderer, surface, frameSize, width, height));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Size frameSize, int outW,
                         int outH)
    : m_renderer(renderer),
      m_surface(surface),
      m_frameSize(frameSize),
      m_scaleX(static_cast<float>(outW) / frameSize.width),
      m_scaleY(static_cast<float>(outH) / frameSize.height) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, up] : m_uploads) {
        SDL_DestroyTexture(up.texture);
    }
    SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

void SdlRenderer::onTextureDestroyed(uint64_t textureId) {
    auto it = m_uploads.find(textureId);
    if (it == m_uploads.end())
        return;
    if (m_batchTexture == it->second.texture)
        flush();
    SDL_DestroyTexture(it->second.texture);
    m_uploads.erase(it);
}

SDL_Texture* SdlRenderer::upload(const Texture* texture) {
    auto it = m_uploads.find(texture->id());
    if (it != m_uploads.end() && it->second.version == texture->version()) {
        return it->second.texture;
    }
    if (it != m_uploads.end()) {
        if (m_batchTexture == it->second.texture)
            flush();
        SDL_DestroyTexture(it->second.texture);
        m_uploads.erase(it);
    }
    const Image& image = texture->image();
    if (image.empty())
        return nullptr;
    SDL_Texture* sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!sdl) {
        Log::warnOnce("upload:" + texture->path(),
                      std::string("cannot upload texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdl, nullptr, image.data(), image.width() * 4);
    SDL_SetTextureScaleMode(sdl, texture->smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    m_uploads[texture->id()] = {sdl, texture->version()};
    return sdl;
}

void SdlRenderer::clear(Color4B color) {
    m_drawCalls = 0;
    m_vertices.clear();
    m_indices.clear();
    // Clearing ignores the clip rectangle in SDL only when none is set; clear the whole frame.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_renderer);
    applyScissor(isScissorEnabled() ? std::optional<Rect>(scissorRect()) : std::nullopt);
}

namespace {

// Six indices b, b+1, b+2, b, b+2, b+3 of a quad given lower-left, lower-right, upper-right,
// upper-left, whose corners make an upright rectangle and whose picture is upright too (u along
// x, v along y; flips are fine, a diagonal flip is not, as a plain copy cannot swap the axes).
bool isUprightQuad(const Vertex* v, int vertexCount, const int* q) {
    const int b = q[0];
    if (b < 0 || b + 3 >= vertexCount || q[1] != b + 1 || q[2] != b + 2 || q[3] != b ||
        q[4] != b + 2 || q[5] != b + 3) {
        return false;
    }
    const Vertex& ll = v[b];
    const Vertex& lr = v[b + 1];
    const Vertex& ur = v[b + 2];
    const Vertex& ul = v[b + 3];
    return ll.position.x == ul.position.x && lr.position.x == ur.position.x &&
           ll.position.y == lr.position.y && ul.position.y == ur.position.y && ll.u == ul.u &&
           lr.u == ur.u && ll.v == lr.v && ul.v == ur.v;
}

}  // namespace

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    SDL_Texture* sdl = texture ? upload(texture) : nullptr;
    if (texture && !sdl)
        return;
    if (sdl != m_batchTexture || blend != m_batchBlend) {
        flush();
        m_batchTexture = sdl;
        m_batchBlend = blend;
    }
    const int base = static_cast<int>(m_vertices.size());
    const float frameH = m_frameSize.height;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position = {v.position.x * m_scaleX, (frameH - v.position.y) * m_scaleY};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = {v.u, v.v};
        m_vertices.push_back(out);
    }
    for (int i = 0; i < indexCount; ++i) {
        if (i % 6 == 0 && i + 6 <= indexCount &&
            isUprightQuad(vertices, vertexCount, indices + i)) {
            // SDL's software renderer draws two triangles that share the top-left to
            // bottom-right diagonal of an upright rectangle as one exact copy of the picture;
            // split along the other diagonal, they lose a texel row and column to rounding.
            const int b = indices[i];
            for (int k : {3, 2, 1, 3, 1, 0}) m_indices.push_back(base + b + k);
            i += 5;
            continue;
        }
        m_indices.push_back(base + indices[i]);
    }
}

void SdlRenderer::flush() {
    if (m_indices.empty())
        return;
    if (m_batchTexture) {
        SDL_SetTextureBlendMode(m_batchTexture, toSdl(m_batchBlend));
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, toSdl(m_batchBlend));
    }
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(),
                       static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

void SdlRenderer::applyScissor(const std::optional<Rect>& rect) {
    flush();
    if (!rect) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // World rectangle (y up) to output pixels (y down), rounded outwards to whole pixels.
    float x0 = std::floor(rect->minX() * m_scaleX + 0.5f);
    float x1 = std::floor(rect->maxX() * m_scaleX + 0.5f);
    float y0 = std::floor((m_frameSize.height - rect->maxY()) * m_scaleY + 0.5f);
    float y1 = std::floor((m_frameSize.height - rect->minY()) * m_scaleY + 0.5f);
    SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0),
                  static_cast<int>(std::max(0.0f, x1 - x0)),
                  static_cast<int>(std::max(0.0f, y1 - y0))};
    if (clip.w == 0 || clip.h == 0) {
        // SDL treats an empty clip rectangle as "no clipping"; clip to a pixel outside instead.
        clip = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void SdlRenderer::present() {
    flush();
    if (!m_surface)
        SDL_RenderPresent(m_renderer);
}

Image SdlRenderer::readPixels() {
    flush();
    int w = 0, h = 0;
    if (m_surface) {
        w = m_surface->w;
        h = m_surface->h;
    } else {
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    }
    Image image(w, h);
    SDL_Rect* all = nullptr;
    SDL_Rect logical{0, 0, w, h};
    if (!m_surface) {
        // With a logical size the read rectangle is in logical points; read the whole output.
        SDL_RenderSetLogicalSize(m_renderer, 0, 0);
        all = &logical;
    }
    SDL_RenderReadPixels(m_renderer, all, SDL_PIXELFORMAT_ABGR8888, image.data(), w * 4);
    if (!m_surface) {
        SDL_RenderSetLogicalSize(m_renderer, static_cast<int>(m_frameSize.width),
                                 static_cast<int>(m_frameSize.height));
    }
    return image;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    return readPixels().savePng(path);
}

}  // namespace engine

#include "engine/platform/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

SDL_BlendMode toSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// A GPU driver that is really a CPU rasteriser (Mesa's llvmpipe under a virtual display or a
// machine without a GPU driver): SDL's own software renderer draws our rectangles with its
// blitter for less than half the CPU time.
bool drawsOnACpuRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name)
        return false;
    const std::string_view driver(reinterpret_cast<const char*>(name));
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (driver.find(cpu) != std::string_view::npos)
            return true;
    }
    return false;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool sameColor(const Color4B& a, const Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// A texture coordinate times the picture's size must land on a whole texel for a copy's
// integer source rectangle to show the same texels.
bool onTexel(float coordinate, int size, int& texel) {
    float scaled = coordinate * static_cast<float>(size);
    texel = static_cast<int>(std::lround(scaled));
    return near(scaled, static_cast<float>(texel), 0.01f);
}

// The pixels whose centres lie inside [x0, x1) x [y0, y1), as the rasteriser fills a triangle.
SDL_Rect pixelRect(float x0, float y0, float x1, float y1) {
    const int left = static_cast<int>(std::lround(std::min(x0, x1)));
    const int right = static_cast<int>(std::lround(std::max(x0, x1)));
    const int top = static_cast<int>(std::lround(std::min(y0, y1)));
    const int bottom = static_cast<int>(std::lround(std::max(y0, y1)));
    return {left, top, right - left, bottom - top};
}

bool isQuadAt(const int* indices, int base) {
    return indices[0] == base && indices[1] == base + 1 && indices[2] == base + 2 &&
           indices[3] == base && indices[4] == base + 2 && indices[5] == base + 3;
}

// A quad given lower-left, lower-right, upper-right, upper-left whose corners make an upright
// rectangle and whose picture is upright too (u along x, v along y; flips are fine, a diagonal
// flip is not, as a plain copy cannot swap the axes).
bool isUprightQuad(const Vertex* v, int vertexCount, const int* q) {
    const int b = q[0];
    if (b < 0 || b + 3 >= vertexCount || !isQuadAt(q, b))
        return false;
    const Vertex& ll = v[b];
    const Vertex& lr = v[b + 1];
    const Vertex& ur = v[b + 2];
    const Vertex& ul = v[b + 3];
    return ll.position.x == ul.position.x && lr.position.x == ur.position.x &&
           ll.position.y == lr.position.y && ul.position.y == ur.position.y && ll.u == ul.u &&
           lr.u == ur.u && ll.v == lr.v && ul.v == ur.v;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size frameSize,
                                                          bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::warning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && drawsOnACpuRasteriser(renderer)) {
        // A driver chosen by the player (SDL_RENDER_DRIVER) is kept whatever it is.
        Log::info(
            "window: the OpenGL driver rasterises on the CPU; drawing with SDL's software "
            "renderer instead");
        SDL_DestroyRenderer(renderer);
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
    m_copyRectangles = isSoftware(m_renderer);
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
    if (!m_copyRectangles) {
        appendTriangles(vertices, vertexCount, indices, indexCount);
        return;
    }
    // Quads come as six indices (b, b+1, b+2, b, b+2, b+3); whatever else is geometry.
    int i = 0;
    for (; i + 6 <= indexCount; i += 6) {
        const int base = indices[i];
        const bool quad = base >= 0 && base + 3 < vertexCount && isQuadAt(indices + i, base);
        if (quad && copyRectangle(sdl, texture, vertices + base, blend))
            continue;
        appendTriangles(vertices, vertexCount, indices + i, 6);
    }
    if (i < indexCount)
        appendTriangles(vertices, vertexCount, indices + i, indexCount - i);
}

void SdlRenderer::appendTriangles(const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
    // Only the vertices these indices use, so quads drawn by copies are not converted for nothing.
    const float frameH = m_frameSize.height;
    auto convert = [&](const Vertex& v) {
        SDL_Vertex out;
        out.position = {v.position.x * m_scaleX, (frameH - v.position.y) * m_scaleY};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = {v.u, v.v};
        return out;
    };
    int lowest = vertexCount;
    int highest = -1;
    for (int i = 0; i < indexCount; ++i) {
        lowest = std::min(lowest, indices[i]);
        highest = std::max(highest, indices[i]);
    }
    if (highest < 0)
        return;
    const int base = static_cast<int>(m_vertices.size()) - lowest;
    for (int v = lowest; v <= highest; ++v) m_vertices.push_back(convert(vertices[v]));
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

bool SdlRenderer::copyRectangle(SDL_Texture* sdl, const Texture* texture, const Vertex* quad,
                                BlendMode blend) {
    const Color4B& color = quad[0].color;
    for (int k = 1; k < 4; ++k) {
        if (!sameColor(quad[k].color, color))
            return false;
    }
    // Corners in output pixels (y down): p0 lower left, p1 lower right, p2 upper right, p3 upper
    // left; a = p0 -> p1 (the quad's x axis), b = p0 -> p3 (its y axis, up on the screen).
    Point p[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = {quad[k].position.x * m_scaleX,
                (m_frameSize.height - quad[k].position.y) * m_scaleY};
    }
    const Point a{p[1].x - p[0].x, p[1].y - p[0].y};
    const Point b{p[3].x - p[0].x, p[3].y - p[0].y};
    const float width = std::hypot(a.x, a.y);
    const float height = std::hypot(b.x, b.y);
    if (width < 0.5f || height < 0.5f)
        return false;
    constexpr float kPixel = 0.01f;
    if (!near(p[2].x, p[0].x + a.x + b.x, kPixel) || !near(p[2].y, p[0].y + a.y + b.y, kPixel)) {
        return false;  // not a parallelogram
    }
    if (std::fabs(a.x * b.x + a.y * b.y) > 0.001f * width * height)
        return false;  // skewed

    SDL_Rect source{0, 0, 0, 0};
    bool flipX = false;
    bool flipY = false;
    if (sdl) {
        // The picture must run along the quad's edges: u along a, v along b.
        if (quad[0].u != quad[3].u || quad[1].u != quad[2].u || quad[0].v != quad[1].v ||
            quad[3].v != quad[2].v) {
            return false;
        }
        const Image& image = texture->image();
        int u0, u1, v0, v3;
        if (!onTexel(quad[0].u, image.width(), u0) || !onTexel(quad[1].u, image.width(), u1) ||
            !onTexel(quad[0].v, image.height(), v0) || !onTexel(quad[3].v, image.height(), v3)) {
            return false;
        }
        if (u0 == u1 || v0 == v3)
            return false;
        source = {std::min(u0, u1), std::min(v0, v3), std::abs(u1 - u0), std::abs(v3 - v0)};
        flipX = u1 < u0;
        flipY = v3 > v0;  // going up the quad normally goes up the picture
    }
    const bool axisAligned = near(a.y, 0.0f, kPixel) && near(b.x, 0.0f, kPixel);
    if (!sdl && !axisAligned)
        return false;  // a turned solid rectangle stays geometry
    // SDL's software copy turns quarter turns through a shortcut that turns the other way from
    // its other angles (SDL 2.26): those stay geometry too.
    if (!axisAligned && near(a.x, 0.0f, kPixel) && near(b.y, 0.0f, kPixel))
        return false;

    // Whole pixels from rounded edges: neighbouring tiles share their edges, as with geometry.
    const SDL_Rect target = pixelRect(p[0].x, p[0].y, p[2].x, p[2].y);
    flush();
    ++m_drawCalls;
    if (axisAligned) {
        if (!sdl) {
            SDL_SetRenderDrawBlendMode(m_renderer, toSdl(blend));
            SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(m_renderer, &target);
            return true;
        }
        if (a.x < 0.0f)
            flipX = !flipX;  // mirrored sideways
        if (b.y > 0.0f)
            flipY = !flipY;  // upside down
    }
    SDL_SetTextureBlendMode(sdl, toSdl(blend));
    SDL_SetTextureColorMod(sdl, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(sdl, color.a);
    if (axisAligned) {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0) {
            SDL_RenderCopy(m_renderer, sdl, &source, &target);
        } else {
            SDL_RenderCopyEx(m_renderer, sdl, &source, &target, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
    } else {
        // Unturned, a points right and b up (negative y); a quad whose b lies on the other side
        // of a is mirrored, which the copy shows as a vertical flip before the turn.
        if (a.x * b.y - a.y * b.x > 0.0f)
            flipY = !flipY;
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        const double angle = std::atan2(a.y, a.x) * 180.0 / M_PI;
        const float cx = p[0].x + (a.x + b.x) * 0.5f;
        const float cy = p[0].y + (a.y + b.y) * 0.5f;
        const SDL_FRect turned{cx - width * 0.5f, cy - height * 0.5f, width, height};
        SDL_RenderCopyExF(m_renderer, sdl, &source, &turned, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
    return true;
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
    return readPixels().savePng(path, PngCompression::Fast);
}

}  // namespace engine

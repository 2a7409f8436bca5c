#include "engine/core/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {

Image::Image(int width, int height, Color4B fill)
    : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height) {
    m_pixels.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {0, 0, 0, 0};
    }
    const uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Ancillary chunks (text, colour profiles) may be compressed; this bounds what one may unpack to.
constexpr png_alloc_size_t kMaxPngChunkBytes = 8u << 20;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint16_t bigEndian16(const unsigned char* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

std::optional<Image::Size> pngHeaderSize(const std::vector<unsigned char>& bytes) {
    // The signature, then IHDR, which must be the first chunk: length 13, type, width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
        bigEndian32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const uint32_t width = bigEndian32(&bytes[16]);
    const uint32_t height = bigEndian32(&bytes[20]);
    // PNG sizes are at most 2^31 - 1; anything above is no PNG header.
    if (width > 0x7fffffffu || height > 0x7fffffffu)
        return std::nullopt;
    return Image::Size{static_cast<int>(width), static_cast<int>(height)};
}

// Walks the markers as libjpeg does (stray bytes and fill bytes between segments are skipped)
// up to the first frame header, whose size is the picture's.
std::optional<Image::Size> jpegHeaderSize(const std::vector<unsigned char>& bytes) {
    const std::size_t n = bytes.size();
    if (n < 4 || bytes[0] != 0xff || bytes[1] != 0xd8)
        return std::nullopt;
    std::size_t at = 2;
    for (;;) {
        while (at < n && bytes[at] != 0xff) ++at;
        while (at < n && bytes[at] == 0xff) ++at;
        if (at >= n)
            return std::nullopt;
        const unsigned char marker = bytes[at++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue;  // a stuffed zero, TEM or a restart marker: no segment follows
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda)
            return std::nullopt;  // a second start, the end or scan data before any frame header
        if (at + 2 > n)
            return std::nullopt;
        const std::size_t length = bigEndian16(&bytes[at]);
        if (length < 2)
            return std::nullopt;
        const bool frameHeader =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frameHeader) {
            // length(2) precision(1) height(2) width(2)
            if (length < 8 || at + 7 > n)
                return std::nullopt;
            return Image::Size{bigEndian16(&bytes[at + 5]), bigEndian16(&bytes[at + 3])};
        }
        at += length;
    }
}

// Every chunk must lie inside the file. libpng sizes its buffer for an ancillary chunk from the
// length the chunk states (a 123-byte file had it allocate 2 GB for a text chunk), so a length
// running past the end of the bytes is refused before libpng reads anything.
bool pngChunksInsideFile(const std::vector<unsigned char>& bytes, std::string& why) {
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const uint32_t length = bigEndian32(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (length > 0x7fffffffu || length + 12ull > bytes.size() - at) {
            why = "its " + type + " chunk claims " + std::to_string(length) +
                  " bytes, past the end of the file";
            return false;
        }
        at += 12 + static_cast<std::size_t>(length);
        if (type == "IEND")
            break;
    }
    return true;
}

bool withinLimit(Image::Size size) {
    return size.width > 0 && size.height > 0 && size.width <= Image::kMaxSide &&
           size.height <= Image::kMaxSide;
}

std::string sizeProblem(Image::Size size) {
    const std::string limit = std::to_string(Image::kMaxSide);
    return "its header states " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           ", outside 1 x 1 .. " + limit + " x " + limit;
}

struct PngSource {
    const std::vector<unsigned char>* bytes;
    std::size_t at = 0;
    std::string error;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->bytes->size() - source->at)
        png_error(png, "the file ends early");
    std::memcpy(out, source->bytes->data() + source->at, length);
    source->at += length;
}

[[noreturn]] void pngFailed(png_structp png, png_const_charp message) {
    static_cast<PngSource*>(png_get_error_ptr(png))->error = message ? message : "broken PNG";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}  // benign (a sRGB profile note, a bad CRC of an
                                                  // ancillary chunk): the pixels are still good

void fail(std::string* problem, std::string why) {
    if (problem)
        *problem = std::move(why);
}

}  // namespace

std::optional<ImageFormat> Image::formatOf(std::string_view path) {
    if (FileSystem::hasExtension(path, ".png"))
        return ImageFormat::Png;
    if (FileSystem::hasExtension(path, ".jpg") || FileSystem::hasExtension(path, ".jpeg"))
        return ImageFormat::Jpeg;
    return std::nullopt;
}

std::optional<Image::Size> Image::headerSize(const std::vector<unsigned char>& bytes,
                                             ImageFormat format) {
    return format == ImageFormat::Png ? pngHeaderSize(bytes) : jpegHeaderSize(bytes);
}

std::optional<Image> Image::load(std::string_view path) {
    const std::optional<ImageFormat> format = formatOf(path);
    if (!format) {
        if (!FileSystem::exists(path))
            FileSystem::reportMissing(path, "file");
        else
            FileSystem::reportUnreadable(path, "not a .png or .jpg picture name");
        return std::nullopt;
    }
    auto bytes = FileSystem::readBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    std::string problem;
    auto image = decode(*bytes, *format, &problem);
    if (!image) {
        FileSystem::reportUnreadable(path, problem);
    }
    return image;
}

std::optional<Image> Image::decode(const std::vector<unsigned char>& bytes, ImageFormat format,
                                   std::string* problem) {
    const char* name = format == ImageFormat::Png ? "PNG" : "JPEG";
    const std::optional<Size> size = headerSize(bytes, format);
    if (!size) {
        fail(problem, std::string("not a ") + name + " picture");
        return std::nullopt;
    }
    if (!withinLimit(*size)) {
        fail(problem, sizeProblem(*size));
        return std::nullopt;
    }
    return format == ImageFormat::Png ? decodePng(bytes, *size, problem)
                                      : decodeJpeg(bytes, *size, problem);
}

std::optional<Image> Image::decodePng(const std::vector<unsigned char>& bytes, Size size,
                                      std::string* problem) {
    // Everything the error path touches exists before setjmp; libpng's longjmp only leaves its
    // own C frames.
    Image image;
    image.m_width = size.width;
    image.m_height = size.height;
    image.m_pixels.resize(static_cast<std::size_t>(size.width) * size.height * 4);
    std::vector<png_bytep> rows(static_cast<std::size_t>(size.height));
    for (int y = 0; y < size.height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            image.data() + static_cast<std::size_t>(y) * size.width * 4;
    }
    PngSource source{&bytes, 0, {}};
    std::string why;
    if (!pngChunksInsideFile(bytes, why)) {
        fail(problem, "broken PNG: " + why);
        return std::nullopt;
    }

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngFailed, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        fail(problem, "out of memory");
        return std::nullopt;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fail(problem, "broken PNG: " + source.error);
        return std::nullopt;
    }
    png_set_read_fn(png, &source, readPngBytes);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(size.width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(size.height)) {
        png_error(png, "the size changed after the header");
    }
    // Every colour type and depth becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(size.width) * 4) {
        png_error(png, "unexpected row layout");
    }
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

std::optional<Image> Image::decodeJpeg(const std::vector<unsigned char>& bytes, Size size,
                                       std::string* problem) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        fail(problem, "too large");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        fail(problem, SDL_GetError());
        return std::nullopt;
    }
    // The JPEG loader only, whatever else the bytes might also look like.
    SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        fail(problem, std::string("broken JPEG: ") + IMG_GetError());
        return std::nullopt;
    }
    if (loaded->w != size.width || loaded->h != size.height) {
        SDL_FreeSurface(loaded);
        fail(problem, "broken JPEG: its size differs from its header");
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        fail(problem, SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

}  // namespace

std::vector<unsigned char> Image::encodePng(PngCompression compression) const {
    std::vector<unsigned char> out;
    if (empty()) {
        return out;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (compression == PngCompression::Fast) {
        // One cheap filter for every row and the quickest deflate: a capture costs a few
        // milliseconds instead of tens, for a file about half as large again.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_level(png, 1);
    } else {
        png_set_compression_level(png, 6);
    }
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y) {
        png_write_row(png,
                      const_cast<png_bytep>(data() + static_cast<std::size_t>(y) * m_width * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool Image::savePng(const std::string& path, PngCompression compression) const {
    std::vector<unsigned char> bytes = encodePng(compression);
    if (bytes.empty()) {
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        Log::error("cannot write " + path);
        return false;
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace engine

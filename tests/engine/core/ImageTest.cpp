/*
 * Tests picture decoding, mostly on files built in memory, so that each malformed or unusual case
 * is under exact control. The helpers write PNG and JPEG data through the libraries or take a
 * valid small file and patch its header bytes. The tests pass these bytes to Image::decode and
 * check the pixels, or the text that explains the refusal. The last test goes through real files
 * and the resource root, where the global problem counter comes into play.
 */
#include "engine/core/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

using engine::Color4B;
using engine::FileSystem;
using engine::Image;
using engine::ImageFormat;
using Bytes = std::vector<unsigned char>;

namespace {

// The libpng write callback: the io pointer is the byte vector handed to png_set_write_fn, and
// every piece of output is appended to it.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A PNG of any colour type and depth; `rows` holds the samples as the type lays them out.
Bytes pngOf(int width, int height, int colorType, int depth, const std::vector<Bytes>& rows,
            bool interlaced = false, const std::vector<png_color>& palette = {},
            const std::vector<png_byte>& paletteAlpha = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, where the structures are freed and an
    // empty result stands for failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, width, height, depth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!paletteAlpha.empty())
        png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()),
                     nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    // libpng wants an array of non-const row pointers. They point into `rows`, which has to stay
    // alive until the image is written.
    for (const Bytes& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    // Writes the whole picture and makes the several passes of an interlaced one by itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The CRC-32 that PNG chunks use, worked out bit by bit with the reflected polynomial. The
// register starts with all bits set and is inverted at the end; both steps belong to the standard
// result.
uint32_t crc(const unsigned char* data, std::size_t length) {
    uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i) {
        c ^= data[i];
        // 0 - (c & 1) is all ones when the lowest bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Stores the value with its most significant byte first, the byte order of PNG and XCF. 60000 is
// 0xEA60 and becomes 00 00 EA 60. It overwrites four bytes in place, so the vector must already
// reach at + 4.
void put32(Bytes& bytes, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// A valid small PNG whose header then claims another size (with a correct header checksum, so
// only the size is wrong).
Bytes pngClaiming(uint32_t width, uint32_t height) {
    Bytes bytes = Image(4, 4, {10, 20, 30, 255}).encodePng();
    // A PNG starts with an 8-byte signature, then the header chunk: length at 8, type at 12, width
    // at 16, height at 20, five more bytes from 24 and the checksum at 29.
    put32(bytes, 16, width);
    put32(bytes, 20, height);
    // The checksum covers the type and the 13 data bytes, 17 in all from offset 12. It has to come
    // after both size fields are written, or it would describe the old ones.
    put32(bytes, 29, crc(&bytes[12], 17));
    return bytes;
}

// A valid small PNG with a text chunk after the header whose length field claims `length`.
Bytes pngWithTextClaiming(uint32_t length) {
    Bytes bytes = Image(2, 2).encodePng();
    // A complete chunk has a 4-byte length, the type, the data and a 4-byte checksum. The data
    // here is three bytes, the keyword "a", a zero and the text "b", whatever the length field
    // says.
    Bytes text = {0, 0, 0, 0, 't', 'E', 'X', 't', 'a', 0, 'b', 0, 0, 0, 0};
    put32(text, 0, length);
    // Offset 33 is the end of the header chunk: 8 signature bytes plus 4 + 4 + 13 + 4. The header
    // must stay the first chunk, so the text goes right behind it.
    bytes.insert(bytes.begin() + 33, text.begin(), text.end());
    return bytes;
}

// Encodes through SDL_image into a fixed buffer of 1 MiB, which cannot grow. The result is cut to
// the bytes written, or is empty if a step fails. The surface only borrows the pixels of `image`,
// so the image must outlive it.
Bytes jpegOf(const Image& image) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.data()), image.width(), image.height(), 32, image.width() * 4,
        SDL_PIXELFORMAT_ABGR8888);
    Bytes out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 leaves the stream open after saving, because its position is needed next as the length
    // of the file.
    const bool ok = surface && rw && IMG_SaveJPG_RW(surface, rw, 0, 95) == 0;
    out.resize(ok ? static_cast<std::size_t>(SDL_RWtell(rw)) : 0);
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return out;
}

// The frame header of a JPEG rewritten to claim another size.
Bytes jpegClaiming(uint16_t width, uint16_t height) {
    Bytes bytes = jpegOf(Image(16, 16, {200, 100, 50, 255}));
    // Starts behind the two-byte start marker and looks for FF C0, the baseline frame header. From
    // the marker on come two bytes of length and one of precision, so height sits at offset 5 and
    // width at 7. The loop bound keeps these writes inside the data, and without a marker the file
    // is returned unchanged.
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xff && bytes[i + 1] == 0xc0) {
            bytes[i + 5] = static_cast<unsigned char>(height >> 8);
            bytes[i + 6] = static_cast<unsigned char>(height);
            bytes[i + 7] = static_cast<unsigned char>(width >> 8);
            bytes[i + 8] = static_cast<unsigned char>(width);
            break;
        }
    }
    return bytes;
}

// The start of a GIMP picture claiming 60000 x 50000: another format with a picture's name.
Bytes xcfClaimingHugeSize() {
    Bytes bytes;
    const std::string magic = "gimp xcf file";
    bytes.insert(bytes.end(), magic.begin(), magic.end());
    bytes.push_back(0);
    for (uint32_t v : {60000u, 50000u, 0u, 0u, 0u, 0u, 0u}) {
        // put32 only overwrites, so four bytes are added first and then filled.
        bytes.resize(bytes.size() + 4);
        put32(bytes, bytes.size() - 4, v);
    }
    return bytes;
}

// A 2 x 2 24-bit BMP.
Bytes bmp() {
    Bytes b = {'B', 'M', 70, 0, 0, 0,  0, 0, 0, 0, 54, 0,  0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2,
               0,   0,   0,  1, 0, 24, 0, 0, 0, 0, 0,  16, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0};
    // The pixel data starts at offset 54. Each row has two 3-byte pixels padded to 8 bytes, so two
    // rows take 16 bytes and the file 70, as its size field states.
    b.resize(70, 0x80);
    return b;
}

}  // namespace

TEST(Image, EveryPngColourTypeDecodesToTheSameRgba) {
    // 2 x 2: opaque red, opaque white / transparent black, half-transparent grey.
    const Color4B expected[4] = {
        {255, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}, {128, 128, 128, 128}};
    struct Case {
        const char* name;
        Bytes png;
        bool exactColour;  // grey types cannot hold the red pixel
    };
    const std::vector<png_color> palette = {
        {255, 0, 0}, {255, 255, 255}, {0, 0, 0}, {128, 128, 128}};
    // The 16-bit samples are given high byte first, so 128, 0 is 0x8000 and must come out as 128
    // in eight bits. The palette case takes its alpha from a separate table, one entry for each
    // colour.
    const Case cases[] = {
        {"rgba8",
         pngOf(2, 2, PNG_COLOR_TYPE_RGBA, 8,
               {{255, 0, 0, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 128, 128, 128, 128}}),
         true},
        {"rgba16",
         pngOf(2, 2, PNG_COLOR_TYPE_RGBA, 16,
               {{255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
                {0, 0, 0, 0, 0, 0, 0, 0, 128, 0, 128, 0, 128, 0, 128, 0}}),
         true},
        {"palette+tRNS",
         pngOf(2, 2, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}, {2, 3}}, false, palette,
               {255, 255, 0, 128}),
         true},
        {"interlaced rgba",
         pngOf(2, 2, PNG_COLOR_TYPE_RGBA, 8,
               {{255, 0, 0, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 128, 128, 128, 128}}, true),
         true},
        {"grey+alpha",
         pngOf(2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{76, 255, 255, 255}, {0, 0, 128, 128}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        auto image = Image::decode(c.png, ImageFormat::Png, &problem);
        ASSERT_TRUE(image) << problem;
        ASSERT_EQ(image->width(), 2);
        ASSERT_EQ(image->height(), 2);
        for (int i = 0; i < 4; ++i) {
            // Turns the running index into a position row by row: i = 2 gives column 0, row 1.
            const Color4B got = image->pixel(i % 2, i / 2);
            EXPECT_EQ(got.a, expected[i].a) << i;
            // The first pixel is red, which a grey type stores as plain 76, so there only its
            // alpha can be compared.
            if (c.exactColour || i > 0) {
                EXPECT_EQ(got.r, expected[i].r) << i;
                EXPECT_EQ(got.b, expected[i].b) << i;
            }
        }
    }
    // RGB without alpha comes out opaque.
    auto rgb = Image::decode(pngOf(1, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3}}), ImageFormat::Png);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->pixel(0, 0).a, 255);
    EXPECT_EQ(rgb->pixel(0, 0).g, 2);
}

TEST(Image, JpegDecodesAsJpeg) {
    // Width and height differ so that a mix-up of the two would show.
    const Bytes jpeg = jpegOf(Image(24, 8, {40, 160, 220, 255}));
    ASSERT_FALSE(jpeg.empty());
    auto size = Image::headerSize(jpeg, ImageFormat::Jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 24);
    EXPECT_EQ(size->height, 8);
    auto image = Image::decode(jpeg, ImageFormat::Jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 24);
    // JPEG is lossy, so the colour only has to come close; alpha has no place in the format and
    // must be filled in as opaque.
    EXPECT_NEAR(image->pixel(5, 5).b, 220, 6);
    EXPECT_EQ(image->pixel(5, 5).a, 255);
}

// Refused before any pixel is decoded: each of these used to be decoded by whatever decoder its
// bytes matched, or at the size its header claimed (gigabytes for a file of a few bytes).
TEST(Image, PicturesOfTheWrongFormatOrBeyondTheSizeLimitAreRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
        ImageFormat format;
        const char* problem;
    };
    // 8193 is one above the accepted width of 8192. A height of 2^32 - 1 is beyond what PNG itself
    // allows, so that file fails as "not a PNG" and not with a size message.
    const Case cases[] = {
        {"PNG claiming 60000 x 60000", pngClaiming(60000, 60000), ImageFormat::Png,
         "60000 x 60000"},
        {"PNG one wider than the limit", pngClaiming(8193, 1), ImageFormat::Png, "8193 x 1"},
        {"PNG claiming 2^32 - 1 rows", pngClaiming(1, 0xffffffffu), ImageFormat::Png, "not a PNG"},
        {"PNG of no size", pngClaiming(0, 4), ImageFormat::Png, "0 x 4"},
        {"JPEG claiming 60000 x 60000", jpegClaiming(60000, 60000), ImageFormat::Jpeg,
         "60000 x 60000"},
        {"PNG whose text chunk claims 2 GB", pngWithTextClaiming(0x76ffffff), ImageFormat::Png,
         "tEXt chunk claims 1996488703 bytes"},
        {"XCF named .png", xcfClaimingHugeSize(), ImageFormat::Png, "not a PNG"},
        {"BMP named .png", bmp(), ImageFormat::Png, "not a PNG"},
        {"PNG named .jpg", Image(2, 2).encodePng(), ImageFormat::Jpeg, "not a JPEG"},
        {"JPEG named .png", jpegOf(Image(8, 8)), ImageFormat::Png, "not a PNG"},
        {"nothing", {}, ImageFormat::Png, "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(Image::decode(c.bytes, c.format, &problem));
        // The reason is compared as well, so a picture refused for some other cause does not pass.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(Image, ThePictureAtTheSizeLimitDecodes) {
    Bytes row(8192 * 4, 0);
    // Alpha stays 0 in this pixel, so reading back 255 also shows that colour is not multiplied by
    // alpha.
    row[0] = 255;
    auto image = Image::decode(pngOf(8192, 1, PNG_COLOR_TYPE_RGBA, 8, {row}), ImageFormat::Png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 8192);
    EXPECT_EQ(image->pixel(0, 0).r, 255);
}

TEST(Image, CutShortOrCorruptPngsFailWithoutCrashing) {
    const Bytes good = Image(64, 64, {1, 2, 3, 4}).encodePng();
    // The cuts fall inside the header chunk, shortly after it, in the middle, and 13 bytes before
    // the end. The closing chunk takes 12 bytes, so the last cut also removes one checksum byte of
    // the chunk before it.
    for (std::size_t keep : {std::size_t{24}, std::size_t{40}, good.size() / 2, good.size() - 13}) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_FALSE(Image::decode(cut, ImageFormat::Png)) << keep;
    }
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0x55;  // inside the compressed pixels: a checksum error
    EXPECT_FALSE(Image::decode(flipped, ImageFormat::Png));
}

TEST(Image, FormatFollowsTheName) {
    EXPECT_EQ(Image::formatOf("tu/bg.png"), ImageFormat::Png);
    // The ending is matched without regard to case.
    EXPECT_EQ(Image::formatOf("A/B.PNG"), ImageFormat::Png);
    EXPECT_EQ(Image::formatOf("loading/1.jpg"), ImageFormat::Jpeg);
    EXPECT_EQ(Image::formatOf("x.jpeg"), ImageFormat::Jpeg);
    EXPECT_FALSE(Image::formatOf("x.bmp"));
    // A bare "png" has no ending, so it names no format.
    EXPECT_FALSE(Image::formatOf("png"));
}

// Through the resource tree: a refused picture is one unreadable resource, logged once.
TEST(Image, LoadReportsARefusedPictureOnce) {
    const std::string previous = FileSystem::resourceRoot();
    const auto root =
        std::filesystem::temp_directory_path() / ("qv-image-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    FileSystem::setResourceRoot(root.string());
    {
        const Bytes huge = pngClaiming(60000, 60000);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before it is loaded.
        std::ofstream(root / "huge.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(huge.data()),
                   static_cast<std::streamsize>(huge.size()));
        const Bytes fine = Image(3, 5).encodePng();
        std::ofstream(root / "fine.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(fine.data()),
                   static_cast<std::streamsize>(fine.size()));
    }
    engine::Log::setLevel(engine::LogLevel::Off);
    // Clears both the memory of paths already reported and the counter, so that the count below
    // comes from this test alone.
    engine::Log::resetOnce();
    FileSystem::resetResourceProblemCount();
    EXPECT_FALSE(Image::load("huge.png"));
    EXPECT_FALSE(Image::load("huge.png"));
    auto fine = Image::load("fine.png");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->height(), 5);
    // Two refused loads of the same path count once, and the good picture adds nothing.
    EXPECT_EQ(FileSystem::resourceProblemCount(), 1);
    engine::Log::setLevel(engine::LogLevel::Info);
    FileSystem::setResourceRoot(previous);
    std::filesystem::remove_all(root);
}

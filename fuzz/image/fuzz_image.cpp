// Feeds arbitrary bytes to the picture decoder, as a PNG and as a JPEG. Whatever it accepts must
// have the size its header states, within the limit, with every pixel in the buffer; whatever
// states a size beyond the limit must be refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Log.h"

namespace {

void check(const std::vector<unsigned char>& bytes, engine::ImageFormat format) {
    const auto header = engine::Image::headerSize(bytes, format);
    const auto image = engine::Image::decode(bytes, format);
    if (!image)
        return;
    if (!header || header->width != image->width() || header->height != image->height())
        std::abort();  // decoded at another size than the header said
    if (image->width() < 1 || image->height() < 1 || image->width() > engine::Image::kMaxSide ||
        image->height() > engine::Image::kMaxSide)
        std::abort();
    if (image->byteSize() != static_cast<std::size_t>(image->width()) * image->height() * 4)
        std::abort();
    // Touch the last pixel: the whole buffer is there.
    volatile uint8_t last = image->data()[image->byteSize() - 1];
    (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    const std::vector<unsigned char> bytes(data, data + size);
    check(bytes, engine::ImageFormat::Png);
    check(bytes, engine::ImageFormat::Jpeg);
    return 0;
}

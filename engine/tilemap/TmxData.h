#pragma once
// Decoders of a tile layer's <data> block: CSV, base64, and base64 compressed with zlib or gzip.
// Each one either gives exactly `count` gids or fails with a one-line reason; none of them
// allocates more than the layer can hold, whatever the input claims.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tmx {

struct GidResult {
    std::vector<uint32_t> gids;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Bytes of a base64 text; whitespace is skipped, padding is optional. Fails on other characters
// and on a truncated final group.
bool decodeBase64(std::string_view text, std::vector<unsigned char>& out, std::string& error);
// Inflates a zlib (or, with `gzip`, a gzip) stream that must give exactly `expectedSize` bytes.
bool inflateExact(const std::vector<unsigned char>& in, bool gzip, std::size_t expectedSize,
                  std::vector<unsigned char>& out, std::string& error);

GidResult parseCsv(std::string_view text, std::size_t count);
// `compression` is "", "zlib" or "gzip" (anything else fails).
GidResult parseBase64(std::string_view text, std::string_view compression, std::size_t count);

// Width and height of a PNG, JPEG, GIF or BMP picture, read from its header alone (older Tiled
// files name a tileset's picture without its size). Nothing for other or damaged data.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> readPictureSize(std::string_view bytes);

}  // namespace engine::tmx

#pragma once
// The tilesets of the level maps: one picture of 32 x 32 tiles per world style, all with the same
// layout, so a map built for one style takes another style's tileset unchanged. The picture holds
// the ground (caps, half caps, slopes, bodies), floating blocks, pit liquid, back walls, small
// front tiles and multi-tile stamps: props that stand on the ground (detail layers) and big
// scenery (decoration maps). Also drawn here: the panoramas of the parallax background maps.

#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace assetgen::levels {

inline constexpr int kTile = 32;
inline constexpr int kTilesetColumns = 16;
inline constexpr int kTilesetRows = 24;

enum class Style { City = 0, Woods = 1, Desert = 2, Lab = 3 };
inline constexpr int kStyleCount = 4;

const char* styleName(Style s);  // "city", "woods", "desert", "lab"
bool styleFromName(const std::string& name, Style& out);
std::string tilesetPicture(Style s);  // "Tile/tiles_city.png"
std::string tilesetFile(Style s);     // "Tile/tiles_city.tsx"

// Local tile ids (row * 16 + column). Edge variants are indexed Left, Middle, Middle2, Right,
// Single (a column with open sides both ways).
namespace tile {
inline constexpr int kCap = 0;         // 0..4: full-height ground top
inline constexpr int kHalfCap = 5;     // 5..9: ground top filled in the lower half only
inline constexpr int kSlopeLow = 10;   // surface rising 0 -> 16 to the right (flip for falling)
inline constexpr int kSlopeHigh = 11;  // surface rising 16 -> 32
inline constexpr int kBlockTop = 12;   // 12..15: floating block top: left, middle, right, single
inline constexpr int kBody = 16;       // 16..20: ground body
inline constexpr int kDeep = 21;       // 21, 22: deep ground
inline constexpr int kBlockBody = 23;  // 23..26: floating block body: left, middle, right, single
inline constexpr int kLiquidTop = 27;  // pit liquid surface (decoration, no collision)
inline constexpr int kLiquid = 28;
inline constexpr int kBackWall = 32;  // 32, 33: wall behind the play field; 34 its top
inline constexpr int kBackWallTop = 34;
inline constexpr int kCave = 35;  // 35, 36: underground back wall; 37 its top edge
inline constexpr int kCaveTop = 37;
inline constexpr int kPillar = 38;  // support under floating blocks; 39 its foot
inline constexpr int kPillarFoot = 39;
inline constexpr int kTuft = 40;       // 40..43: small front things standing on a cap
inline constexpr int kHanging = 44;    // 44..46: things hanging from a block's underside
inline constexpr int kDoorFrame = 47;  // the wall over a three-key door
}  // namespace tile

enum Edge { kLeft = 0, kMiddle = 1, kMiddle2 = 2, kRight = 3, kSingle = 4 };

// A multi-tile picture inside the tileset.
struct Stamp {
    int column = 0;  // top-left tile in the tileset
    int row = 0;
    int width = 0;  // in tiles
    int height = 0;
};

inline constexpr int kPropCount = 10;  // small props: detail layers
inline constexpr int kBigCount = 8;    // big scenery: decoration maps
const Stamp& propStamp(int index);
const Stamp& bigStamp(int index);

// Tiled's flip bit for a mirrored tile.
inline constexpr uint32_t kFlipX = 0x80000000u;

// The tileset picture of a style (512 x 768).
engine::Image drawTileset(Style s);
// The panorama of a background map: 1600 x 480, repeating left to right; `variant` 1 or 2.
engine::Image drawPanorama(Style s, int variant);

}  // namespace assetgen::levels

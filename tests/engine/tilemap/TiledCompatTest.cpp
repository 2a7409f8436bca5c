// The editor's own renderer (tmxrasterizer, from the Debian package "tiled", run with Qt's
// off-screen platform) must accept our maps and draw them as TMXTiledMap does: our fixture maps
// pixel for pixel, flips and chunks included; the game's generated maps and the editor's own
// orthogonal example maps (installed with the package, read from there: their licences are not
// ours to copy) within a small tolerance. Skipped only where tmxrasterizer is not installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../scene/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Where Debian's "tiled" package puts the editor's example maps.
const fs::path kExamples = "/usr/share/doc/tiled/examples";

bool haveRasterizer() {
    return std::system("command -v tmxrasterizer >/dev/null 2>&1") == 0;
}

// Eight 16 x 16 tiles of 4 x 4 blocks that all differ: red and green give the block's place in
// the tile, blue the tile, so a wrong flip or a wrong tile shows at once. Only the middle of each
// block is compared, so the two renderers may round texel edges differently.
Image patternAtlas() {
    Image atlas(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            int tile = (y / 16) * 4 + x / 16;
            atlas.setPixel(x, y,
                           {static_cast<uint8_t>((x % 16) / 4 * 60 + 20),
                            static_cast<uint8_t>((y % 16) / 4 * 60 + 20),
                            static_cast<uint8_t>(tile * 30 + 20), 255});
        }
    }
    return atlas;
}

bool blockMiddle(int x, int y) {
    auto middle = [](int v) { return v % 4 == 1 || v % 4 == 2; };
    return middle(x) && middle(y);
}

// A picture over opaque black, as a frame of ours shows it.
Color4B overBlack(Color4B c) {
    auto channel = [&](uint8_t v) { return static_cast<uint8_t>((v * c.a + 127) / 255); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

class TiledCompat : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        dir = fs::temp_directory_path() / ("qv_tiled_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The pictures of a failed run stay for a look.
        if (!HasFailure()) {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
        SceneTest::TearDown();
    }

    // The editor's picture of a map, without its object layers (we draw no objects).
    std::optional<Image> rasterize(const fs::path& map) {
        std::string hide;
        for (const TmxObjectGroup& group : TmxMap::load(map.string()).objectGroups) {
            hide += " --hide-layer '" + group.name + "'";
        }
        fs::path out = dir / (map.filename().string() + ".tiled.png");
        fs::path log = dir / "tiled.log";
        std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + dir.string() +
                              "' tmxrasterizer" + hide + " '" + map.string() + "' '" +
                              out.string() + "' >'" + log.string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "tmxrasterizer failed on " << map << ", see " << log;
            return std::nullopt;
        }
        return Image::load(out.string());
    }

    Image drawOurs(TMXTiledMap* node, const std::string& name) {
        Size size = node->getContentSize();
        HeadlessHost host(size);
        scene->removeAllChildren();
        scene->addChild(node);
        Image ours = host.capture();
        ours.savePng((dir / (name + ".ours.png")).string());
        return ours;
    }

    // The map's picture by the editor and by us: the same size, and alike within the tolerance.
    void expectAlike(const std::optional<Image>& tiled, TMXTiledMap* node, const std::string& name);

    fs::path dir;
};

TEST_F(TiledCompat, TmxRasterizerDrawsOurMapsAsWeDo) {
    if (!haveRasterizer()) {
        GTEST_SKIP()
            << "tmxrasterizer not installed (Debian package \"tiled\", see scripts/deps.sh)";
    }
    ASSERT_TRUE(patternAtlas().savePng((dir / "tiles.png").string()));
    for (const char* name : {"flips.tmx", "encodings.tmx", "infinite.tmx"}) {
        SCOPED_TRACE(name);
        fs::path map = dir / name;
        fs::copy_file(fs::path(QV_TEST_DATA_DIR) / name, map, fs::copy_options::overwrite_existing);
        std::optional<Image> tiled = rasterize(map);
        ASSERT_TRUE(tiled);

        TMXTiledMap* node = TMXTiledMap::create(map.string());
        Size size = node->getContentSize();
        ASSERT_EQ(tiled->width(), static_cast<int>(size.width));
        ASSERT_EQ(tiled->height(), static_cast<int>(size.height));
        Image ours = drawOurs(node, name);

        int compared = 0;
        int different = 0;
        for (int y = 0; y < tiled->height(); ++y) {
            for (int x = 0; x < tiled->width(); ++x) {
                Color4B t = tiled->pixel(x, y);
                if (t.a != 255 || !blockMiddle(x, y))
                    continue;  // empty cells are transparent
                // The editor marks a gid without a tileset; we draw nothing there.
                uint32_t gid = node->getLayers()[0]->getTileAt(x / 16, y / 16).gid;
                if (!node->getMapInfo().tilesetFor(gid))
                    continue;
                Color4B o = ours.pixel(x, y);
                ++compared;
                if (std::abs(t.r - o.r) > 4 || std::abs(t.g - o.g) > 4 || std::abs(t.b - o.b) > 4) {
                    if (different++ == 0) {
                        ADD_FAILURE() << "first difference at " << x << "," << y << ": editor "
                                      << int(t.r) << "/" << int(t.g) << "/" << int(t.b) << ", ours "
                                      << int(o.r) << "/" << int(o.g) << "/" << int(o.b);
                    }
                }
            }
        }
        EXPECT_GE(compared, 4 * 4 * 4 * 5);  // five tiles at least
        EXPECT_EQ(different, 0);
    }
}

// Whole pictures, every pixel, over black. The two renderers round opacity and texel edges a
// little differently, so a channel may be off by a few steps and a few pixels may differ more.
struct Difference {
    long pixels = 0;
    long off = 0;  // pixels with a channel more than kChannelTolerance apart
    std::string first;
};
constexpr int kChannelTolerance = 6;
constexpr double kOffShare = 0.002;  // of all pixels

Difference compare(const Image& tiled, const Image& ours) {
    Difference d;
    for (int y = 0; y < tiled.height(); ++y) {
        for (int x = 0; x < tiled.width(); ++x) {
            Color4B t = overBlack(tiled.pixel(x, y));
            Color4B o = overBlack(ours.pixel(x, y));
            ++d.pixels;
            int worst = std::max({std::abs(t.r - o.r), std::abs(t.g - o.g), std::abs(t.b - o.b)});
            if (worst > kChannelTolerance && d.off++ == 0) {
                d.first = std::to_string(x) + "," + std::to_string(y) + ": editor " +
                          std::to_string(t.r) + "/" + std::to_string(t.g) + "/" +
                          std::to_string(t.b) + ", ours " + std::to_string(o.r) + "/" +
                          std::to_string(o.g) + "/" + std::to_string(o.b);
            }
        }
    }
    return d;
}

void TiledCompat::expectAlike(const std::optional<Image>& tiled, TMXTiledMap* node,
                              const std::string& name) {
    ASSERT_TRUE(tiled) << "no picture from tmxrasterizer";
    Size size = node->getContentSize();
    ASSERT_EQ(tiled->width(), static_cast<int>(size.width));
    ASSERT_EQ(tiled->height(), static_cast<int>(size.height));
    Difference d = compare(*tiled, drawOurs(node, name));
    EXPECT_LE(static_cast<double>(d.off), kOffShare * static_cast<double>(d.pixels))
        << d.off << " of " << d.pixels << " pixels differ; first at " << d.first;
}

// Placed tiles, and those of them that have a picture to show: a loader that gives up on a
// tileset draws an empty picture, which must not pass as alike.
std::pair<long, long> placedAndDrawable(TMXTiledMap* node) {
    const TmxMap& map = node->getMapInfo();
    long placed = 0;
    long drawable = 0;
    for (const TmxTileLayer& layer : map.layers) {
        for (uint32_t raw : layer.gids) {
            uint32_t gid = raw & kTmxGidMask;
            if (gid == 0)
                continue;
            ++placed;
            const TmxTileset* tileset = map.tilesetFor(gid);
            drawable += tileset && tileset->sourceOf(gid).has_value();
        }
    }
    return {placed, drawable};
}

TEST_F(TiledCompat, TmxRasterizerDrawsTheEditorsExampleMapsAsWeDo) {
    if (!haveRasterizer()) {
        GTEST_SKIP()
            << "tmxrasterizer not installed (Debian package \"tiled\", see scripts/deps.sh)";
    }
    // The package is there, so its examples must be too.
    ASSERT_TRUE(fs::is_directory(kExamples)) << kExamples << " is missing";
    // The examples are copied out of the package's folder: some are stored compressed.
    fs::copy(kExamples, dir / "examples", fs::copy_options::recursive);
    const char* maps[] = {"desert.tmx", "rpg/island.tmx", "sewers.tmx", "perspective_walls.tmx",
                          "orthogonal-outside.tmx"};
    for (const std::string name : maps) {
        SCOPED_TRACE(name);
        fs::path map = dir / "examples" / name;
        if (!fs::exists(map)) {
            fs::path gz = map.string() + ".gz";
            ASSERT_TRUE(fs::exists(gz)) << name << " is not among the examples";
            std::string command = "gzip -dc '" + gz.string() + "' >'" + map.string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0);
        }
        TMXTiledMap* node = TMXTiledMap::create(map.string());
        const std::vector<std::string>& problems = node->getMapInfo().problems;
        EXPECT_TRUE(problems.empty()) << problems.front();
        auto [placed, drawable] = placedAndDrawable(node);
        EXPECT_GT(placed, 0);
        EXPECT_EQ(drawable, placed);
        expectAlike(rasterize(map), node, fs::path(name).filename().string());
    }
}

TEST_F(TiledCompat, TmxRasterizerDrawsTheGamesMapsAsWeDo) {
    if (!haveRasterizer()) {
        GTEST_SKIP()
            << "tmxrasterizer not installed (Debian package \"tiled\", see scripts/deps.sh)";
    }
    // The generated maps: of each world style the first foreground map and its decoration map,
    // and the first background map.
    const fs::path tiles = fs::path(QV_RESOURCE_DIR) / "Tile";
    ASSERT_TRUE(fs::is_directory(tiles)) << "no generated resource tree at " << tiles;
    std::vector<fs::path> all;
    for (const auto& entry : fs::directory_iterator(tiles)) {
        if (entry.path().extension() == ".tmx")
            all.push_back(entry.path());
    }
    std::sort(all.begin(), all.end());
    std::vector<fs::path> chosen;
    std::vector<std::string> styles;
    for (const fs::path& map : all) {
        const std::string stem = map.stem().string();
        if (stem.ends_with("levmg")) {
            if (std::none_of(chosen.begin(), chosen.end(), [](const fs::path& p) {
                    return p.stem().string().ends_with("levmg");
                }))
                chosen.push_back(map);
            continue;
        }
        if (stem.ends_with("jg"))
            continue;
        const TmxMap info = TmxMap::load(map.string());
        auto style = info.properties.find("style");
        fs::path decoration = tiles / (stem + "jg.tmx");
        if (style == info.properties.end() || !fs::exists(decoration) ||
            std::find(styles.begin(), styles.end(), style->second) != styles.end())
            continue;
        styles.push_back(style->second);
        chosen.push_back(map);
        chosen.push_back(decoration);
    }
    EXPECT_EQ(styles.size(), 4u);  // city, woods, desert, lab
    for (const fs::path& map : chosen) {
        SCOPED_TRACE(map.filename().string());
        TMXTiledMap* node = TMXTiledMap::create(map.string());
        const std::vector<std::string>& problems = node->getMapInfo().problems;
        EXPECT_TRUE(problems.empty()) << problems.front();
        auto [placed, drawable] = placedAndDrawable(node);
        EXPECT_GT(placed, 0);
        EXPECT_EQ(drawable, placed);
        expectAlike(rasterize(map), node, map.filename().string());
    }
}

}  // namespace

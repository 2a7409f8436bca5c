// The editor's own renderer (tmxrasterizer, run under xvfb-run) must accept our fixture maps and
// draw them pixel for pixel as TMXTiledMap does, flips included. Skipped where the tool is not
// installed (Debian package "tiled").

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../scene/SceneFixture.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

bool haveRasterizer() {
    return std::system(
               "command -v tmxrasterizer >/dev/null 2>&1 && "
               "command -v xvfb-run >/dev/null 2>&1") == 0;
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

class TiledCompat : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        dir = fs::temp_directory_path() / ("qv_tiled_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        SceneTest::TearDown();
    }
    fs::path dir;
};

TEST_F(TiledCompat, TmxRasterizerDrawsOurMapsAsWeDo) {
    if (!haveRasterizer()) {
        GTEST_SKIP() << "tmxrasterizer or xvfb-run not installed";
    }
    ASSERT_TRUE(patternAtlas().savePng((dir / "tiles.png").string()));
    for (const char* name : {"flips.tmx", "encodings.tmx"}) {
        SCOPED_TRACE(name);
        fs::path map = dir / name;
        fs::copy_file(fs::path(QV_TEST_DATA_DIR) / name, map, fs::copy_options::overwrite_existing);
        fs::path out = dir / (std::string(name) + ".png");
        std::string command = "xvfb-run -a tmxrasterizer '" + map.string() + "' '" + out.string() +
                              "' >'" + (dir / "tiled.log").string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "tiled.log");
        std::optional<Image> tiled = Image::load(out.string());
        ASSERT_TRUE(tiled);

        TMXTiledMap* node = TMXTiledMap::create(map.string());
        Size size = node->getContentSize();
        ASSERT_EQ(tiled->width(), static_cast<int>(size.width));
        ASSERT_EQ(tiled->height(), static_cast<int>(size.height));
        HeadlessHost host(size);
        scene->removeAllChildren();
        scene->addChild(node);
        Image ours = host.capture();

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

}  // namespace

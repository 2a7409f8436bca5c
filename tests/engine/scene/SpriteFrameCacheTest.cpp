/*
 * Feeds property lists of one frame each to the sprite frame cache and checks the rectangle,
 * original size and offset of the frame that comes back. The fixture registers a 64 x 48 texture
 * in the texture cache, and addFrame writes a list beside that texture's path, adds it and looks
 * the frame up by name. Both caches are process-wide singletons, so TearDown takes out what SetUp
 * and the cases put in.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/TextureCache.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("qv_frames_" + std::to_string(getpid()));
        fs::create_directories(dir);
        atlas = makeRef<Texture>(Image(64, 48));
        // No a.png is ever written. The list names no texture, so the atlas is found through this
        // cache entry, which has the list's path with a .png ending.
        TextureCache::getInstance().addTexture((dir / "a.png").string(), atlas.get());
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeTexture(atlas.get());
        std::error_code ec;
        // With an error_code the removal reports a failure instead of throwing, so a failed
        // clean-up does not fail the test.
        fs::remove_all(dir, ec);
    }
    // A frame list "a.plist" of one frame with the given keys, added to the cache.
    SpriteFrame* addFrame(const std::string& keys) {
        const fs::path list = dir / "a.plist";
        // The temporary stream closes at the end of this statement, so the whole list is on disk
        // before the cache reads it.
        std::ofstream(list) << "<plist version=\"1.0\"><dict><key>frames</key><dict>"
                               "<key>f.png</key><dict>"
                            << keys << "</dict></dict></dict></plist>";
        SpriteFrameCache& cache = SpriteFrameCache::getInstance();
        // Every case reuses this path and the frame name f.png, so the frames of the case before
        // are dropped first.
        cache.removeSpriteFramesFromFile(list.string());
        EXPECT_EQ(cache.addSpriteFramesWithFile(list.string()), 1);
        return cache.spriteFrameByName("f.png");
    }

    fs::path dir;
    RefPtr<Texture> atlas;
};

// Takes the numbers as text so that a case can also pass "nan" or "inf"; more is appended as it
// stands, after the four keys.
std::string keys(const std::string& x, const std::string& y, const std::string& w,
                 const std::string& h, const std::string& more = "") {
    auto entry = [](const char* key, const std::string& value) {
        return std::string("<key>") + key + "</key><real>" + value + "</real>";
    };
    return entry("x", x) + entry("y", y) + entry("w", w) + entry("h", h) + more;
}

TEST_F(SpriteFrameCacheTest, EveryFrameLiesOnItsAtlasWithFiniteSizes) {
    struct Case {
        std::string keys;
        Rect rect;
        Size original;
        Point offset;
    };
    // Clipping example: x 50 with width 30 would end at 80, so on the 64 wide atlas 14 remain; y
    // 40 with height 30 would end at 70, so of 48 only 8 remain. In the last case the infinite
    // sourceW counts as absent, and the sourceH of 2 alone does not change the original size,
    // which stays 4 x 4.
    const Case cases[] = {
        {keys("2", "3", "10", "12"), Rect(2, 3, 10, 12), Size(10, 12), Point()},
        {keys("2", "3", "10", "12",
              "<key>sourceW</key><real>20</real><key>sourceH</key><real>16</real>"
              "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"),
         Rect(2, 3, 10, 12), Size(20, 16), Point(1.5f, -2)},
        // Partly outside: clipped.
        {keys("50", "40", "30", "30"), Rect(50, 40, 14, 8), Size(14, 8), Point()},
        // Wholly outside: empty, at the atlas's nearest corner rather than beyond it.
        {keys("98", "40", "30", "30"), Rect(64, 40, 0, 0), Size(0, 0), Point()},
        {keys("-90", "-70", "10", "10"), Rect(0, 0, 0, 0), Size(0, 0), Point()},
        // Numbers that are none: as absent.
        {keys("nan", "4", "inf", "8"), Rect(0, 4, 0, 0), Size(0, 0), Point()},
        {keys("1", "1", "4", "4",
              "<key>sourceW</key><real>-inf</real><key>sourceH</key><real>2</real>"
              "<key>offsetX</key><real>nan</real><key>offsetY</key><real>inf</real>"),
         Rect(1, 1, 4, 4), Size(4, 4), Point()},
    };
    Log::setLevel(LogLevel::Off);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SpriteFrame* frame = addFrame(c.keys);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        EXPECT_EQ(frame->getOffset(), c.offset);
    }
    Log::setLevel(LogLevel::Info);
}

}  // namespace

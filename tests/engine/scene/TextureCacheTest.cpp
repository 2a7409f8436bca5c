/*
 * Checks which failures the texture cache remembers: a file that exists but cannot be decoded is
 * not read again until the cache reloads, while a missing file is looked for on each request. The
 * fixture points the resource root at a private folder and empties the cache before and after each
 * test, so that no picture or remembered failure carries over.
 */
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"

using engine::FileSystem;
using engine::Image;
using engine::TextureCache;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root is process-wide state, so the old one is kept for TearDown to put
        // back.
        previousRoot = FileSystem::resourceRoot();
        root =
            std::filesystem::temp_directory_path() / ("qv-texcache-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        FileSystem::setResourceRoot(root.string());
        engine::Log::setLevel(engine::LogLevel::Off);
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        engine::Log::setLevel(engine::LogLevel::Info);
        FileSystem::setResourceRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void write(const std::string& path, const std::vector<unsigned char>& bytes) {
        // Binary mode keeps the PNG bytes free of newline translation.
        std::ofstream(root / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root;
    std::string previousRoot;
};

}  // namespace

TEST_F(TextureCacheTest, ABrokenPictureIsReadOnceUntilTheCacheReloads) {
    TextureCache& cache = TextureCache::getInstance();
    write("a.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    EXPECT_EQ(cache.addImage("a.png"), nullptr);
    // A valid picture now lies at the same path, but the next request still returns null because
    // the answer comes from the remembered failure, not from the disk.
    write("a.png", Image(3, 2).encodePng());
    EXPECT_EQ(cache.addImage("a.png"), nullptr) << "remembered as unreadable";
    cache.reloadAllTextures();
    ASSERT_NE(cache.addImage("a.png"), nullptr);
    EXPECT_EQ(cache.addImage("a.png")->pixelsWide(), 3);
}

TEST_F(TextureCacheTest, AMissingPictureIsLookedForAgain) {
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(cache.addImage("b.png"), nullptr);
    // No reload is needed here: the failed lookup above left nothing behind that would hide the
    // new file.
    write("b.png", Image(4, 1).encodePng());
    ASSERT_NE(cache.addImage("b.png"), nullptr);
    EXPECT_EQ(cache.addImage("b.png")->pixelsHigh(), 1);
}

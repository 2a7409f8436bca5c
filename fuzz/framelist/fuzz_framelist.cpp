// Fuzz entry point of frame lists as the sprite frame cache reads them: the bytes are written as
// "fl/frames.plist" into a scratch resource folder and added to the cache, whose atlas (by the
// list's own name, or "atlas.png" named by its "texture" entry) is a 64 x 48 texture made here.
// Every frame the cache keeps must lie inside its atlas with finite sizes and offsets, and
// sprites of the first frames are drawn by the software renderer.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

constexpr int kAtlasWidth = 64;
constexpr int kAtlasHeight = 48;
constexpr int kSpritesDrawn = 32;
constexpr engine::Size kFrame(48.0f, 48.0f);

void require(bool ok, const char* what, const std::string& name) {
    if (!ok) {
        std::fprintf(stderr, "frame list fuzz: frame \"%s\": %s\n", name.c_str(), what);
        std::abort();
    }
}

bool finite(float v) {
    return std::isfinite(v);
}

// A resource folder of this process's own, made once.
const std::string& scratchRoot() {
    static const std::string root = [] {
        std::string folder = "/tmp/qv_framelist_fuzz_" + std::to_string(getpid());
        std::filesystem::create_directories(folder + "/fl");
        return folder;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    engine::Log::resetOnce();  // the once-keys name parts of the input; keep the set small
    engine::FileSystem::setResourceRoot(scratchRoot());
    static engine::HeadlessHost* host = new engine::HeadlessHost(kFrame);
    // A fresh director first: resetting it empties the caches.
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setWinSize(kFrame);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);

    static engine::RefPtr<engine::Texture> atlas = engine::makeRef<engine::Texture>(
        engine::Image(kAtlasWidth, kAtlasHeight, {90, 160, 220, 255}));
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    textures.addTexture("fl/frames.png", atlas.get());
    textures.addTexture("fl/atlas.png", atlas.get());

    const std::string list = "fl/frames.plist";
    {
        std::ofstream out(scratchRoot() + "/" + list, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.removeSpriteFrames();
    const int added = cache.addSpriteFramesWithFile(list);
    const std::vector<std::string> names = cache.framesOfFile(list);
    require(added == static_cast<int>(names.size()), "the count differs from the names", "");

    int drawn = 0;
    for (const std::string& name : names) {
        engine::SpriteFrame* frame = cache.spriteFrameByName(name);
        require(frame != nullptr, "added but not found", name);
        const engine::Rect& r = frame->getRect();
        require(
            finite(r.minX()) && finite(r.minY()) && finite(r.size.width) && finite(r.size.height),
            "its rectangle is not finite", name);
        require(r.minX() >= 0 && r.minY() >= 0 && r.size.width >= 0 && r.size.height >= 0 &&
                    r.maxX() <= kAtlasWidth && r.maxY() <= kAtlasHeight,
                "its rectangle leaves the atlas", name);
        const engine::Size& original = frame->getOriginalSize();
        const engine::Point& offset = frame->getOffset();
        require(finite(original.width) && finite(original.height) && finite(offset.x) &&
                    finite(offset.y),
                "its untrimmed size or offset is not finite", name);
        if (drawn++ < kSpritesDrawn) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
            sprite->setPosition(static_cast<float>(drawn % 6) * 8,
                                static_cast<float>(drawn / 6) * 8);
            scene->addChild(sprite);
        }
    }
    director.mainLoop();
    host->capture();
    director.reset();
    director.mainLoop();  // drains the autorelease pool
    cache.removeSpriteFrames();
    return 0;
}

/*
 * Checks how the common helpers turn numbered picture files into animations, and how those play on
 * a sprite. The suite writes three small pictures once and the tests reach them through one shared
 * prefix, the same string the helpers receive. Some tests look only at the built frames or at
 * texture references; others put a sprite in a running scene and step the director by hand, so
 * time is a count of frames at 60 a second. The director and texture cache are emptied before each
 * test, since the reference counts need a fresh start.
 */
#include "classes/common.h"

#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Numbered pictures written once into the build tree: frame n is n x 10 pixels wide, so a frame's
// texture tells which file it came from. CTest runs every test in a process of its own, many at
// once, so each process writes its own folder.
class CommonAnimation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) /
                                    ("test_game_frames-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The prefix ends in the stem of the file names, so picture 2 is the prefix plus "2.png";
        // the helpers must build the same names.
        s_prefix = (dir / "f").string();
        for (int n = 1; n <= 3; ++n) {
            engine::Image(10 * n, 8, {255, 255, 255, 255})
                .savePng(s_prefix + std::to_string(n) + ".png");
        }
    }

    static void TearDownTestSuite() {
        // Since the prefix is folder plus stem, its parent path is this process's own folder and
        // nothing above it is removed.
        std::filesystem::remove_all(std::filesystem::path(s_prefix).parent_path());
    }

    void SetUp() override {
        // The level is saved before it is changed; some tests ask for pictures that do not exist,
        // and the log stays silent meanwhile.
        m_savedLevel = engine::Log::level();
        engine::Log::setLevel(engine::LogLevel::Off);
        engine::Director::getInstance().reset();
        engine::TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        // Drained after the director has dropped its scene, so autoreleased objects of one test do
        // not live on into the next.
        engine::AutoreleasePool::instance().drain();
        engine::Log::setLevel(m_savedLevel);
    }

    static std::string picture(int n) { return s_prefix + std::to_string(n) + ".png"; }

    static std::vector<std::string> framePaths(const engine::Animation* animation) {
        std::vector<std::string> paths;
        for (const auto& frame : animation->getFrames())
            paths.push_back(frame->getTexture()->path());
        return paths;
    }

    // A sprite in a running scene, so that its actions are stepped by the director.
    engine::Sprite* runningSprite() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        engine::Sprite* sprite = engine::Sprite::create(picture(1));
        scene->addChild(sprite);
        return sprite;
    }

    static void steps(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }

    static std::string shownPath(engine::Sprite* sprite) {
        return sprite->getTexture() ? sprite->getTexture()->path() : "";
    }

    static inline std::string s_prefix;
    engine::LogLevel m_savedLevel = engine::LogLevel::Info;
};

TEST_F(CommonAnimation, FramesFollowTheNumberedFilesInEitherDirection) {
    engine::Rect cut(0, 0, 6, 4);
    engine::Animation* forward = common::CreateAnimationFrame(s_prefix, 3, cut, 0.1f, false);
    engine::Animation* reversed = common::CreateAnimationFrame(s_prefix, 3, cut, 0.25f, true);
    EXPECT_EQ(framePaths(forward), (std::vector<std::string>{picture(1), picture(2), picture(3)}));
    EXPECT_EQ(framePaths(reversed), (std::vector<std::string>{picture(3), picture(2), picture(1)}));
    EXPECT_FLOAT_EQ(forward->getDelayPerUnit(), 0.1f);
    EXPECT_FLOAT_EQ(reversed->getDelayPerUnit(), 0.25f);
    for (const auto& frame : reversed->getFrames()) EXPECT_EQ(frame->getRect(), cut);
}

TEST_F(CommonAnimation, MissingPictureIsLeftOutOfTheAnimation) {
    // Five frames are asked for, but files 4 and 5 do not exist: the animation comes back with
    // three frames and no empty places.
    engine::Animation* animation =
        common::CreateAnimationFrame(s_prefix, 5, engine::Rect(0, 0, 4, 4), 0.1f, false);
    EXPECT_EQ(framePaths(animation),
              (std::vector<std::string>{picture(1), picture(2), picture(3)}));
}

TEST_F(CommonAnimation, TextureFormCutsEveryFrameToTheFirstTexture) {
    engine::Texture* textures[3] = {};
    common::AddTextureCacheArray(textures, s_prefix, 3);
    // Reversed order: the first texture is the widest picture (30 x 8).
    engine::Texture* order[3] = {textures[2], textures[0], textures[1]};
    engine::Animation* animation = common::CreateAnimationFrame(order, 3, 0.2f);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(animation->getFrames()[i]->getTexture(), order[i]);
        // The rect comes from order[0], 30 x 8, even for the 10 and 20 pixel wide pictures behind
        // it.
        EXPECT_EQ(animation->getFrames()[i]->getRect(), engine::Rect(0, 0, 30, 8));
    }
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.2f);
    common::ReleaseTextureArray(textures, 3);
}

TEST_F(CommonAnimation, TextureArrayHoldsOneReferenceEach) {
    engine::Texture* textures[4] = {};
    common::AddTextureCacheArray(textures, s_prefix, 4);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(textures[i], nullptr);
        EXPECT_EQ(textures[i]->path(), picture(i + 1));
        EXPECT_EQ(textures[i]->referenceCount(), 2);  // the cache's and ours
    }
    EXPECT_EQ(textures[3], nullptr);  // no fourth picture

    engine::RefPtr<engine::Texture> watch = textures[0];
    // Before the release the count is 3: cache, array and watcher. The helper gives back the
    // array's share and clears the slot; the fourth slot, already null, must be passed over.
    common::ReleaseTextureArray(textures, 4);
    EXPECT_EQ(textures[0], nullptr);
    EXPECT_EQ(watch->referenceCount(), 2);  // the cache's and the watcher's
}

TEST_F(CommonAnimation, OneShotLeavesTheLastFrameShowing) {
    engine::Sprite* sprite = runningSprite();
    common::RunNewAnimation(sprite, s_prefix, 3, engine::Rect(0, 0, 10, 8), false, false, 0.1f);
    steps(8);  // inside the second frame (0.1 .. 0.2 s)
    EXPECT_EQ(shownPath(sprite), picture(2));
    steps(30);  // well past the end (0.3 s)
    EXPECT_EQ(shownPath(sprite), picture(3));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(CommonAnimation, LoopRunsTheCallbackAtTheEndOfEveryCycle) {
    engine::Sprite* sprite = runningSprite();
    int cycles = 0;
    engine::Node* seen = nullptr;
    common::RunNewAnimation(sprite, s_prefix, 3, engine::Rect(0, 0, 10, 8), true, true, 0.1f,
                            [&](engine::Node* node) {
                                ++cycles;
                                seen = node;
                            });
    steps(3);
    EXPECT_EQ(shownPath(sprite), picture(3));  // reversed: starts on the last picture
    steps(18 * 2 + 3);                         // two cycles of 0.3 s and a bit
    // After 42 steps in all, cycles have ended at 18 and 36 and the third would end at 54, so the
    // count is 2 with a margin on both sides.
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(seen, sprite);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);  // still looping
}

TEST_F(CommonAnimation, NoSpriteIsReportedNotFollowed) {
    // Messages reported only once are rearmed first, since an earlier report could otherwise keep
    // the count from rising. The count goes up although the level is Off.
    engine::Log::resetOnce();
    int before = engine::Log::problemCount();
    common::RunNewAnimation(nullptr, s_prefix, 3, engine::Rect(0, 0, 10, 8), false, false, 0.1f);
    EXPECT_EQ(engine::Log::problemCount(), before + 1);
}

}  // namespace

/*
 * Gives each test the same starting point by resetting the engine's singletons and pointing the
 * resource root at a private tree. TestScreen is the class that a scene file can name for its
 * nodes: the reader asks it for handlers, offers it members and custom properties, and tells it
 * when it has loaded. TestOwner answers for handlers from outside the tree. Both keep what reached
 * them in public fields, which the tests compare after reading a file or stepping frames.
 */
#pragma once
// Shared set-up of the scene-file tests: a resource tree in the build folder holding the fixture
// scene files of data/ and two small pictures, a running scene on a fresh director, and a screen
// class that records what the reader and its timelines tell it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/SceneFileCache.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/SceneFileReader.h"

namespace scenefile_test {

// "pics/red.png" is 8 x 4, "pics/blue.png" 6 x 6.
inline constexpr int kRedWidth = 8;
inline constexpr int kBlueWidth = 6;

// Stamps recorded events with the frame in which they came, as in "over@29".
inline int frameNow() {
    return static_cast<int>(engine::Director::getInstance().getFrameCount());
}

// A screen as the game writes them: a layer that resolves, assigns and listens.
class TestScreen : public engine::Layer,
                   public engine::SelectorResolver,
                   public engine::MemberAssigner,
                   public engine::NodeLoadedListener {
public:
    // The object comes back autoreleased, so whoever wants to keep it must hold a reference or add
    // it to a parent.
    static TestScreen* create() { return engine::makeAutoreleased<TestScreen>(); }

    engine::MenuHandler resolveMenuSelector(const std::string& name) override {
        // The only selector name known here. Any other name gets an empty handler, which leaves it
        // unresolved.
        if (name == "On1")
            return engine::bindHandler(this, &TestScreen::OnBack);
        return {};
    }
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override {
        if (name == "over" || name == "half" || name == "start") {
            // The function keeps a copy of the name but a plain pointer to the screen, so it must
            // not be called once the screen is gone.
            return [this, name](engine::Node* root) {
                events.push_back(name + "@" + std::to_string(frameNow()));
                callbackRoot = root;
            };
        }
        return {};
    }
    // The result says whether the name was taken. On false the reader reports the member as
    // unresolved, so returning true for an unknown name would hide a mistake in the file.
    bool assignMember(const std::string& name, engine::Node* node) override {
        if (name == "m_pTitle") {
            m_pTitle = node;
            return true;
        }
        return false;
    }
    bool assignCustomProperty(engine::Node*, const std::string& name,
                              const engine::Value& value) override {
        if (name == "m_iLevel") {
            m_iLevel = value.asInt();
            return true;
        }
        return false;
    }
    // Copies the title and the player as they are at this moment. The tests compare the copies
    // with the final values to see that both were in place before this call.
    void onNodeLoaded(engine::Node*) override {
        ++loadedCount;
        // The cast is unchecked: user data on a TestScreen must be null or point to a vector of
        // strings. With a vector set, several screens write their tags into one common order.
        if (auto* order = static_cast<std::vector<std::string>*>(getUserData())) {
            order->push_back(std::to_string(getTag()));
        }
        titleWhenLoaded = m_pTitle;
        playerWhenLoaded = engine::TimelinePlayer::fromNode(this);
    }

    void OnBack(engine::Node* item) { pressed.push_back(item); }

    engine::Node* m_pTitle = nullptr;
    int m_iLevel = 0;
    int loadedCount = 0;
    engine::Node* titleWhenLoaded = nullptr;
    engine::TimelinePlayer* playerWhenLoaded = nullptr;
    engine::Node* callbackRoot = nullptr;
    std::vector<engine::Node*> pressed;
    std::vector<std::string> events;
};

// An owner that is not part of the tree (a controller reading a file for a screen).
class TestOwner : public engine::Ref, public engine::SelectorResolver {
public:
    // Knows "On4" but not the "On1" of TestScreen, so a press counted here shows that the selector
    // went to the owner and not to the root.
    engine::MenuHandler resolveMenuSelector(const std::string& name) override {
        if (name == "On4")
            return [this](engine::Node*) { ++presses; };
        return {};
    }
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override {
        // TestScreen does not resolve this name, so an event recorded here can only have come
        // through the owner.
        if (name == "repeat") {
            return
                [this](engine::Node*) { events.push_back("repeat@" + std::to_string(frameNow())); };
        }
        return {};
    }
    int presses = 0;
    std::vector<std::string> events;
};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept for TearDown, since the resource root outlives the test.
        m_previousRoot = engine::FileSystem::resourceRoot();
        // One folder per test process: CTest runs many of them at once.
        resources =
            std::filesystem::path(QV_BINARY_DIR) / ("scenefile-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(resources / "pics");
        // Only scene files directly in the data folder are copied. Tests in one process share the
        // target folder, and TearDown leaves it in place, so overwriting is needed and also
        // restores a fixture file that an earlier test replaced.
        for (const auto& entry : std::filesystem::directory_iterator(QV_TEST_DATA_DIR)) {
            if (entry.path().extension() == ".ccbi") {
                std::filesystem::copy_file(entry.path(), resources / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        // A failed assertion in SetUp keeps the test body from running, so no test works without
        // its pictures.
        ASSERT_TRUE(engine::Image(kRedWidth, 4, {255, 0, 0, 255})
                        .savePng((resources / "pics/red.png").string()));
        ASSERT_TRUE(engine::Image(kBlueWidth, 6, {0, 0, 255, 255})
                        .savePng((resources / "pics/blue.png").string()));
        engine::FileSystem::setResourceRoot(resources.string());

        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        // Documents are cached by name, so one left from an earlier test could otherwise stand in
        // for a new file of the same name.
        engine::SceneFileCache::getInstance().clear();
        // Makes the class name "TestScreen" usable in scene files and by callers of the reader.
        // TearDown clears the library, so this is repeated for each test.
        engine::NodeLoaderLibrary::getInstance().registerLoader(
            "TestScreen", [] { return static_cast<engine::Node*>(TestScreen::create()); });
        // Messages that are logged once per run must be able to appear again, or tests that count
        // problems would depend on which tests ran before.
        engine::Log::resetOnce();
    }

    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::NodeLoaderLibrary::getInstance().clear();
        engine::SceneFileCache::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileSystem::setResourceRoot(m_previousRoot);
    }

    // The engine runs 60 fixed steps a second, so frames(30) covers 0.5 s of a timeline.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }

    // Writes a scene file into the test resource tree.
    void writeScene(const std::string& name, const std::string& json) {
        // The stream closes at the end of this statement, before anyone reads the file. It creates
        // no folders, so a folder in the name must already exist.
        std::ofstream(resources / name) << json;
        // Drops the document parsed earlier under this name, so the next read sees the new text.
        engine::SceneFileCache::getInstance().remove(name);
    }

    std::filesystem::path resources;
    engine::Scene* scene = nullptr;

private:
    std::string m_previousRoot;
};

}  // namespace scenefile_test

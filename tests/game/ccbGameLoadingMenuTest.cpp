// The loading screen through its authored scene file "10.ccbi" and the real scene-file reader:
// the loader by name, the tip label, and the timelines the two loading layers play at their
// steps.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "classes/CMainMenu.h"
#include "classes/CMenuLoading.h"
#include "classes/ScreenFiles.h"
#include "classes/ccbGameLoadingMenu.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/SceneFileCache.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/TimelinePlayer.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLabel.h"

namespace {

// The authored file, as the resource generator copies it into the tree.
const std::string kAuthoredFile =
    std::string(QV_TEST_DATA_DIR) + "/../../../resources/scenes/10.ccbi";
const std::string kFixtures = std::string(QV_TEST_DATA_DIR) + "/loading";

class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::Audio::setShared(std::make_unique<engine::RecordingAudio>());
        ScreenFiles::SetReader(nullptr);
        m_root = engine::FileSystem::resourceRoot();
        UseRoot(kFixtures);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::SceneFileCache::getInstance().clear();
        engine::NodeLoaderLibrary::getInstance().unregisterLoader(ccbGameLoadingMenu::kLoaderName);
        engine::FileSystem::setResourceRoot(m_root);
        engine::Audio::setShared(nullptr);
    }
    // Resource root `dir`, with the authored "10.ccbi" in it.
    static void UseRoot(const std::string& dir) {
        engine::FileSystem::setResourceRoot(dir);
        std::ifstream in(kAuthoredFile);
        ASSERT_TRUE(in) << kAuthoredFile;
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        auto doc = engine::SceneDocument::parse(text, ccbGameLoadingMenu::kFile);
        ASSERT_TRUE(doc->problems.empty()) << doc->problems.front();
        engine::SceneFileCache::getInstance().put(ccbGameLoadingMenu::kFile, doc);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }

    std::string m_root;
};

TEST_F(LoadingScreen, TheLoaderIsRegisteredUnderItsNameAndMakesTheFileRoot) {
    ccbGameLoadingMenu::RegisterLoader();
    engine::NodeLoader* loader =
        engine::NodeLoaderLibrary::getInstance().getLoader(ccbGameLoadingMenu::kLoaderName);
    ASSERT_NE(loader, nullptr);
    EXPECT_NE(dynamic_cast<ccbGameLoadingMenu*>(loader->createNode()), nullptr);

    // The file names the loader itself: a reader asked for no class still makes the screen.
    engine::SceneFileReader reader;
    auto* menu = dynamic_cast<ccbGameLoadingMenu*>(reader.read(ccbGameLoadingMenu::kFile));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetAnimationManager(), reader.getTimelinePlayer());
    for (const char* name :
         {ccbGameLoadingMenu::kAppearTimeline, ccbGameLoadingMenu::kLoadingTimeline,
          ccbGameLoadingMenu::kDisappearTimeline}) {
        EXPECT_TRUE(menu->GetAnimationManager()->hasTimeline(name)) << name;
    }
}

TEST_F(LoadingScreen, TheTipComesFromTipsXmlInABlackTwoLineBoxInsideTagOne) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        engine::Random::shared().seed(seed);
        const int index = engine::Random(seed).nextBelow(ccbGameLoadingMenu::kTipCount);
        ccbGameLoadingMenu* menu = ccbGameLoadingMenu::Create();
        engine::TextLabel* label = menu->GetTipLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Tip number " + std::to_string(index)) << "seed " << seed;
        EXPECT_EQ(label->getParent(), menu->getChildByTag(ccbGameLoadingMenu::kTipHolderTag));
        EXPECT_EQ(label->getFontName(), "Arial");
        EXPECT_EQ(label->getFontSize(), 22.0f);
        EXPECT_EQ(label->getDimensions().width, 306.0f);
        EXPECT_EQ(label->getDimensions().height,
                  2.0f * engine::FontLibrary::lineHeight("Arial", 22.0f));
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);
        EXPECT_EQ(label->getColor(), engine::Color3B::black());
        // Lower-left corner at (403, 89) of the holder.
        const engine::Rect box = label->boundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, 403.0f);
        EXPECT_FLOAT_EQ(box.origin.y, 89.0f);
    }

    // Without the tips file the screen still loads, with an empty tip.
    UseRoot("/nonexistent");
    ccbGameLoadingMenu* menu = ccbGameLoadingMenu::Create();
    ASSERT_NE(menu->GetTipLabel(), nullptr);
    EXPECT_EQ(menu->GetTipLabel()->getString(), "");
    EXPECT_NE(menu->GetAnimationManager(), nullptr);
}

// Every tip the game ships shows whole: at most two lines in the box, and the box on the paper of
// the board it is drawn on.
TEST_F(LoadingScreen, EveryShippedTipFitsItsBoxOnThePaper) {
    const std::string tipsDir = std::string(QV_TEST_DATA_DIR) + "/../../../resources";
    engine::FileSystem::setResourceRoot(tipsDir);
    engine::TextStyle style;
    style.fontName = ccbGameLoadingMenu::kTipFont;
    style.fontSize = ccbGameLoadingMenu::kTipFontSize;
    style.dimensions = {ccbGameLoadingMenu::kTipBox.width, 0.0f};
    const int lineHeight = engine::FontLibrary::lineHeight(style.fontName, style.fontSize);
    ASSERT_GT(lineHeight, 0);
    EXPECT_GE(ccbGameLoadingMenu::kTipBox.height, 2.0f * static_cast<float>(lineHeight));
    for (int i = 0; i < ccbGameLoadingMenu::kTipCount; ++i) {
        const std::string tip = ccbGameLoadingMenu::TipText(i);
        ASSERT_FALSE(tip.empty()) << "tip " << i;
        EXPECT_LE(engine::FontLibrary::layoutLines(style, tip).size(), 2u)
            << "tip " << i << ": " << tip;
    }

    UseRoot(kFixtures);
    ccbGameLoadingMenu* menu = ccbGameLoadingMenu::Create();
    engine::Node* board = menu->getChildByTag(ccbGameLoadingMenu::kTipHolderTag);
    ASSERT_NE(board, nullptr);
    // The board is a frame and the paper on it; the tip lies inside both.
    const engine::Rect tip = menu->GetTipLabel()->boundingBox();
    int sheets = 0;
    for (const auto& child : board->getChildren()) {
        if (child.get() == menu->GetTipLabel())
            continue;
        ++sheets;
        const engine::Rect sheet = child->boundingBox();
        EXPECT_LE(sheet.origin.x, tip.origin.x);
        EXPECT_LE(sheet.origin.y, tip.origin.y);
        EXPECT_GE(sheet.origin.x + sheet.size.width, tip.origin.x + tip.size.width);
        EXPECT_GE(sheet.origin.y + sheet.size.height, tip.origin.y + tip.size.height);
    }
    EXPECT_GT(sheets, 0);
}

// Both loading layers play the appear timeline at once, the loading one (looping) after 0.9 s
// and the disappear one at their last delay but one, then remove the screen.
TEST_F(LoadingScreen, TheLoadingLayersPlayTheFileTimelinesAtTheirSteps) {
    struct Case {
        const char* what;
        bool level;
        float disappearAt;  // seconds from the start
        float goneAt;
    };
    const Case cases[] = {
        {"front-end", false, 0.9f + 0.5f + 2.5f, 0.9f + 0.5f + 2.5f + 0.8f},
        {"level", true, 0.9f + 0.8f + 1.2f + 2.35f, 0.9f + 0.8f + 1.2f + 2.35f + 0.8f}};
    const std::string none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene* scene =
            c.level ? CMainMenu::StartGame(0, 0) : CMainMenu::StartMenu(-1, -1, false);
        engine::Director::getInstance().runWithScene(scene);
        // Without a world map the front-end loading goes on into quick play, replacing the scene.
        engine::RefPtr<engine::Scene> keep(scene);
        engine::RefPtr<ccbGameLoadingMenu> menu(
            dynamic_cast<ccbGameLoadingMenu*>(scene->getChildByTag(CMenuLoading::kLoadingMenuTag)));
        ASSERT_TRUE(menu);
        engine::TimelinePlayer* player = menu->GetAnimationManager();
        ASSERT_NE(player, nullptr);
        engine::Node* board = menu->getChildByTag(ccbGameLoadingMenu::kTipHolderTag);
        ASSERT_NE(board, nullptr);

        int step = 0;
        auto at = [&](float seconds) {
            const int target = static_cast<int>(seconds * 60.0f + 0.5f);
            frames(target - step);
            step = target;
        };
        at(0.05f);
        EXPECT_EQ(player->getRunningTimelineName(), ccbGameLoadingMenu::kAppearTimeline);
        EXPECT_EQ(board->getOpacity(), 0);
        at(0.7f);  // appeared
        EXPECT_EQ(player->getRunningTimelineName(), none);
        EXPECT_EQ(board->getOpacity(), 255);
        at(1.5f);
        EXPECT_EQ(player->getRunningTimelineName(), ccbGameLoadingMenu::kLoadingTimeline);
        at(c.disappearAt - 0.3f);  // several loops later
        EXPECT_EQ(player->getRunningTimelineName(), ccbGameLoadingMenu::kLoadingTimeline);
        at(c.disappearAt + 0.4f);
        EXPECT_EQ(player->getRunningTimelineName(), ccbGameLoadingMenu::kDisappearTimeline);
        EXPECT_EQ(board->getOpacity(), 0);
        EXPECT_EQ(scene->getChildByTag(CMenuLoading::kLoadingMenuTag), menu.get());
        at(c.goneAt + 0.2f);
        EXPECT_EQ(scene->getChildByTag(CMenuLoading::kLoadingMenuTag), nullptr);
        EXPECT_EQ(menu->getParent(), nullptr);
        engine::Director::getInstance().reset();
    }
}

TEST_F(LoadingScreen, ScreenFilesReadRealFilesAndLogAMissingOneOnce) {
    // "1.ccbi" has no screen class yet: the holder still builds it and plays its timeline.
    engine::Scene* scene = engine::Scene::create();
    CMainMenu::AllAdd(scene);
    engine::Node* map = CMainMenu::GetMenuMain();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->getChildByTag(5), nullptr);
    engine::TimelinePlayer* player = engine::TimelinePlayer::fromNode(map);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getRunningTimelineName(), "Default Timeline");
    EXPECT_EQ(CMainMenu::CreateMenuMain(), map);  // built once

    engine::Log::resetOnce();
    const int before = engine::Log::problemCount();
    engine::Node* missing = ScreenFiles::Read("nothere.ccbi", "ccbNothing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    const int afterFirst = engine::Log::problemCount();
    EXPECT_GT(afterFirst, before);
    ScreenFiles::Read("nothere.ccbi", "ccbNothing");
    EXPECT_EQ(engine::Log::problemCount(), afterFirst);
}

}  // namespace

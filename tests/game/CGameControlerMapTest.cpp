// Sub-map switching: the wipe, the records of the old map, the next map and the goal marker,
// and the answers of SwitchMapStart once the level has no further map.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classes/CBackground.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

const std::string kData = std::string(QV_TEST_DATA_DIR) + "/levelmap/";

class TestLevel : public CGameControler {
public:
    TestLevel() = default;
};

class SwitchMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = engine::FileSystem::resourceRoot();
        engine::FileSystem::setResourceRoot(kData);  // holds Tile/3_1.tmx, 3 screens wide
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        level = engine::makeRef<TestLevel>();
        scene->addChild(level.get(), 1, 1);
        level->m_pScene = scene;
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::FileSystem::setResourceRoot(m_root);
    }
    // Level `number` whose first map is collision.tmx (2 screens) and that has `maps` maps.
    void Build(int number, int maps) {
        level->m_iLevel = number;
        level->m_iLevelType = CGameControler::LevelTypeOf(number);
        level->m_iSubMapCount = maps;
        CFrontground* front = CFrontground::CreateWithFile(number, kData + "collision.tmx");
        level->m_pFrontground = front;
        level->addChild(front, 0, engine::Node::kInvalidTag);
        level->m_iMapNums = front->GetMapNums();
        // The avatar (empty armatures: the hero's data is not in the fixture tree) and the
        // background the camera moves.
        level->m_pHero = engine::makeAutoreleased<CHero>(level.get());
        front->addChild(level->m_pHero, 4, engine::Node::kInvalidTag);
        level->m_pBackground = CBackground::Create(number);
        scene->addChild(level->m_pBackground, 0, engine::Node::kInvalidTag);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }
    int WipeNodes() const {
        int count = 0;
        for (const auto& child : scene->getChildren()) count += child->getZOrder() == 50;
        return count;
    }
    // A node on the current tile map, as the level's effects are.
    engine::Node* OnMap() {
        engine::Node* node = engine::Node::create();
        level->m_pFrontground->GetTileMap()->addChild(node, 3, engine::Node::kInvalidTag);
        return node;
    }

    std::string m_root;
    engine::Scene* scene = nullptr;
    engine::RefPtr<TestLevel> level;
};

TEST_F(SwitchMapTest, SwitchesBehindTheWipeAndClearsTheOldMapsRecords) {
    Build(3, 2);
    engine::RefPtr<engine::TMXTiledMap> oldMap = level->m_pFrontground->GetTileMap();

    auto monster = std::make_unique<MonsterInfomation>();
    engine::RefPtr<engine::Node> monsterEffect = OnMap();
    monster->m_pEffect = monsterEffect.get();
    level->m_vMonster.push_back(std::move(monster));
    auto item = std::make_unique<ItemObject>();
    item->m_pSprite = OnMap();
    level->m_vItem.push_back(std::move(item));
    auto flame = std::make_unique<AttackingObject>();
    flame->m_pSprite = OnMap();
    level->m_pFireNode = flame->m_pSprite;
    level->m_pFireAttack = flame.get();
    level->m_vAttack.push_back(std::move(flame));
    level->m_vShells.push_back(std::make_unique<Shells>());
    level->m_vMonsterAttack.push_back(std::make_unique<Chopper>());
    level->m_pHealBack = OnMap();
    level->m_vBoxDown.push_back(std::make_unique<BoxDown>());

    EXPECT_TRUE(level->SwitchMapStart());
    EXPECT_TRUE(level->m_bPause);
    EXPECT_TRUE(level->m_bSwitching);
    EXPECT_EQ(level->m_iSubMap, 1);
    EXPECT_EQ(WipeNodes(), 2);
    EXPECT_FALSE(level->SwitchMapStart());  // a switch is running
    EXPECT_EQ(level->m_iSubMap, 1);

    Frames(30);  // the wipe is still coming in
    EXPECT_EQ(level->m_pFrontground->GetTileMap(), oldMap.get());
    EXPECT_EQ(level->m_vMonster.size(), 1u);

    Frames(40);  // covered: 1 s in, 0.1 s held
    EXPECT_NE(level->m_pFrontground->GetTileMap(), oldMap.get());
    EXPECT_EQ(oldMap->getParent(), nullptr);
    EXPECT_EQ(level->m_iMapNums, 3);
    EXPECT_EQ(level->m_iMapWidth, 2400);
    EXPECT_FLOAT_EQ(level->m_fHeroX, 50.0f);
    EXPECT_FLOAT_EQ(level->m_fHeroScreenX, 50.0f);
    EXPECT_TRUE(level->m_vMonster.empty());
    EXPECT_EQ(monsterEffect->getParent(), nullptr);
    EXPECT_TRUE(level->m_vItem.empty());
    EXPECT_TRUE(level->m_vAttack.empty());
    EXPECT_TRUE(level->m_vShells.empty());
    EXPECT_TRUE(level->m_vMonsterAttack.empty());
    EXPECT_EQ(level->m_pFireAttack, nullptr);
    EXPECT_EQ(level->m_pFireNode, nullptr);
    EXPECT_EQ(level->m_pHealBack, nullptr);  // it went with the old map
    EXPECT_EQ(level->m_vBoxDown.size(), 1u);
    ASSERT_NE(level->m_pMapJg, nullptr);
    EXPECT_EQ(level->m_pMapJg->getParent(), level->m_pFrontground);
    EXPECT_EQ(level->m_pMapJg->getZOrder(), -1);
    EXPECT_EQ(level->m_pFrontground->GetCrashRects().size(), 1u);  // the new map's geometry
    // The hero was rebuilt on the new map.
    ASSERT_NE(level->m_pHero->GetArmature(), nullptr);
    EXPECT_EQ(level->m_pHero->GetArmature()->getParent(), level->m_pFrontground->GetTileMap());
    EXPECT_FLOAT_EQ(level->m_pHero->GetArmature()->getPositionX(), 50.0f);

    // The last map of a normal stage: the goal marker 240 before its end, hidden.
    ASSERT_NE(level->m_pWinMark, nullptr);
    EXPECT_EQ(level->m_pWinMark->getParent(), level->m_pFrontground->GetTileMap());
    EXPECT_FALSE(level->m_pWinMark->isVisible());
    EXPECT_EQ(level->m_pWinMark->getZOrder(), 5);
    EXPECT_NEAR(level->m_pWinMark->getPositionX(), 2160.0f, 60.0f);  // it bobs to the right
    EXPECT_FLOAT_EQ(level->m_pWinMark->getPositionY(), 300.0f);
    EXPECT_TRUE(level->m_bPause);
    EXPECT_EQ(WipeNodes(), 2);

    Frames(62);  // the wipe slides out
    EXPECT_FALSE(level->m_bPause);
    EXPECT_FALSE(level->m_bSwitching);
    EXPECT_EQ(WipeNodes(), 0);
    EXPECT_EQ(level->m_pSwitchCover, nullptr);

    // No further map: false now and on every later call.
    for (int call = 0; call < 3; ++call) {
        EXPECT_FALSE(level->SwitchMapStart());
        EXPECT_TRUE(level->m_bSwitching);
        EXPECT_EQ(level->m_iSubMap, 2);
        EXPECT_FALSE(level->m_bPause);
        EXPECT_EQ(WipeNodes(), 0);
    }
}

TEST_F(SwitchMapTest, SingleMapLevelsNeverSwitch) {
    for (int maps : {0, 1}) {
        Build(2, maps);
        level->m_bSwitching = false;
        level->m_iSubMap = 0;
        EXPECT_FALSE(level->SwitchMapStart());
        EXPECT_FALSE(level->SwitchMapStart());
        EXPECT_EQ(level->m_iSubMap, 1);
        EXPECT_FALSE(level->m_bPause);
        EXPECT_EQ(WipeNodes(), 0);
    }
}

TEST_F(SwitchMapTest, OnlyStagesThatEndAtTheMapsEndGetTheGoalMarker) {
    struct Case {
        int level;
        int maps;
        bool marker;
    };
    const Case cases[] = {
        {3, 2, true},   // normal stage, its last map
        {3, 3, false},  // not yet the last map
        {7, 2, false},  // timed
        {9, 2, false},  // distance
        {5, 2, false},  // the world's boss
    };
    for (const Case& c : cases) {
        Build(c.level, c.maps);
        level->m_iSubMap = 0;
        level->m_bSwitching = false;
        level->m_pWinMark = nullptr;
        ASSERT_TRUE(level->SwitchMapStart()) << c.level;
        level->SwitchMap();
        EXPECT_EQ(level->m_pWinMark != nullptr, c.marker) << "level " << c.level;
        level->SwitchMapEnd();
        EXPECT_EQ(WipeNodes(), 0);
    }
}

}  // namespace

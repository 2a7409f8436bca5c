// The level map: what CFrontground reads from a map's object groups, the per-kind values of the
// map objects, the monster points, the layer depths, map changes and bad maps.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "classes/CBackground.h"
#include "classes/CFrontground.h"
#include "classes/ResourceTables.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// The trailing slash lets a bare file name be appended, and the same string also serves as a
// resource root in the tests that need pictures.
const std::string kData = std::string(QV_TEST_DATA_DIR) + "/levelmap/";

// The resource root and the texture cache are process-wide state, so the fixture puts both back
// after each test. A test loads one layer at a time through Load and checks what the layer parsed
// from the map file.
class FrontgroundTest : public ::testing::Test {
protected:
    // Saved before the test body runs, because several tests point the root at other directories.
    void SetUp() override { m_root = engine::FileSystem::resourceRoot(); }
    void TearDown() override {
        engine::FileSystem::setResourceRoot(m_root);
        // Without this, a texture loaded under one root could still be served to a later test that
        // uses another root.
        engine::TextureCache::getInstance().removeAllTextures();
    }
    // Holds the layer for the whole test, as a parent would.
    CFrontground* Load(int level, const std::string& file) {
        // Assigning to m_map drops the reference to the previous layer, so a pointer returned by
        // an earlier Load must not be used after the next one.
        m_map = CFrontground::CreateWithFile(level, kData + file);
        return m_map.get();
    }

    std::string m_root;
    // The owning reference; the raw pointer from Load is only borrowed from it.
    engine::RefPtr<CFrontground> m_map;
};

TEST_F(FrontgroundTest, ReadsEveryGroupOfTheMap) {
    CFrontground* map = Load(0, "collision.tmx");
    ASSERT_NE(map->GetTileMap(), nullptr);
    EXPECT_EQ(map->GetTileMap()->getParent(), map);
    // 50 * 40 = 2000 points are 2.5 screens of 800, and only whole screens count, which gives 2.
    EXPECT_EQ(map->GetMapNums(), 2);  // 50 tiles of 40 points

    // The group's raw array and the parsed records must stay the same length, as they are two
    // forms of the same rectangles.
    ASSERT_EQ(map->GetCrashRectArray().size(), 3u);
    ASSERT_EQ(map->GetCrashRects().size(), 3u);
    // The records keep the order of the group; the second one is the obstacle, whose top lies at
    // 100 + 30 = 130.
    const CrashRect& obstacle = map->GetCrashRects()[1];
    EXPECT_FLOAT_EQ(obstacle.x, 500.0f);
    EXPECT_FLOAT_EQ(obstacle.y, 100.0f);  // lower edge, y up
    EXPECT_FLOAT_EQ(obstacle.width, 100.0f);
    EXPECT_FLOAT_EQ(obstacle.height, 30.0f);

    ASSERT_EQ(map->GetCrashTriangles().size(), 2u);
    // lowRight tells which end of the slope is the low one: false rises to the right, true falls
    // to the right.
    EXPECT_FALSE(map->GetCrashTriangles()[0].lowRight);
    EXPECT_TRUE(map->GetCrashTriangles()[1].lowRight);
    // SurfaceAt gives the height above the triangle's base, not a map coordinate. The first slope
    // rises 100 over x 700 to 900, so at 750 it is 50 / 200 * 100 = 25.
    EXPECT_FLOAT_EQ(map->GetCrashTriangles()[0].SurfaceAt(750.0f), 25.0f);
    // The second slope falls over 900 to 1100, so at 950 there are 150 of 200 points left to its
    // low end: 75.
    EXPECT_FLOAT_EQ(map->GetCrashTriangles()[1].SurfaceAt(950.0f), 75.0f);

    // Fatal on a mismatch, because the lines below index the records directly.
    ASSERT_EQ(map->GetObjectNum(), 4);
    EXPECT_EQ(map->GetMapObjects()[0].m_iId, 19);
    EXPECT_FLOAT_EQ(map->GetMapObjects()[0].m_fWidth, 200.0f);
    EXPECT_FLOAT_EQ(map->GetMapObjects()[0].m_fHeight, 300.0f);
    EXPECT_EQ(map->GetMonsterGroup().size(), 3u);
    EXPECT_EQ(map->GetMonsterObjects().size(), 3u);
}

TEST_F(FrontgroundTest, MonsterPointsConvertTheirNumbers) {
    CFrontground* map = Load(0, "collision.tmx");
    const auto& monsters = map->GetMonsterObjects();
    ASSERT_EQ(monsters.size(), 3u);

    // id 101, time 2, num 0: range and the pause bounds stay 0 although the map gives them.
    EXPECT_EQ(monsters[0]->m_iType, 0);
    EXPECT_FLOAT_EQ(monsters[0]->m_fX, 300.0f);
    EXPECT_FLOAT_EQ(monsters[0]->m_fY, 100.0f);
    // The map's time is scaled by 50: 2 becomes 100.
    EXPECT_EQ(monsters[0]->m_iDelay, 100);
    EXPECT_EQ(monsters[0]->m_iNum, 0);
    EXPECT_EQ(monsters[0]->m_iRange, 0);
    EXPECT_EQ(monsters[0]->m_iTimeMax, 0);
    EXPECT_EQ(monsters[0]->m_iTimeMin, 0);
    EXPECT_EQ(monsters[0]->m_iStage, 1);

    // id 105 is kind 4, the falling rock: its fall height is read.
    EXPECT_EQ(monsters[1]->m_iType, 4);
    EXPECT_EQ(monsters[1]->m_iDist, 250);
    EXPECT_EQ(monsters[1]->m_iNum, 3);
    // With a number other than 0 the range and the pause bounds are taken from the map, unlike for
    // the first monster.
    EXPECT_EQ(monsters[1]->m_iRange, 50);
    EXPECT_EQ(monsters[1]->m_iTimeMax, 9);
    EXPECT_EQ(monsters[1]->m_iTimeMin, 3);  // key "timmin"

    EXPECT_EQ(monsters[2]->m_iType, 17);
    EXPECT_EQ(monsters[2]->m_iNum, -1);
    EXPECT_EQ(monsters[2]->m_iDelay, 50);
    EXPECT_EQ(monsters[2]->m_iDist, 0);

    // The kind is the id less 101, so 101 and 118 are the two ends of the range 0 to 17.
    EXPECT_EQ(MonsterKindFromId(101), 0);
    EXPECT_EQ(MonsterKindFromId(118), 17);
}

TEST_F(FrontgroundTest, CompanionLevelsKeepTheSpawnGroupButMakeNoPoints) {
    // The raw spawn group must survive on these levels even though no monster points are built
    // from it.
    for (int level : {2, 15, 19}) {
        CFrontground* map = Load(level, "collision.tmx");
        EXPECT_EQ(map->GetMonsterGroup().size(), 3u) << level;
        EXPECT_TRUE(map->GetMonsterObjects().empty()) << level;
    }
    // The control case: the same file on an ordinary level does give its three points, so the
    // empty lists above come from the level number and not from the map.
    EXPECT_EQ(Load(3, "collision.tmx")->GetMonsterObjects().size(), 3u);
}

// Expected record of each object of objects.tmx, in group order.
struct KindCase {
    int id;
    const char* picture;
    float width, height, start, end, speed;
    int type, add, num, dir;
    bool running, solid;
};

// The picture size every picture reports in the table test: 120 x 74 (height 50 once the
// picture's foot is taken off).
engine::Size FixedPicture(const std::string&) {
    return {120.0f, 74.0f};
}

TEST_F(FrontgroundTest, EveryKindGetsItsValues) {
    // Taken from the resource table instead of being written out, so the row follows the table if
    // the picture's name changes there.
    const char* box1 = ResourceTables::BoxPicture(1);
    // clang-format off
    const KindCase cases[] = {
        // id  picture          w      h      start  end    speed type add  num dir  run    solid
        {0,  "",              170,   800,   0,     0,     0,    2,   3,   4,  -1,  false, false},
        {1,  box1,            120,   50,    0,     0,     0,    0,   0,   -1, 1,   false, false},
        {2,  "Tile/b1.png",   120,   50,    20,    450,   2,    2,   0,   -1, 1,   false, true},
        {3,  "Tile/a1.png",   120,   50,    20,    320.5, 2,    0,   0,   -1, 1,   false, true},
        {4,  "Tile/a3.png",   120,   50,    0,     0,     0,    0,   0,   -1, 1,   false, true},
        {5,  "Tile/a4.png",   120,   50,    0,     0,     0,    0,   0,   -1, 1,   false, false},
        {6,  "Tile/a2.png",   120,   50,    60,    0,     2,    1,   0,   -1, 1,   false, true},
        {6,  "Tile/a8.png",   120,   50,    70,    640,   2,    7,   0,   -1, -1,  false, true},
        {7,  "",              0,     0,     90,    20,    0,    2,   0,   -1, 1,   false, false},
        {8,  "",              0,     0,     0,     0,     0,    0,   0,   -1, 1,   false, false},
        {9,  "",              100,   40,    200,   0,     0,    1,   0,   -1, 1,   true,  true},
        {10, "",              500,   800,   0,     0,     0,    2,   249, -1, 1,   true,  true},
        {11, "",              130,   111,   0,     0,     0,    0,   5,   -1, 1,   false, true},
        {11, "",              344,   170,   0,     0,     0,    1,   6,   -1, 1,   false, true},
        {12, "",              0,     0,     0,     0,     0,    0,   0,   0,  1,   false, false},
        {13, "",              117,   63,    0,     0,     0,    0,   0,   -1, 1,   false, true},
        {14, "",              49,    80,    0,     0,     0,    0,   0,   -1, 1,   true,  false},
        {15, "",              20,    20,    0,     0,     0,    3,   0,   -1, 1,   true,  false},
        {16, "",              100,   200,   0,     0,     0,    0,   0,   -1, 1,   true,  true},
        {17, "",              10,    10,    0,     0,     0,    0,   0,   -1, 1,   false, false},
        {18, "",              56,    42,    0,     0,     0,    0,   0,   -1, 1,   false, false},
        {19, "",              150,   60,    0,     0,     0,    0,   0,   -1, 1,   false, false},
        {25, "",              0,     0,     0,     0,     0,    0,   0,   -1, 1,   false, false},
    };
    // clang-format on
    const engine::TmxMap tmx = engine::TmxMap::load(kData + "objects.tmx");
    const engine::TmxObjectGroup* group = tmx.objectGroup("zuobiao1");
    ASSERT_NE(group, nullptr);
    // Rows and objects are paired by index, so an object added to the map needs a row at the same
    // place in the table.
    ASSERT_EQ(group->objects.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const KindCase& c = cases[i];
        // Reading a record needs no layer and no picture files: the level and the function that
        // measures pictures are passed in.
        const MapObject o = CFrontground::ReadMapObject(group->objects[i].values, 0, &FixedPicture);
        SCOPED_TRACE("object " + std::to_string(i) + " kind " + std::to_string(c.id));
        EXPECT_EQ(o.m_iId, c.id);
        // The objects are placed 10 points apart in x, which proves the pairing even where a kind
        // occurs twice, as 6 and 11 do.
        EXPECT_FLOAT_EQ(o.m_fX, 10.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(o.m_fY, 20.0f);
        EXPECT_EQ(o.m_strPicture, c.picture);
        EXPECT_FLOAT_EQ(o.m_fWidth, c.width);
        EXPECT_FLOAT_EQ(o.m_fHeight, c.height);
        EXPECT_FLOAT_EQ(o.m_fStart, c.start);
        EXPECT_FLOAT_EQ(o.m_fEnd, c.end);
        EXPECT_FLOAT_EQ(o.m_fSpeed, c.speed);
        EXPECT_EQ(o.m_iType, c.type);
        EXPECT_EQ(o.m_iAdd, c.add);
        EXPECT_EQ(o.m_iNum, c.num);
        EXPECT_EQ(o.m_iDir, c.dir);
        EXPECT_EQ(o.m_bRunning, c.running);
        EXPECT_EQ(o.m_bSolid, c.solid);
        // Reading only fills in values; a fresh record is neither active nor tied to a node.
        EXPECT_FALSE(o.m_bActive);
        EXPECT_EQ(o.m_pNode, nullptr);
    }

    // A crate reads its item only in the tutorial.
    const MapObject crate = CFrontground::ReadMapObject(group->objects[1].values, 6, nullptr);
    // The same object read at level 0 gave -1 in the table above; level 6 makes it take the number
    // from the map.
    EXPECT_EQ(crate.m_iNum, 7);
}

TEST_F(FrontgroundTest, ObjectSizeComesFromItsPictureWhenItExists) {
    // Picture names such as "Tile/a3.png" are relative, so they are found only with the root set
    // to the test data.
    engine::FileSystem::setResourceRoot(kData);
    CFrontground* map = Load(0, "objects.tmx");
    ASSERT_EQ(map->GetObjectNum(), 23);
    const MapObject& withPicture = map->GetMapObjects()[4];  // kind 4, "Tile/a3.png" is 40 x 34
    EXPECT_FLOAT_EQ(withPicture.m_fWidth, 40.0f);
    // The foot is 24 high: 34 - 24 = 10, just as 74 - 24 = 50 in the table test.
    EXPECT_FLOAT_EQ(withPicture.m_fHeight, 10.0f);
    const MapObject& missing = map->GetMapObjects()[5];  // kind 5, its picture does not exist
    // A missing picture gives a size of 0 by 0; the foot must not be taken off it, or the height
    // would be -24.
    EXPECT_FLOAT_EQ(missing.m_fWidth, 0.0f);
    EXPECT_FLOAT_EQ(missing.m_fHeight, 0.0f);
}

TEST_F(FrontgroundTest, LayerDepthsByLevel) {
    struct Case {
        int level;
        int depths[8];
    };
    // On levels 0 and -2 layer 3 is lifted to depth 5, level with layer 5. Levels 49 and 54 share
    // a table that pairs neighbouring layers, and at 55 each layer's depth is its own index.
    const Case cases[] = {
        {0, {0, 1, 2, 5, 4, 5, 6, 7}},  {-2, {0, 1, 2, 5, 4, 5, 6, 7}},
        {49, {0, 0, 1, 1, 2, 2, 5, 5}}, {54, {0, 0, 1, 1, 2, 2, 5, 5}},
        {55, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        CFrontground* map = Load(c.level, "layers.tmx");
        const auto& layers = map->GetTileMap()->getLayers();
        ASSERT_EQ(layers.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(layers[static_cast<std::size_t>(i)]->getZOrder(), c.depths[i])
                << "level " << c.level << " layer " << i;
        }
    }
}

TEST_F(FrontgroundTest, ChangeMapReplacesTheMapInItsParentAndAllGeometry) {
    CFrontground* map = Load(0, "collision.tmx");
    // This extra reference keeps the old map alive after the change, so its parent can still be
    // checked and its address cannot be reused by the new map.
    engine::RefPtr<engine::TMXTiledMap> old = map->GetTileMap();
    map->ChangeMap((kData + "layers.tmx").c_str());
    EXPECT_NE(map->GetTileMap(), old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(map->GetTileMap()->getParent(), map);
    // Exactly one child shows that the old map was taken out and not just covered by the new one.
    EXPECT_EQ(map->getChildrenCount(), 1u);
    EXPECT_EQ(map->GetMapNums(), 4);  // 85 tiles of 40 points: 4.25 screens
    EXPECT_TRUE(map->GetCrashRects().empty());
    EXPECT_TRUE(map->GetCrashTriangles().empty());
    EXPECT_EQ(map->GetObjectNum(), 0);
    // With no objects the pointer is null, so callers must go by GetObjectNum before indexing.
    EXPECT_EQ(map->GetMapObjects(), nullptr);
    EXPECT_TRUE(map->GetMonsterObjects().empty());
    // The depth rule for level 0 is applied again to the new map's layers.
    EXPECT_EQ(map->GetTileMap()->getLayers()[3]->getZOrder(), 5);
}

TEST_F(FrontgroundTest, MissingOrBrokenMapsGiveEmptyGeometry) {
    for (const char* file : {"no-such-map.tmx", "broken.tmx"}) {
        CFrontground* map = Load(0, file);
        // A failed load still leaves a tile map object, so code that reaches through GetTileMap
        // meets an empty map and not a null pointer.
        ASSERT_NE(map->GetTileMap(), nullptr);
        EXPECT_EQ(map->GetMapNums(), 0);
        EXPECT_TRUE(map->GetCrashRects().empty());
        EXPECT_EQ(map->GetObjectNum(), 0);
        EXPECT_TRUE(map->GetMonsterObjects().empty());
    }
}

TEST_F(FrontgroundTest, BossRewardRecordsAndTheirCount) {
    CFrontground* map = Load(0, "collision.tmx");
    map->SetObjectNum(0);
    // Making records and counting them are separate: 255 records now exist while the count stays 0
    // until SetObjectNum raises it.
    map->ResetMapObjects(255);
    EXPECT_EQ(map->GetObjectNum(), 0);
    ASSERT_NE(map->GetMapObjects(), nullptr);
    // The last record is checked to show that the defaults, number -1 and direction 1, reach the
    // end of the array.
    EXPECT_EQ(map->GetMapObjects()[254].m_iNum, -1);
    EXPECT_EQ(map->GetMapObjects()[254].m_iDir, 1);
    map->SetObjectNum(3);
    EXPECT_EQ(map->GetObjectNum(), 3);
    map->SetObjectNum(1000);  // never past the records held
    EXPECT_EQ(map->GetObjectNum(), 255);
}

TEST_F(FrontgroundTest, BackgroundLoadsTheLevelsBackgroundMap) {
    engine::FileSystem::setResourceRoot(kData);
    engine::RefPtr<CBackground> background = CBackground::Create(30);
    ASSERT_NE(background->GetTileMap(), nullptr);
    EXPECT_EQ(background->GetTileMap()->getParent(), background.get());
    EXPECT_EQ(background->GetTileMap()->getMapInfo().path, "Tile/a1levmg.tmx");
    // The temporary reference lives until the end of the whole expression, so the map info can be
    // read through it.
    EXPECT_EQ(CBackground::Create(-2)->GetTileMap()->getMapInfo().path, "Tile/b1levmg.tmx");
}

// The generated level maps, when the resource tree holds them.
TEST_F(FrontgroundTest, GeneratedLevelMapsReadEveryObject) {
    engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
    int checked = 0;
    for (int level = 0; level < 24; ++level) {
        // Counts below 1 are treated as 1, so map 0 of every level is tried.
        const int maps =
            ResourceTables::SubMapCount(level) > 1 ? ResourceTables::SubMapCount(level) : 1;
        for (int sub = 0; sub < maps; ++sub) {
            char file[32];
            std::snprintf(file, sizeof file, "Tile/%d_%d.tmx", level, sub);
            if (!engine::FileSystem::exists(file))
                continue;
            // The file is parsed a second time, apart from the layer, to get the object counts the
            // layer is compared with.
            const engine::TmxMap tmx = engine::TmxMap::load(file);
            const auto count = [&tmx](const char* group) {
                const engine::TmxObjectGroup* g = tmx.objectGroup(group);
                // A map may lack a group altogether; that counts as no objects.
                return g ? g->objects.size() : 0u;
            };
            // Load is not used here because it would put the test data path before the name.
            m_map = CFrontground::CreateWithFile(level, file);
            SCOPED_TRACE(file);
            EXPECT_GT(m_map->GetMapNums(), 0);
            // A map may have only rectangles or only slopes, but it needs at least one of them to
            // stand on.
            EXPECT_GT(m_map->GetCrashRects().size() + m_map->GetCrashTriangles().size(), 0u);
            EXPECT_EQ(m_map->GetCrashRects().size(), count("pengzhuang"));
            EXPECT_EQ(m_map->GetCrashTriangles().size(), count("zuobiao3"));
            EXPECT_EQ(static_cast<std::size_t>(m_map->GetObjectNum()), count("zuobiao1"));
            EXPECT_EQ(m_map->GetMonsterGroup().size(), count("zuobiao2"));
            const bool companion = level == 2 || level == 15 || level == 19;
            EXPECT_EQ(m_map->GetMonsterObjects().size(), companion ? 0u : count("zuobiao2"));
            for (int i = 0; i < m_map->GetObjectNum(); ++i) {
                const MapObject& o = m_map->GetMapObjects()[i];
                EXPECT_TRUE(o.m_iId >= 0 && o.m_iId < kMapObjectKindCount) << "object " << i;
            }
            for (const auto& monster : m_map->GetMonsterObjects()) {
                EXPECT_TRUE(monster->m_iType >= 0 && monster->m_iType < 18);
            }
            ++checked;
        }
    }
    // Without this, a resource tree that holds none of the maps would pass without having checked
    // anything.
    if (checked == 0)
        GTEST_SKIP() << "no generated level maps (Tile/<level>_<map>.tmx) in " << QV_RESOURCE_DIR;
}

}  // namespace

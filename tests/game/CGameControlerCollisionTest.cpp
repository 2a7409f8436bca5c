// CheckInWall and CheckCrash against a small hand-made map (collision.tmx):
//   ground rectangle 0..2000 with its top at 100; an obstacle 500..600 up to 130; a ledge
//   620..660 up to 120; a slope 700..900 rising from 100 to 200 and one 900..1100 falling back;
//   a sinking zone (kind 19) 1200..1400 from 100 to 400; an unsafe floor (kind 13) 1500..1617
//   from 100 to 163; a solid block (kind 16) 1700..1800 from 100 to 300; a kind 14 object that
//   does not block at 1850.

#include <gtest/gtest.h>

#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

const std::string kData = std::string(QV_TEST_DATA_DIR) + "/levelmap/";
constexpr float kHeroHeight = 88.0f;

class TestLevel : public CGameControler {
public:
    TestLevel() = default;
};

class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        level = engine::makeRef<TestLevel>();
        map = CFrontground::CreateWithFile(0, kData + "collision.tmx");
        level->m_pFrontground = map.get();
        level->m_fSpeedY = 0.0f;
    }
    void TearDown() override {
        level->m_pFrontground = nullptr;
        engine::Director::getInstance().reset();
    }

    engine::RefPtr<TestLevel> level;
    engine::RefPtr<CFrontground> map;
};

TEST_F(CollisionTest, FeetOnARectangleTopOverlapIt) {
    struct Case {
        float x, y, halfWidth;
        bool inWall;
    };
    const Case cases[] = {
        {200.0f, 100.0f, 0.0f, true},    // feet exactly on the top: the probe of feet at 100.8
        {200.0f, 100.8f, 0.0f, false},   // standing 0.8 above it
        {481.0f, 101.0f, 20.0f, true},   // the box's right edge 1 inside the obstacle
        {480.0f, 101.0f, 20.0f, false},  // edges touching sideways do not count
        {620.0f, 131.0f, 20.0f, false},  // above the obstacle's and the ledge's tops
        {620.0f, 119.0f, 0.0f, false},   // x on the ledge's left edge
        {550.0f, 130.0f, 0.0f, true},    // feet on the obstacle's top
        {550.0f, 130.1f, 0.0f, false},  {550.0f, 20.0f, 0.0f, true},  // deep inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level->CheckInWall(c.x, c.y, c.halfWidth, kHeroHeight), c.inWall)
            << "x " << c.x << " y " << c.y << " half width " << c.halfWidth;
    }
    EXPECT_FALSE(level->m_bUnsafePos);  // rectangles never mark the position unsafe
}

TEST_F(CollisionTest, SlopeSurfaceUnderTheBodysCentre) {
    // The rising slope at x 750 is 25 high (surface 125); the falling one at 1000 is 50 (150).
    EXPECT_TRUE(level->CheckInWall(750.0f, 125.0f, 0.0f, kHeroHeight));
    EXPECT_FALSE(level->CheckInWall(750.0f, 125.5f, 0.0f, kHeroHeight));
    EXPECT_TRUE(level->CheckInWall(1000.0f, 150.0f, 0.0f, kHeroHeight));
    EXPECT_FALSE(level->CheckInWall(1000.0f, 150.5f, 0.0f, kHeroHeight));
    // The surface is taken at the centre, not at the box's edges: a wide box whose right edge
    // is over the high part still misses at the centre's height.
    EXPECT_FALSE(level->CheckInWall(750.0f, 126.0f, 40.0f, kHeroHeight));
}

TEST_F(CollisionTest, SlopeStepLiftsOntoTheSurfaceAndSetsTheSlope) {
    // At x 740 the slope stands 20 above its base line 100; probed 2 below the base, its surface
    // is at 118. Feet 10 below that are lifted by 10.8.
    float y = 108.0f;
    EXPECT_FALSE(level->CheckCrash(740.0f, y, 0.0f, kHeroHeight, 0.0f, true));
    EXPECT_FLOAT_EQ(y, 118.8f);
    EXPECT_EQ(level->m_iSlope, 1);

    // Falling fast onto the slope still lifts, but gives no slope rise.
    level->m_fSpeedY = -5.0f;
    y = 108.0f;
    EXPECT_FALSE(level->CheckCrash(740.0f, y, 0.0f, kHeroHeight, 0.0f, true));
    EXPECT_FLOAT_EQ(y, 118.8f);
    EXPECT_EQ(level->m_iSlope, 0);
}

TEST_F(CollisionTest, FeetJustAboveASlopeWalkDownItWhileADirectionIsHeld) {
    float y = 123.0f;  // 5 above the probed surface at 740
    EXPECT_FALSE(level->CheckCrash(740.0f, y, 0.0f, kHeroHeight, 0.0f, true));
    EXPECT_FLOAT_EQ(y, 123.0f);
    EXPECT_EQ(level->m_iSlope, 0);

    level->m_pButton[1] = 7;  // the right pad is held
    EXPECT_FALSE(level->CheckCrash(740.0f, y, 0.0f, kHeroHeight, 0.0f, true));
    EXPECT_EQ(level->m_iSlope, -1);

    y = 140.0f;  // well above: no slope
    EXPECT_FALSE(level->CheckCrash(740.0f, y, 0.0f, kHeroHeight, 0.0f, true));
    EXPECT_EQ(level->m_iSlope, 0);
}

TEST_F(CollisionTest, StepsBelowTheLimitAreClimbedHigherOnesBlock) {
    struct Case {
        float x;
        bool limitStep;
        bool blocked;
        float y;  // afterwards, from feet at 100.8
    };
    const Case cases[] = {
        {640.0f, true, false, 120.8f},   // the ledge: 20 above the feet, climbed
        {550.0f, true, true, 100.8f},    // the obstacle: 30 above, blocks, y unchanged
        {550.0f, false, false, 130.8f},  // without the limit it lifts
        {300.0f, true, false, 100.8f},   // open ground: free, y unchanged
        {1750.0f, true, true, 100.8f},   // the solid block is 200 high
    };
    for (const Case& c : cases) {
        float y = 100.8f;
        EXPECT_EQ(level->CheckCrash(c.x, y, 0.0f, kHeroHeight, 0.0f, c.limitStep), c.blocked)
            << "x " << c.x;
        EXPECT_FLOAT_EQ(y, c.y) << "x " << c.x;
    }
    // A lift raises the target above the surface.
    float y = 100.8f;
    EXPECT_FALSE(level->CheckCrash(640.0f, y, 0.0f, kHeroHeight, 3.0f, true));
    EXPECT_FLOAT_EQ(y, 123.8f);
}

TEST_F(CollisionTest, UnsafeFloorMarksThePositionAndLiftsOntoIt) {
    float y = 150.0f;  // 13 below the top at 163
    EXPECT_FALSE(level->CheckCrash(1550.0f, y, 0.0f, kHeroHeight, 0.0f, true));
    EXPECT_FLOAT_EQ(y, 163.8f);
    EXPECT_TRUE(level->m_bUnsafePos);

    level->m_bUnsafePos = false;
    EXPECT_TRUE(
        level->CheckInWall(1550.0f, 163.0f, 0.0f, kHeroHeight));  // solid: the probe finds it
    EXPECT_TRUE(level->m_bUnsafePos);
    level->m_bUnsafePos = false;
    EXPECT_FALSE(level->CheckInWall(1850.0f, 101.0f, 0.0f, kHeroHeight));  // kind 14 does not block
    EXPECT_FALSE(level->m_bUnsafePos);
}

TEST_F(CollisionTest, SinkingZoneHoldsAFallingHero) {
    // Falling inside the zone: the fall stops every frame, the run step halves and the jumps
    // come back, so the hero can jump out.
    for (int frame = 0; frame < 3; ++frame) {
        level->m_fHeroY = 250.0f;
        level->m_fSpeedY = -6.0f;
        level->m_iJump = 2;
        level->m_iSpeedDivide = 1;
        level->m_bInZone = false;
        level->m_bUnsafePos = false;
        EXPECT_FALSE(level->CheckInWall(1300.0f, 249.2f, 0.0f, kHeroHeight));
        EXPECT_FLOAT_EQ(level->m_fSpeedY, 0.0f);
        EXPECT_EQ(level->m_iJump, 0);
        EXPECT_EQ(level->m_iSpeedDivide, 2);
        EXPECT_TRUE(level->m_bInZone);
        EXPECT_TRUE(level->m_bUnsafePos);
    }

    // Rising through it changes nothing but the safe position.
    level->m_fSpeedY = 8.0f;
    level->m_iJump = 1;
    level->m_bInZone = false;
    EXPECT_FALSE(level->CheckInWall(1300.0f, 260.0f, 0.0f, kHeroHeight));
    EXPECT_FLOAT_EQ(level->m_fSpeedY, 8.0f);
    EXPECT_EQ(level->m_iJump, 1);
    EXPECT_FALSE(level->m_bInZone);

    // Sunk below 30: no more jumps, and the fall goes on.
    level->m_fHeroY = 20.0f;
    level->m_fSpeedY = -6.0f;
    level->m_iJump = 0;
    EXPECT_FALSE(level->CheckInWall(1300.0f, 150.0f, 0.0f, kHeroHeight));
    EXPECT_EQ(level->m_iJump, level->m_iJumpMax);
    EXPECT_FLOAT_EQ(level->m_fSpeedY, -6.0f);
}

TEST_F(CollisionTest, NoMapMeansNothingSolid) {
    level->m_pFrontground = nullptr;
    float y = 100.0f;
    EXPECT_FALSE(level->CheckInWall(200.0f, 100.0f, 0.0f, kHeroHeight));
    EXPECT_FALSE(level->CheckCrash(550.0f, y, 0.0f, kHeroHeight, 0.0f, true));
    EXPECT_FLOAT_EQ(y, 100.0f);
}

// Everything a query writes, to compare the two forms.
struct Outcome {
    bool result;
    float y;
    bool unsafe;
    int slope;
    float speedY;
    int jump;
    int divide;
    bool inZone;
    bool operator==(const Outcome&) const = default;
};

template <typename Query>
Outcome Run(TestLevel& level, float speedY, Query query) {
    level.m_bUnsafePos = false;
    level.m_iSlope = 9;
    level.m_fSpeedY = speedY;
    level.m_iJump = 1;
    level.m_iSpeedDivide = 1;
    level.m_bInZone = false;
    Outcome out{};
    out.result = query(out.y);
    out.unsafe = level.m_bUnsafePos;
    out.slope = level.m_iSlope;
    out.speedY = level.m_fSpeedY;
    out.jump = level.m_iJump;
    out.divide = level.m_iSpeedDivide;
    out.inZone = level.m_bInZone;
    return out;
}

// Sweeps bodies over the whole map and compares every answer of the parsed geometry with the
// answer read from the dictionaries.
int CompareForms(TestLevel& level, float mapWidth) {
    int differences = 0;
    for (float x = -20.0f; x < mapWidth + 20.0f; x += 11.3f) {
        for (float y = -10.0f; y < 480.0f; y += 5.3f) {
            for (float halfWidth : {0.0f, 20.0f}) {
                for (float speedY : {-6.0f, 0.0f}) {
                    level.m_fHeroY = y;
                    level.m_pButton[0] = static_cast<int>(x) % 2;
                    const auto wall = [&](auto form) {
                        return Run(level, speedY, [&](float& outY) {
                            outY = y;
                            return form(x, y, halfWidth);
                        });
                    };
                    const Outcome a = wall([&](float qx, float qy, float hw) {
                        return level.CheckInWall(qx, qy, hw, kHeroHeight);
                    });
                    const Outcome b = wall([&](float qx, float qy, float hw) {
                        return level.CheckInWallFromDictionaries(qx, qy, hw, kHeroHeight);
                    });
                    const auto crash = [&](bool dictionaries, bool limit) {
                        return Run(level, speedY, [&](float& outY) {
                            outY = y;
                            return dictionaries ? level.CheckCrashFromDictionaries(
                                                      x, outY, halfWidth, kHeroHeight, 0.5f, limit)
                                                : level.CheckCrash(x, outY, halfWidth, kHeroHeight,
                                                                   0.5f, limit);
                        });
                    };
                    differences += !(a == b);
                    differences += !(crash(false, true) == crash(true, true));
                    differences += !(crash(false, false) == crash(true, false));
                }
            }
        }
    }
    return differences;
}

TEST_F(CollisionTest, ParsedGeometryAnswersAsTheDictionariesDo) {
    EXPECT_EQ(CompareForms(*level, 2000.0f), 0);
}

TEST_F(CollisionTest, ParsedGeometryAnswersAsTheDictionariesDoOnGeneratedMaps) {
    const std::string root = engine::FileSystem::resourceRoot();
    engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
    int checked = 0;
    for (const char* file : {"Tile/0_0.tmx", "Tile/4_2.tmx", "Tile/10_0.tmx", "Tile/22_3.tmx"}) {
        if (!engine::FileSystem::exists(file))
            continue;
        map = CFrontground::CreateWithFile(0, file);
        level->m_pFrontground = map.get();
        EXPECT_EQ(CompareForms(*level, static_cast<float>(map->GetMapNums()) * 800.0f), 0) << file;
        ++checked;
    }
    engine::FileSystem::setResourceRoot(root);
    if (checked == 0)
        GTEST_SKIP() << "no generated level maps in " << QV_RESOURCE_DIR;
}

}  // namespace

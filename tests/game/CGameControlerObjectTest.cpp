// The level objects in play: kill zones, crates, the falling platform, the lift, keys and the
// door.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/ObjectFixture.h"

namespace {

using objecttest::At;
using objecttest::kStanding;
using objecttest::ObjectTest;

int ChildrenAtDepth(const engine::Node& parent, int depth) {
    int n = 0;
    for (const auto& child : parent.getChildren()) n += child->getZOrder() == depth ? 1 : 0;
    return n;
}

TEST_F(ObjectTest, TheTriggerBarrierStartsItsZoneOnceAndBothBarriersFallWhenItIsCleared) {
    Start({});
    // The hero at 300 is within 300 of the trigger; the rear barrier is numbered for the next
    // stage, so it rises when the zone starts.
    SetObjects({At(0, 500.0f, 96.0f, {{"index", "0"}, {"add", "1"}, {"num", "4"}}),
                At(0, 60.0f, 96.0f, {{"index", "1"}, {"add", "0"}, {"num", "0"}})});
    // The start takes the stage from 0 to 1, the rear barrier's number. Twenty passes leave time
    // for a second start, which would show as a higher stage.
    RunObjects(20);
    EXPECT_EQ(game->m_iSpawnStage, 1) << "the same trigger does not start the zone again";
    EXPECT_EQ(game->m_iNeedKill, 4);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Object(i).m_bSolid);
        EXPECT_TRUE(Object(i).m_bArmed);
        EXPECT_NE(Object(i).m_pNode, nullptr);
    }
    // Zero left to kill clears the zone: one pass takes down both barriers with their nodes, and
    // the stage stays at 1.
    game->m_iNeedKill = 0;
    RunObjects(1);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Object(i).m_bSolid);
        EXPECT_EQ(Object(i).m_pNode, nullptr);
        EXPECT_EQ(Object(i).m_pNode2, nullptr);
    }
    EXPECT_EQ(game->m_iSpawnStage, 1);
}

// Attacks are tried in the order they were added. Blast first: it breaks the crate, the shot meets
// nothing and flies on, so both are left. Shot first: it is used up on the crate and only the
// blast is left.
struct CrateCase {
    const char* name;
    bool shotFirst;
    std::size_t attacksLeft;  // the shot is used up only when it broke the crate
};

class CrateTest : public ObjectTest, public ::testing::WithParamInterface<CrateCase> {};

TEST_P(CrateTest, ABlastAndAShotInOneFrameBreakItOnceWithOneDrop) {
    Start({});
    SetObjects({At(1, 320.0f, 107.0f)});
    Object(0).m_fWidth = 68.0f;
    Object(0).m_fHeight = 50.0f;
    // The first pass wakes the crate and gives it its node; the attacks are added afterwards so
    // that both find it standing.
    RunObjects(1);
    ASSERT_NE(Object(0).m_pNode, nullptr);
    const auto blast = [&] { AddAttack(-1, 330.0f, 110.0f, 250); };
    const auto shot = [&] { AddAttack(1, 340.0f, 130.0f); };
    if (GetParam().shotFirst) {
        shot();
        blast();
    } else {
        blast();
        shot();
    }
    RunObjects(3);
    EXPECT_EQ(Object(0).m_pNode, nullptr);
    EXPECT_EQ(game->m_vItem.size(), 1u) << "a crate outside the tutorial always drops";
    EXPECT_EQ(Played("MS3/BoxBroken.mp3"), 1);
    EXPECT_EQ(game->m_vAttack.size(), GetParam().attacksLeft);
}

const CrateCase kCrateCases[] = {
    {"BlastFirst", false, 2},
    {"ShotFirst", true, 1},
};
// The case names become test names, so they must be unique and hold letters, digits or underscores
// only.
INSTANTIATE_TEST_SUITE_P(Crates, CrateTest, ::testing::ValuesIn(kCrateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectTest, AFallingPlatformFallsOnAfterTheHeroLeavesIt) {
    Start({});
    SetObjects({At(4, 250.0f, 60.0f)});
    Object(0).m_fWidth = 100.0f;
    Object(0).m_fHeight = 40.0f;
    game->m_fHeroY = 100.8f;
    RunObjects(2);
    ASSERT_TRUE(Object(0).m_bRunning);
    // His leaving must not stop the fall once m_bRunning is set. Ten later passes drop the
    // platform 150, 15 each on average, and the node keeps to m_fY.
    game->m_fHeroX = 2000.0f;  // gone
    RunObjects(20);
    const float before = Object(0).m_fY;
    RunObjects(10);
    EXPECT_FLOAT_EQ(Object(0).m_fY, before - 150.0f);
    EXPECT_FLOAT_EQ(Object(0).m_pNode->getPositionY(), Object(0).m_fY);
    RunObjects(20);
    EXPECT_EQ(Object(0).m_pNode, nullptr) << "well below the map its picture goes";
}

// The hero ends 21 clear of the lift's edge. A lift from 280 to 380 sends him to 259 or 401; one
// from 1060 to 1160 would send him left from 1070, but the block there makes it 1160 + 21 = 1181.
struct UnderLiftCase {
    const char* name;
    float heroX;
    float liftX;  // the lift is 100 wide
    float outX;   // where the hero ends up, clear of the lift
};

class UnderLiftTest : public ObjectTest, public ::testing::WithParamInterface<UnderLiftCase> {
protected:
    // A lift coming down on the hero's head, on its way to a low end under the ground.
    void LiftOverHead(float x) {
        SetObjects({At(3, x, 188.0f, {{"max", "300"}})});
        Object(0).m_fWidth = 100.0f;
        Object(0).m_fHeight = 30.0f;
        // The low end at 40 lies under the hero's 100.8, so the lift has to pass him to get there;
        // m_iDir -1 sends it down.
        Object(0).m_fStart = 40.0f;
        Object(0).m_iDir = -1;
    }
};

TEST_P(UnderLiftTest, AHeroOnTheGroundIsShovedOutToTheNearerSideHeCanStandOn) {
    const UnderLiftCase& c = GetParam();
    Start({});
    PlaceHero(c.heroX, kStanding, 300.0f);
    LiftOverHead(c.liftX);
    Frames(60);
    EXPECT_FLOAT_EQ(game->m_fHeroY, kStanding) << "not pressed into the floor";
    EXPECT_FLOAT_EQ(game->m_fHeroX, c.outX);
    EXPECT_LT(Object(0).m_fY, 100.0f) << "the lift went on down past him";
}

const UnderLiftCase kUnderLiftCases[] = {
    {"LeftIsNearer", 300.0f, 280.0f, 259.0f},
    {"RightIsNearer", 370.0f, 280.0f, 401.0f},
    // Left of this lift the fixture map has a block higher than a step.
    {"NearerSideWalled", 1070.0f, 1060.0f, 1181.0f},
};
INSTANTIATE_TEST_SUITE_P(Lifts, UnderLiftTest, ::testing::ValuesIn(kUnderLiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a fixture that also serves TEST_P, so GetParam must not be called here.
TEST_F(UnderLiftTest, WithWallsAtBothSidesTheLiftWaitsForTheHero) {
    Start({});
    // The hero stands in the middle of a lift from 300 to 400. Stepping out would put him at 279
    // or 421, and the blocks cover 240 to 290 and 410 to 460, so neither side is free and the lift
    // holds at 188.
    PlaceHero(350.0f, kStanding, 300.0f);
    SetObjects({At(3, 300.0f, 188.0f, {{"max", "300"}}), At(10, 240.0f, 96.0f, {{"type", "1"}}),
                At(10, 410.0f, 96.0f, {{"type", "1"}})});
    Object(0).m_fWidth = 100.0f;
    Object(0).m_fHeight = 30.0f;
    Object(0).m_fStart = 40.0f;
    Object(0).m_iDir = -1;
    for (int wall : {1, 2}) Object(wall).m_fWidth = 50.0f;
    Frames(30);
    EXPECT_FLOAT_EQ(game->m_fHeroY, kStanding);
    EXPECT_FLOAT_EQ(game->m_fHeroX, 350.0f);
    EXPECT_FLOAT_EQ(Object(0).m_fY, 188.0f);
    game->m_fHeroX = 900.0f;  // gone
    Frames(10);
    EXPECT_LT(Object(0).m_fY, 188.0f) << "and goes on down when he has left";
}

TEST_F(UnderLiftTest, AHeroInTheAirUnderItIsCarriedDown) {
    Start({});
    LiftOverHead(280.0f);
    Object(0).m_fY = 230.0f;
    game->m_fHeroY = 150.0f;
    // The two passes after that lower him by 2 each, from 150 to 146, and with air below him he is
    // not shoved aside.
    RunObjects(3);  // the first wakes it
    EXPECT_FLOAT_EQ(game->m_fHeroY, 146.0f);
    EXPECT_FLOAT_EQ(game->m_fHeroX, 300.0f);
}

TEST_F(ObjectTest, AWallTakesEachSwingOnceStopsShotsAndFallsToTheBladeOrABlast) {
    Start({});
    SetObjects({At(10, 320.0f, 96.0f, {{"type", "1"}}), At(10, 2000.0f, 96.0f, {{"type", "1"}})});
    RunObjects(1);
    MapObject& wall = Object(0);
    ASSERT_TRUE(wall.m_bSolid);
    // The wall starts with 249 in m_iAdd: swings of 100 leave 149, then 49, and the third breaks
    // it. A spent swing stays in m_vAttack, so a second strike by an old one would show in these
    // numbers.
    const auto swing = [&] {
        AttackingObject* blade = AddAttack(0, 300.0f, 100.0f, 100);
        blade->m_iTime = 10;  // inside the blade's window
        blade->m_fWidth = 80.0f;
        blade->m_fHeight = 80.0f;
    };
    swing();
    RunObjects(5);
    EXPECT_EQ(wall.m_iAdd, 149) << "one swing strikes once";
    EXPECT_EQ(game->m_vAttack.size(), 1u);
    AddAttack(1, 330.0f, 140.0f);
    RunObjects(1);
    EXPECT_EQ(game->m_vAttack.size(), 1u) << "the shot is stopped";
    EXPECT_EQ(wall.m_iAdd, 149);
    swing();
    RunObjects(1);
    EXPECT_EQ(wall.m_iAdd, 49);
    EXPECT_TRUE(wall.m_bSolid);
    swing();
    RunObjects(1);
    EXPECT_FALSE(wall.m_bSolid);
    EXPECT_EQ(wall.m_pNode, nullptr);
    EXPECT_EQ(Played("MS2/wallbroken.mp3"), 1);

    // A blast left of the wall's first 200 points breaks it at once.
    game->m_vAttack.clear();
    // The second wall, at 2000, becomes solid only once the hero is near, and it must be solid
    // before the blast comes. The blast at 2150 is 150 into the wall, within the 200.
    game->m_fHeroX = 1900.0f;
    RunObjects(1);
    ASSERT_TRUE(Object(1).m_bSolid);
    AddAttack(-1, 2150.0f, 100.0f, 250);
    RunObjects(1);
    EXPECT_FALSE(Object(1).m_bSolid);
}

// Only the three drawn key spots show a key; three keys open the door, any other count shows
// the one hint.
TEST_F(ObjectTest, ThreeKeysOpenTheDoor) {
    Start({});
    // These are index values, counted from 1, while Object counts from 0: picks 2, 4 and 5 are
    // objects 1, 3 and 4.
    game->m_aRandomPick = {2, 4, 5};
    std::vector<objecttest::Props> objects;
    for (int index = 1; index <= 5; ++index)
        objects.push_back(
            At(15, 100.0f * static_cast<float>(index), 96.0f, {{"index", std::to_string(index)}}));
    objects.push_back(At(16, 640.0f, 96.0f));
    SetObjects(objects);
    RunObjects(1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Object(i).m_pNode != nullptr, i == 1 || i == 3 || i == 4);
    }
    // He visits all five spots; the two without a key add nothing, so the count ends at 3.
    for (int i = 0; i < 5; ++i) {
        game->m_fHeroX = Object(i).m_fX + 40.0f;
        game->m_fHeroY = kStanding;
        RunObjects(2);
    }
    EXPECT_EQ(game->m_iKeyNum, 3);
    EXPECT_EQ(Played("MS2/getKey.mp3"), 3);
    MapObject& door = Object(5);
    ASSERT_TRUE(door.m_bSolid);
    game->m_fHeroX = door.m_fX - 20.0f;
    RunObjects(1);
    EXPECT_FALSE(door.m_bSolid);
    EXPECT_EQ(Played("MS2/opendoor.mp3"), 1);
    EXPECT_EQ(game->m_pKeyTip, nullptr);
}

struct DoorCase {
    int keys;
};

class DoorHintTest : public ObjectTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorHintTest, ATouchWithoutThreeKeysShowsOneHintAgainAndAgain) {
    Start({});
    SetObjects({At(16, 320.0f, 96.0f)});
    game->m_iKeyNum = GetParam().keys;
    // Taken before the first touch; one more than this after every touch shows that hints do not
    // pile up.
    const int others = ChildrenAtDepth(*game, 18);
    for (int touch = 0; touch < 3; ++touch) {
        game->m_fHeroX = 300.0f;
        RunObjects(2);
        ASSERT_NE(game->m_pKeyTip, nullptr);
        EXPECT_EQ(ChildrenAtDepth(*game, 18), others + 1);
        game->m_fHeroX = 100.0f;
        RunObjects(2);
    }
    EXPECT_TRUE(Object(0).m_bSolid);
    EXPECT_EQ(Played("MS2/opendoor.mp3"), 0);
    // With the hint up, this call takes it down again.
    game->KeyTip();
    EXPECT_EQ(ChildrenAtDepth(*game, 18), others);
}

// The 4 is here because the door wants exactly three keys, not at least three.
const DoorCase kDoorCases[] = {{0}, {2}, {4}};
INSTANTIATE_TEST_SUITE_P(Keys, DoorHintTest, ::testing::ValuesIn(kDoorCases),
                         [](const auto& info) { return std::to_string(info.param.keys); });

}  // namespace

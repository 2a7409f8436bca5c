// The hazards in play: spikes, the poison trap, oil cans and the jumping fish.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/ObjectFixture.h"

namespace {

using objecttest::At;
using objecttest::kStanding;
using objecttest::ObjectTest;

// The first pass hurts at once for 10. Loop frame 1 is therefore the first cooldown frame and
// frame 51 the next hurt, which brings the total to 20 and holds it there through frame 60.
TEST_F(ObjectTest, SpikesSlowTheHeroEvenDuringTheirCooldown) {
    Start({});
    SetObjects({At(5, 280.0f, 96.0f)});
    Object(0).m_fWidth = 64.0f;
    Object(0).m_fHeight = 24.0f;
    game->m_fHeroY = 100.0f;
    const int hurt = game->m_iBeAttackTotal;
    RunObjects(1);
    for (int frame = 1; frame <= 60; ++frame) {
        // Reset before each pass, so a 2 read afterwards must have been set by that same pass and
        // not left from an earlier one.
        game->m_iSpeedDivide = 1;
        RunObjects(1);
        SCOPED_TRACE(frame);
        ASSERT_EQ(game->m_iSpeedDivide, 2);
        // One hurt at once, the next 50 frames later.
        ASSERT_EQ(game->m_iBeAttackTotal - hurt, frame <= 50 ? 10 : 20);
    }
}

// A landing is counted when m_bRunning goes from false to true between two frames, so a splash
// lasting several frames counts once. Two landings within 700 frames show that the cycle repeats.
TEST_F(ObjectTest, ADripFormsFallsAndSplashesAgainAndAgainWhileTheHeroIsNear) {
    Start({});
    SetObjects({At(7, 700.0f, 300.0f, {{"type", "1"}, {"max", "100"}})});
    int landings = 0;
    bool landed = false;
    float lowest = 300.0f;
    for (int frame = 0; frame < 700; ++frame) {
        Frames(1);
        const MapObject& drip = Object(0);
        lowest = std::min(lowest, drip.m_fY);
        if (drip.m_bRunning && !landed)
            ++landings;
        landed = drip.m_bRunning;
    }
    EXPECT_EQ(landings, 2);
    EXPECT_FLOAT_EQ(lowest, 100.0f);
    EXPECT_EQ(Played("MS/Sound/EfDrops.mp3"), 2);
    EXPECT_EQ(game->m_iBeAttackTotal, 0) << "the hero stands 400 away";
}

struct TrapCase {
    int frames;
    int bloodLost;
};

class PoisonTrapTest : public ObjectTest, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(PoisonTrapTest, TwentyFiveFramesOnItCostNothingThenOneHealthInTen) {
    Start({});
    // The trap's top is 0.8 under the standing hero.
    SetObjects({At(13, 240.0f, kStanding - 0.8f - 63.0f)});
    // This pass stays outside the counted frames, and the height is read after it, so the drop
    // measured at the end is that of the counted frames alone.
    RunObjects(1);
    const float heroY = game->m_fHeroY;
    engine::Node* bubbles = nullptr;
    for (int frame = 1; frame <= GetParam().frames; ++frame) {
        // Cleared each time, so the flag must be raised again by the pass under test. After the
        // loop it holds the result of the last frame.
        game->m_bGreen = false;
        RunObjects(1);
        if (frame > 25) {
            ASSERT_TRUE(game->m_bGreen) << frame;
            if (bubbles == nullptr)
                bubbles = game->m_pPrisonEffect;
            ASSERT_EQ(game->m_pPrisonEffect, bubbles) << "one burst at a time";
        }
    }
    EXPECT_EQ(100 - game->m_iBlood, GetParam().bloodLost);
    EXPECT_EQ(game->m_bGreen, GetParam().frames > 25);
    // The hero sinks 1 a frame for at most 40 frames: the 36-frame case ends 36 lower, the
    // 60-frame case 40 lower.
    EXPECT_FLOAT_EQ(heroY - game->m_fHeroY, static_cast<float>(std::min(GetParam().frames, 40)));
}

// Health goes on frames 26, 36, 46 and 56. The pairs 25/26 and 35/36 sit on both sides of a step,
// and 60 frames have passed all four.
const TrapCase kTrapCases[] = {{25, 0}, {26, 1}, {35, 1}, {36, 2}, {60, 4}};
INSTANTIATE_TEST_SUITE_P(Frames, PoisonTrapTest, ::testing::ValuesIn(kTrapCases),
                         [](const auto& info) { return std::to_string(info.param.frames); });

struct ChainCase {
    const char* name;
    float secondX;
    bool secondGoesOff;
};

class OilCanTest : public ObjectTest, public ::testing::WithParamInterface<ChainCase> {};

// The shot clears the first can's m_bRunning at once, while the second can's flag falls when the
// blast reaches it. The cans stand 140 apart in the near case and 280 in the far one.
TEST_P(OilCanTest, ACanGoesOffTheNextWithinItsBlast) {
    Start({});
    SetObjects({At(14, 420.0f, 96.0f), At(14, GetParam().secondX, 96.0f)});
    Frames(1);
    ASSERT_NE(Object(0).m_pNode, nullptr);
    AddAttack(1, 420.0f, 130.0f);
    Frames(1);
    EXPECT_FALSE(Object(0).m_bRunning);
    EXPECT_EQ(Object(0).m_pNode, nullptr);
    // 2.4 s of blinking, then the blast.
    Frames(130);
    // At 60 frames a second 2.4 s is 144 frames, so the check after 130 comes before the blast and
    // the one after 160 follows it.
    EXPECT_TRUE(Object(1).m_bRunning);
    Frames(30);
    EXPECT_EQ(!Object(1).m_bRunning, GetParam().secondGoesOff);
}

const ChainCase kChainCases[] = {
    {"Near", 560.0f, true},
    {"Far", 700.0f, false},
};
INSTANTIATE_TEST_SUITE_P(Chains, OilCanTest, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// m_iType holds the frames the fish still has to wait and is 0 during a jump. A missed jump sets
// it to 300, recovery from a stun to 1000.
TEST_F(ObjectTest, AStunnedFishRecoversOnceAndWaitsLongerThanAfterAMissedJump) {
    Start({});
    game->m_fHeroX = 1200.0f;  // out of its reach, not out of its waking range
    SetObjects({At(18, 700.0f, 10.0f)});
    RunObjects(1);
    MapObject& fish = Object(0);
    ASSERT_NE(fish.m_pNode3, nullptr);
    RunObjects(100);
    ASSERT_EQ(fish.m_iType, 0);
    // A missed jump: back under the water for 300 frames.
    int frames = 0;
    while (fish.m_iType == 0 && frames++ < 200) RunObjects(1);
    // The loop above gives up after 200 frames, so a fish that never comes down fails here instead
    // of hanging the run.
    EXPECT_EQ(fish.m_iType, 300);
    EXPECT_FLOAT_EQ(fish.m_fX, 700.0f);
    RunObjects(300);
    // A shot mid-jump stuns it for 30 frames; a second shot does not restart the count.
    RunObjects(20);
    AddAttack(1, fish.m_fX, fish.m_fY);
    RunObjects(1);
    ASSERT_TRUE(fish.m_bShown);
    // The shot is taken away by hand so that it cannot hit again in the next passes.
    game->m_vAttack.clear();
    RunObjects(10);
    AddAttack(1, fish.m_fX, fish.m_fY);
    RunObjects(1);
    game->m_vAttack.clear();
    // 10 + 1 + 18 makes 29 frames since the first hit, so the fish is still stunned. The next pass
    // is the 30th; had the second shot restarted the count, it would stay stunned past it.
    RunObjects(18);
    EXPECT_TRUE(fish.m_bShown);
    RunObjects(1);
    EXPECT_FALSE(fish.m_bShown);
    EXPECT_EQ(fish.m_iType, 1000);
    EXPECT_FLOAT_EQ(fish.m_fSpeed, -5.0f);
    EXPECT_TRUE(fish.m_bCanHit);
}

}  // namespace

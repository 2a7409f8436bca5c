// Hero controls and movement on real frames of level 0: touches through the director, the loop's
// movement steps against the fixture map's ground, step, wall and slope.

#include <gtest/gtest.h>

#include "classes/CFlashControl.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ControlButtons.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace {

using leveltest::LevelTest;

// The hero's height at rest on the fixture's flat ground. On the step, 20 higher, he rests at
// 120.8.
constexpr float kStanding = 100.8f;

engine::Point Centre(int button) {
    return {ControlButtons::kButtons[button].x, ControlButtons::kButtons[button].y};
}

class MoveTest : public LevelTest {
protected:
    // The id stands for a finger: a Press and its Release need the same one. Release lifts at the
    // button's centre, so a test that lifts elsewhere calls Up itself.
    void Press(int id, int button) { Down(id, Centre(button).x, Centre(button).y); }
    void Release(int id, int button) { Up(id, Centre(button).x, Centre(button).y); }
};

TEST_F(MoveTest, AFingerSlidesFromTheLeftPadOntoTheRightPad) {
    StartLevel(0);
    PlaceHero(600.0f, 120.8f, 400.0f);
    Press(1, ControlButtons::kLeft);
    EXPECT_EQ(game->m_pButton[ControlButtons::kLeft], 1);
    // The touch sets m_pButton at once, but facing and position change only in a frame, so the
    // pads are checked before Frames and the rest after it.
    Frames(1);
    EXPECT_EQ(game->m_fFace, -1.0f);
    Move(1, Centre(ControlButtons::kRight).x, Centre(ControlButtons::kRight).y);
    EXPECT_EQ(game->m_pButton[ControlButtons::kLeft], 0);
    EXPECT_EQ(game->m_pButton[ControlButtons::kRight], 1);
    const float x = game->m_fHeroX;
    Frames(1);
    EXPECT_EQ(game->m_fFace, 1.0f);
    EXPECT_FLOAT_EQ(game->m_fHeroX, x + 4.3f);
    // A second finger on the other pad is ignored while one direction is held.
    Press(2, ControlButtons::kLeft);
    EXPECT_EQ(game->m_pButton[ControlButtons::kLeft], 0);
}

// Sliding 100 to the side lets fire go, yet a slide of 300 does not, nor does a lift out there
// while another finger is down.
TEST_F(MoveTest, FireStaysHeldWhenTheFingerSlidesFarAway) {
    StartLevel(0);
    Press(1, ControlButtons::kLeft);
    Press(2, ControlButtons::kFire);
    EXPECT_TRUE(game->m_bFire);
    Move(2, 710.0f - 300.0f, 50.0f);  // more than 250 beyond the button
    EXPECT_TRUE(game->m_bFire);
    Up(2, 410.0f, 50.0f);  // lifted outside the button, another finger still down
    EXPECT_TRUE(game->m_bFire);
    // Finger 1 was on the left pad, but with no finger left on the screen fire is dropped too;
    // otherwise the gun would go on firing.
    Release(1, ControlButtons::kLeft);  // the last finger
    EXPECT_FALSE(game->m_bFire);
    EXPECT_EQ(game->m_pButton[ControlButtons::kFire], 0);

    Press(3, ControlButtons::kFire);
    Move(3, 710.0f - 100.0f, 50.0f);  // beside the button: let go
    EXPECT_FALSE(game->m_bFire);
}

// A hero with two jumps gets nothing from the third press, so his speed is what four frames of
// gravity left of the second: 14 - 4 * 0.8 = 10.8. Hero type 2 gets a new, weaker launch of 11.8.
struct JumpCase {
    int heroType;
    int jumps;         // jumps the hero makes of three presses
    float thirdSpeed;  // vertical speed right after the third press
};

class JumpTest : public MoveTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, OnlyHeroType2JumpsAThirdTime) {
    const JumpCase c = GetParam();
    GameApp::s_HeroType = c.heroType;
    StartLevel(0);
    PlaceHero(300.0f, kStanding, 300.0f);
    Frames(1);
    for (int press = 1; press <= 3; ++press) {
        Press(10 + press, ControlButtons::kJump);
        // The first two presses get four frames each, so the next one comes in mid-air. None runs
        // after the third, as gravity would take 0.8 off the expected speed.
        if (press < 3) {
            EXPECT_FLOAT_EQ(game->m_fSpeedY, 14.0f);
            Release(10 + press, ControlButtons::kJump);
            Frames(4);
        }
    }
    EXPECT_EQ(game->m_iJump, c.jumps);
    EXPECT_FLOAT_EQ(game->m_fSpeedY, c.thirdSpeed);
    // A press stores 20 here, where the pads store 1, even when it gives no jump.
    EXPECT_EQ(game->m_pButton[ControlButtons::kJump], 20);
}

INSTANTIATE_TEST_SUITE_P(Heroes, JumpTest,
                         ::testing::Values(JumpCase{0, 2, 14.0f - 4 * 0.8f},
                                           JumpCase{2, 3, 11.8f}));

// The dial turns half a degree per point and stops at 60: 20 points give 10 degrees, 22 give 11,
// and 200 show 60 instead of 100. Exactly 10 is not enough to switch.
struct DialCase {
    float moveUp;  // points the finger moves up on the gun dial
    float turned;  // degrees the dial shows
    bool switched;
};

class DialTest : public MoveTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(DialTest, TheGunDialSwitchesBeyondTenDegrees) {
    const DialCase c = GetParam();
    StartLevel(0);
    Frames(1);
    ASSERT_EQ(game->m_iWeaponSlot, 1);
    const ControlButtons::DialTurn turn = ControlButtons::DialTurnFor(true);
    Down(5, turn.start.x, turn.start.y);
    EXPECT_EQ(game->m_iSwitchTouch, 5);
    Move(5, turn.start.x, turn.start.y + c.moveUp);
    EXPECT_FLOAT_EQ(game->m_pDialGun->getRotation(), c.turned);
    Up(5, turn.start.x, turn.start.y + c.moveUp);
    EXPECT_EQ(game->m_iSwitchTouch, 0);
    EXPECT_EQ(game->m_iWeaponSlot, c.switched ? 0 : 1);
    EXPECT_EQ(g_pHero->m_iHeroWeapon, game->m_iWeaponSlot);
    EXPECT_EQ(game->m_pDialMelee->isVisible(), c.switched);
    EXPECT_EQ(game->m_pDialGun->isVisible(), !c.switched);
    // A turn that falls short springs back to 0; after a switch the gun dial keeps its angle,
    // hidden.
    EXPECT_FLOAT_EQ(game->m_pDialGun->getRotation(), c.switched ? c.turned : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Angles, DialTest,
                         ::testing::Values(DialCase{20.0f, 10.0f, false},
                                           DialCase{22.0f, 11.0f, true},
                                           DialCase{200.0f, 60.0f, true}));

TEST_F(MoveTest, TheDesktopDialTurnSwitchesBothWays) {
    StartLevel(0);
    for (int expected : {0, 1}) {
        // Asked for in each pass, because the turn depends on the weapon in hand: slot 1 to 0
        // first, then 0 back to 1.
        const ControlButtons::DialTurn turn = ControlButtons::DialTurnFor(game->m_iWeaponSlot == 1);
        Down(6, turn.start.x, turn.start.y);
        Move(6, turn.end.x, turn.end.y);
        Up(6, turn.end.x, turn.end.y);
        EXPECT_EQ(game->m_iWeaponSlot, expected);
    }
}

TEST_F(MoveTest, KnockBackPushesTheHeroAndIgnoresInput) {
    StartLevel(0);
    PlaceHero(500.0f, kStanding, 400.0f);
    Frames(1);
    const int action = game->m_pHero->GetAction();
    // Set before the presses, so both arrive during the knock-back. Three frames at 5 then take
    // the hero from 500 to 485 against the held right pad, and from 400 to 385 on the screen, so
    // the map does not scroll.
    game->m_iHurt = 20;
    Press(1, ControlButtons::kRight);
    Press(2, ControlButtons::kJump);
    EXPECT_EQ(game->m_iJump, 0);
    EXPECT_FLOAT_EQ(game->m_fSpeedY, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(game->m_fHeroX, 485.0f);  // 5 a frame away from its facing, on the screen
    EXPECT_FLOAT_EQ(game->m_fHeroScreenX, 385.0f);
    EXPECT_EQ(game->m_fFace, 1.0f);
    EXPECT_EQ(game->m_pHero->GetAction(), action);
    Press(3, ControlButtons::kGrenade);
    EXPECT_EQ(game->m_iGrenadeNum, 3);
}

// The edge is checked before the step, so a step may overshoot it: from 21 the hero goes to 16.7,
// while at 20 he stays.
struct EdgeCase {
    int button;
    float heroX;
    float screenX;
    float step;  // expected horizontal step of one frame
};

class EdgeTest : public MoveTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, TheHeroStopsAtTheScreenEdges) {
    const EdgeCase c = GetParam();
    StartLevel(0);
    PlaceHero(c.heroX, kStanding, c.screenX);
    Press(1, c.button);
    Frames(1);
    EXPECT_FLOAT_EQ(game->m_fHeroX, c.heroX + c.step);
    EXPECT_FLOAT_EQ(game->m_fHeroScreenX, c.screenX + c.step);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest,
                         ::testing::Values(EdgeCase{ControlButtons::kLeft, 20.0f, 20.0f, 0.0f},
                                           EdgeCase{ControlButtons::kLeft, 21.0f, 21.0f, -4.3f},
                                           EdgeCase{ControlButtons::kRight, 2280.0f, 780.0f, 0.0f},
                                           EdgeCase{ControlButtons::kRight, 2270.0f, 779.0f,
                                                    4.3f}));

TEST_F(MoveTest, TheMapScrollsWhileTheHeroHoldsTheMiddle) {
    StartLevel(0);
    PlaceHero(1200.0f, kStanding, 400.0f);
    Press(1, ControlButtons::kRight);
    Frames(10);
    // Ten steps of 4.3 make 43, and the map takes all of it: the layer's x is screen x minus level
    // x, 400 - 1243 = -843.
    EXPECT_FLOAT_EQ(game->m_fHeroScreenX, 400.0f);
    EXPECT_NEAR(game->m_fHeroX, 1243.0f, 1e-3f);
    EXPECT_NEAR(game->m_pFrontground->getPositionX(), 400.0f - 1243.0f, 1e-3f);
}

TEST_F(MoveTest, TheHeroStepsUpLowLedgesAndSlopesButNotWalls) {
    StartLevel(0);
    // A step 20 high: climbed.
    PlaceHero(590.0f, kStanding, 300.0f);
    Press(1, ControlButtons::kRight);
    Frames(6);
    EXPECT_FLOAT_EQ(game->m_fHeroY, 120.8f);
    // A wall 30 high: blocked, the hero keeps its height.
    Release(1, ControlButtons::kRight);
    PlaceHero(990.0f, kStanding, 300.0f);
    Press(2, ControlButtons::kRight);
    // Twenty free steps would end at 1076, so 1000 or less proves the wall held.
    Frames(20);
    EXPECT_LE(game->m_fHeroX, 1000.0f);
    EXPECT_FLOAT_EQ(game->m_fHeroY, kStanding);
    EXPECT_EQ(game->m_fFace, 1.0f);
    // The slope lifts the hero a little every step.
    Release(2, ControlButtons::kRight);
    PlaceHero(1290.0f, kStanding, 300.0f);
    Press(3, ControlButtons::kRight);
    Frames(20);
    EXPECT_GT(game->m_fHeroX, 1350.0f);
    // The slope starts at x 1300 and rises 50 over 200. Twenty steps end near 1376, which gives 98
    // + 19 + 0.8 = 117.8. The tolerance of 1.5 is a little more than one step's rise, 4.3 / 4 =
    // 1.075.
    const float expected = 98.0f + (game->m_fHeroX - 1300.0f) * 50.0f / 200.0f + 0.8f;
    EXPECT_NEAR(game->m_fHeroY, expected, 1.5f);
    EXPECT_EQ(game->m_iSlope, 1);
}

TEST_F(MoveTest, HealingAtFullHealthKeepsTheHealBox) {
    StartLevel(0);
    Frames(1);
    Press(1, ControlButtons::kHeal);
    EXPECT_EQ(game->m_iHealBoxNum, 2);
    game->m_iBlood = 40;
    Release(1, ControlButtons::kHeal);
    Press(2, ControlButtons::kHeal);
    EXPECT_EQ(game->m_iBlood, 100);
    EXPECT_EQ(game->m_iHealBoxNum, 1);
    // One of the two boxes is spent by now: the node tagged 221 is hidden and 220 still shows.
    EXPECT_TRUE(game->getChildByTag(220)->isVisible());
    EXPECT_FALSE(game->getChildByTag(221)->isVisible());
    EXPECT_TRUE(game->getChildByTag(226)->isVisible());
}

TEST_F(MoveTest, TheHeroRunsJumpsAndFallsWithTheGun) {
    StartLevel(0);
    PlaceHero(300.0f, kStanding, 300.0f);
    Frames(2);
    EXPECT_EQ(game->m_pHero->GetAction(), 1);  // stand
    Press(1, ControlButtons::kRight);
    Frames(1);
    EXPECT_EQ(game->m_pHero->GetAction(), 2);  // run
    Press(2, ControlButtons::kJump);
    Frames(1);
    EXPECT_EQ(game->m_pHero->GetAction(), 3);  // jump up
    // Gravity of 0.8 uses up the launch of 14 in 17.5 frames, so 21 frames after the press the
    // hero is on his way down.
    Frames(20);
    EXPECT_EQ(game->m_pHero->GetAction(), 4);  // fall
    // Finger 2 still holds the button; another finger on it counts as a new press and starts the
    // double jump.
    Press(3, ControlButtons::kJump);
    Frames(1);
    EXPECT_EQ(game->m_pHero->GetAction(), 5);  // the double jump's spin
    EXPECT_TRUE(game->m_bJumpSwitch);
    Frames(120);
    EXPECT_EQ(game->m_iJump, 0);
    EXPECT_EQ(game->m_pHero->GetAction(), 2);  // landed, running again
    EXPECT_FALSE(game->m_bJumpSwitch);
}

}  // namespace

namespace {

TEST_F(MoveTest, TheDesktopFindsTheButtonsOfTheRunningLevel) {
    EXPECT_FALSE(ControlButtons::LiveButtonCentre(ControlButtons::kJump).has_value());
    EXPECT_FALSE(ControlButtons::LiveDialTurn().has_value());
    // Set before StartLevel: a level that starts without grenades has no grenade button to find,
    // while jump and heal are there.
    GameApp::s_GrenadeNum = 0;
    StartLevel(0);
    const std::optional<engine::Point> jump =
        ControlButtons::LiveButtonCentre(ControlButtons::kJump);
    ASSERT_TRUE(jump.has_value());
    EXPECT_EQ(*jump, Centre(ControlButtons::kJump));
    EXPECT_FALSE(ControlButtons::LiveButtonCentre(ControlButtons::kGrenade).has_value());
    EXPECT_TRUE(ControlButtons::LiveButtonCentre(ControlButtons::kHeal).has_value());
    EXPECT_FALSE(ControlButtons::LiveButtonCentre(ControlButtons::kCount).has_value());
    const std::optional<ControlButtons::DialTurn> turn = ControlButtons::LiveDialTurn();
    ASSERT_TRUE(turn.has_value());
    EXPECT_EQ(turn->start, ControlButtons::kDialTurnFromGun.start);
}

}  // namespace

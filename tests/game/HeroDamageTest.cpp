// Damage to the hero and the frame's death test on level 0's fixture map (ground at 100): health
// at and below zero with and without heal boxes, one feedback for several hits in a frame, the
// portrait by health and the low-health warning, and falls into a pit.

#include <gtest/gtest.h>

#include "classes/CFrontground.h"
#include "classes/ControlButtons.h"
#include "classes/ccbControlMenu.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::CombatTest;

// Puts a running level into a known state, either by writing the health fields or by calling
// BeAttack, then steps whole frames and reads back the fields, the head-up nodes by tag and the
// sounds played. BeAttack takes the health at once, but the heal box or the revival panel comes
// only with the next frame, so outcomes are checked after Frames. Each test calls Begin first,
// since it starts the level the other calls work on.
constexpr int kPanelTag = 194;  // the revival panel's dimming layer

class HeroDamageTest : public CombatTest {
protected:
    // Clears the monsters so that none adds hits of its own to the exact health values checked
    // below.
    void Begin() {
        Start({});
        game->m_pFrontground->GetMonsterObjects().clear();
    }
    bool PanelShown() const { return game->m_bDialog && game->getChildByTag(kPanelTag) != nullptr; }
    // A missing node counts as hidden, so a wrong tag fails an expectation of true but passes one
    // of false.
    bool Shown(int tag) const {
        engine::Node* node = game->getChildByTag(tag);
        return node != nullptr && node->isVisible();
    }
};

// The starting health and boxes, then what one frame must make of them. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct HealthCase {
    const char* name;
    int blood;
    int boxes;
    int bloodAfter;
    int boxesAfter;
    bool dead;
};

class HealthAtZero : public HeroDamageTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthAtZero, OnlyHealthBelowZeroWithoutABoxKills) {
    const HealthCase& c = GetParam();
    Begin();
    game->m_iBlood = c.blood;
    game->m_iHealBoxNum = c.boxes;
    // The count was written straight into the field, so the icons are brought in line with it
    // before the frame runs.
    game->RefreshHealIcons();
    Frames(1);
    EXPECT_EQ(game->m_iBlood, c.bloodAfter);
    EXPECT_EQ(game->m_iHealBoxNum, c.boxesAfter);
    EXPECT_EQ(PanelShown(), c.dead);
    EXPECT_FALSE(game->m_bDead) << "the panel decides; the hero is not given up yet";
    // Full and empty icons are complementary pairs: with one box left, 220 is full while 226 and
    // 227 show empty.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Shown(220 + k), c.boxesAfter > k) << "full icon " << k;
        EXPECT_EQ(Shown(225 + k), c.boxesAfter <= k) << "empty icon " << k;
    }
    EXPECT_EQ(Played("MS2/heal.mp3"), c.boxes > 0 && c.blood <= 0 ? 1 : 0);
    if (!c.dead) {
        Frames(30);
        EXPECT_EQ(game->m_iBlood, c.bloodAfter) << "nothing more happens while nothing hits";
        EXPECT_FALSE(PanelShown());
    }
}

// The cases sit around zero because the two limits differ: a box is spent at zero or below, but
// death needs health below zero. A box sets the health to 100 instead of adding to it, so -80 also
// ends at 100.
const HealthCase kHealthCases[] = {
    {"ExactlyZeroWithoutABoxStaysAlive", 0, 0, 0, 0, false},
    {"BelowZeroWithoutABoxDies", -1, 0, -1, 0, true},
    {"ExactlyZeroSpendsABox", 0, 2, 100, 1, false},
    {"FarBelowZeroSpendsABox", -80, 1, 100, 0, false},
    {"PositiveHealthKeepsTheBoxes", 1, 3, 1, 3, false},
};

INSTANTIATE_TEST_SUITE_P(Health, HealthAtZero, ::testing::ValuesIn(kHealthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroDamageTest, HealBoxesSaveTheHeroFromEveryHitUntilTheyRunOut) {
    Begin();
    game->m_iHealBoxNum = 3;
    for (int box = 3; box >= 1; --box) {
        // 250 takes the health from 100 to -150, and the box still restores the full 100: the
        // overshoot is not carried over.
        game->BeAttack(250);
        Frames(1);
        EXPECT_EQ(game->m_iBlood, 100) << "saved by box " << box;
        EXPECT_EQ(game->m_iHealBoxNum, box - 1);
        EXPECT_FALSE(PanelShown());
    }
    // 101 is the smallest hit that kills from full health, as it leaves -1; a hit of 100 would
    // leave 0, which is survived.
    game->BeAttack(101);
    Frames(1);
    EXPECT_TRUE(PanelShown()) << "no box is left";
}

TEST_F(HeroDamageTest, SeveralHitsInOneFrameEachTakeHealthButFeedBackOnce) {
    Begin();
    Frames(1);
    for (int damage : {5, 7, 11}) game->BeAttack(damage);
    EXPECT_EQ(game->m_iBlood, 100 - 23);
    EXPECT_EQ(game->m_pBloodArray.size(), 3u) << "every hit splashes blood";
    EXPECT_EQ(Played("EfBeAttacked2.mp3"), 1) << "the fresh hit's sound";
    EXPECT_EQ(Played("EfBeAttacked.mp3"), 0);
    EXPECT_TRUE(game->m_bHeadShaking);
    EXPECT_TRUE(game->m_pHeadShake->isVisible());
    EXPECT_EQ(game->m_iHurtRecent, 300);
    // A new frame allows feedback again. The two hits of 5 take the health from 77 to 67 but add a
    // single sound, this time the one for a hero hurt a moment ago.
    Frames(1);
    for (int damage : {5, 5}) game->BeAttack(damage);
    EXPECT_EQ(Played("EfBeAttacked.mp3"), 1) << "a later frame's first hit sounds once";
    EXPECT_EQ(game->m_iBlood, 100 - 33);
    Frames(40);
    EXPECT_FALSE(game->m_bHeadShaking) << "the portrait stops shaking";
    EXPECT_FALSE(game->m_pHeadShake->isVisible());
    Frames(140);
    EXPECT_TRUE(game->m_pBloodArray.empty()) << "the splashes fade out and go";
}

TEST_F(HeroDamageTest, AHitEndsTheComboAndTheNoHitGoal) {
    Begin();
    game->m_iCombo = 4;
    game->m_bComboShow = true;
    // Checked beforehand because the last expectation would prove nothing if the goal were already
    // lost.
    ASSERT_TRUE(game->m_bNoHit);
    // No frame is stepped afterwards: the resets happen inside BeAttack, and a single point of
    // damage is enough.
    game->BeAttack(1);
    EXPECT_EQ(game->m_iCombo, 0);
    EXPECT_FALSE(game->m_bComboShow);
    EXPECT_FALSE(game->m_bNoHit);
}

struct PortraitCase {
    int blood;
    int frame;
    bool warning;
};

class Portrait : public HeroDamageTest, public ::testing::WithParamInterface<PortraitCase> {};

TEST_P(Portrait, ThePortraitFollowsTheHealthAndLowHealthWarns) {
    const PortraitCase& c = GetParam();
    Begin();
    // Without boxes the case at zero health stays at zero; a box would refill it to 100 before the
    // portrait is checked.
    game->m_iHealBoxNum = 0;
    Frames(100);  // the health display is ready 1.5 s after play begins
    game->m_iBlood = c.blood;
    Frames(1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Shown(200 + k), k == c.frame) << "frame " << k;
    EXPECT_EQ(Played("EfBloodLess.mp3"), c.warning ? 1 : 0);
    EXPECT_EQ(game->m_pControlMenu->GetShownBlood(), c.blood);
    if (c.warning) {
        // The pause shrinks with the health: at 34 it is 104, so 103 frames stay silent and the
        // sound returns within the next two; at 0 it is 70.
        EXPECT_EQ(game->m_iLowBloodTime, c.blood + 70);
        Frames(c.blood + 69);
        EXPECT_EQ(Played("EfBloodLess.mp3"), 1) << "silent until the pause ends";
        Frames(2);
        EXPECT_EQ(Played("EfBloodLess.mp3"), 2);
    }
}

// The values lie on both sides of each limit: 100 is frame 0, 79 to 99 frame 1, 35 to 78 frame 2,
// and 34 or less frame 3 with the warning.
INSTANTIATE_TEST_SUITE_P(Health, Portrait,
                         ::testing::Values(PortraitCase{100, 0, false}, PortraitCase{99, 1, false},
                                           PortraitCase{79, 1, false}, PortraitCase{78, 2, false},
                                           PortraitCase{35, 2, false}, PortraitCase{34, 3, true},
                                           PortraitCase{0, 3, true}));

// The fixture map has no pit: the hero is dropped below its bottom instead, with and without a
// heal box. A box never saves a fall.
class PitFall : public HeroDamageTest, public ::testing::WithParamInterface<int> {};

TEST_P(PitFall, AFallOutOfTheMapOpensTheRevivalPanel) {
    const int boxes = GetParam();
    Begin();
    game->m_iHealBoxNum = boxes;
    PlaceHero(300.0f, -150.0f, 300.0f);
    int frames = 0;
    // The limit of 120 frames turns a panel that never opens into a failure instead of an endless
    // loop.
    while (!game->m_bDialog && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(PanelShown());
    EXPECT_LT(game->m_fHeroY, -200.0f);
    EXPECT_EQ(game->m_iBlood, 100);
    EXPECT_EQ(game->m_iHealBoxNum, boxes) << "no box is spent on a fall";
    const float y = game->m_fHeroY;
    Frames(30);
    EXPECT_FLOAT_EQ(game->m_fHeroY, y) << "the level holds while the panel shows";
}

INSTANTIATE_TEST_SUITE_P(Boxes, PitFall, ::testing::Values(0, 1));

}  // namespace

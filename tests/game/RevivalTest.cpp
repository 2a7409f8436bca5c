// The revival panel and the revival on level 0's fixture map (three screens, ground at 100) and
// on the companion level 2: its nodes, giving up, the medal price, the supplies, the revival
// point's place on the screen and the strike on the monsters around it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/CFrontground.h"
#include "classes/CHero.h"
#include "classes/WeaponTable.h"
#include "engine/armature/Armature.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/MenuFocus.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::CombatTest;
using combattest::kGround;
using combattest::kStanding;

// Entry i goes with entry i of kPanelDepths, so tag 194 is expected at z-order 29. Both arrays
// must keep the same length and order, since one loop indexes both.
constexpr int kPanelTags[] = {194, 197, 198, 199};
constexpr int kPanelDepths[] = {29, 32, 31, 31};

class RevivalTest : public CombatTest {
protected:
    void Begin(int level = 0) {
        Start({}, level);
        // The level's own monsters are removed so that a test meets only those it places. The heal
        // boxes start at 0 so that the 3 in the supply test must come from the revival.
        game->m_pFrontground->GetMonsterObjects().clear();
        game->m_iHealBoxNum = 0;
    }
    // The hero dies on the ground at x 300.
    void Die() {
        game->m_iBlood = -1;
        Frames(1);
        ASSERT_TRUE(game->m_bDialog);
    }
    // True only when none of the four nodes is left, so a half-removed panel still counts as open.
    bool PanelGone() const {
        for (int tag : kPanelTags) {
            if (game->getChildByTag(tag) != nullptr)
                return false;
        }
        return true;
    }
};

TEST_F(RevivalTest, DeathOpensThePanelOverAStoppedLevel) {
    Begin();
    Die();
    for (std::size_t i = 0; i < std::size(kPanelTags); ++i) {
        engine::Node* node = game->getChildByTag(kPanelTags[i]);
        ASSERT_NE(node, nullptr) << kPanelTags[i];
        EXPECT_EQ(node->getZOrder(), kPanelDepths[i]) << kPanelTags[i];
    }
    EXPECT_EQ(game->getChildByTag(196), nullptr) << "196 is the guide's overlay";
    const int frame = game->m_iPlayFrame;
    Frames(20);
    EXPECT_EQ(game->m_iPlayFrame, frame) << "the level holds";
    // An open panel leaves the death undecided; m_bDead is expected to be set only by giving up.
    EXPECT_FALSE(game->m_bDead);
}

struct MedalCase {
    int medals;
    bool revived;
    int medalsAfter;
};

class MedalRevival : public RevivalTest, public ::testing::WithParamInterface<MedalCase> {};

// With 19 medals the touch changes nothing: the panel stays and the blood remains at -1. With 20
// the purse drops to 0, with 45 to 25.
TEST_P(MedalRevival, RevivingCostsTwentyMedals) {
    const MedalCase& c = GetParam();
    Begin();
    GameApp::s_Medal = c.medals;
    Die();
    // The medal button, touched where it shows.
    Down(1, 250.0f, 94.0f);
    Up(1, 250.0f, 94.0f);
    EXPECT_EQ(GameApp::s_Medal, c.medalsAfter);
    EXPECT_EQ(game->m_bDialog, !c.revived);
    EXPECT_EQ(PanelGone(), c.revived);
    EXPECT_EQ(game->m_iBlood, c.revived ? 100 : -1);
    if (c.revived) {
        EXPECT_EQ(GameApp::Store()->get("b"), std::to_string(c.medalsAfter))
            << "the price is saved";
        // Low blood opens the panel within one frame, as in Die, so a frame without a dialog shows
        // that the new blood holds.
        Frames(1);
        EXPECT_FALSE(game->m_bDialog) << "alive again";
    }
}

INSTANTIATE_TEST_SUITE_P(Medals, MedalRevival,
                         ::testing::Values(MedalCase{19, false, 19}, MedalCase{20, true, 0},
                                           MedalCase{45, true, 25}));

struct SupplyCase {
    int gun;
    int bullets;
};

class SupplyRevival : public RevivalTest, public ::testing::WithParamInterface<SupplyCase> {};

TEST_P(SupplyRevival, SuppliesRefillTheBoxesAndGrenadesAndAddTenPacksUpTo999) {
    const SupplyCase& c = GetParam();
    Begin();
    game->m_iBulletNum = c.bullets;
    game->m_iGrenadeNum = 0;
    Die();
    // Slot 1 must name the gun before the call, because the expected count uses the pack size of
    // that gun.
    GameApp::s_WeaponUse[1] = c.gun;
    const int pack = WeaponCatalogue::BulletPack(c.gun);
    game->RelifeWithSupplies();
    EXPECT_EQ(game->m_iBulletNum, std::min(c.bullets + 10 * pack, 999));
    EXPECT_LE(game->m_iBulletNum, 999);
    EXPECT_EQ(game->m_iGrenadeNum, 10);
    EXPECT_EQ(game->m_iHealBoxNum, 3);
    EXPECT_EQ(GameApp::s_GrenadeNum, 10);
    EXPECT_EQ(GameApp::s_Healbox, 3);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(game->getChildByTag(220 + k)->isVisible());
    EXPECT_TRUE(PanelGone());
    EXPECT_EQ(game->m_iBlood, 100);
}

// From 998, gun 3 passes the limit: even packs of 2 would give 998 + 20 = 1018, held at 999. Gun 0
// has packs of 0, so its 50 bullets stay 50.
INSTANTIATE_TEST_SUITE_P(Bullets, SupplyRevival,
                         ::testing::Values(SupplyCase{3, 0}, SupplyCase{3, 998},
                                           SupplyCase{12, 990}, SupplyCase{0, 50}));

// Arrows and Enter (a keyboard or a pad) reach the panel's three buttons and nothing under it.
enum class Choice { Medals, Supplies, GiveUp };
struct KeyCase {
    std::vector<engine::FocusKey> keys;
    Choice choice;
};

class KeyRevival : public RevivalTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRevival, TheMenuKeysChooseARevivalOnThePanel) {
    const KeyCase& c = GetParam();
    Begin();
    GameApp::s_Medal = 100;
    // No grenades and 100 medals tell the outcomes apart: the medal revival leaves 80 medals and 0
    // grenades, the supplies leave 100 and 10, and giving up leaves 100 and 0 with m_bDead set.
    game->m_iGrenadeNum = 0;
    Die();
    for (engine::FocusKey key : c.keys) {
        engine::MenuFocus::shared().key(key);
        Frames(1);
        ASSERT_EQ(CGameControler::GetGameControler(), game)
            << "a key pressed a button under the panel";
    }
    EXPECT_TRUE(PanelGone());
    EXPECT_EQ(game->m_bDead, c.choice == Choice::GiveUp);
    if (c.choice != Choice::GiveUp) {
        EXPECT_EQ(game->m_iBlood, 100);
    }
    EXPECT_EQ(game->m_iGrenadeNum, c.choice == Choice::Supplies ? 10 : 0);
    EXPECT_EQ(GameApp::s_Medal, c.choice == Choice::Medals ? 80 : 100);
    // The focus is shared between tests, so what this case left in it must not reach the next one.
    engine::MenuFocus::shared().reset();
}

using K = engine::FocusKey;
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRevival,
    ::testing::Values(KeyCase{{K::Down, K::Right, K::Press}, Choice::Supplies},
                      KeyCase{{K::Up, K::Left, K::Left, K::Press}, Choice::Medals},
                      KeyCase{{K::Right, K::Left, K::Press}, Choice::Medals},
                      KeyCase{{K::Right, K::Up, K::Press}, Choice::GiveUp},
                      KeyCase{{K::Down, K::Right, K::Up, K::Down, K::Press}, Choice::Supplies}));

// Guards the supply cases against a changed weapon table. With packs of 0 for gun 3 the count
// would stay at 998 and never meet the limit.
TEST_F(RevivalTest, ThePackSizesTheSupplyCasesRelyOn) {
    EXPECT_GT(WeaponCatalogue::BulletPack(3), 1) << "998 + ten packs overflows";
    EXPECT_EQ(WeaponCatalogue::BulletPack(0), 0) << "a packless id gains nothing";
}

TEST_F(RevivalTest, GivingUpIsIgnoredUnderTheMedalPromptAndOtherwiseKillsTheHero) {
    Begin();
    Die();
    // The flag is set by hand, so this half tests only the refusal in RelifeGiveUp; the second
    // half goes through the touched button with the flag cleared.
    game->m_bMedalShow = true;
    game->RelifeGiveUp();
    EXPECT_TRUE(game->m_bDialog);
    EXPECT_FALSE(game->m_bDead);
    game->m_bMedalShow = false;
    Down(1, 680.0f, 411.0f);  // the close button
    Up(1, 680.0f, 411.0f);
    EXPECT_FALSE(game->m_bDialog);
    EXPECT_TRUE(PanelGone());
    EXPECT_TRUE(game->m_bDead);
    EXPECT_EQ(Played("EfHeroDead.mp3"), 1);
    EXPECT_EQ(game->m_pHero->GetArmature()->getZOrder(), 10);
    const float x = game->m_fHeroX;
    Frames(10);
    EXPECT_FLOAT_EQ(game->m_fHeroX, x);
    EXPECT_FALSE(game->m_bDialog) << "no second panel for a dead hero";
}

// The name becomes part of the generated test's name, so it must be unique in the list and use
// only letters, digits or underscores.
struct PointCase {
    const char* name;
    float safeX;
    bool follow;
    float screenX;
};

class RevivalPoint : public RevivalTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(RevivalPoint, TheHeroComesBackOnTheSafeGroundWhereTheViewCanShowHim) {
    const PointCase& c = GetParam();
    Begin();
    game->m_fSafeX = c.safeX;
    game->m_fSafeY = kStanding;
    game->m_bCameraFollow = c.follow;
    // A value that none of the placing rules gives. If it survives Relife, the screen position was
    // left alone, as expected while the camera follows; in the other cases it must be overwritten.
    game->m_fHeroScreenX = 123.0f;
    game->m_iBlood = -5;
    game->m_iHurt = 9;
    game->m_fSpeedY = -12.0f;
    game->Relife();
    EXPECT_FLOAT_EQ(game->m_fHeroX, c.safeX);
    EXPECT_FLOAT_EQ(game->m_fHeroY, kStanding);
    EXPECT_FLOAT_EQ(game->m_fHeroScreenX, c.screenX);
    EXPECT_EQ(game->m_iBlood, 100);
    EXPECT_EQ(game->m_iHurt, 0);
    EXPECT_EQ(game->m_iShake, 20);
    EXPECT_FLOAT_EQ(game->m_fSpeedY, 0.0f);
    EXPECT_EQ(game->m_pRelifeEffect, nullptr) << "the animation waits 0.1 s";
    // Seven frames take the effect past its delay. The 90 after them see it to its end, where the
    // pointer must be null again.
    Frames(7);
    ASSERT_NE(game->m_pRelifeEffect, nullptr);
    EXPECT_EQ(game->m_pRelifeEffect->getParent(), game->m_pHero->GetArmature()->getParent());
    Frames(90);
    EXPECT_EQ(game->m_pRelifeEffect, nullptr) << "gone at its end";
}

// The map is three screens of 800, so 2400 wide. In the first 400 the screen x equals the map x,
// so 300 stays 300; in the last 400 it is x - 1600, so 2200 gives 600. At 2000 that rule gives
// 400, the same as in the middle, so the view does not jump there.
INSTANTIATE_TEST_SUITE_P(Points, RevivalPoint,
                         ::testing::Values(PointCase{"NearTheStart", 300.0f, false, 300.0f},
                                           PointCase{"InTheLast400", 2200.0f, false, 600.0f},
                                           PointCase{"AtTheLastEdge", 2000.0f, false, 400.0f},
                                           PointCase{"Elsewhere", 1200.0f, false, 400.0f},
                                           PointCase{"FollowedByTheCamera", 300.0f, true, 123.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StrikeCase {
    const char* name;
    int level;
    float dx;  // from the hero, who is in the middle of the view
    float dy;
    int blood;
    bool struck;
    bool visible;
};

class RevivalStrike : public RevivalTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(RevivalStrike, TheRevivalStrikesTheMonstersAroundIt) {
    const StrikeCase& c = GetParam();
    Begin(c.level);
    // The middle of the map: of level 0's three screens, and where the companion stands.
    const float heroX = c.level == 0 ? 1200.0f : static_cast<float>(game->m_iMapNums) * 400.0f;
    const float heroY = kStanding;
    game->m_fSafeX = heroX;
    game->m_fSafeY = heroY;
    MonsterInfomation* m = Monster(0, heroX + c.dx, heroY + c.dy);
    ASSERT_NE(m->m_pArmature, nullptr);
    m->m_iBlood = c.blood;
    game->Relife();
    // The offsets in the cases count on this: with the hero at map x 1200 shown at 400, the view
    // runs from 800 to 1600.
    EXPECT_FLOAT_EQ(game->m_fHeroScreenX, 400.0f);
    EXPECT_EQ(m->m_iBlood < c.blood, c.struck);
    EXPECT_EQ(m->m_pArmature->isVisible(), c.visible);
}

// On level 0 a monster 419 away still shows and one 421 away does not, so the limit lies about 20
// past the view's edge. The strike reaches further, but not to 801 sideways or 601 upwards. On
// level 2 even 1000 is within reach. More than 200000 blood exempts a monster on both levels.
INSTANTIATE_TEST_SUITE_P(
    Monsters, RevivalStrike,
    ::testing::Values(StrikeCase{"InView", 0, 300.0f, 0.0f, 5000, true, true},
                      StrikeCase{"InViewBehind", 0, -419.0f, 0.0f, 5000, true, true},
                      StrikeCase{"JustOutOfView", 0, 421.0f, 0.0f, 5000, true, false},
                      StrikeCase{"HighAbove", 0, 0.0f, 500.0f, 5000, true, false},
                      StrikeCase{"FarAway", 0, 801.0f, 0.0f, 5000, false, false},
                      StrikeCase{"FarAbove", 0, 0.0f, 601.0f, 5000, false, false},
                      StrikeCase{"Mighty", 0, 100.0f, 0.0f, 200001, false, true},
                      StrikeCase{"AtTheLimit", 0, 100.0f, 0.0f, 200000, true, true},
                      StrikeCase{"FarAwayInACompanionLevel", 2, 1000.0f, 0.0f, 5000, true, false},
                      StrikeCase{"MightyInACompanionLevel", 2, 1000.0f, 0.0f, 200001, false,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The bot's moves against a boss: a move is played forward against the blows a boss's movement
// announces and against its projectiles, and the move that nothing hits is the one to take.

#include <gtest/gtest.h>

#include <vector>

#include "app/qorvaden/bot/BossFight.h"

using qorvaden::bot::BossFight;

namespace {

// The hero starts at this height and the same value is the floor he lands on, so the shot in the
// table is placed relative to it, at kGround + 20.
constexpr float kGround = 100.0f;
constexpr float kMinX = 0.0f;
constexpr float kMaxX = 2000.0f;
// Sideways travel in one frame. The tables depend on it: 20 frames back from 500 lead to 500 - 86
// = 414, clear of a stretch that begins at 450.
constexpr float kSpeed = 4.3f;

// Plays one move from the ground and returns the frame of the first hit, or -1 when nothing
// strikes. The default x of 500 is the spot the dangers and flights are laid around.
int hitOf(const BossFight::Move& move, const std::vector<BossFight::Danger>& dangers,
          const std::vector<BossFight::Flight>& flights, float x = 500.0f) {
    return BossFight::firstHit(move, x, kGround, 0.0f, 0, kGround, kMinX, kMaxX, kSpeed, dangers,
                               flights, kGround);
}

TEST(BossFight, EachThreatIsMetByTheMoveThatGetsOutOfItsWay) {
    // The first field is the direction, so its -1 is a step to the left; in a jump field -1 means
    // no jump.
    const BossFight::Move stand{0, -1, -1, -1};
    const BossFight::Move back{-1, -1, -1, -1};
    const BossFight::Move jumpNow{0, 0, -1, -1};
    // The second jump, at frame 28, comes 8 frames before the shock that runs from 36 to 44, which
    // keeps the hero up while it passes.
    const BossFight::Move jumpLate{0, 16, 28, -1};
    struct Case {
        const char* what;
        std::vector<BossFight::Danger> dangers;
        std::vector<BossFight::Flight> flights;
        BossFight::Move hit;     // this move is struck ...
        int at;                  // ... at this frame
        BossFight::Move missed;  // ... and this one is not
    };
    // A danger lists its first and last frame, then its x and y stretch, with 1e9 standing for no
    // limit. A flight starts with position and speed: the shot begins 300 away at 8 a frame, so at
    // frame 35 it is 20 short of the hero's x, and the jump made at 22 has had 13 frames to rise.
    const Case cases[] = {
        {"a blow on the ground 20 frames on: stepping back leaves its stretch",
         {{20, 21, 450.0f, 560.0f, -1e9f, 1e9f}},
         {},
         stand,
         20,
         back},
        {"a blow below a height: a jump clears it",
         {{18, 18, 350.0f, 650.0f, -120.0f, 120.0f}},
         {},
         stand,
         18,
         BossFight::Move{0, 0, 10, -1}},
        {"a shock along the ground late: a jump now has landed again, a late double jump is up",
         {{36, 44, -1e9f, 1e9f, -40.0f, 120.0f}},
         {},
         jumpNow,
         36,
         jumpLate},
        {"a shot flying in at the hero's knees: a jump as it comes lets it pass",
         {},
         {{800.0f, kGround + 20.0f, -8.0f, 0.0f, 0.0f, 5.0f, 10.0f, 0}},
         stand,
         35,
         BossFight::Move{0, 22, -1, -1}},
        {"a shell falling on the hero: a step aside lets it fall",
         {},
         {{500.0f, 400.0f, 0.0f, 0.0f, 0.8f, 17.0f, 34.0f, 0}},
         stand,
         30,
         back},
    };
    for (const Case& c : cases) {
        const int struck = hitOf(c.hit, c.dangers, c.flights);
        // Two frames of slack either way. The earliest expected hit is 18, so a move that is never
        // struck returns -1 and fails here.
        EXPECT_GE(struck, c.at - 2) << c.what;
        EXPECT_LE(struck, c.at + 2) << c.what;
        EXPECT_EQ(hitOf(c.missed, c.dangers, c.flights), -1) << c.what;
    }
}

TEST(BossFight, TheWallAndTheScreenEdgeStopTheStepBack) {
    // Backed against the left edge the step back does not leave the blow's stretch.
    const std::vector<BossFight::Danger> blow = {{20, 21, -1e9f, 560.0f, -1e9f, 1e9f}};
    const BossFight::Move back{-1, -1, -1, -1};
    // No slack here: the hero is inside the stretch the whole time, so the hit falls on the blow's
    // first frame.
    EXPECT_EQ(hitOf(back, blow, {}, 10.0f), 20);
    // Open to the right but starting at 450, so the same step back from 500 is out at 414 when the
    // blow lands.
    const std::vector<BossFight::Danger> right = {{20, 21, 450.0f, 1e9f, -1e9f, 1e9f}};
    EXPECT_EQ(hitOf(back, right, {}, 500.0f), -1);
}

// The fortress: with the hero at 900 on the ground at 96, its wall at 1118.
TEST(BossFight, TheFortressFightGoesForWhatOnlyEachWeaponReaches) {
    using Aim = BossFight::Aim;
    using Seen = BossFight::Seen;
    constexpr float kHeroX = 900.0f;
    constexpr float kHeroY = 96.0f;
    constexpr float kWall = 1118.0f;
    // Kind, x, y and a last number that is 0 for items. The wall at 1118 divides them: the brute
    // and the first ammo lie on the hero's side, the near plane 82 past it, the far one 212.
    const Seen brute{15, 1000.0f, 96.0f, 600};
    const Seen nearPlane{16, 1200.0f, 280.0f, 800};  // over the wall, a jump reaches it
    const Seen farPlane{16, 1330.0f, 280.0f, 800};   // beyond the blade
    const Seen divingPlane{16, 1000.0f, 250.0f, 100};
    const Seen ammo{0, 700.0f, 96.0f, 0};
    const Seen ammoOverWall{0, 1200.0f, 96.0f, 0};
    struct Case {
        const char* what;
        std::vector<Seen> others;
        std::vector<Seen> items;
        // Whether the fortress can be hurt now. When false, an otherwise empty field gives Wait,
        // not Boss.
        bool hurtable;
        int bossBlood;
        // Weighed against bossBlood: at 80000 blood 999 bullets leave some for the fortress and
        // 500 do not, while at 5000 blood 500 are enough.
        int bullets;
        Aim aim;
        float x;  // where the thing aimed at is
        // 0 is the blade, 1 the gun.
        int weapon;
    };
    // The wanted target stands second in the lists of the first and fourth case, so taking the
    // first entry would fail.
    const Case cases[] = {
        {"a summoned ground monster comes first, with the blade",
         {nearPlane, brute},
         {ammo},
         false,
         80000,
         999,
         Aim::Monsters,
         1000.0f,
         0},
        {"then its drop", {farPlane}, {ammo}, false, 80000, 999, Aim::Item, 700.0f, 0},
        {"a drop over the wall is left",
         {farPlane},
         {ammoOverWall},
         false,
         80000,
         999,
         Aim::Plane,
         1330.0f,
         1},
        {"a plane a jump reaches gets the blade",
         {farPlane, nearPlane},
         {},
         false,
         80000,
         999,
         Aim::Plane,
         1200.0f,
         0},
        {"one beyond it the gun", {farPlane}, {}, false, 80000, 999, Aim::Plane, 1330.0f, 1},
        {"... and the blade when the bullets are gone",
         {farPlane},
         {},
         false,
         80000,
         0,
         Aim::Plane,
         1330.0f,
         0},
        {"a diving plane comes by itself: nothing is aimed at, the fortress still unhurt",
         {divingPlane},
         {},
         false,
         80000,
         999,
         Aim::Wait,
         0.0f,
         0},
        {"the fortress alone gets the bullets the planes to come can spare",
         {},
         {},
         true,
         80000,
         999,
         Aim::Boss,
         0.0f,
         1},
        {"... and the blade when none can be spared", {}, {}, true, 80000, 500, Aim::Boss, 0.0f, 0},
        {"near its end fewer are kept", {}, {}, true, 5000, 500, Aim::Boss, 0.0f, 1},
        {"while it summons it is left alone", {}, {}, false, 60000, 999, Aim::Wait, 0.0f, 0},
    };
    for (const Case& c : cases) {
        const BossFight::Plan plan = BossFight::fortressPlan(
            c.others, c.items, c.hurtable, c.bossBlood, kHeroX, kHeroY, kWall, c.bullets);
        EXPECT_EQ(plan.aim, c.aim) << c.what;
        EXPECT_EQ(plan.weapon, c.weapon) << c.what;
        // Boss and Wait carry only a filler x of 0 in the table, so their x is not compared.
        if (c.aim != Aim::Boss && c.aim != Aim::Wait) {
            EXPECT_FLOAT_EQ(plan.x, c.x) << c.what;
        }
    }
}

TEST(BossFight, APlaneIsShotOnlyAtTheSlopesWhereTheLockOnMeetsIt) {
    struct Case {
        float dx;
        float dy;
        bool shot;
    };
    // The lock-on aims from the feet, the shot leaves the muzzle ahead of and above them: too
    // flat it passes over the plane, too steep the lock-on does not take.
    const Case cases[] = {{360.0f, 180.0f, true},  {330.0f, 180.0f, true},
                          {250.0f, 180.0f, false}, {500.0f, 180.0f, false},
                          {600.0f, 290.0f, false}, {-360.0f, 180.0f, true}};
    // The plane's position goes first, then the hero's feet. Rise over run decides the nearer
    // cases: 180/360 = 0.5 and 180/330 = 0.55 are shot, 180/250 = 0.72 is too steep and 180/500 =
    // 0.36 too flat. The negative dx checks that a plane on the left is treated alike.
    for (const Case& c : cases)
        EXPECT_EQ(BossFight::planeInCone(500.0f + c.dx, 96.0f + c.dy, 500.0f, 96.0f), c.shot)
            << c.dx << " across, " << c.dy << " up";
}

}  // namespace

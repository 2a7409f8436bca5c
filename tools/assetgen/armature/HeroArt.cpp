/*
 * Draws what a hero holds, a gun together with its arm or a blade, and supplies the body figures
 * the heroes are built from. The figures come first: the shoulder is worked out from the leg and
 * torso lengths, and the gun table's muzzle point is then expressed relative to that shoulder. A
 * gun is drawn backwards from this muzzle and reports its grip, and the arm is drawn from the
 * shoulder to that grip. Callers choose weapons by their position in the lists of GameArmatures.h,
 * not by weapon id, and positions out of range are clamped. No state is kept between calls.
 */
#include "tools/assetgen/armature/HeroArt.h"

#include <algorithm>
#include <cmath>

#include "classes/WeaponTable.h"
#include "tools/assetgen/armature/GameArmatures.h"
#include "tools/assetgen/armature/Sketch.h"
#include "tools/assetgen/core/Art.h"

namespace assetgen::armature {
namespace {

// Arm segments of the gun arm, in picture units (the game enlarges them by 1.25).
constexpr float kUpperArm = 11.5f;
constexpr float kForeArm = 11.5f;

const Color4B kDark = rgb(52, 54, 62);
const Color4B kWood = rgb(140, 90, 50);
const Color4B kSteel = rgb(196, 202, 214);

// Searches the table row by row and returns nullptr for an unknown id, which muzzleTarget answers
// with default figures. The loop variable has to stay a reference, as the returned pointer must
// point into the table and not at a local copy.
const WeaponCatalogue::GunFigures* gunFigures(int id) {
    for (const auto& row : WeaponCatalogue::kGuns) {
        if (row.id == id) {
            return &row.figures;
        }
    }
    return nullptr;
}

// The muzzle in the bone's space: the gun table's point relative to the shoulder, shrunk by the
// game's enlargement. Hero type 0 never carries guns 16 and 17; it borrows type 1's figures.
Vec muzzleTarget(int heroType, int id) {
    const auto* g = gunFigures(id);
    // The table is read for types 0 and 1 only, so the robot, type 2, uses type 1's column.
    const int t = std::clamp(heroType, 0, 1);
    float dist = g ? static_cast<float>(g->muzzleDistance[t]) : 50.0f;
    float height = g ? static_cast<float>(g->muzzleHeight[t]) : 55.0f;
    // A distance of 0 or less counts as no entry for this hero, and both figures are then taken
    // from type 1 together, so that distance and height belong to the same gun pose.
    if (dist <= 0 && g) {
        dist = static_cast<float>(g->muzzleDistance[1]);
        height = static_cast<float>(g->muzzleHeight[1]);
    }
    // The shoulder is the origin of the picture. Without a table row, the defaults 50 and 55 and a
    // shoulder at (1, 60) give (49, -5) before the division by the hand scale.
    const Vec s = heroShoulder(heroType);
    return {(dist - s.x) / kHeroHandScale, (height - s.y) / kHeroHandScale};
}

// Draws gun `id` pointing along +x with its muzzle at m; returns where the hand grips it.
Vec drawGun(Sketch& s, int id, Vec m) {
    const Tone body = tone(art::weaponColor(id));
    const Tone dark = tone(kDark);
    const Tone wood = tone(kWood);
    const Tone steel = tone(kSteel);
    // Gun shapes are written relative to the muzzle: x is 0 there and negative towards the stock.
    // Moving m therefore moves the whole gun and its grip together.
    auto P = [&](float x, float y) { return Vec{m.x + x, m.y + y}; };
    auto poly = [&](std::initializer_list<Vec> pts, Tone t) {
        std::vector<Vec> v;
        for (const Vec& p : pts) v.push_back(P(p.x, p.y));
        s.polygon(v, t, 1.2f);
    };
    // The wide, faint stroke must come first, so that the thin bright one lies on top of it as the
    // core.
    auto glowLine = [&](Vec a, Vec b, Color4B c) {
        s.stroke(P(a.x, a.y), P(b.x, b.y), 3.2f, withAlpha(c, 90));
        s.stroke(P(a.x, a.y), P(b.x, b.y), 1.3f, lighten(c, 0.5f));
    };
    switch (id) {
        case 3:  // pistol
            poly({{-17, -1.5f}, {0, -1.5f}, {0, 3.5f}, {-17, 3.5f}}, body);
            poly({{-16, -1.5f}, {-10, -1.5f}, {-11.5f, -9}, {-17, -9}}, dark);
            return P(-13, -5);
        case 4:  // machine pistol
            poly({{-23, -2}, {-3, -2}, {-3, 3.5f}, {-23, 3.5f}}, body);
            poly({{-3, -0.5f}, {0, -0.5f}, {0, 2}, {-3, 2}}, dark);
            poly({{-12, -2}, {-8, -2}, {-8, -13}, {-12, -13}}, dark);
            // This rear piece is the handle; the returned grip (-18, -5) lies on it, not on the
            // longer piece further forward. Whoever moves a handle has to move the grip of that
            // case too, or the hand will miss it.
            poly({{-21, -2}, {-16, -2}, {-17, -9}, {-22, -9}}, dark);
            return P(-18, -5);
        case 5:  // pulse rifle
            poly({{-38, -3}, {-6, -3}, {-2, 0}, {-6, 4.5f}, {-38, 4.5f}}, body);
            poly({{-6, -0.8f}, {0, -0.8f}, {0, 2}, {-6, 2}}, dark);
            poly({{-28, -3}, {-23, -3}, {-24, -10}, {-29, -10}}, dark);
            poly({{-44, -4}, {-37, -2}, {-37, 4}, {-44, 4}}, dark);
            glowLine({-34, 1.5f}, {-8, 1}, rgb(90, 230, 255));
            return P(-25, -5);
        case 7:  // assault rifle
            poly({{-44, -4}, {-34, -2}, {-34, 4}, {-44, 3}}, wood);
            poly({{-34, -2}, {-9, -2}, {-9, 4}, {-34, 4}}, body);
            poly({{-9, 0}, {0, 0}, {0, 2.2f}, {-9, 2.2f}}, dark);
            poly({{-20, -2}, {-15, -2}, {-13, -11}, {-18, -12}}, dark);
            poly({{-30, -2}, {-26, -2}, {-27, -8}, {-31, -8}}, dark);
            return P(-28, -5);
        case 8:  // shotgun
            poly({{-36, 0}, {0, 0}, {0, 3.2f}, {-36, 3.2f}}, steel);
            poly({{-22, -3}, {-10, -3}, {-10, 0}, {-22, 0}}, wood);
            poly({{-48, -5}, {-36, -1}, {-36, 4}, {-48, 2}}, wood);
            poly({{-36, -1}, {-31, -1}, {-32, -7}, {-37, -7}}, dark);
            return P(-33, -4);
        case 9:  // cluster launcher
            poly({{-34, -4.5f}, {0, -4.5f}, {0, 5.5f}, {-34, 5.5f}}, body);
            poly({{-4, -5.5f}, {0, -5.5f}, {0, 6.5f}, {-4, 6.5f}}, dark);
            poly({{-24, 5.5f}, {-16, 5.5f}, {-16, 9}, {-24, 9}}, dark);
            poly({{-22, -4.5f}, {-17, -4.5f}, {-18, -11}, {-23, -11}}, dark);
            s.stroke(P(-30, -4.5f), P(-30, 5.5f), 1.2f, darken(art::weaponColor(id), 0.5f));
            s.stroke(P(-12, -4.5f), P(-12, 5.5f), 1.2f, darken(art::weaponColor(id), 0.5f));
            return P(-19, -8);
        case 10:  // laser lance
            poly({{-40, -3}, {-8, -2}, {0, 0.8f}, {-8, 3.5f}, {-40, 4}}, body);
            poly({{-30, -3}, {-25, -3}, {-26, -10}, {-31, -10}}, dark);
            glowLine({-36, 1}, {-2, 0.8f}, rgb(220, 140, 255));
            s.glow(P(0, 0.8f), 4.5f, withAlpha(rgb(230, 160, 255), 200));
            return P(-27, -5);
        case 11:  // minigun
            poly({{-26, -3.5f}, {0, -3.5f}, {0, -1.5f}, {-26, -1.5f}}, steel);
            poly({{-26, -0.8f}, {0, -0.8f}, {0, 1.2f}, {-26, 1.2f}}, steel);
            poly({{-26, 2}, {0, 2}, {0, 4}, {-26, 4}}, steel);
            // Drawn after the three barrels so that it crosses over them: they span y -3.5 to 4,
            // and this band runs from -4.5 to 5.
            poly({{-3, -4.5f}, {-1, -4.5f}, {-1, 5}, {-3, 5}}, dark);
            poly({{-44, -7}, {-26, -7}, {-26, 7}, {-44, 7}}, body);
            poly({{-40, 7}, {-30, 7}, {-32, 12}, {-38, 12}}, dark);
            poly({{-36, -7}, {-32, -7}, {-33, -12}, {-37, -12}}, dark);
            return P(-34, -9);
        case 12:  // flamethrower
            poly({{-26, -1.5f}, {0, -1}, {0, 2.5f}, {-26, 2.5f}}, steel);
            poly({{-40, -6}, {-26, -6}, {-26, 5}, {-40, 5}}, body);
            poly({{-6, -2.5f}, {0, -2.5f}, {0, 3.5f}, {-6, 3.5f}}, dark);
            s.limb(P(-40, -2), P(-47, 5), 2.2f, 2.2f, dark, 1.0f);
            s.glow(P(2, 0.8f), 4, withAlpha(rgb(255, 150, 40), 220));
            s.dot(P(1.5f, 0.8f), 1.4f, rgb(255, 230, 120));
            // No handle is drawn for this gun. The hand circle has radius 3.2, so from y -4 it
            // reaches up to -0.8 and just overlaps the lower edge of the pipe.
            return P(-22, -4);
        case 16:  // rocket launcher
            poly({{-46, -4.5f}, {-6, -4.5f}, {-6, 5}, {-46, 5}}, body);
            poly({{-6, -3.5f}, {0, 0.2f}, {-6, 4}}, tone(rgb(220, 60, 50)));
            poly({{-28, -4.5f}, {-22, -4.5f}, {-23, -11}, {-29, -11}}, dark);
            poly({{-36, 5}, {-30, 5}, {-30, 8.5f}, {-36, 8.5f}}, dark);
            return P(-25, -8);
        case 17:  // plasma cannon
            poly({{-38, -5}, {-6, -4}, {-6, 5}, {-38, 6}}, body);
            poly({{-6, -2.5f}, {0, -2}, {0, 3}, {-6, 3.5f}}, dark);
            for (int i = 0; i < 3; ++i) {
                // The bands stand at x -30, -22 and -14, all within the body, which runs from -38
                // to -6.
                const float x = -30.0f + 8.0f * static_cast<float>(i);
                s.stroke(P(x, -4), P(x, 5), 2.0f, lighten(art::weaponColor(id), 0.4f));
            }
            s.glow(P(0, 0.5f), 5, withAlpha(rgb(120, 255, 140), 200));
            poly({{-26, -4}, {-21, -4}, {-22, -11}, {-27, -11}}, dark);
            return P(-24, -7);
        default:
            break;
    }
    // Reached only for an id without a case: no gun is drawn, but the arm still gets a point to
    // reach for. Each id in game::kGunIds has its own case, so a new gun needs one here.
    return P(-10, -4);
}

// The two-part arm from the shoulder (0, 0) to the hand at g, elbow bent downwards.
void drawGunArm(Sketch& s, const HumanSpec& spec, Vec g) {
    const float d = std::hypot(g.x, g.y);
    // The starting elbow lies on the straight line to the hand, halfway because both segments are
    // 11.5 long. It is kept when the arm cannot bend, and the limbs then stretch to reach a hand
    // beyond 23 units.
    Vec elbow{g.x * kUpperArm / (kUpperArm + kForeArm), g.y * kUpperArm / (kUpperArm + kForeArm)};
    // Bends only when the hand is clearly within reach, below 22.5. The lower limit keeps d, a
    // divisor below, away from zero.
    if (d < kUpperArm + kForeArm - 0.5f && d > 1) {
        // The law of cosines gives the angle at the shoulder between the upper arm and the line to
        // the hand. For d = 11.5 the cosine is 0.5, so a is 60 degrees. The clamp keeps rounding
        // from pushing the value outside what acos accepts.
        const float a = std::acos(
            std::clamp((kUpperArm * kUpperArm + d * d - kForeArm * kForeArm) / (2 * kUpperArm * d),
                       -1.0f, 1.0f));
        const float dir = std::atan2(g.y, g.x);
        // Subtracting a turns the upper arm clockwise, which puts the elbow below a hand held in
        // front. With the hand at (11.5, 0), the elbow lands at about (5.75, -9.96).
        elbow = {kUpperArm * std::cos(dir - a), kUpperArm * std::sin(dir - a)};
    }
    const Tone sleeve = tone(spec.look.shirt);
    const Tone skin = tone(spec.look.skin);
    s.limb({0, 0}, elbow, 3.6f, 3.1f, sleeve, 1.3f);
    // With the bandana look the forearm is bare skin; the other looks have a sleeve down to the
    // hand. The hand circle follows last and covers the end of this limb.
    s.limb(elbow, g, 3.0f, 2.7f, spec.look.head == HeadStyle::Bandana ? skin : sleeve, 1.3f);
    // Rex wears dark gloves, Nova white ones.
    s.circle(g, 3.2f,
             tone(spec.look.head == HeadStyle::Bandana ? spec.look.shoes : spec.look.accent), 1.2f);
}

}  // namespace

HumanSpec heroSpec(int heroType) {
    HumanSpec s;
    // The body gets no arms of its own here; in the gun pictures drawGunArm supplies the arm.
    s.arms = false;
    s.bones.head = "tou";
    // These defaults hold unless a case below changes them. Leg and torso length also fix the
    // shoulder, so changing either one shifts the muzzle target and arm of every gun picture.
    s.shape.legLength = 40;
    s.shape.torsoLength = 24;
    s.shape.chestWidth = 21;
    s.shape.waistWidth = 17;
    s.shape.headRadius = 10.5f;
    s.shape.legRadius = 4.8f;
    s.shape.footLength = 10;
    switch (heroType) {
        case 0:  // Rex: soldier in khaki with a red bandana
            s.prefix = "zhujiao";
            s.look.head = HeadStyle::Bandana;
            s.look.hair = rgb(50, 36, 28);
            s.look.accent = rgb(214, 40, 40);
            s.look.skin = rgb(226, 176, 132);
            s.look.shirt = rgb(150, 140, 80);
            s.look.pants = rgb(80, 90, 60);
            s.look.shoes = rgb(44, 36, 30);
            s.look.vest = true;
            break;
        case 1:  // Nova: blue suit, blond ponytail
            s.prefix = "zhujiao2";
            s.shape.chestWidth = 19;
            s.shape.waistWidth = 15;
            s.shape.headRadius = 10;
            s.shape.legRadius = 4.3f;
            s.shape.torsoLength = 24;
            s.look.head = HeadStyle::Ponytail;
            s.look.hair = rgb(246, 206, 96);
            s.look.accent = rgb(250, 250, 250);
            s.look.skin = rgb(240, 196, 160);
            s.look.shirt = rgb(50, 110, 210);
            s.look.pants = rgb(34, 44, 80);
            s.look.shoes = rgb(236, 236, 240);
            s.look.eyes = rgb(40, 90, 170);
            break;
        // Also catches any type other than 0 and 1, so an unknown hero type yields the robot and
        // not an empty figure.
        default:  // Bolt: the robot
            s.prefix = "bot";
            s.shape.chestWidth = 25;
            s.shape.waistWidth = 20;
            s.shape.headRadius = 10.5f;
            s.shape.legRadius = 5.6f;
            s.shape.footLength = 12;
            s.look.head = HeadStyle::Robot;
            s.look.robot = true;
            s.look.skin = rgb(176, 188, 200);
            s.look.shirt = rgb(60, 170, 170);
            s.look.pants = rgb(90, 96, 110);
            s.look.shoes = rgb(60, 64, 76);
            s.look.accent = rgb(250, 170, 40);
            s.look.eyes = rgb(255, 140, 40);
            break;
    }
    return s;
}

Vec heroShoulder(int heroType) {
    const HumanSpec s = heroSpec(heroType);
    // All heroes have legs of 40 and a torso of 24, so the shoulder is at (1, 60) for each of
    // them.
    return {1, s.shape.legLength + s.shape.torsoLength - 4};
}

// The index is a position in game::kGunIds: 3 means gun 7, the assault rifle. Values below 0 give
// the first gun and values above 10 the last; the 10 must follow the length of that list.
Vec gunMuzzle(int heroType, int index) {
    return muzzleTarget(heroType, game::kGunIds[std::clamp(index, 0, 10)]);
}

Picture gunPicture(int heroType, int index) {
    // One box for every gun picture of the hero, covering all muzzles and stocks.
    float maxX = 0, minY = 0, maxY = 0;
    // Goes through all guns, not just the requested one, so changing one gun's muzzle in the table
    // can resize the box of every gun picture of this hero.
    for (int id : game::kGunIds) {
        const Vec m = muzzleTarget(heroType, id);
        maxX = std::max(maxX, m.x);
        minY = std::min(minY, m.y);
        maxY = std::max(maxY, m.y);
    }
    const HumanSpec spec = heroSpec(heroType);
    // The 8 units beyond the farthest muzzle leave room for the muzzle glows; the flamethrower's
    // reaches farthest, 2 + 4 = 6 past its muzzle.
    Sketch s(-22, minY - 15, maxX + 8, maxY + 10);
    const int id = game::kGunIds[std::clamp(index, 0, 10)];
    // The muzzle is fixed by the table and the grip follows from it, so the arm can be drawn only
    // after the gun. That order also puts the hand in front of the handle.
    const Vec grip = drawGun(s, id, muzzleTarget(heroType, id));
    drawGunArm(s, spec, grip);
    // The same clamped index picks id and file name, so kGunIds and kGunPictures must stay in
    // step.
    return s.finish(std::string(game::kGunPictures[std::clamp(index, 0, 10)]));
}

Picture bladePicture(int heroType, int index) {
    // The shapes below use the same coordinates for every hero; only the scale passed to the
    // sketch differs.
    const float scale = heroType == 0 ? 1.0f / kHeroHandScale : 1.0f;
    // One box serves all four blades: the great sword's tip reaches x 64, and the axe head spans y
    // -12 to 15.
    Sketch s(-14, -15, 66, 17, scale);
    const int id = game::kBladeIds[std::clamp(index, 0, 3)];
    const Tone steel = tone(kSteel);
    const Tone color = tone(art::weaponColor(id));
    const Tone gold = tone(art::kGold);
    const Tone wood = tone(kWood);
    switch (id) {
        // Each weapon points along +x, with its handle running through the origin.
        case 2:  // dragon blade: a curved red-backed sabre
            s.limb({-8, 0}, {4, 0}, 2.2f, 2.2f, color, 1.3f);
            s.polygon({{4, -4}, {6, 4}, {30, 6}, {50, 12}, {46, 4}, {28, -2}}, steel, 1.3f);
            s.stroke({8, 3.5f}, {44, 9}, 1.4f, rgb(200, 60, 50));
            // The guard comes after the blade because it covers the joint: the blade starts at x
            // 4, under a guard from 3 to 6.
            s.polygon({{3, -6}, {6, -6}, {6, 7}, {3, 7}}, gold, 1.2f);
            break;
        case 6:  // mountain axe: a long haft and a wide head
            s.limb({-10, 0}, {46, 0}, 2.2f, 2.2f, wood, 1.3f);
            // Drawn over the haft, which runs on to x 46 beneath the head.
            s.polygon({{34, 2}, {40, 13}, {52, 15}, {54, -12}, {42, -10}, {34, -2}}, steel, 1.3f);
            s.polygon({{30, 2}, {34, 2}, {34, -2}, {30, -2}}, tone(rgb(70, 70, 76)), 1.0f);
            break;
        case 13:  // great sword: broad and long, blue guard
            s.limb({-10, 0}, {3, 0}, 2.4f, 2.4f, tone(rgb(60, 50, 44)), 1.3f);
            s.polygon({{3, -8}, {7, -8}, {7, 8}, {3, 8}}, color, 1.2f);
            s.polygon({{7, -4.5f}, {56, -3.5f}, {64, 0}, {56, 3.5f}, {7, 4.5f}}, steel, 1.3f);
            s.stroke({9, 0}, {55, 0}, 1.2f, rgb(140, 170, 230));
            break;
        // The clamped index can yield only 2, 6, 13 or 14, so this branch means 14. A fifth blade
        // needs its own case, or it would be drawn as this saber.
        default:  // 14, steel saber: straight, narrow, with a knuckle guard
            s.limb({-8, 0}, {4, 0}, 2.0f, 2.0f, tone(rgb(50, 50, 60)), 1.3f);
            s.limb({-6, -4}, {4, -5}, 1.1f, 1.1f, gold, 1.0f);
            s.polygon({{4, -2.5f}, {46, -1.2f}, {52, 0.5f}, {46, 2.2f}, {4, 2.5f}}, steel, 1.3f);
            s.polygon({{3, -6}, {6, -6}, {6, 6}, {3, 6}}, gold, 1.2f);
            break;
    }
    return s.finish(std::string(game::kBladePictures[std::clamp(index, 0, 3)]));
}

}  // namespace assetgen::armature

// The gunner (kind 10) and the bosses with rigs of their own: the man-eater (kind 12), the iron
// maw (kind 13), the fortress (kind 14) and the phantom (kind 17). The bosses' extra pages hold the
// pictures only some movements show (open maw, cracked armour, open hatches, the phantom's orb);
// the rest pose and movement 0 use the first page only.

#include <cmath>

#include "tools/assetgen/armature/Beasts.h"
#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Motions.h"
#include "tools/assetgen/armature/Sketch.h"
#include "tools/assetgen/core/Art.h"

namespace assetgen::armature {
namespace {

// Takes the pose by value and returns the changed copy, so a shared pose such as buried or rest
// can be reused in several movements. Display 0 is the picture a bone was made with, 1 is the
// picture added from a later page, and -1 shows nothing.
Pose showing(Pose p, const std::string& bone, int display) {
    p[bone].display = display;
    return p;
}

// Works on a copy like showing(). The callers pass 0 and 150, so opacity here is not a fraction
// from 0 to 1. Fading suits changes that should build up between two keys, while a display change
// swaps the picture outright.
Pose faded(Pose p, const std::string& bone, float opacity) {
    p[bone].opacity = opacity;
    return p;
}

// A two-part arm drawn in one picture from the shoulder (0, 0) to the hand at `hand`.
void bentArm(Sketch& s, Vec hand, float upper, float lower, float r, Tone sleeve, Tone skin) {
    // The elbow starts halfway to the hand. That guess stands when the hand is nearly at full
    // reach or beyond it, where the arm is simply drawn straight, and when the hand is within 1
    // point of the shoulder, where dividing by d would blow up.
    const float d = std::hypot(hand.x, hand.y);
    Vec elbow{hand.x * 0.5f, hand.y * 0.5f};
    if (d < upper + lower - 0.5f && d > 1) {
        // The law of cosines gives the angle at the shoulder between the upper arm and the line to
        // the hand. The clamp keeps acos defined when the hand is too close for the two lengths to
        // fold onto it.
        const float a = std::acos(
            std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.0f, 1.0f));
        const float dir = std::atan2(hand.y, hand.x);
        // Subtracting the angle puts the elbow below the line to a hand in front. For the rifle
        // arm, hand (10, -4) with both parts 8 long: d is 10.77, the angle 47.7 degrees and the
        // direction -21.8, so the elbow lies at -69.5 degrees, about (2.8, -7.5), again 8 points
        // from the hand.
        elbow = {upper * std::cos(dir - a), upper * std::sin(dir - a)};
    }
    // The forearm starts at the radius the upper arm ends with, 0.9 r, so the elbow shows no step,
    // and the hand is drawn last to cover the end of the wrist.
    s.limb({0, 0}, elbow, r * 1.05f, r * 0.9f, sleeve, 1.3f);
    s.limb(elbow, hand, r * 0.9f, r * 0.8f, skin, 1.3f);
    s.circle(hand, r * 1.05f, skin, 1.2f);
}

// ---- the gunner
// -------------------------------------------------------------------------------------

FigureFiles gunner() {
    // sk refers to an element inside out, and both the rig and the movements work through it.
    // Adding another skeleton to out while sk is in use could leave the reference dangling.
    FigureFiles out = startFiles(game::kMonsterFiles[10]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    HumanSpec spec;
    spec.prefix = "js8dz";
    // The humanoid is built without arms because both are made below as bones of their own: the
    // back arm as one bent picture, and the front arm drawn into the same picture as the rifle it
    // holds.
    spec.arms = false;
    spec.shape.legLength = 36;
    spec.shape.torsoLength = 30;
    spec.shape.chestWidth = 23;
    spec.shape.waistWidth = 19;
    spec.shape.headRadius = 8.5f;
    spec.shape.hunch = 6;
    spec.look.head = HeadStyle::Helmet;
    spec.look.accent = rgb(96, 110, 60);
    spec.look.skin = rgb(150, 172, 128);
    spec.look.shirt = rgb(84, 104, 66);
    spec.look.pants = rgb(70, 80, 56);
    spec.look.glowEyes = true;
    spec.look.eyes = rgb(255, 80, 60);
    spec.look.vest = true;
    spec.look.torn = true;
    // This has to run before the arm and rifle bones are added, since they hang from the body
    // bone.
    buildHumanoid(rig, spec);
    // Measured along the torso from the body bone's origin, 4 points below its top: 30 - 4 = 26.
    const float shoulder = spec.shape.torsoLength - 4;
    {
        Sketch s(-6, -14, 28, 6);
        bentArm(s, {20, -6}, 11, 11, 3.4f, tone(darken(spec.look.shirt, 0.2f)),
                tone(darken(spec.look.skin, 0.2f)));
        // Depth 0 puts this arm behind the body, while the rifle below gets depth 9 to lie in
        // front. Both hang from the same shoulder height.
        rig.bone("arm1", spec.bones.body, -1, shoulder, 0, s.finish("js8dz_arm1.png"));
    }
    {
        // The rifle, muzzle 53 points from the shoulder: held 6.5 degrees up it fires from the
        // point the game gives its level shots (54, 68 above the feet).
        Sketch s(-12, -16, 58, 10);
        s.polygon({{-10, -3}, {0, -1}, {0, 4}, {-10, 3}}, tone(rgb(120, 80, 50)), 1.2f);
        s.box(0, -1.5f, 36, 4, 1.5f, tone(rgb(70, 74, 80)), 1.2f);
        s.box(36, 0, 53, 2.4f, 0.8f, tone(rgb(50, 52, 58)), 1.0f);
        s.polygon({{16, -1.5f}, {22, -1.5f}, {23, -10}, {18, -11}}, tone(rgb(50, 52, 58)), 1.0f);
        bentArm(s, {10, -4}, 8, 8, 3.6f, tone(spec.look.shirt), tone(spec.look.skin));
        // Negative turns raise the muzzle. The hunch of 6 is taken off again because the rifle
        // hangs from the hunched body: the bone rests at -12.5 relative to the body, which leaves
        // it 6.5 degrees up in the picture.
        rig.bone("rifle", spec.bones.body, 1, shoulder, 9, s.finish("js8dz_rifle.png"),
                 -6.5f + spec.shape.hunch * -1);
    }
    const HumanPoser p(spec);
    auto& m = sk.movements;
    const int f = 60;
    // Overwrites the poses of the rifle and the back arm instead of adding to them, so it can be
    // laid over any body pose. A kick pushes the rifle back and tips it up: kick 8 at turn 0 gives
    // x -3.2 and -8 degrees. The back arm follows with 80 percent of the turn but the whole kick,
    // to stay near the weapon.
    auto aim = [&](Pose q, float turnDeg, float kick = 0) {
        q["rifle"] = at(-kick * 0.4f, 0, turnDeg - kick);
        q["arm1"] = at(0, 0, turnDeg * 0.8f - kick);
        return q;
    };
    // The order of these calls numbers the movements, starting at 0, so a new one belongs at the
    // end. Key times are fractions of f: with 60 frames the rifle comes down from its raised turn
    // of 45 to level by 0.3, which is frame 18.
    m.push_back(sequence("aim", f, false,
                         {{0, aim(p.stand(0), 45), Ease::SineInOut},
                          {0.3f, aim(p.stand(0), 0), Ease::Linear},
                          {1, aim(p.stand(0), 0), Ease::Linear}}));
    // The swing of the rifle uses one whole sine turn per cycle, so the pose at the end matches
    // the pose at the start. A multiplier of the phase that is not a whole number would make the
    // loop jump.
    m.push_back(cycle("walk", f, 8, [&](float ph) {
        return aim(p.walk(ph, 20, 34, 0, 1.4f), 28 + 3 * std::sin(kTau * ph));
    }));
    // Shots at frames 8 (level), 20 (15 degrees down), 32 (level) and 44 (30 degrees up).
    const Pose base = p.stand(0);
    // Used for the downward shot. The turns in the keys below add to the rifle's resting 6.5
    // degrees up: 21.5 gives 15 down and -23.5 gives 30 up, before any lean of the body. Each shot
    // is a pair of keys with the same turn, the second adding the kick.
    const Pose low = p.crouch(0.3f);
    m.push_back(sequence("fire", f, true,
                         {{0, aim(base, 0), Ease::SineInOut},
                          {0.13f, aim(base, 0, 8), Ease::QuadOut},
                          {0.2f, aim(low, 21.5f), Ease::SineInOut},
                          {0.333f, aim(low, 21.5f, 8), Ease::QuadOut},
                          {0.43f, aim(base, 0), Ease::SineInOut},
                          {0.533f, aim(base, 0, 8), Ease::QuadOut},
                          {0.63f, aim(base + p.lean(-8), -23.5f), Ease::SineInOut},
                          {0.733f, aim(base + p.lean(-8), -23.5f, 8), Ease::QuadOut},
                          {0.85f, aim(base, 0), Ease::Linear},
                          {1, aim(base, 0), Ease::Linear}}));
    Movement hurt = motion::hurt(p, f);
    // The ready-made movement poses the body without knowing the rifle, so each key is aimed
    // again. Keys strictly between 0 and 0.6 drop the weapon by 30 degrees; the first and the late
    // ones keep it level, so the movement starts and ends in the normal hold.
    for (Key& k : hurt.keys) k.pose = aim(k.pose, 30 * (k.t > 0 && k.t < 0.6f ? 1.0f : 0.0f));
    m.push_back(hurt);
    Movement death = motion::deathBack(p, f);
    // The weapon drops faster than the body falls: the turn grows with three times the key's time
    // and stops at 95. A key at 0.2 gets 57 degrees, and those from a third onwards get the full
    // 95.
    for (Key& k : death.keys) k.pose = aim(k.pose, std::min(1.0f, k.t * 3) * 95);
    m.push_back(death);
    return out;
}

// ---- the man-eater (boss 12)
// ----------------------------------------------------------------------

FigureFiles manEater() {
    FigureFiles out = startFiles(game::kMonsterFiles[12]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const std::string p = "jsboss3_";
    const Color4B green = rgb(70, 150, 70);
    const Color4B darkGreen = rgb(40, 100, 50);
    const Color4B petal = rgb(200, 50, 90);
    // Draws one segment upwards from its own joint, so the next one can be hung at y = length. The
    // canvas is r0 + 6 wide on each side to hold thorns that reach r0 + 5. The three thorns sit at
    // the quarter points, right, left, right: for length 34 at 8.5, 17 and 25.5.
    auto stem = [&](const std::string& name, float length, float r0, float r1) {
        Sketch s(-r0 - 6, -3, r0 + 6, length + 3);
        s.limb({0, 0}, {0, length}, r0, r1, tone(green), 1.4f);
        for (int i = 1; i < 4; ++i) {
            const float y = length * static_cast<float>(i) / 4.0f;
            const float side = i % 2 ? 1.0f : -1.0f;
            s.polygon({{side * r0 * 0.8f, y}, {side * (r0 + 5), y + 2}, {side * r0 * 0.8f, y + 4}},
                      tone(rgb(230, 220, 170)), 0.8f);
        }
        return s.finish(p + name + ".png");
    };
    {
        Sketch s(-46, -4, 46, 16);
        s.ellipse({0, 4}, 42, 9, tone(rgb(110, 80, 50)));
        for (int i = 0; i < 5; ++i) {
            const float x = -34 + 17 * static_cast<float>(i);
            s.limb({x, 2}, {x + (i % 2 ? 8.0f : -8.0f), -2}, 3.5f, 1.5f, tone(rgb(90, 64, 40)),
                   1.0f);
        }
        s.ellipse({0, 9}, 16, 6, tone(darkGreen), 1.2f);
        // The root of the whole rig: the stem chain hangs from it, and the leaves, head and jaw
        // hang from the chain.
        rig.bone("roots", "", 0, 0, 1, s.finish(p + "roots.png"));
    }
    // Each segment is placed at the length of the one below and starts with the radius that one
    // ends with (9 to 7.5, 7.5 to 6.5, 6.5 to 5.5), so the joints close without a step. Change a
    // length here and the y of the next bone must change with it.
    rig.bone("stem1", "roots", 0, 10, 2, stem("stem1", 34, 9, 7.5f));
    rig.bone("stem2", "stem1", 0, 34, 3, stem("stem2", 32, 7.5f, 6.5f), 6);
    rig.bone("stem3", "stem2", 0, 32, 4, stem("stem3", 26, 6.5f, 5.5f), 10);
    auto leaf = [&](const std::string& name, bool front) {
        // Pointing along +x from the stem; the back leaf is turned to point backwards.
        Sketch s(-3, -14, 50, 14);
        const Color4B c = front ? green : darkGreen;
        s.polygon({{0, 0}, {14, 10}, {34, 11}, {48, 2}, {34, -6}, {14, -7}}, tone(c), 1.4f);
        s.stroke({2, 1}, {44, 2}, 1.2f, darken(c, 0.35f));
        return s.finish(p + name + ".png");
    };
    // Positive turns are clockwise, so 200 degrees sends a leaf drawn along +x backwards and 20
    // degrees up. The front leaf at -20 rises forwards by the same angle. Depth 1 keeps this one
    // behind the stem.
    rig.bone("leaf1", "stem1", -3, 22, 1, leaf("leaf1", false), 200);
    // Both states are drawn on the same canvas around the same origin, so swapping the pictures on
    // the head bone does not shift the head.
    auto head = [&](const std::string& name, bool open) {
        Sketch s(-24, -20, 34, 28);
        s.ellipse({2, 6}, 22, 19, tone(petal));
        // The spots form a shallow arc: with i from 0 to 4 their heights are 12, 14, 16, 14 and
        // 12.
        for (int i = 0; i < 5; ++i) {
            s.dot({-10.0f + 5 * static_cast<float>(i),
                   16.0f - std::fabs(2.0f - static_cast<float>(i)) * 2},
                  2.2f, lighten(petal, 0.5f));
        }
        // The maw is painted before the upper teeth, so the teeth stay visible in front of it.
        if (open) {
            s.ellipse({18, -2}, 14, 10, {rgb(120, 20, 40), rgb(50, 5, 15)}, 1.2f);
            s.glow({18, -2}, 9, withAlpha(rgb(255, 230, 90), 200));
        }
        for (int i = 0; i < 5; ++i) {
            const float x = 6 + 5 * static_cast<float>(i);
            s.polygon({{x, -2}, {x + 4, -2}, {x + 2, -8}}, tone(rgb(250, 246, 230)), 0.8f);
        }
        s.glow({8, 12}, 4.5f, withAlpha(rgb(255, 240, 80), 220));
        s.dot({8, 12}, 1.8f, rgb(40, 10, 10));
        return s.finish(p + name + ".png");
    };
    // Rest turns add up along the chain: stem2 gives 6, stem3 another 10, and the -10 here brings
    // the head back to 6 degrees from upright.
    rig.bone("head", "stem3", 0, 26, 7, head("head", false), -10);
    {
        Sketch s(-4, -12, 36, 8);
        s.polygon({{0, 2}, {32, 1}, {28, -8}, {2, -10}}, tone(darken(petal, 0.15f)), 1.3f);
        for (int i = 0; i < 5; ++i) {
            const float x = 4 + 5.5f * static_cast<float>(i);
            s.polygon({{x, 1.5f}, {x + 4.5f, 1.5f}, {x + 2.2f, 7.5f}}, tone(rgb(250, 246, 230)),
                      0.8f);
        }
        // Depth 6 places the jaw just behind the head at 7, which hides its hinge under the head
        // picture.
        rig.bone("jaw", "head", 6, -3, 6, s.finish(p + "jaw.png"));
    }
    rig.bone("leaf2", "stem1", 3, 26, 8, leaf("leaf2", true), -20);
    // The extra pages: the open maw and the seed (page 2), the burrow mound and the roots it
    // sends up (page 3).
    rig.setPage(1);
    // Becomes display 1 of the head bone, the number the spitting movement asks for.
    rig.addDisplay("head", head("head_open", true));
    {
        Sketch s(-10, -10, 10, 10);
        s.glow({0, 0}, 10, withAlpha(rgb(255, 220, 80), 200));
        s.circle({0, 0}, 5, tone(rgb(170, 110, 40)), 1.0f);
        // A hidden bone shows nothing until a pose sets its display to 0. It hangs from the head a
        // little in front of the centre of the open maw, so the seed follows the head as it
        // thrusts forward.
        rig.hiddenBone("seed", "head", 24, -2, 9, {s.finish(p + "seed.png")});
    }
    rig.setPage(2);
    {
        Sketch s(-48, -4, 48, 28);
        s.ellipse({0, 6}, 46, 16, tone(rgb(120, 90, 60)));
        for (int i = 0; i < 6; ++i) {
            s.dot({-30.0f + 12 * static_cast<float>(i), 10.0f + (i % 2) * 5.0f}, 3,
                  rgb(90, 66, 44));
        }
        s.polygon({{-6, 18}, {0, 30}, {6, 18}}, tone(green), 1.0f);
        // The mound is a second picture of the roots bone and not a bone of its own, so showing it
        // takes the normal roots away in the same step.
        rig.addDisplay("roots", s.finish(p + "mound.png"));
    }
    {
        Sketch s(-60, -4, 60, 40);
        for (int i = 0; i < 4; ++i) {
            const float x = -45 + 30 * static_cast<float>(i);
            s.limb({x, 0}, {x + 6, 34 - 6 * static_cast<float>(i % 2)}, 5, 1.5f,
                   tone(rgb(100, 70, 40)), 1.2f);
        }
        rig.hiddenBone("vines", "roots", 0, 0, 0, {s.finish(p + "vines.png")});
    }
    auto& m = sk.movements;
    const int f = 60;
    // One phase in, one full pose out. stem3 turns against the two segments below it, which bends
    // the stem into a curve instead of tipping it as a stick. The jaw has a base of 6 degrees and
    // opens further in the positive half of the swing: 6 to 12 at amount 1, 6 to 9 at amount 0.5.
    // Even at phase 0 the result is therefore not empty.
    auto sway = [](float ph, float amount) {
        const float s = std::sin(kTau * ph);
        Pose q;
        q["stem1"] = at(0, 0, 3 * s * amount);
        q["stem2"] = at(0, 0, 5 * s * amount);
        q["stem3"] = at(0, 0, -6 * s * amount);
        q["head"] = at(0, 0, 4 * s * amount);
        q["jaw"] = at(0, 0, 6 + 6 * std::max(0.0f, s) * amount);
        q["leaf1"] = at(0, 0, -8 * s * amount);
        q["leaf2"] = at(0, 0, 10 * s * amount);
        return q;
    };
    const Pose rest = sway(0, 1);
    // The turns along the chain add up: 30 + 45 + 50 for the stem and 40 for the head make 165
    // degrees over the rest pose, so the head is rolled in almost upside down.
    Pose curl = one("stem1", at(0, 0, 30)) + one("stem2", at(0, 0, 45)) +
                one("stem3", at(0, 0, 50)) + one("leaf1", at(0, 0, -50)) +
                one("leaf2", at(0, 0, 70)) + one("head", at(0, 0, 40));
    // The mound pressed flat to 0.3 of its height. Every other visible part of the plant is faded
    // to 0 below; their displays are left alone, so a movement that leaves this pose can bring
    // them back gradually.
    Pose buried = one("roots", at(0, 0, 0, 0.9f, 0.3f));
    buried["roots"].display = 1;
    for (const char* b : {"stem1", "stem2", "stem3", "head", "jaw", "leaf1", "leaf2"})
        buried = faded(buried, b, 0);
    Pose stretched = one("roots", at(0, 0, 0, 1, 1.25f)) + one("leaf1", at(0, 0, 40)) +
                     one("leaf2", at(0, 0, -70)) + one("head", at(0, 0, -25)) +
                     one("jaw", at(0, 0, 20));
    Pose squash = one("roots", at(0, 0, 0, 1.15f, 0.7f)) + one("leaf1", at(0, 0, -30)) +
                  one("leaf2", at(0, 0, 40)) + one("head", at(0, 0, 20));
    // Puts the normal roots picture back. Poses outside the burrow go through this, so that a
    // movement played after one that ended on the mound does not keep showing it.
    auto roots0 = [](Pose q) { return showing(q, "roots", 0); };
    // 0: curled up in the air; 1: lurking as a mound; 2: the leap; 3: the landing.
    m.push_back(sequence("airborne", f, false,
                         {{0, roots0(rest), Ease::SineOut},
                          {0.3f, roots0(curl), Ease::Linear},
                          {1, roots0(curl), Ease::Linear}}));
    // Starts from the buried pose and replaces the roots' scale. The width swings once between
    // 0.86 and 0.94, the height twice between 0.25 and 0.35, so the mound seems to breathe
    // unevenly.
    m.push_back(cycle("lurk", f, 6, [&](float ph) {
        Pose q = buried;
        q["roots"].scaleX = 0.9f + 0.04f * std::sin(kTau * ph);
        q["roots"].scaleY = 0.3f + 0.05f * std::sin(kTau * ph * 2);
        return q;
    }));
    // Within the first 6 frames the mound gives way to the squashed plant and the faded parts
    // return; by frame 18 it is stretched out and holds that pose to the end. The landing that
    // follows starts from the same stretched pose.
    m.push_back(sequence("leap", f, false,
                         {{0, buried, Ease::QuadOut},
                          {0.1f, roots0(squash), Ease::QuadIn},
                          {0.3f, roots0(stretched), Ease::Linear},
                          {1, roots0(stretched), Ease::Linear}}));
    m.push_back(sequence("land", f, false,
                         {{0, roots0(stretched), Ease::QuadIn},
                          {0.15f, roots0(squash), Ease::QuadOut},
                          {0.45f, roots0(rest), Ease::Linear},
                          {1, roots0(rest), Ease::Linear}}));
    m.push_back(cycle("idle", f, 8, [&](float ph) { return roots0(sway(ph, 1)); }));
    // 5: spitting; the seed leaves 19 frames after the movement starts.
    Pose rear = roots0(sway(0, 1) + one("stem2", at(0, 0, -14)) + one("stem3", at(0, 0, -16)) +
                       one("head", at(0, 0, -20)) + one("jaw", at(0, 0, 25)) +
                       one("roots", at(0, 0, 0, 1, 1.08f)));
    // The body lunges the opposite way from the rearing pose: stem2 goes from -14 to 12 and the
    // head from -20 to 10, with a push of 4 points forwards.
    Pose spit = roots0(sway(0, 1) + one("stem2", at(0, 0, 12)) + one("stem3", at(0, 0, 18)) +
                       one("head", at(4, 0, 10)) + one("jaw", at(0, 0, 30)) +
                       one("roots", at(0, 0, 0, 1, 1.2f)));
    spit = showing(spit, "head", 1);
    // The seed is visible from this pose until the closed one, about frames 19 to 25; after that
    // the shot itself is no longer part of this figure's picture.
    spit["seed"].display = 0;
    // Undoes both picture changes: the head goes back to display 0 and the seed to -1. Without it
    // the maw would stay open and the seed would hang in the air after the shot.
    Pose closed = showing(roots0(sway(0, 1)), "head", 0);
    closed["seed"].display = -1;
    m.push_back(sequence("spit", f, true,
                         {{0, showing(roots0(rest), "head", 0), Ease::SineInOut},
                          {0.2f, rear, Ease::QuadIn},
                          {0.3f, blend(rear, spit, 0.5f), Ease::Step},
                          {0.31f, spit, Ease::SineInOut},
                          {0.42f, closed, Ease::SineInOut},
                          {1, showing(roots0(rest), "head", 0), Ease::Linear}}));
    // 6, 7: the roots: leaves dug into the ground, then a slam that sends roots up.
    Pose dug =
        roots0(one("leaf1", at(0, 0, -70)) + one("leaf2", at(0, 0, 95)) +
               one("stem2", at(0, 0, 10)) + one("stem3", at(0, 0, 20)) + one("head", at(0, 0, 15)));
    // Adds the sway at half strength to the planted pose, so the leaves stay dug in and move by 4
    // and 5 degrees at most.
    m.push_back(cycle("roots stance", f, 6, [&](float ph) { return dug + sway(ph, 0.5f); }));
    Pose raise = roots0(one("leaf1", at(0, 0, 40)) + one("leaf2", at(0, 0, -60)) +
                        one("head", at(0, 0, -20)) + one("jaw", at(0, 0, 25)));
    Pose slam = showing(dug, "vines", 0);
    // The vines come up with the slam at frame 18 and are switched off at 0.61, about frame 37.
    // The keys at 0.6 and 0.61 differ in nothing but the vines, so the body does not move when
    // they vanish.
    m.push_back(sequence("root cast", f, false,
                         {{0, dug, Ease::SineInOut},
                          {0.2f, raise, Ease::QuadIn},
                          {0.3f, slam, Ease::QuadOut},
                          {0.6f, slam, Ease::Linear},
                          {0.61f, showing(dug, "vines", -1), Ease::Linear},
                          {1, showing(dug, "vines", -1), Ease::Linear}}));
    // 8, 9: deaths. It wilts to the ground; cut, its head falls off and the stem topples.
    Pose wilted =
        roots0(one("stem1", at(0, 0, 45)) + one("stem2", at(0, 0, 50)) +
               one("stem3", at(0, 0, 40)) + one("head", at(0, 0, 30)) + one("jaw", at(0, 0, 30)) +
               one("leaf1", at(0, 0, -40)) + one("leaf2", at(0, 0, 60)));
    // The plant is down at frame 24. The key at 0.5 lifts the lowest segment by 3 degrees and the
    // next drops it again, a small bounce before the body lies still.
    m.push_back(sequence("death", f, false,
                         {{0, roots0(rest), Ease::SineIn},
                          {0.4f, wilted, Ease::QuadOut},
                          {0.5f, wilted + one("stem1", at(0, 0, -3)), Ease::QuadIn},
                          {0.6f, wilted, Ease::Linear},
                          {1, wilted, Ease::Linear}}));
    // The lowest segment alone turns 84 degrees, almost flat; the small turns above it and the
    // rest bends carry the upper stem past level to the ground.
    Pose cut =
        roots0(one("stem1", at(0, 0, 84)) + one("stem2", at(0, 0, 8)) + one("stem3", at(0, 0, 4)) +
               one("head", at(0, -6, 110)) + one("leaf2", at(0, 0, 80)) +
               one("leaf1", at(0, 0, -40)) + one("jaw", at(0, 0, 35)));
    // The head stays a child of stem3, so its offsets are measured along the moving stem. It first
    // hops 14 points off the stem's end by frame 9, then the offset shrinks while the stem carries
    // it down and it rolls on to 110 degrees.
    m.push_back(sequence("death (blade)", f, false,
                         {{0, roots0(rest), Ease::Linear},
                          {0.15f, roots0(rest + one("head", at(-6, 14, 40))), Ease::QuadIn},
                          {0.45f, cut, Ease::QuadOut},
                          {0.55f, cut, Ease::Linear},
                          {1, cut, Ease::Linear}}));
    // 10: the spring into the air; 11: rumbling underground; 12: the dive into the ground.
    m.push_back(sequence("launch", f, false,
                         {{0, roots0(rest), Ease::SineOut},
                          {0.35f, roots0(squash), Ease::QuadIn},
                          {0.5f, roots0(stretched), Ease::Linear},
                          {1, roots0(stretched), Ease::Linear}}));
    m.push_back(cycle("rumble", f, 8, [&](float ph) {
        Pose q = buried;
        q["roots"].x = 2.5f * std::sin(kTau * ph * 4);
        // The absolute value keeps the mound at 0.3 of its height or above, up to 0.38, so it
        // heaves upwards and does not sink below its resting size.
        q["roots"].scaleY = 0.3f + 0.08f * std::fabs(std::sin(kTau * ph * 3));
        return q;
    }));
    // Curled up and half as tall, this pose still shows the normal roots. The change to the mound
    // comes with the buried key at 0.55, frame 33, while the other parts fade out.
    Pose sinking = roots0(curl + one("roots", at(0, 0, 0, 1, 0.5f)));
    m.push_back(sequence("dive", f, false,
                         {{0, roots0(rest), Ease::SineIn},
                          {0.3f, sinking, Ease::QuadIn},
                          {0.55f, buried, Ease::Linear},
                          {1, buried, Ease::Linear}}));
    return out;
}

// ---- the iron maw (boss 13)
// ------------------------------------------------------------------------

FigureFiles ironMaw() {
    FigureFiles out = startFiles(game::kMonsterFiles[13]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    HumanSpec spec;
    spec.prefix = "jsboss4";
    spec.arms = false;
    spec.shape.legLength = 48;
    spec.shape.torsoLength = 54;
    spec.shape.chestWidth = 54;
    spec.shape.waistWidth = 40;
    spec.shape.headRadius = 14;
    spec.shape.legRadius = 13;
    spec.shape.footLength = 22;
    spec.shape.hunch = 6;
    spec.look.head = HeadStyle::Helmet;
    spec.look.accent = rgb(110, 100, 96);
    spec.look.skin = rgb(150, 140, 130);
    spec.look.shirt = rgb(110, 84, 70);
    spec.look.pants = rgb(70, 70, 78);
    spec.look.shoes = rgb(50, 50, 56);
    spec.look.glowEyes = true;
    spec.look.eyes = rgb(255, 60, 40);
    spec.look.robot = true;
    buildHumanoid(rig, spec);
    const float shoulder = spec.shape.torsoLength - 6;
    // All the parts scale with the length. At 138 the drum sits at 58, the three barrels run from
    // 69 to 138, and the band across them from 131 to 136. The pivot is the shoulder ball at the
    // origin, so a turn of the bone swings the whole gun around the shoulder.
    auto cannon = [&](const std::string& name, float length, bool back) {
        Sketch s(-16, -16, length + 6, 16);
        const Color4B metal = back ? rgb(80, 80, 88) : rgb(110, 110, 120);
        s.circle({0, 0}, 14, tone(back ? darken(spec.look.shirt, 0.2f) : spec.look.shirt), 1.5f);
        s.box(8, -11, length * 0.5f, 11, 5, tone(metal), 1.4f);
        s.circle({length * 0.42f, 0}, 12, tone(darken(metal, 0.1f)), 1.4f);
        for (int i = 0; i < 3; ++i) {
            const float y = -6 + 6 * static_cast<float>(i);
            s.box(length * 0.5f, y - 2.4f, length, y + 2.4f, 1.2f, tone(rgb(60, 60, 66)), 1.0f);
        }
        s.box(length - 7, -10, length - 2, 10, 1.5f, tone(metal), 1.0f);
        s.glow({length * 0.3f, 0}, 5, withAlpha(spec.look.eyes, 160));
        return s.finish("jsboss4_" + name + ".png");
    };
    // The back gun is shorter and darker and lies at depth 0; the front one has depth 9. Both
    // share the shoulder at 54 - 6 = 48.
    rig.bone("gun1", spec.bones.body, -4, shoulder, 0, cannon("gun1", 124, true), -4);
    rig.bone("gun2", spec.bones.body, 4, shoulder, 9, cannon("gun2", 138, false), -8);
    // The weak form: cracked armour (page 2) and a broken helmet (page 3).
    rig.setPage(1);
    {
        // A copy, so the colours of the healthy figure in spec stay as they are. The shape is not
        // touched, which lets the cracked torso lie exactly over the body bone's first picture.
        // The broken head below is made the same way.
        HumanSpec broken = spec;
        broken.look.shirt = rgb(130, 70, 56);
        rig.addDisplay(spec.bones.body, paintTorso(broken, "jsboss4_body_cracked.png"));
    }
    rig.setPage(2);
    {
        HumanSpec broken = spec;
        broken.look.head = HeadStyle::Zombie;
        broken.look.skin = rgb(170, 120, 110);
        rig.addDisplay(spec.bones.head, paintHead(broken, "jsboss4_head_broken.png"));
    }
    const HumanPoser p(spec);
    auto& m = sk.movements;
    const int f = 60;
    // Sets the pictures of body and head together, and names display 0 for the healthy form too.
    // Every pose of this figure passes through here, so no movement can show a cracked torso under
    // an intact helmet or keep the pictures of the one before it.
    auto form = [&](Pose q, bool weak) {
        q[spec.bones.body].display = weak ? 1 : 0;
        q[spec.bones.head].display = weak ? 1 : 0;
        return q;
    };
    // Both guns move as one and their poses are replaced, not added to. The kick slides them back
    // by its full amount and tips them up by half: kick 9 gives x -9 and -4.5 degrees.
    auto guns = [&](Pose q, float turnDeg, float kick = 0) {
        q["gun1"] = at(-kick, 0, turnDeg - kick * 0.5f);
        q["gun2"] = at(-kick, 0, turnDeg - kick * 0.5f);
        return q;
    };
    // The weak form stoops by 14 degrees. Wherever the guns should stay level in that form they
    // are given -14, which cancels the lean they inherit from the body.
    const Pose weakBody = p.lean(14) + p.crouch(0.35f);
    auto idleAt = [&](float ph, bool weak) {
        Pose q = p.stand(ph, 1.5f) + (weak ? weakBody : Pose{});
        return form(guns(q, (weak ? -14.0f : 0.0f) + 2 * std::sin(kTau * ph)), weak);
    };
    // The lifted leg is changed relative to the standing pose. The thigh swings 55 degrees
    // forwards and the shin 60 back, so the lower leg ends only 5 degrees from where it stood. The
    // foot is up at frame 12 and comes down at about 19; the weight stays low until frame 30.
    auto trample = [&](bool weak) {
        Pose lift = p.stand(0) + (weak ? weakBody : Pose{});
        lift[spec.bones.leg2].rotation -= 55;
        lift[spec.bones.shin2].rotation += 60;
        lift[spec.bones.body].rotation -= 6;
        Pose stomp = p.crouch(0.4f) + (weak ? weakBody : Pose{}) + p.lean(8);
        return sequence(weak ? "trample (weak)" : "trample", f, false,
                        {{0, idleAt(0, weak), Ease::SineOut},
                         {0.2f, form(guns(lift, -25), weak), Ease::QuadIn},
                         {0.32f, form(guns(stomp, 10), weak), Ease::QuadOut},
                         {0.5f, form(guns(stomp, 8), weak), Ease::SineInOut},
                         {0.75f, idleAt(0, weak), Ease::Linear},
                         {1, idleAt(0, weak), Ease::Linear}});
    };
    // The guns dip by 2 degrees, then the kick arrives between 0.15 and 0.17, little more than one
    // frame, and dies away by frame 21. In the weak form the aim of -14 again offsets the stoop.
    auto burst = [&](bool weak) {
        const float aim = weak ? -14.0f : 0.0f;
        const Pose b = p.stand(0) + (weak ? weakBody : Pose{});
        return sequence(weak ? "burst (weak)" : "burst", f, false,
                        {{0, form(guns(b, aim), weak), Ease::SineOut},
                         {0.15f, form(guns(b, aim + 2), weak), Ease::Linear},
                         {0.17f, form(guns(b + p.lean(-4), aim, 9), weak), Ease::QuadOut},
                         {0.35f, form(guns(b, aim), weak), Ease::Linear},
                         {1, form(guns(b, aim), weak), Ease::Linear}});
    };
    // The height is added on top of the jump pose. The figure is highest at frame 30 and has lost
    // a tenth of the height by 0.73: 100 becomes 90, 40 becomes 36. The landing crouch carries no
    // shift, so it is back on the ground at frame 51.
    auto leap = [&](float height, const char* name) {
        const Pose crouch = p.crouch(0.8f);
        const Pose air = p.jump(0.8f) + p.shift(0, height);
        return sequence(
            name, f, false,
            {{0, idleAt(0, false), Ease::SineOut},
             {0.3f, form(guns(crouch, 20), false), Ease::QuadOut},
             {0.5f, form(guns(air, -30), false), Ease::Linear},
             {0.73f, form(guns(air + p.shift(0, -height * 0.1f), -20), false), Ease::QuadIn},
             {0.85f, form(guns(p.crouch(0.7f), 15), false), Ease::QuadOut},
             {1, idleAt(0, false), Ease::Linear}});
    };
    // The order matters: 0 to 6 show the healthy form, 7 is the change, 8 to 11 show the weak
    // form, and 12 is the death.
    m.push_back(cycle("idle", f, 8, [&](float ph) { return idleAt(ph, false); }));
    m.push_back(cycle("walk", f, 8, [&](float ph) {
        return form(guns(p.walk(ph, 16, 30, 0, 2.5f), 3 * std::sin(kTau * ph)), false);
    }));
    m.push_back(trample(false));
    m.push_back(leap(100, "leap (high)"));
    m.push_back(leap(40, "leap (low)"));
    m.push_back(burst(false));
    Movement flinch = motion::hurt(p, f, "flinch");
    for (Key& k : flinch.keys)
        k.pose = form(guns(k.pose, 20 * (k.t > 0 && k.t < 0.6f ? 1.0f : 0.0f)), false);
    m.push_back(flinch);
    // The keys at 0.2 and 0.21 hold the same pose and differ only in the form. The step makes the
    // armour change at one moment, at the height of the recoil, and the body then sinks into the
    // weak stance.
    m.push_back(sequence("armour breaks", f, false,
                         {{0, idleAt(0, false), Ease::QuadOut},
                          {0.2f, form(guns(p.hurt(1), 30), false), Ease::Step},
                          {0.21f, form(guns(p.hurt(1), 30), true), Ease::SineInOut},
                          {0.6f, idleAt(0, true), Ease::Linear},
                          {1, idleAt(0, true), Ease::Linear}}));
    m.push_back(cycle("idle (weak)", f, 8, [&](float ph) { return idleAt(ph, true); }));
    m.push_back(burst(true));
    m.push_back(trample(true));
    // Strides are smaller than in the healthy walk, and the guns swing around -14 instead of 0 to
    // make up for the stoop added here.
    m.push_back(cycle("walk (weak)", f, 8, [&](float ph) {
        return form(guns(p.walk(ph, 12, 24, 0, 2.0f) + weakBody, -14 + 3 * std::sin(kTau * ph)),
                    true);
    }));
    Movement death = motion::deathBack(p, f);
    // The broken pictures are used for every key. The guns reach their full drop of 95 degrees at
    // 0.4 of the movement; a key at 0.2 gets 47.5.
    for (Key& k : death.keys) k.pose = form(guns(k.pose, std::min(1.0f, k.t * 2.5f) * 95), true);
    m.push_back(death);
    return out;
}

// ---- the fortress (boss 14)
// ---------------------------------------------------------------------------

FigureFiles fortress() {
    FigureFiles out = startFiles(game::kMonsterFiles[14]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const std::string p = "jsboss5_";
    const Color4B steel = rgb(104, 112, 126);
    const Color4B dark = rgb(64, 68, 80);
    const Color4B rust = rgb(150, 80, 50);
    {
        Sketch s(-190, -38, 192, 40);
        s.polygon(
            {{-186, -30}, {150, -36}, {188, -10}, {180, 24}, {120, 38}, {-170, 36}, {-188, 10}},
            tone(steel));
        s.box(-170, -8, 140, 10, 4, tone(darken(steel, 0.2f)), 1.4f);
        for (int i = 0; i < 9; ++i) {
            const float x = -150 + 34 * static_cast<float>(i);
            s.box(x, 14, x + 16, 24, 2, {rgb(255, 220, 120), rgb(200, 120, 40)}, 1.0f);
        }
        for (int i = 0; i < 12; ++i) {
            s.dot({-176.0f + 30 * static_cast<float>(i), -24}, 2.2f, dark);
        }
        s.polygon({{150, -36}, {192, -26}, {188, -10}}, tone(rust), 1.3f);
        // The hull is drawn around its own middle and lifted 38 points, which brings its lowest
        // edge close to the ground. Everything else hangs from it, so points measured from the
        // ground lose 38 when they are turned into hull positions.
        rig.bone("hull", "", 0, 38, 3, s.finish(p + "hull.png"));
    }
    {
        Sketch s(-70, -4, 80, 80);
        s.polygon({{-66, 0}, {76, 0}, {64, 56}, {30, 70}, {-20, 70}, {-56, 50}},
                  tone(darken(steel, 0.1f)));
        s.box(-40, 30, 50, 44, 3, {rgb(140, 220, 255), rgb(40, 100, 140)}, 1.3f);
        s.stroke({10, 70}, {12, 86}, 1.6f, art::kOutline);
        s.dot({12, 87}, 2.5f, rgb(255, 60, 50));
        // Depth 2 is behind the hull's 3, and the tower starts at 34, a little below the hull's
        // top edge, so its flat base is covered.
        rig.bone("tower", "hull", 0, 34, 2, s.finish(p + "tower.png"));
    }
    // Five launch bays at the points the planes leave from (mirrored: the boss faces left).
    const Vec bays[5] = {{48, 125}, {-17, 113}, {57, 97}, {-20, 140}, {12, 143}};
    auto hatch = [&](const std::string& name, bool open) {
        Sketch s(-14, -6, 14, 12);
        s.box(-12, -4, 12, 4, 2, tone(dark), 1.2f);
        if (open) {
            s.box(-10, -3, 10, 3, 1, {rgb(255, 200, 80), rgb(200, 80, 20)}, 0.8f);
            s.polygon({{-12, 4}, {-14, 11}, {-9, 11}, {-8, 4}}, tone(steel), 1.0f);
        } else {
            s.stroke({-10, 0}, {10, 0}, 1.2f, lighten(dark, 0.3f));
        }
        return s.finish(p + name + ".png");
    };
    for (int i = 0; i < 5; ++i) {
        const std::string name = "bay" + std::to_string(i + 1);
        // The figure is drawn facing right, so the x of each point changes sign, and the height
        // loses the 38 of the hull: (48, 125) becomes (-48, 87). The names bay1 to bay5 are put
        // together again further down and have to match.
        rig.bone(name, "hull", -bays[i].x, bays[i].y - 38, 4, hatch(name, false));
    }
    {
        Sketch s(-8, -10, 60, 10);
        s.circle({0, 0}, 8, tone(dark), 1.3f);
        s.box(4, -4, 56, 4, 2, tone(steel), 1.3f);
        rig.bone("cannon", "tower", -30, 58, 1, s.finish(p + "cannon.png"), -12);
    }
    {
        Sketch s(-22, -4, 22, 42);
        s.box(-20, 0, 20, 40, 4, tone(dark), 1.4f);
        s.stroke({-20, 20}, {20, 20}, 1.4f, lighten(dark, 0.3f));
        rig.bone("gate", "hull", 168, -36, 4, s.finish(p + "gate.png"));
    }
    {
        // The arm hangs forward from the bow and swings forward (negative turns).
        Sketch s(-12, -52, 12, 12);
        s.circle({0, 0}, 10, tone(dark), 1.4f);
        s.limb({0, 0}, {0, -46}, 8, 6, tone(steel), 1.4f);
        s.stroke({-3, -10}, {-3, -40}, 1.4f, darken(steel, 0.4f));
        rig.bone("arm", "hull", 160, 32, 6, s.finish(p + "arm.png"), -40);
    }
    {
        Sketch s(-22, -22, 22, 14);
        s.box(-20, -20, 20, 6, 4, tone(rust), 1.5f);
        s.box(-6, 4, 6, 12, 2, tone(dark), 1.2f);
        for (int i = 0; i < 3; ++i)
            s.dot({-12.0f + 12 * static_cast<float>(i), -8}, 2.5f, darken(rust, 0.4f));
        // The arm's limb ends at -46 with a radius of 6, so -52 sits on its tip. The hammer hangs
        // from the arm and can be turned separately at that point.
        rig.bone("hammer", "arm", 0, -52, 7, s.finish(p + "hammer.png"));
    }
    // Page 2: the open hatches and gate and the warning lights.
    rig.setPage(1);
    // Adds the open picture as display 1 of each bay. The canvas is the same as for the closed
    // hatch, so the hatch stays in its place when the pictures change.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "bay" + std::to_string(i + 1);
        rig.addDisplay(name, hatch(name + "_open", true));
    }
    {
        Sketch s(-22, -4, 22, 42);
        s.box(-20, 0, 20, 40, 4, {rgb(40, 30, 30), rgb(10, 8, 8)}, 1.4f);
        s.glow({0, 14}, 14, withAlpha(rgb(255, 80, 40), 160));
        rig.addDisplay("gate", s.finish(p + "gate_open.png"));
    }
    {
        Sketch s(-150, -6, 150, 6);
        for (int i = 0; i < 6; ++i)
            s.glow({-130.0f + 52 * static_cast<float>(i), 0}, 6, withAlpha(rgb(255, 40, 30), 230));
        rig.hiddenBone("alarm", "hull", 0, 30, 8, {s.finish(p + "alarm.png")});
    }
    auto& m = sk.movements;
    const int f = 60;
    // At phase 0 all the sines are zero, so this also supplies the neutral pose that the single
    // movements start from.
    auto hum = [](float ph) {
        Pose q;
        q["hull"] = at(0, 0.8f * std::sin(kTau * ph), 0);
        q["cannon"] = at(0, 0, 8 * std::sin(kTau * ph));
        q["arm"] = at(0, 0, 4 * std::sin(kTau * ph));
        return q;
    };
    // Names the closed picture for all five bays and the gate, so a movement that follows an
    // opening shows them shut. The alarm is not touched here.
    auto closedAll = [&](Pose q) {
        for (int i = 1; i <= 5; ++i) q["bay" + std::to_string(i)].display = 0;
        q["gate"].display = 0;
        return q;
    };
    m.push_back(cycle("idle", f, 8, [&](float ph) { return closedAll(hum(ph)); }));
    const Pose rest = closedAll(hum(0));
    // Added to the arm's resting -40, the wind-up stands at 10, slightly behind straight down, and
    // the sweep below ends at -140, high in front. The hammer turns a further 30 at the end of the
    // stroke.
    Pose back = rest + one("arm", at(0, 0, 50));
    Pose swept = rest + one("arm", at(0, 0, -100)) + one("hammer", at(0, 0, -30));
    m.push_back(sequence("sweep", f, false,
                         {{0, rest, Ease::SineOut},
                          {0.3f, back, Ease::QuadIn},
                          {0.5f, swept, Ease::QuadOut},
                          {0.7f, swept, Ease::SineInOut},
                          {1, rest, Ease::Linear}}));
    // Builds one movement for the gate or for a bay; part must be a bone with a second picture.
    // Opening and closing are steps, at about frames 10 and 49, because the hatch has two pictures
    // and nothing in between. The closing pose sets the alarm to -1 itself, as the rest pose says
    // nothing about it.
    auto open = [&](const std::string& part) {
        Pose opened = rest;
        opened[part].display = 1;
        opened["alarm"].display = 0;
        Pose shut = rest;
        shut["alarm"].display = -1;
        return sequence(part == "gate" ? "summon" : "launch from " + part, f, false,
                        {{0, rest, Ease::Linear},
                         {0.15f, rest, Ease::Step},
                         {0.16f, opened, Ease::Linear},
                         {0.8f, opened, Ease::Step},
                         {0.81f, shut, Ease::Linear},
                         {1, shut, Ease::Linear}});
    };
    m.push_back(open("gate"));
    // These take the numbers 3 to 7, after the idle, the sweep and the summoning, in the order of
    // the bays.
    for (int i = 1; i <= 5; ++i) m.push_back(open("bay" + std::to_string(i)));
    m.push_back(cycle("damaged", f, 8, [&](float ph) {
        Pose q = closedAll(hum(ph));
        // Sets a turn on the hull that the calm idle leaves at zero, 1.5 degrees each way and
        // three times as fast as the bobbing.
        q["hull"].rotation = 1.5f * std::sin(kTau * ph * 3);
        return q;
    }));
    // The turns differ from part to part, so the tower, arm and cannon come loose from the hull's
    // own tilt of 5 degrees instead of tipping over with it as one block.
    Pose wreck = closedAll(one("hull", at(-6, -10, 5)) + one("tower", at(8, -6, 14)) +
                           one("arm", at(0, 0, 60)) + one("cannon", at(0, 0, 50)) +
                           one("hammer", at(0, 0, 40)));
    // The hull heaves up 6 points by frame 12, crashes by frame 30, then rebounds 2 points at 0.58
    // and settles at 0.66.
    m.push_back(sequence("death", f, false,
                         {{0, rest, Ease::QuadOut},
                          {0.2f, rest + one("hull", at(0, 6, -3)), Ease::QuadIn},
                          {0.5f, wreck, Ease::QuadOut},
                          {0.58f, wreck + one("hull", at(0, 2, 0)), Ease::QuadIn},
                          {0.66f, wreck, Ease::Linear},
                          {1, wreck, Ease::Linear}}));
    // The slam lands 30 frames in, 40 points above the ground in front.
    Pose raised = rest + one("arm", at(0, 0, -170)) + one("hammer", at(0, 0, 20));
    // With the resting -40 the raised arm stands at -210, 30 degrees past straight up, and here it
    // comes down to -95, about level in front. The hull dips 2 points and tips forward with the
    // blow.
    Pose slammed =
        rest + one("arm", at(0, 0, -55)) + one("hammer", at(0, 0, -40)) + one("hull", at(0, -2, 2));
    m.push_back(sequence("slam", f, false,
                         {{0, rest, Ease::SineOut},
                          {0.35f, raised, Ease::QuadIn},
                          {0.5f, slammed, Ease::QuadOut},
                          {0.75f, slammed, Ease::SineInOut},
                          {1, rest, Ease::Linear}}));
    settleDisplays(sk);
    return out;
}

// ---- the phantom (boss 17)
// ----------------------------------------------------------------------------

FigureFiles phantom() {
    FigureFiles out = startFiles(game::kMonsterFiles[17]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    HumanSpec spec;
    spec.prefix = "jsboss6";
    // The robe's tail takes the place of the hip, so the spec has to carry the name of the bone
    // created below.
    spec.bones.hip = "tail";
    spec.shape.torsoLength = 42;
    spec.shape.chestWidth = 30;
    spec.shape.waistWidth = 22;
    spec.shape.headRadius = 11;
    spec.shape.upperArm = 20;
    spec.shape.foreArm = 19;
    spec.shape.armRadius = 4;
    spec.shape.hunch = 10;
    spec.shape.reach = -30;
    spec.look.head = HeadStyle::Hood;
    spec.look.shirt = rgb(70, 50, 110);
    spec.look.skin = rgb(210, 214, 230);
    spec.look.glowEyes = true;
    spec.look.eyes = rgb(120, 240, 255);
    spec.look.claws = true;
    spec.look.torn = true;
    const std::string p = "jsboss6_";
    {
        // The robe's tatters instead of legs; the figure floats with its hem on the ground.
        Sketch s(-22, -36, 22, 4);
        const Tone robe = tone(spec.look.shirt);
        s.polygon({{-14, 2},
                   {14, 2},
                   {20, -18},
                   {12, -34},
                   {6, -22},
                   {0, -36},
                   {-6, -24},
                   {-12, -34},
                   {-20, -16}},
                  robe);
        // The tatters reach down to -36 and the bone stands at 36, which puts the hem on the
        // ground.
        rig.bone("tail", "", 0, 36, 2, s.finish(p + "tail.png"));
    }
    // The parts are put together by hand because there are no legs to build. The body hangs
    // straight from the tail and carries the hunch of 10 as its rest turn; the head takes 6 of it
    // back.
    rig.bone("body", "tail", 0, 0, 5, paintTorso(spec, p + "body.png"), spec.shape.hunch);
    rig.bone("head", "body", 0.5f, spec.shape.torsoLength, 6, paintHead(spec, p + "head.png"), -6);
    const float shoulder = spec.shape.torsoLength - 5;
    // The two arms rest at -24 and -34 degrees so that they do not cover each other. The back arm
    // and its hand have depths 0 and 1, the front pair 7 and 8, with the body at 5 between them.
    rig.bone("arm1", "body", -1, shoulder, 0, paintArm(spec, p + "arm1.png", true, false),
             spec.shape.reach + 6);
    rig.bone("hand1", "arm1", 0, -spec.shape.upperArm, 1,
             paintArm(spec, p + "hand1.png", true, true), -20);
    rig.bone("arm2", "body", 1, shoulder, 7, paintArm(spec, p + "arm2.png", false, false),
             spec.shape.reach - 4);
    rig.bone("hand2", "arm2", 0, -spec.shape.upperArm, 8,
             paintArm(spec, p + "hand2.png", false, true), -20);
    rig.setPage(1);
    {
        Sketch s(-16, -16, 16, 16);
        s.glow({0, 0}, 16, withAlpha(rgb(120, 240, 255), 220));
        s.circle({0, 0}, 6, {rgb(230, 255, 255), rgb(90, 200, 240)}, 1.0f);
        // Sits 6 points past the end of the forearm, at -25 in the hand's own frame, and therefore
        // follows each turn of the front arm.
        rig.hiddenBone("orb", "hand2", 0, -spec.shape.foreArm - 6, 9, {s.finish(p + "orb.png")});
    }
    {
        Sketch s(-40, -40, 40, 60);
        s.glow({0, 10}, 45, withAlpha(rgb(140, 255, 170), 130));
        rig.hiddenBone("aura", "body", 0, 10, 1, {s.finish(p + "aura.png")});
    }
    const HumanPoser poser(spec);
    auto& m = sk.movements;
    const int f = 60;
    // The lift of 3 + 3 s runs from 0 to 6 points, so the bobbing does not push the hem below the
    // ground. The robe's width follows the cosine, a quarter cycle apart from the lift, and
    // changes by 4 percent. lean is the middle around which the body swings.
    auto floatAt = [&](float ph, float lean) {
        const float s = std::sin(kTau * ph);
        Pose q;
        q["tail"] = at(0, 3 + 3 * s, 0, 1 + 0.04f * std::cos(kTau * ph), 1);
        q["body"] = at(0, 0, lean + 2 * s);
        q["head"] = at(0, 0, -1.5f * s);
        q["arm1"] = at(0, 0, 6 * s);
        q["arm2"] = at(0, 0, -5 * s);
        return q;
    };
    // Adds the arm pose to the one passed in, so the small sway of the arms from floatAt stays.
    // Both elbows get the same bend.
    auto armsTo = [&](Pose q, float back, float front, float bend) {
        return q + poser.arms(back, front, bend, bend);
    };
    m.push_back(cycle("float", f, 8, [&](float ph) { return floatAt(ph, 0); }));
    m.push_back(cycle("glide", f, 8, [&](float ph) {
        Pose q = floatAt(ph, 12);
        q["tail"].rotation = 18 + 4 * std::sin(kTau * ph * 2);
        return armsTo(q, 30, 25, 0);
    }));
    // Shared by both ends of the charge, so nothing moves in that movement but the size of the
    // orb.
    Pose cast = armsTo(floatAt(0, 6), -70, -80, 10);
    Pose charge0 = showing(cast, "orb", 0);
    // The orb grows from 0.3 to 1.3, which is the size the sweep starts with, so the two movements
    // join without a jump in size.
    charge0["orb"].scaleX = charge0["orb"].scaleY = 0.3f;
    Pose charge1 = cast;
    charge1["orb"].scaleX = charge1["orb"].scaleY = 1.3f;
    m.push_back(sequence("beam charge", f, false,
                         {{0, charge0, Ease::SineIn}, {1, charge1, Ease::Linear}}));
    m.push_back(cycle("beam sweep", f, 8, [&](float ph) {
        Pose q = armsTo(floatAt(ph, 6), -75 + 8 * std::sin(kTau * ph),
                        -85 + 8 * std::sin(kTau * ph), 10);
        q["orb"].scaleX = q["orb"].scaleY = 1.3f + 0.2f * std::sin(kTau * ph * 3);
        return q;
    }));
    // The orb is switched on in the first key alone. This changes the movement just added, so it
    // has to stay directly behind that call; a movement pushed in between would get the orb
    // instead.
    m.back().keys.front().pose["orb"].display = 0;
    // The strike lands 39 to 47 frames in; the slam 21 to 49 frames in (over 40 frames).
    Pose wind = armsTo(floatAt(0, -8), 40, 60, -20);
    Pose swipe = armsTo(floatAt(0, 18), -40, -110, 0) + one("tail", at(8, 0, 10));
    // Winding up takes half the time, up to frame 30. The blow itself needs about 11 frames, and
    // the arms stay out until frame 48.
    m.push_back(sequence("strike", f, false,
                         {{0, floatAt(0, 0), Ease::SineOut},
                          {0.5f, wind, Ease::QuadIn},
                          {0.68f, swipe, Ease::QuadOut},
                          {0.8f, swipe, Ease::SineInOut},
                          {1, floatAt(0, 0), Ease::Linear}}));
    Pose up = armsTo(floatAt(0, -10) + one("tail", at(0, 14, 0)), -170, -175, -10);
    // On impact the robe spreads to 1.1 and flattens to 0.85, and the figure drops 16 points from
    // its raised position.
    Pose down = armsTo(floatAt(0, 25) + one("tail", at(0, -2, 0, 1.1f, 0.85f)), -60, -50, 0);
    m.push_back(sequence("slam", f, false,
                         {{0, floatAt(0, 0), Ease::SineOut},
                          {0.35f, up, Ease::QuadIn},
                          {0.5f, down, Ease::QuadOut},
                          {0.8f, down, Ease::SineInOut},
                          {1, floatAt(0, 0), Ease::Linear}}));
    // Used twice: as the peak of the hurt movement at about frame 7 and as the first pose of the
    // death, which therefore begins in full recoil.
    Pose recoil = armsTo(floatAt(0, -22) + one("tail", at(-6, 2, -10)), 50, 40, -20) +
                  one("head", at(0, 0, -20));
    m.push_back(sequence("hurt", f, false,
                         {{0, floatAt(0, 0), Ease::QuadOut},
                          {0.12f, recoil, Ease::SineInOut},
                          {0.6f, floatAt(0, 0), Ease::Linear},
                          {1, floatAt(0, 0), Ease::Linear}}));
    // It crumples into its robe on the ground and stays there, half faded.
    Pose heap = armsTo(one("tail", at(0, -30, 0, 1.5f, 0.35f)) + one("body", at(0, 0, 75)) +
                           one("head", at(0, 0, 30)),
                       60, 40, -30);
    for (const char* b : {"tail", "body", "head", "arm1", "hand1", "arm2", "hand2"})
        heap = faded(heap, b, 150);
    m.push_back(sequence("death", f, false,
                         {{0, recoil, Ease::QuadIn},
                          {0.4f, heap, Ease::QuadOut},
                          {0.5f, heap + one("tail", at(0, 1.5f, 0)), Ease::QuadIn},
                          {0.6f, heap, Ease::Linear},
                          {1, heap, Ease::Linear}}));
    Pose raise = showing(armsTo(floatAt(0, -6), -150, -160, 0), "aura", 0);
    // The aura shows from the first key until the last frame. The step from 0.99 to 1 turns it
    // off, so it does not stay on behind the next movement.
    m.push_back(sequence("heal", f, false,
                         {{0, showing(floatAt(0, 0), "aura", 0), Ease::SineOut},
                          {0.4f, raise, Ease::SineInOut},
                          {0.8f, raise, Ease::SineInOut},
                          {0.99f, showing(floatAt(0, 0), "aura", 0), Ease::Step},
                          {1, showing(floatAt(0, 0), "aura", -1), Ease::Linear}}));
    // All seven parts must be listed, since each has its own opacity. The later poses name no
    // opacity, so the figure is back in full by frame 42.
    Pose unseen = floatAt(0, 0);
    for (const char* b : {"tail", "body", "head", "arm1", "hand1", "arm2", "hand2"})
        unseen = faded(unseen, b, 0);
    m.push_back(sequence("ghost appear", f, false,
                         {{0, unseen, Ease::SineIn},
                          {0.7f, floatAt(0.5f, 0), Ease::SineInOut},
                          {1, floatAt(0, 0), Ease::Linear}}));
    // The front arm alone shoots out to -95, from a pose in which both arms are drawn back; it
    // arrives at frame 33 and is held until frame 45.
    Pose thrust = armsTo(floatAt(0, 10), 10, -95, 0);
    m.push_back(sequence("ghost fire", f, false,
                         {{0, floatAt(0, 0), Ease::SineOut},
                          {0.4f, armsTo(floatAt(0, -4), 20, 40, -30), Ease::QuadIn},
                          {0.55f, thrust, Ease::QuadOut},
                          {0.75f, thrust, Ease::SineInOut},
                          {1, floatAt(0, 0), Ease::Linear}}));
    m.push_back(
        cycle("ghost idle", f, 8, [&](float ph) { return armsTo(floatAt(ph, 4), -20, -30, -10); }));
    settleDisplays(sk);
    return out;
}

}  // namespace

// The builders above live in the unnamed namespace and cannot be reached from other sources; these
// small functions are the entry points declared in the header.
FigureFiles gunnerFigure() {
    return gunner();
}
FigureFiles manEaterFigure() {
    return manEater();
}
FigureFiles ironMawFigure() {
    return ironMaw();
}
FigureFiles fortressFigure() {
    return fortress();
}
FigureFiles phantomFigure() {
    return phantom();
}

}  // namespace assetgen::armature

// The captive companion ("nvrenzhidongzuo"), the man-eating plant of the level maps ("shirenhua")
// and the jumping fish ("js12dz").

#include <cmath>

#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Motions.h"
#include "tools/assetgen/armature/Sketch.h"
#include "tools/assetgen/core/Art.h"

namespace assetgen::armature {
namespace {}  // namespace

// Fills in a HumanSpec, builds the bones from it and then adds idle, hurt and death. Both `sk` and
// `rig` work on data inside `out`, so `out` has to stay in place until the figure is complete.
FigureFiles companionFigure() {
    FigureFiles out = startFiles(game::kCompanionFiles);
    // `startFiles` must have supplied a skeleton already, since `back()` on an empty list is
    // undefined.
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    // A woman in a white and red dress, hands tied behind her back.
    HumanSpec spec;
    spec.prefix = "vip";
    spec.shape.legLength = 36;
    spec.shape.torsoLength = 25;
    spec.shape.chestWidth = 19;
    spec.shape.waistWidth = 15;
    spec.shape.headRadius = 9.5f;
    spec.shape.armRadius = 3.2f;
    spec.shape.legRadius = 4.0f;
    spec.shape.reach = 28;
    spec.look.head = HeadStyle::LongHair;
    spec.look.hair = rgb(120, 60, 40);
    spec.look.skin = rgb(246, 204, 170);
    spec.look.shirt = rgb(236, 236, 244);
    // The same colour as the skin, so the legs look bare below the skirt.
    spec.look.pants = rgb(246, 204, 170);
    spec.look.shoes = rgb(200, 50, 60);
    spec.look.accent = rgb(200, 50, 60);
    spec.look.eyes = rgb(60, 110, 60);
    spec.look.skirt = true;
    buildHumanoid(rig, spec);
    // Built from the same spec as the bones, so poses match her proportions. Change the spec
    // before `buildHumanoid`, not between the two calls.
    const HumanPoser p(spec);
    auto& m = sk.movements;
    // Idle: shifting her weight and looking about for help.
    m.push_back(cycle("idle", 80, 8, [&](float ph) {
        // One sway per loop, while the head turns twice as fast, up to 10 either way. All the
        // sines are zero at both ends of the loop, so it repeats without a jump.
        const float s = std::sin(kTau * ph);
        return p.stand(ph, 1.4f) + p.lean(3 * s, 0.2f) +
               one("head", at(0, 0, 10 * std::sin(kTau * ph * 2))) + p.shift(1.2f * s, 0);
    }));
    m.push_back(motion::hurt(p, 40));
    // Death: sinks to her knees and falls on her side, then lies still.
    Pose kneel = p.crouch(1.0f) + p.lean(20, 0.5f) + p.shift(0, -6);
    // Of the 60 frames, the knees are reached at 15 and the ground at 27. A small rebound to -82
    // follows, and from frame 36 the two equal last keys hold her still.
    m.push_back(sequence("death", 60, false,
                         {{0, p.hurt(0.8f), Ease::QuadIn},
                          {0.25f, kneel, Ease::SineInOut},
                          {0.45f, p.fallen(-88, 7), Ease::QuadOut},
                          {0.52f, p.fallen(-82, 7), Ease::QuadIn},
                          {0.6f, p.fallen(-88, 7), Ease::Linear},
                          {1, p.fallen(-88, 7), Ease::Linear}}));
    return out;
}

// The bones form a chain: base, lower stem, upper stem, head, jaw, with both leaves on the lower
// stem. Turning a lower bone carries everything above it, so the bite needs only small angles in
// the stems to move the head far.
FigureFiles plantFigure() {
    FigureFiles out = startFiles(game::kPlantFiles);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const std::string p = "shirenhua_";
    const Color4B green = rgb(90, 160, 60);
    const Color4B dark = rgb(50, 110, 40);
    const Color4B red = rgb(220, 60, 60);
    {
        Sketch s(-36, -3, 36, 14);
        // Five blades centred at -22, -11, 0, 11 and 22, each 20 wide, so neighbours overlap by 9
        // and leave no gaps. Heights drop from 12 in the middle to 10 and then 8 at the edges.
        for (int i = -2; i <= 2; ++i) {
            const float x = 11.0f * static_cast<float>(i);
            // In C++ `-1 % 2` is -1, which still counts as true, so the blades at -1 and 1 are
            // both dark and the colours stay symmetrical.
            s.polygon({{x - 10, 0}, {x, 12 - std::fabs(static_cast<float>(i)) * 2}, {x + 10, 0}},
                      tone(i % 2 ? dark : green), 1.2f);
        }
        rig.bone("base", "", 0, 0, 1, s.finish(p + "base.png"));
    }
    // Draws a stem upwards from the origin, which is where the bone turns. The canvas grows with
    // `length`, leaving 3 spare at each end.
    auto stem = [&](const std::string& name, float length) {
        Sketch s(-8, -3, 8, length + 3);
        s.limb({0, 0}, {0, length}, 5, 4, tone(green), 1.3f);
        s.polygon({{4, length * 0.5f}, {9, length * 0.55f}, {4, length * 0.62f}},
                  tone(rgb(230, 220, 170)), 0.8f);
        return s.finish(p + name + ".png");
    };
    rig.bone("stem1", "base", 0, 6, 2, stem("stem1", 26));
    // The offset 26 equals the length of the lower stem, which puts this one on its tip; the
    // head's 24 matches this stem in the same way. Change a length and its offset together.
    rig.bone("stem2", "stem1", 0, 26, 3, stem("stem2", 24), 8);
    {
        Sketch s(-2, -10, 40, 10);
        s.polygon({{0, 0}, {12, 8}, {30, 7}, {38, 0}, {26, -5}, {12, -6}}, tone(dark), 1.2f);
        // The leaf is drawn along +x. As angles, 210 here and -30 for the other leaf mirror each
        // other about the vertical.
        rig.bone("leaf1", "stem1", -2, 10, 1, s.finish(p + "leaf1.png"), 210);
    }
    {
        Sketch s(-2, -10, 40, 10);
        s.polygon({{0, 0}, {12, 8}, {30, 7}, {38, 0}, {26, -5}, {12, -6}}, tone(green), 1.2f);
        rig.bone("leaf2", "stem1", 2, 14, 6, s.finish(p + "leaf2.png"), -30);
    }
    {
        // The upper jaw: a red bulb with white spots and teeth, mouth to the front (+x).
        Sketch s(-18, -8, 30, 26);
        s.ellipse({4, 8}, 17, 14, tone(red));
        // Spots at x -6, 0, 6 and 12, alternating between heights 15 and 11.
        for (int i = 0; i < 4; ++i)
            s.dot({-6.0f + 6 * static_cast<float>(i), 15.0f - (i % 2) * 4.0f}, 2,
                  rgb(255, 240, 230));
        // Teeth start at 6, 10.5, 15, 19.5 and 24 and point down. Each is 3.6 wide, which leaves a
        // gap of 0.9 before the next.
        for (int i = 0; i < 5; ++i) {
            const float x = 6 + 4.5f * static_cast<float>(i);
            s.polygon({{x, 0}, {x + 3.6f, 0}, {x + 1.8f, -5}}, tone(rgb(250, 246, 230)), 0.8f);
        }
        rig.bone("head", "stem2", 0, 24, 5, s.finish(p + "head.png"), -20);
    }
    {
        Sketch s(-3, -8, 26, 4);
        s.polygon({{0, 1}, {22, 0}, {20, -5}, {2, -6}}, tone(darken(red, 0.15f)), 1.2f);
        // Four teeth pointing up. With the jaw placed 4 along the head, their tips come to 10.8,
        // 15.3, 19.8 and 24.3, between the upper tips at 7.8, 12.3, 16.8, 21.3 and 25.8.
        for (int i = 0; i < 4; ++i) {
            const float x = 5 + 4.5f * static_cast<float>(i);
            s.polygon({{x, 0}, {x + 3.6f, 0}, {x + 1.8f, 4.5f}}, tone(rgb(250, 246, 230)), 0.8f);
        }
        rig.bone("jaw", "head", 4, 0, 4, s.finish(p + "jaw.png"), 8);
    }
    // The bite, over 80 frames: it rears and opens, snaps forward and down at frame 30, chews and
    // settles back. Played once: afterwards it rests closed until the next bite.
    Pose rear = one("stem1", at(0, 0, -8)) + one("stem2", at(0, 0, -25)) +
                one("head", at(0, 0, -30)) + one("jaw", at(0, 0, 45)) +
                one("leaf1", at(0, 0, -15)) + one("leaf2", at(0, 0, 20));
    // Reverses the sign of every turn in `rear`, so all the joints swing through together; the jaw
    // goes from 45 open to -6.
    Pose snap = one("stem1", at(0, 0, 14)) + one("stem2", at(0, 0, 30)) +
                one("head", at(2, 0, 25)) + one("jaw", at(0, 0, -6)) + one("leaf1", at(0, 0, 10)) +
                one("leaf2", at(0, 0, -15));
    // Laid over `snap` rather than written out, so it follows any change there. The jaw comes to
    // -6 + 16 = 10, parted but far from the 45 of the rear.
    Pose chew = snap + one("jaw", at(0, 0, 16)) + one("head", at(0, 0, -6));
    // The snap key at 0.375 is frame 30 of 80. Changing the length moves the snap unless this
    // fraction changes too: at 60 frames it would come at 22.5. The empty poses at both ends add
    // no offsets, so the plant is back in its built shape from frame 64.
    sk.movements.push_back(sequence("bite", 80, false,
                                    {{0, Pose{}, Ease::SineInOut},
                                     {0.25f, rear, Ease::QuadIn},
                                     {0.375f, snap, Ease::QuadOut},
                                     {0.45f, chew, Ease::SineInOut},
                                     {0.52f, snap, Ease::SineInOut},
                                     {0.59f, chew, Ease::SineInOut},
                                     {0.8f, Pose{}, Ease::Linear},
                                     {1, Pose{}, Ease::Linear}}));
    return out;
}

// Tail, fin, jaw and eye all hang directly from the body, so turning the body turns the whole
// fish. Its two loops differ in their angles and in which eye picture they select.
FigureFiles fishFigure() {
    FigureFiles out = startFiles(game::kFishFiles);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const std::string p = "fish_";
    const Color4B scales = rgb(90, 120, 170);
    {
        // The body: a piranha facing +x; the game shows it at 0.7 of this size, mirrored.
        Sketch s(-36, -26, 36, 26);
        s.ellipse({0, 0}, 32, 23, tone(scales));
        s.ellipse({6, -8}, 22, 12, tone(rgb(230, 110, 80)), 1.2f);
        for (int i = 0; i < 4; ++i) {
            const float x = -18 + 8 * static_cast<float>(i);
            s.stroke({x, 14}, {x + 5, 6}, 1.3f, darken(scales, 0.4f));
        }
        rig.bone("body", "", 0, 0, 2, s.finish(p + "body.png"));
    }
    {
        Sketch s(-24, -18, 2, 18);
        s.polygon({{0, 0}, {-22, 16}, {-16, 0}, {-22, -16}}, tone(darken(scales, 0.1f)), 1.3f);
        // The body's edge is at -32, so fixing the tail at -28 buries its root by 4 and no gap
        // opens when it swings. The fin's root is sunk into the back in the same way.
        rig.bone("tail", "body", -28, 0, 1, s.finish(p + "tail.png"));
    }
    {
        Sketch s(-18, -2, 4, 14);
        s.polygon({{2, 0}, {-6, 12}, {-16, 10}, {-10, 0}}, tone(darken(scales, 0.2f)), 1.2f);
        rig.bone("fin", "body", 0, 20, 1, s.finish(p + "fin.png"));
    }
    {
        Sketch s(-3, -10, 20, 3);
        s.polygon({{0, 1}, {18, -2}, {14, -8}, {0, -6}}, tone(rgb(210, 100, 70)), 1.2f);
        for (int i = 0; i < 3; ++i) {
            const float x = 4 + 4.5f * static_cast<float>(i);
            s.polygon({{x, -2}, {x + 3.5f, -2.5f}, {x + 1.6f, 2}}, tone(rgb(250, 246, 230)), 0.8f);
        }
        rig.bone("jaw", "body", 16, -6, 3, s.finish(p + "jaw.png"));
    }
    {
        Sketch s(-7, -7, 7, 7);
        s.circle({0, 0}, 5, tone(rgb(255, 230, 80)), 1.1f);
        s.dot({1.5f, 0}, 2.2f, art::kOutline);
        rig.bone("eye", "body", 16, 8, 4, s.finish(p + "eye.png"));
    }
    {
        // Same canvas and circle size as the open eye, so swapping the pictures doesn't make the
        // eye jump or change size.
        Sketch s(-7, -7, 7, 7);
        s.circle({0, 0}, 5, tone(rgb(250, 250, 250)), 1.1f);
        s.stroke({-3, -3}, {3, 3}, 1.6f, art::kOutline);
        s.stroke({-3, 3}, {3, -3}, 1.6f, art::kOutline);
        // Adds a second picture to the existing `eye` bone, so it has to follow the call that
        // creates the bone. The open eye is display 0 and this one is display 1.
        rig.addDisplay("eye", s.finish(p + "eye_dizzy.png"));
    }
    auto swim = [](float ph) {
        const float s = std::sin(kTau * ph);
        Pose q;
        q["tail"] = at(0, 0, 28 * s);
        // The extra 1 puts the fin out of step with the tail. The fin's loop still closes, because
        // its start and end are one full turn apart.
        q["fin"] = at(0, 0, 14 * std::sin(kTau * ph + 1));
        q["body"] = at(0, 0, 4 * s);
        // Opens and closes twice per loop between 2 and 26, so the jaw never turns past its built
        // position.
        q["jaw"] = at(0, 0, 14 + 12 * std::sin(kTau * ph * 2));
        // Set in both loops, so each one selects its own eye whichever was played before.
        q["eye"].display = 0;
        return q;
    };
    sk.movements.push_back(cycle("jump", 40, 8, swim));
    // Stunned: belly up, dizzy eyes, the tail hanging.
    sk.movements.push_back(cycle("stunned", 40, 8, [&](float ph) {
        Pose q;
        // Rocks between 160 and 180, so the fish stays upside down throughout.
        q["body"] = at(0, 0, 170 + 10 * std::sin(kTau * ph));
        // A swing of 10 against 28 when swimming, so the tail only twitches; the jaw and fin below
        // hold fixed angles.
        q["tail"] = at(0, 0, 10 * std::sin(kTau * ph * 2));
        q["jaw"] = at(0, 0, 25);
        q["fin"] = at(0, 0, -20);
        q["eye"].display = 1;
        return q;
    }));
    return out;
}

}  // namespace assetgen::armature

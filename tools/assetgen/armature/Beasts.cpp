// The vulture (kind 6), the hound (kind 7), the war engine (kind 8, boss) and its three weapons,
// and the bomber plane (kind 16). Sizes follow the kinds' body boxes (half width x height): the
// vulture 130 x 53, the hound 120 x 60, the war engine 160 x 100, the plane 60 x 60.

#include <cmath>

#include "tools/assetgen/armature/Beasts.h"
#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Sketch.h"
#include "tools/assetgen/core/Art.h"

namespace assetgen::armature {
namespace {

// ---- the vulture ------------------------------------------------------------------------------

Picture vultureWing(const std::string& frame, bool back) {
    // Drawn pointing back (-x) from the shoulder; flapping turns it up (+) and down (-).
    Sketch s(-62, -14, 6, 20);
    // The far wing gets the darker brown so the two wings stay apart where they overlap; only
    // colour depends on back, the outline is shared.
    const Color4B c = back ? rgb(70, 50, 40) : rgb(96, 70, 52);
    // The shoulder is the origin, and the root edge runs to x = 2, just past it, so the wing still
    // overlaps the body while it turns about that point.
    s.polygon({{2, 6},
               {-20, 16},
               {-46, 18},
               {-60, 12},
               {-52, 6},
               {-58, 2},
               {-48, -2},
               {-52, -7},
               {-36, -8},
               {-18, -6},
               {2, -4}},
              tone(c));
    s.stroke({-6, 3}, {-44, 10}, 1.2f, darken(c, 0.4f));
    s.stroke({-12, -2}, {-46, 2}, 1.0f, darken(c, 0.4f));
    // The frame name goes with the drawing into the Picture, so the caller must pass a name no
    // other part uses.
    return s.finish(frame);
}

// Builds the figure in three steps: parts are drawn and hung on bones, poses are composed as
// offsets from the rest position set there, and movements are lists of timed poses. A bone name in
// a pose must match one given to the rig.
FigureFiles vulture() {
    FigureFiles out = startFiles(game::kMonsterFiles[6]);
    // A reference into out, so the movements pushed below end up in the value returned at the end.
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    // Every frame name starts with this prefix. Other figures here also have a "body.png" or
    // "tail.png", and the prefix keeps the names apart.
    const std::string p = "js9dz_";
    {
        Sketch s(-26, -14, 24, 14);
        s.ellipse({0, 0}, 22, 11, tone(rgb(84, 60, 46)));
        s.ellipse({4, -4}, 13, 6, tone(rgb(190, 170, 140)), 1.0f);
        // The body is the root, 27 above the origin; other parts hang from it and follow its moves
        // and turns. A child's position is relative to its parent, so the head's 5 puts it at 32
        // before the resting tilt.
        rig.bone("body", "", 0, 27, 3, s.finish(p + "body.png"), -6);
    }
    {
        Sketch s(-6, -8, 24, 12);
        s.limb({0, 0}, {10, 3}, 4, 3.2f, tone(rgb(210, 120, 110)), 1.2f);
        s.circle({12, 4}, 6, tone(rgb(214, 110, 100)), 1.3f);
        s.polygon({{16, 6}, {23, 4}, {22, -1}, {17, 1}}, tone(rgb(250, 220, 120)), 1.2f);
        s.glow({13, 6}, 3, withAlpha(rgb(255, 60, 40), 200));
        s.dot({13, 6}, 1.2f, rgb(255, 230, 200));
        s.polygon({{-6, -3}, {2, 4}, {4, -4}}, tone(rgb(230, 226, 220)), 1.0f);
        rig.bone("head", "body", 18, 5, 5, s.finish(p + "head.png"));
    }
    {
        Sketch s(-24, -8, 2, 8);
        s.polygon({{0, 3}, {-20, 7}, {-23, 0}, {-20, -6}, {0, -3}}, tone(rgb(60, 44, 36)));
        rig.bone("tail", "body", -18, -1, 2, s.finish(p + "tail.png"));
    }
    {
        Sketch s(-6, -14, 8, 2);
        s.limb({0, 0}, {2, -9}, 1.8f, 1.5f, tone(rgb(230, 190, 90)), 1.0f);
        s.polygon({{-1, -9}, {6, -12}, {5, -9}}, tone(rgb(60, 50, 40)), 0.8f);
        s.polygon({{-1, -9}, {-4, -13}, {1, -10}}, tone(rgb(60, 50, 40)), 0.8f);
        rig.bone("legs", "body", 4, -8, 2, s.finish(p + "legs.png"), -20);
    }
    // The far wing sits in layer 1 and the near one in layer 6, with the body in 3 between them,
    // which gives the flap its depth.
    rig.bone("wing1", "body", -2, 6, 1, vultureWing(p + "wing1.png", true), 8);
    rig.bone("wing2", "body", 2, 6, 6, vultureWing(p + "wing2.png", false), 0);
    // One wing beat over ph 0 to 1. A positive turn lifts parts drawn towards -x, such as the
    // wings, and lowers parts drawn towards +x, such as the head. The body moves against the
    // wings: at ph 0.25 they are at the top and the body is 2.5 lower.
    auto flap = [](float ph, float depth) {
        const float s = std::sin(kTau * ph);
        Pose q;
        // The swing scales with depth but the -6 does not: at depth 1 this wing runs from -42 to
        // 30, while the near one runs from -44 to 44.
        q["wing1"] = at(0, 0, 36 * s * depth - 6);
        q["wing2"] = at(0, 0, 44 * s * depth);
        q["body"] = at(0, -2.5f * s * depth, 0);
        q["tail"] = at(0, 0, 6 * s * depth);
        q["head"] = at(0, 0, -4 * s * depth);
        return q;
    };
    // Movements are told apart by their order as well as by name wherever one is picked by number,
    // as armatureview does, so inserting one in the middle shifts those after it.
    auto& m = sk.movements;
    const int f = 60;
    // Two beats in one pass of 60 frames. The floor brings the doubled phase back into 0 to 1: ph
    // 0.75 becomes 1.5, then 0.5, the middle of the second beat.
    m.push_back(
        cycle("fly", f, 12, [&](float ph) { return flap(2 * ph - std::floor(2 * ph), 1); }));
    // Starts from the wings at their highest, then swings the legs forward, drops the body and
    // points the head down. The sequence kicks the legs 20 further a moment later and comes back
    // to flap(0), the pose it began with.
    Pose dip = flap(0.25f, 1) + one("legs", at(0, 0, -50)) + one("body", at(0, -4, 12)) +
               one("head", at(0, 0, 25));
    m.push_back(sequence("drop bomb", f, false,
                         {{0, flap(0, 1), Ease::SineInOut},
                          {0.2f, dip, Ease::SineInOut},
                          {0.3f, dip + one("legs", at(0, 0, -20)), Ease::SineInOut},
                          {0.55f, flap(0.75f, 1), Ease::SineInOut},
                          {0.8f, flap(0.25f, 1), Ease::SineInOut},
                          {1, flap(0, 1), Ease::Linear}}));
    // Deaths: wings fold and it turns belly-up; it lies still when the game has brought it down.
    Pose folded = one("wing1", at(0, 0, 70)) + one("wing2", at(0, 0, 75)) +
                  one("legs", at(0, 0, -60)) + one("head", at(0, 0, 40)) +
                  one("tail", at(0, 0, -10));
    // On its back the folded wings lie along the body.
    Pose flat = one("wing1", at(0, 0, 14)) + one("wing2", at(0, 0, 6)) +
                one("legs", at(0, 0, 110)) + one("head", at(0, 0, 30)) + one("tail", at(0, 0, -10));
    // The body's 27 less 15 leaves its centre 12 above the origin, close to the 11 of its drawn
    // half height, so the bird rests on the ground line. Changing the body's size or its bone
    // height means changing this too.
    Pose lying = flat + one("body", at(0, -15, 180));
    // The turn grows from -30 through 120 to 180, and the wings change from folded to flat only on
    // the last stretch. The final two keys are equal, which holds the body still from 0.6 of the
    // movement to its end.
    m.push_back(sequence("death", f, false,
                         {{0, flap(0.25f, 1), Ease::QuadOut},
                          {0.15f, folded + one("body", at(0, 2, -30)), Ease::QuadIn},
                          {0.45f, folded + one("body", at(0, -8, 120)), Ease::QuadOut},
                          {0.6f, lying, Ease::Linear},
                          {1, lying, Ease::Linear}}));
    // The turns are running totals, so the bird keeps spinning one way: 360, 870, then 900. That
    // last is two full turns and 180, the same belly-up position as in the other death; writing
    // 180 instead would unwind the spin.
    m.push_back(sequence("death (blade)", f, false,
                         {{0, flap(0.25f, 1), Ease::Linear},
                          {0.25f, folded + one("body", at(0, 0, 360)), Ease::Linear},
                          {0.5f, flat + one("body", at(0, -10, 900 - 30)), Ease::QuadOut},
                          {0.62f, flat + one("body", at(0, -15, 900)), Ease::Linear},
                          {1, flat + one("body", at(0, -15, 900)), Ease::Linear}}));
    // A depth of 0.8 softens the downstroke: at ph 0.75 the near wing is at -35.2 instead of -44.
    // The body is thrown back and the head up, on top of the beat's own offsets.
    Pose jolt = flap(0.75f, 0.8f) + one("body", at(-5, 4, -14)) + one("head", at(0, 0, -30));
    m.push_back(sequence("hurt", f, false,
                         {{0, flap(0, 1), Ease::QuadOut},
                          {0.12f, jolt, Ease::SineInOut},
                          {0.5f, flap(0.25f, 1), Ease::SineInOut},
                          {1, flap(0, 1), Ease::Linear}}));
    return out;
}

// ---- the hound --------------------------------------------------------------------------------

FigureFiles hound() {
    // The index is the kind number, and the file names come from that table entry, so it has to
    // stay in step with the kind drawn here.
    FigureFiles out = startFiles(game::kMonsterFiles[7]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const std::string p = "js10dz_";
    const Color4B fur = rgb(120, 96, 84);
    const Color4B dark = darken(fur, 0.25f);
    // Draws one segment of a leg, hanging down from its joint at the origin. The hind flag only
    // thickens the upper segment; a lower one looks the same front and back apart from its shade.
    auto leg = [&](const std::string& name, bool back, bool lower, bool hind) {
        const Color4B c = back ? dark : fur;
        Sketch s(-6, -18, 8, 5);
        if (!lower) {
            // The upper segment ends at y = -14, and each lower bone is hung at exactly that
            // offset. Change one without the other and the leg comes apart at the knee.
            s.limb({0, 0}, {0, -14}, hind ? 5.5f : 4.2f, 3.2f, tone(c), 1.2f);
        } else {
            // The lower segment with its paw reaches down to -16. For a foreleg at rest that adds
            // up to 37 - 6 - 14 - 16 = 1, just above the ground line, before the small resting
            // turns.
            s.limb({0, 0}, {0, -12}, 3.0f, 2.4f, tone(c), 1.2f);
            s.box(-2.5f, -16, 6, -12, 1.5f, tone(darken(c, 0.2f)), 1.0f);
        }
        return s.finish(p + name + ".png");
    };
    {
        Sketch s(-36, -14, 34, 16);
        s.ellipse({0, 0}, 33, 12, tone(fur));
        s.ellipse({18, -3}, 12, 10, tone(fur), 1.2f);
        // Four short strokes at x = -12, -5, 2 and 9, all kept inside the body's outline.
        for (int i = 0; i < 4; ++i) {
            const float x = -12 + 7 * static_cast<float>(i);
            s.stroke({x, 9}, {x + 3, 4}, 1.3f, darken(fur, 0.5f));
        }
        s.flat({{-20, 11}, {-14, 16}, {-10, 11}}, dark);
        s.flat({{-6, 12}, {0, 17}, {3, 12}}, dark);
        s.stroke({-24, -4}, {-10, -8}, 1.2f, rgb(150, 40, 40));
        rig.bone("body", "", 0, 37, 4, s.finish(p + "body.png"));
    }
    // The far legs take layer 1, behind the body's 4, and the near legs below take 6, in front of
    // it. Each lower leg hangs from its upper one, so swinging the upper carries both.
    rig.bone("leg1f", "body", 20, -6, 1, leg("leg1f", true, false, false), 6);
    rig.bone("foot1f", "leg1f", 0, -14, 1, leg("foot1f", true, true, false), -4);
    rig.bone("leg1b", "body", -22, -4, 1, leg("leg1b", true, false, true), -8);
    rig.bone("foot1b", "leg1b", 0, -14, 1, leg("foot1b", true, true, true), 12);
    {
        Sketch s(-24, -6, 2, 10);
        s.limb({0, 0}, {-20, 6}, 3.4f, 1.6f, tone(fur), 1.2f);
        rig.bone("tail", "body", -30, 4, 3, s.finish(p + "tail.png"));
    }
    rig.bone("leg2f", "body", 24, -6, 6, leg("leg2f", false, false, false), -6);
    rig.bone("foot2f", "leg2f", 0, -14, 6, leg("foot2f", false, true, false), 4);
    rig.bone("leg2b", "body", -18, -4, 6, leg("leg2b", false, false, true), 4);
    rig.bone("foot2b", "leg2b", 0, -14, 6, leg("foot2b", false, true, true), 8);
    {
        Sketch s(-6, -12, 30, 14);
        s.ellipse({6, 2}, 10, 9, tone(fur), 1.3f);
        s.polygon({{10, 5}, {27, 3}, {27, -2}, {10, -3}}, tone(fur), 1.3f);
        s.polygon({{0, 9}, {-3, 16}, {5, 10}}, tone(dark), 1.0f);
        s.glow({12, 6}, 3.5f, withAlpha(rgb(255, 200, 40), 210));
        s.dot({12, 6}, 1.3f, rgb(255, 250, 200));
        s.dot({26, 2}, 1.6f, art::kOutline);
        // Three teeth, 4 apart, hanging from the muzzle's lower edge at x = 14, 18 and 22.
        for (int i = 0; i < 3; ++i) {
            s.flat({{14.0f + 4 * i, -2.6f}, {16.0f + 4 * i, -2.6f}, {15.0f + 4 * i, -5.5f}},
                   rgb(245, 240, 220));
        }
        rig.bone("head", "body", 30, 6, 7, s.finish(p + "head.png"));
    }
    {
        Sketch s(-2, -6, 24, 3);
        s.polygon({{0, 1}, {21, -1}, {20, -4}, {0, -5}}, tone(darken(fur, 0.1f)), 1.2f);
        s.flat({{8, 0.5f}, {10, 0.5f}, {9, 3.5f}}, rgb(245, 240, 220));
        s.flat({{14, 0}, {16, 0}, {15, 3}}, rgb(245, 240, 220));
        // The jaw hangs from the head, not the body, so it follows each nod. Its layer 6 tucks its
        // hinge behind the head's 7, and a positive turn opens it because it is drawn towards +x.
        rig.bone("jaw", "head", 9, -2, 6, s.finish(p + "jaw.png"));
    }
    // A gallop: the legs reach and gather in pairs, the back flexes, the head bobs.
    auto gallop = [](float ph) {
        // Fore and hind legs share this sine with opposite signs, so at ph 0.25 the forelegs reach
        // forward by 40 while the hind legs stretch back by 38; half a cycle later they gather
        // under the body.
        const float s = std::sin(kTau * ph);
        const float c = std::cos(kTau * ph);
        Pose q;
        q["leg2f"] = at(0, 0, -40 * s);
        // The max lets the foreleg bend during only half of the cycle, so the knee never turns the
        // wrong way; the hind feet use -c and bend in the other half.
        q["foot2f"] = at(0, 0, 25 * std::max(0.0f, c));
        // The far legs run 0.5 radians ahead of the near ones, about 8% of a cycle, so that a pair
        // does not move as one leg.
        q["leg1f"] = at(0, 0, -40 * std::sin(kTau * ph + 0.5f));
        q["foot1f"] = at(0, 0, 25 * std::max(0.0f, std::cos(kTau * ph + 0.5f)));
        q["leg2b"] = at(0, 0, 38 * s);
        q["foot2b"] = at(0, 0, -30 * std::max(0.0f, -c));
        q["leg1b"] = at(0, 0, 38 * std::sin(kTau * ph + 0.5f));
        q["foot1b"] = at(0, 0, -30 * std::max(0.0f, -std::cos(kTau * ph + 0.5f)));
        // The absolute value makes the body rise twice in a cycle, at ph 0 and 0.5, and never sink
        // below its rest height.
        q["body"] = at(0, 2.5f * std::fabs(c), 5 * s);
        q["head"] = at(0, 0, -6 * s);
        q["tail"] = at(0, 0, 18 * c);
        q["jaw"] = at(0, 0, 8 + 6 * std::max(0.0f, s));
        return q;
    };
    auto& m = sk.movements;
    const int f = 18;  // the kind's animation length
    m.push_back(cycle("run", f, 8, gallop));
    // The gallop at phase 0 is the starting pose for the bite, the hurt and both deaths, so they
    // set out from a pose the run itself contains. It is not the rest pose: the near forefoot is
    // bent by 25 and the jaw is open by 8.
    const Pose ready = gallop(0);
    Pose coil = ready + one("body", at(-6, -4, -10)) + one("head", at(0, 0, -15)) +
                one("jaw", at(0, 0, 30));
    // The coil opens the jaw by 30 more than ready; here the jaw gets no extra turn, so going from
    // coil to lunge snaps it shut. The body travels from -6 to 12 in the same stretch.
    Pose lunge = ready + one("body", at(12, 2, 6)) + one("head", at(4, 0, 10)) +
                 one("jaw", at(0, 0, 0)) + one("leg2f", at(0, 0, -50)) +
                 one("leg1f", at(0, 0, -45)) + one("leg2b", at(0, 0, 40));
    // With 18 frames the lunge at 0.67 falls on about frame 12. The key at 0.8 is mostly still the
    // lunge, 0.3 of the way back to ready, so the bite lingers before it recovers.
    m.push_back(sequence("bite", f, false,
                         {{0, ready, Ease::SineOut},
                          {0.4f, coil, Ease::QuadIn},
                          {0.67f, lunge, Ease::Linear},
                          {0.8f, blend(lunge, ready, 0.3f), Ease::SineInOut},
                          {1, ready, Ease::Linear}}));
    // Forelegs are thrown forward and hind legs back, nearly level. The body's 37 less 24 leaves
    // 13, about its drawn half height of 12. It is not built on ready, so nothing of the gallop
    // remains in it.
    Pose side = one("body", at(0, -24, 4)) + one("head", at(0, -4, 12)) +
                one("leg2f", at(0, 0, -88)) + one("leg1f", at(0, 0, -75)) +
                one("leg2b", at(0, 0, 88)) + one("leg1b", at(0, 0, 78)) +
                one("foot2f", at(0, 0, -20)) + one("foot2b", at(0, 0, 20)) +
                one("tail", at(0, 0, -40)) + one("jaw", at(0, 0, 25));
    // The small lift of 1.5 between two identical side poses is the bounce after the fall; the
    // equal last keys then hold the body still.
    m.push_back(sequence(
        "death", f, false,
        {{0, ready, Ease::QuadOut},
         {0.2f, ready + one("body", at(-4, 6, -20)) + one("head", at(0, 0, -25)), Ease::QuadIn},
         {0.55f, side, Ease::QuadOut},
         {0.65f, side + one("body", at(0, 1.5f, 0)), Ease::QuadIn},
         {0.75f, side, Ease::Linear},
         {1, side, Ease::Linear}}));
    // Cut down: the forelegs give way and it slumps nose first, hind legs splayed.
    Pose slump = one("body", at(4, -24, 6)) + one("head", at(0, -4, 14)) +
                 one("jaw", at(0, 0, 30)) + one("leg2f", at(0, 0, 80)) +
                 one("leg1f", at(0, 0, 70)) + one("foot2f", at(0, 0, -60)) +
                 one("foot1f", at(0, 0, -50)) + one("leg2b", at(0, 0, 80)) +
                 one("leg1b", at(0, 0, 70)) + one("tail", at(0, 0, -40));
    // Same timing as the other death, with a different fall: here the forelegs turn backwards
    // under the chest, positive where side has them negative.
    m.push_back(sequence(
        "death (blade)", f, false,
        {{0, ready, Ease::QuadOut},
         {0.25f, ready + one("body", at(0, 4, -12)) + one("head", at(0, 0, -30)), Ease::QuadIn},
         {0.55f, slump, Ease::QuadOut},
         {0.65f, slump + one("body", at(0, 1.5f, 0)), Ease::QuadIn},
         {0.75f, slump, Ease::Linear},
         {1, slump, Ease::Linear}}));
    // The head's -28 throws it up, while the jaw opens by 28 beyond ready's 8.
    Pose yelp = ready + one("body", at(-6, 3, -16)) + one("head", at(0, 0, -28)) +
                one("jaw", at(0, 0, 28)) + one("tail", at(0, 0, -30));
    m.push_back(sequence("hurt", f, false,
                         {{0, ready, Ease::QuadOut},
                          {0.25f, yelp, Ease::SineInOut},
                          {0.7f, ready, Ease::Linear},
                          {1, ready, Ease::Linear}}));
    return out;
}

// ---- the war engine and its weapons
// ----------------------------------------------------------------

const Color4B kArmour = rgb(98, 110, 86);
// Shared by the engine's exhaust and the weapons' bases and barrels, so a change here recolours
// all of them together.
const Color4B kGunMetal = rgb(70, 74, 84);

// Two roots are used here: the tread with its wheels, and the hull with the cabin and exhaust. The
// hull can therefore shake or collapse without dragging the running gear along.
FigureFiles warEngine() {
    FigureFiles out = startFiles(game::kMonsterFiles[8]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const std::string p = "jsboss2_";
    {
        Sketch s(-84, -12, 84, 10);
        s.box(-82, -10, 82, 8, 8, tone(rgb(46, 46, 52)));
        // The 14 marks run from x = -76 to about 76, with 3 more for their slant, which keeps them
        // within the tread's 82 on either side.
        for (int i = 0; i < 14; ++i) {
            const float x = -76 + 11.7f * static_cast<float>(i);
            s.stroke({x, -9}, {x + 3, 7}, 1.4f, rgb(90, 90, 100));
        }
        rig.bone("tread", "", 0, 10, 1, s.finish(p + "tread.png"));
    }
    // The names wheel1 to wheel4 are built from i + 1, and the movements build the same names
    // again in their own loops from 1 to 4. Both counts have to change together.
    for (int i = 0; i < 4; ++i) {
        Sketch s(-10, -10, 10, 10);
        s.circle({0, 0}, 8, tone(rgb(120, 120, 130)), 1.3f);
        s.circle({0, 0}, 3, tone(rgb(60, 60, 66)), 1.0f);
        // The two crossed spokes look the same after each quarter turn; the wheel movements below
        // rely on that.
        s.stroke({-7, 0}, {7, 0}, 1.4f, rgb(60, 60, 66));
        s.stroke({0, -7}, {0, 7}, 1.4f, rgb(60, 60, 66));
        rig.bone("wheel" + std::to_string(i + 1), "tread", -60 + 40 * static_cast<float>(i), 0, 2,
                 s.finish(p + "wheel" + std::to_string(i + 1) + ".png"));
    }
    {
        Sketch s(-80, -20, 86, 30);
        s.polygon({{-78, -18}, {70, -18}, {84, 4}, {76, 24}, {-60, 26}, {-78, 12}}, tone(kArmour));
        s.box(-50, 4, 50, 16, 3, tone(darken(kArmour, 0.15f)), 1.2f);
        for (int i = 0; i < 5; ++i) {
            s.dot({-64.0f + 30 * static_cast<float>(i), -10}, 2, rgb(60, 64, 56));
        }
        s.polygon({{66, -16}, {86, -20}, {90, 4}, {78, 2}}, tone(rgb(150, 150, 140)), 1.3f);
        s.stroke({-70, 20}, {60, 20}, 1.4f, rgb(200, 170, 60));
        // Standing at 38 with its lower edge at -18, the hull starts at 20, just over the tread's
        // top at 18.
        rig.bone("hull", "", 0, 38, 3, s.finish(p + "hull.png"));
    }
    {
        Sketch s(-26, -2, 26, 24);
        s.polygon({{-24, 0}, {24, 0}, {18, 20}, {-20, 22}}, tone(darken(kArmour, 0.1f)));
        s.box(-4, 8, 16, 15, 2, {rgb(120, 200, 230), rgb(40, 90, 130)}, 1.2f);
        rig.bone("cabin", "hull", -48, 24, 2, s.finish(p + "cabin.png"));
    }
    {
        Sketch s(-8, -4, 8, 30);
        s.limb({0, 0}, {-2, 24}, 4, 3, tone(kGunMetal), 1.2f);
        s.glow({-2, 27}, 5, withAlpha(rgb(120, 120, 120), 150));
        rig.bone("exhaust", "hull", -70, 20, 1, s.finish(p + "exhaust.png"));
    }
    // The cabin hangs from the hull, so its 0.4 comes on top of the hull's 0.8 and it moves 1.2 in
    // all. The sine runs three times per pass, a whole number, so the end meets the start.
    auto rumble = [](float ph) {
        const float s = std::sin(kTau * ph * 3);
        Pose q;
        q["hull"] = at(0, 0.8f * s, 0);
        q["cabin"] = at(0, 0.4f * s, 0);
        q["exhaust"] = at(0, 0, 4 * std::sin(kTau * ph * 2), 1, 1 + 0.1f * s);
        // One pass turns the wheels by 90, after which the crossed spokes match the starting
        // picture and the loop shows no jump. Another amount should stay a multiple of 90.
        for (int i = 1; i <= 4; ++i) q["wheel" + std::to_string(i)] = at(0, 0, 90 * ph);
        return q;
    };
    auto& m = sk.movements;
    const int f = 40;
    m.push_back(cycle("idle", f, 8, rumble));
    // Takes the idle pose and strengthens it: the hull's shake grows from 0.8 to 2, and the wheels
    // turn 270 per pass, still a whole number of quarter turns. The cabin and exhaust keep their
    // idle motion.
    m.push_back(cycle("rev", f, 8, [&](float ph) {
        Pose q = rumble(ph);
        q["hull"].y *= 2.5f;
        q["hull"].rotation = 1.5f * std::sin(kTau * ph * 4);
        for (int i = 1; i <= 4; ++i) q["wheel" + std::to_string(i)].rotation *= 3;
        return q;
    }));
    // Cabin and exhaust are given relative to the hull, so they also take its drop of 6 and its
    // tilt of 7.
    Pose wreck = one("hull", at(4, -6, 7)) + one("cabin", at(-4, -2, -10)) +
                 one("exhaust", at(0, 0, 40)) + one("tread", at(0, -2, 2));
    m.push_back(
        sequence("death", f, false,
                 {{0, rumble(0), Ease::QuadOut},
                  {0.15f, one("hull", at(-3, 8, -5)) + one("cabin", at(0, 6, 6)), Ease::QuadIn},
                  {0.4f, wreck, Ease::QuadOut},
                  {0.5f, wreck + one("hull", at(0, 1.5f, 0)), Ease::QuadIn},
                  {0.6f, wreck, Ease::Linear},
                  {1, wreck, Ease::Linear}}));
    // The wreck with its cabin thrown further back and up, so the hull, exhaust and tread end as
    // in the plain death and only the cabin differs.
    Pose split = wreck + one("cabin", at(-16, 6, -40));
    m.push_back(
        sequence("death (blade)", f, false,
                 {{0, rumble(0), Ease::QuadOut},
                  {0.2f, one("cabin", at(-6, 18, -20)) + one("hull", at(0, 4, -3)), Ease::QuadIn},
                  {0.45f, split, Ease::QuadOut},
                  {0.55f, split, Ease::Linear},
                  {1, split, Ease::Linear}}));
    return out;
}

// What sets the three weapons apart; the base, the smoke and the movements are common to them. The
// length is measured from the turret's pivot and also places the muzzle glow, so the glow follows
// a longer barrel by itself.
struct WeaponLook {
    const char* stem;
    Color4B color;
    Color4B glow;
    float length;
    // Tested before nozzle: with both set the twin barrels are drawn, and with neither a single
    // barrel with a collar at its end.
    bool twin;
    bool nozzle;
};

// The index must be 0 to 2, since it picks from both the looks and the file table without a check;
// bossWeapon does the limiting.
FigureFiles weapon(int index) {
    static const WeaponLook looks[3] = {
        {"jsboss2_du", rgb(110, 180, 220), rgb(160, 230, 255), 46, true,
         false},  // the freezing beam
        {"jsboss2_zhu", rgb(120, 190, 80), rgb(170, 255, 120), 54, false,
         false},                                                                // the poison beam
        {"jsboss2_hou", rgb(200, 90, 50), rgb(255, 170, 60), 40, false, true},  // the flame
    };
    const WeaponLook& w = looks[index];
    FigureFiles out = startFiles(game::kBossWeaponFiles[index]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const std::string p = std::string(w.stem) + "_";
    {
        Sketch s(-20, -2, 20, 16);
        s.polygon({{-18, 0}, {18, 0}, {14, 12}, {-14, 12}}, tone(kGunMetal));
        s.box(-8, 10, 8, 15, 2, tone(darken(kArmour, 0.1f)), 1.2f);
        rig.bone("base", "", 0, 0, 1, s.finish(p + "base.png"));
    }
    {
        // The drawing area grows with the barrel. The extra 8 leaves room for the flared nozzle,
        // which reaches 4 beyond the length.
        Sketch s(-16, -12, w.length + 8, 12);
        s.box(-14, -9, 10, 9, 4, tone(w.color));
        if (w.twin) {
            s.box(6, 1.5f, w.length, 6.5f, 1.5f, tone(kGunMetal), 1.2f);
            s.box(6, -6.5f, w.length, -1.5f, 1.5f, tone(kGunMetal), 1.2f);
        } else if (w.nozzle) {
            s.box(6, -3, w.length - 6, 3, 1.5f, tone(kGunMetal), 1.2f);
            s.polygon(
                {{w.length - 7, -5}, {w.length + 4, -8}, {w.length + 4, 8}, {w.length - 7, 5}},
                tone(darken(w.color, 0.2f)), 1.2f);
        } else {
            s.box(6, -5, w.length, 5, 2, tone(kGunMetal), 1.2f);
            s.box(w.length - 8, -7, w.length, 7, 2, tone(w.color), 1.2f);
        }
        s.glow({-2, 0}, 5, withAlpha(w.glow, 200));
        s.dot({-2, 0}, 2, lighten(w.glow, 0.6f));
        rig.bone("turret", "base", 0, 14, 2, s.finish(p + "turret.png"));
    }
    {
        Sketch s(-3, -14, 22, 14);
        s.glow({6, 0}, 12, withAlpha(w.glow, 220));
        s.dot({6, 0}, 4, lighten(w.glow, 0.7f));
        // Hidden at rest, so a movement has to switch its picture on. It sits 2 short of the
        // barrel's end, at 44 for a length of 46, and follows the turret's aim because it hangs
        // from it.
        rig.hiddenBone("charge", "turret", w.length - 2, 0, 3, {s.finish(p + "charge.png")});
    }
    {
        Sketch s(-10, -4, 10, 24);
        s.circle({-2, 8}, 6, tone(rgb(90, 90, 96)), 1.0f);
        s.circle({3, 14}, 7, tone(rgb(110, 110, 116)), 1.0f);
        s.circle({-1, 19}, 5, tone(rgb(80, 80, 86)), 1.0f);
        // Hung from the base rather than the turret, so the smoke does not swing with the broken
        // barrel.
        rig.hiddenBone("smoke", "base", 0, 10, 4, {s.finish(p + "smoke.png")});
    }
    auto idle = [](float ph) {
        return one("turret", at(0, 0.5f * std::sin(kTau * ph), 3 * std::sin(kTau * ph)));
    };
    auto& m = sk.movements;
    // Key times are fractions of this length: 0.3 of 60 is the frame 18 named below. Changing
    // either number moves the moment the jab arrives away from the hit.
    const int f = 60;
    m.push_back(cycle("idle", f, 8, idle));
    // Close attack: the turret dips and jabs at the ground in front (the hit lands at frame 18).
    m.push_back(sequence("close attack", f, false,
                         {{0, idle(0), Ease::SineOut},
                          {0.18f, one("turret", at(-4, 2, -25)), Ease::QuadIn},
                          {0.3f, one("turret", at(8, -3, 35)), Ease::Linear},
                          {0.45f, one("turret", at(6, -2, 30)), Ease::SineInOut},
                          {0.7f, idle(0), Ease::Linear},
                          {1, idle(0), Ease::Linear}}));
    Pose aim = one("turret", at(0, 0, 0));
    Pose charging = aim + one("turret", at(-1, 0, 0, 1, 1.05f));
    // Display 0 picks the bone's first and only picture. Without it the glow would grow unseen.
    charging["charge"].display = 0;
    charging["charge"].scaleX = charging["charge"].scaleY = 0.3f;
    Pose charged = charging;
    // The copy brought the display along; clearing it leaves this key with only the growth from
    // 0.3 to 1.2, the switch-on staying with the first key. The firing poses copy this one and so
    // have no display of their own either.
    charged["charge"].display.reset();
    charged["charge"].scaleX = charged["charge"].scaleY = 1.2f;
    m.push_back(sequence("beam charge", f, false,
                         {{0, charging, Ease::SineIn}, {1, charged, Ease::Linear}}));
    Pose firing = charged + one("turret", at(-5, 0, 0));
    Pose firing2 = charged + one("turret", at(-3, 0, 0));
    firing2["charge"].scaleX = firing2["charge"].scaleY = 1.5f;
    // The 0.5 + 0.5 * sin turns -1 to 1 into a blend weight of 0 to 1. The glow swells between 1.2
    // and 1.5 twice per pass and starts midway.
    m.push_back(cycle("beam", f, 6, [&](float ph) {
        return blend(firing, firing2, 0.5f + 0.5f * std::sin(kTau * ph * 2));
    }));
    // The firing poses carry no display, so the loop's first key must switch the glow on itself,
    // or playing this movement alone would leave the bone hidden. It edits the last movement, so
    // it must stay directly after the push above.
    m.back().keys.front().pose["charge"].display = 0;
    m.push_back(sequence("far attack", f, false,
                         {{0, idle(0), Ease::SineOut},
                          {0.2f, one("turret", at(0, 0, -45)), Ease::Linear},
                          {0.3f, one("turret", at(-6, -2, -40)), Ease::QuadOut},
                          {0.5f, one("turret", at(0, 0, -45)), Ease::SineInOut},
                          {0.75f, idle(0), Ease::Linear},
                          {1, idle(0), Ease::Linear}}));
    // The barrel droops by 6 to 14 on top of its idle sway, three times per pass, so the loop
    // closes.
    m.push_back(cycle("damaged", f, 6, [&](float ph) {
        Pose q = idle(ph) + one("turret", at(0, 0, 10 + 4 * std::sin(kTau * ph * 3)));
        return q;
    }));
    Pose broken = one("turret", at(-2, -4, 30)) + one("base", at(0, 0, 6));
    // Only the broken pose shows the smoke, so it first appears at 0.3, when the turret has come
    // down, and not during the toss before it.
    broken["smoke"].display = 0;
    m.push_back(sequence("destroyed", f, false,
                         {{0, one("turret", at(0, 4, -20)), Ease::QuadIn},
                          {0.3f, broken, Ease::QuadOut},
                          {0.4f, broken + one("turret", at(0, 1, -4)), Ease::QuadIn},
                          {0.5f, broken, Ease::Linear},
                          {1, broken, Ease::Linear}}));
    // Has to come after the last push and after the edit to the beam's first key, because it works
    // on the displays of the finished movements. The vulture, hound and engine have no hidden
    // bones and do without it.
    settleDisplays(sk);
    return out;
}

// ---- the bomber
// ------------------------------------------------------------------------------------

FigureFiles bomber() {
    FigureFiles out = startFiles(game::kMonsterFiles[16]);
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const std::string p = "jsboss5_fj_";
    const Color4B body = rgb(140, 130, 90);
    {
        // Fuselage with a tall tail fin and landing gear: the plane fills its 60 x 60 box.
        Sketch s(-33, -28, 31, 28);
        // The struts and wheels belong to the body picture, so the gear cannot be moved or hidden
        // separately.
        s.limb({-12, -6}, {-14, -22}, 1.6f, 1.4f, tone(rgb(60, 60, 66)), 1.0f);
        s.limb({12, -6}, {14, -22}, 1.6f, 1.4f, tone(rgb(60, 60, 66)), 1.0f);
        s.circle({-14, -23}, 4, tone(rgb(40, 40, 44)), 1.0f);
        s.circle({14, -23}, 4, tone(rgb(40, 40, 44)), 1.0f);
        s.polygon({{-30, 4}, {-32, 27}, {-22, 27}, {-14, 8}}, tone(darken(body, 0.1f)), 1.3f);
        s.polygon({{-30, 2}, {-22, 10}, {18, 10}, {29, 4}, {29, -4}, {18, -10}, {-22, -8}},
                  tone(body));
        s.box(4, 3, 17, 10, 2, {rgb(150, 210, 240), rgb(40, 90, 130)}, 1.0f);
        s.stroke({-18, -1}, {14, -1}, 1.6f, rgb(200, 60, 50));
        s.circle({-26, 20}, 3, tone(rgb(200, 60, 50)), 0.8f);
        // At 29 the wheels' lowest point, -27, comes to 2 above the origin, and the fin's top, 27,
        // to 56.
        rig.bone("body", "", 0, 29, 3, s.finish(p + "body.png"));
    }
    {
        Sketch s(-14, -4, 16, 4);
        s.polygon({{-12, 2}, {14, 2}, {10, -3}, {-10, -3}}, tone(darken(body, 0.15f)), 1.2f);
        s.stroke({-8, 0}, {10, 0}, 1.2f, rgb(240, 240, 240));
        rig.bone("wing", "body", -2, -2, 4, s.finish(p + "wing.png"));
    }
    {
        Sketch s(-4, -6, 4, 6);
        s.ellipse({0, 0}, 2.5f, 5, tone(rgb(60, 60, 66)), 1.0f);
        rig.bone("bomb", "body", 0, -11, 2, s.finish(p + "bomb.png"));
    }
    {
        Sketch s(-3, -17, 3, 17);
        s.ellipse({0, 0}, 2, 16, tone(rgb(90, 90, 96)), 1.0f);
        rig.bone("prop", "body", 30, 0, 5, s.finish(p + "prop.png"));
    }
    {
        Sketch s(-2, -6, 14, 6);
        s.polygon({{0, -4}, {12, 0}, {0, 4}}, tone(rgb(255, 220, 90)), 0.8f);
        // The flash and the exhaust flame start hidden; only the fire and dive movements switch
        // them on.
        rig.hiddenBone("muzzle", "body", 28, -4, 6, {s.finish(p + "muzzle.png")});
    }
    {
        Sketch s(-24, -6, 2, 6);
        s.polygon({{0, -3}, {-22, 0}, {0, 3}}, {rgb(255, 240, 160), rgb(255, 110, 30)}, 0.8f);
        rig.hiddenBone("exhaust", "body", -30, 0, 1, {s.finish(p + "exhaust.png")});
    }
    // Common pose for the flying movements: pitch is a fixed turn, negative for nose up, and bob
    // is the height of one rise and fall per pass.
    auto fly = [](float ph, float pitch, float bob) {
        Pose q;
        q["body"] = at(0, bob * std::sin(kTau * ph), pitch);
        // Squeezing the blade's height imitates its spin. The 0.1 keeps it from vanishing: at ph
        // 0.3 the cosine part is 0.309, giving a height of 0.378, and it never drops under 0.1.
        q["prop"] = at(0, 0, 0, 1, std::fabs(std::cos(kTau * ph * 4)) * 0.9f + 0.1f);
        return q;
    };
    auto& m = sk.movements;
    const int f = 60;
    m.push_back(cycle("climb", f, 8, [&](float ph) { return fly(ph, -20, 1); }));
    m.push_back(cycle("cruise", f, 8, [&](float ph) { return fly(ph, 0, 2); }));
    Pose shot = fly(0, 0, 0) + one("body", at(-2, 0, -3));
    // Switches the flash on for this key alone; the climb and cruise poses never mention it.
    shot["muzzle"].display = 0;
    Pose after = fly(0.5f, 0, 0);
    // A display of -1 hides the flash again. It has to be said outright, since leaving the display
    // unset would not switch anything off.
    after["muzzle"].display = -1;
    // The Step ease holds the pose before the shot until 0.17, so the recoil and the flash come at
    // once instead of sliding in.
    m.push_back(sequence("fire", f, false,
                         {{0, fly(0, 0, 0), Ease::Linear},
                          {0.16f, fly(0.3f, 0, 0), Ease::Step},
                          {0.17f, shot, Ease::SineOut},
                          {0.25f, after, Ease::Linear},
                          {1, fly(0, 0, 0), Ease::Linear}}));
    m.push_back(cycle("dive warning", f, 12, [&](float ph) {
        Pose q = fly(ph, 10 + 4 * std::sin(kTau * ph * 6), 0.5f);
        // Replaces the body's x, which fly leaves at 0, with a shake of 1.2 to either side; the
        // turn and bob set by fly stay.
        q["body"].x = 1.2f * std::sin(kTau * ph * 9);
        return q;
    }));
    // The doubled phase needs no wrapping because fly only feeds it to sine and cosine. Pitch is
    // 0, so this movement does not tip the nose by itself.
    m.push_back(cycle("dive", f, 8, [&](float ph) {
        Pose q = fly(ph * 2, 0, 0.5f);
        q["exhaust"].display = 0;
        // The flame flickers in length between 0.8 and 1.1 of its drawing, stretching backwards
        // from its root at the tail.
        q["exhaust"].scaleX = 0.8f + 0.3f * std::fabs(std::sin(kTau * ph * 3));
        return q;
    }));
    settleDisplays(sk);
    return out;
}

}  // namespace

// The builders above are local to this file; these functions are the way in from outside. Each
// call draws and builds the figure anew.
FigureFiles vultureFigure() {
    return vulture();
}
FigureFiles houndFigure() {
    return hound();
}
FigureFiles warEngineFigure() {
    return warEngine();
}
FigureFiles bomberFigure() {
    return bomber();
}
FigureFiles bossWeapon(int weaponNumber) {
    // Weapon numbers count from 1 and are forced into range before the step down to an index: 0
    // gives the first weapon, 7 the third, and 2 becomes index 1.
    return weapon(std::clamp(weaponNumber, 1, 3) - 1);
}

}  // namespace assetgen::armature

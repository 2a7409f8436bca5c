// The humanoid monster kinds: their looks, sizes (matched to the kinds' body boxes: half width and
// height) and movement lists in the order the game plays them.

#include <cmath>

#include "tools/assetgen/armature/Beasts.h"
#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Motions.h"
#include "tools/assetgen/armature/Sketch.h"

namespace assetgen::armature {
namespace {

using motion::Blow;

// The kind's animation length in frames: every movement is authored at the length the game
// stretches it to, so the blows land on the frames the game counts.
int lengthOf(int kind) {
    switch (kind) {
        case 5:
            return 40;
        case 7:
            return 18;
        case 8:
            return 40;
        default:
            return 60;
    }
}

// Blows land 12 frames after the attack starts.
float hitOf(int kind) {
    return std::min(0.7f, 12.0f / static_cast<float>(lengthOf(kind)));
}

HumanSpec zombie(const std::string& prefix) {
    HumanSpec s;
    s.prefix = prefix;
    s.look.head = HeadStyle::Zombie;
    s.look.torn = true;
    s.look.glowEyes = true;
    s.look.eyes = rgb(255, 226, 80);
    s.look.skin = rgb(150, 172, 128);
    s.look.hair = rgb(50, 44, 40);
    s.shape.hunch = 12;
    s.shape.reach = -72;
    return s;
}

HumanSpec specOf(int kind) {
    const std::string stem = game::kMonsterArmatures[kind][0].name.data();
    HumanSpec s = zombie(stem);
    switch (kind) {
        case 0:  // the walker: a woman in a torn dress
            s.shape.legLength = 35;
            s.shape.torsoLength = 25;
            s.shape.chestWidth = 20;
            s.shape.waistWidth = 16;
            s.look.head = HeadStyle::LongHair;
            s.look.hair = rgb(70, 50, 40);
            s.look.shirt = rgb(176, 104, 128);
            s.look.pants = rgb(136, 150, 114);
            s.look.skirt = true;
            s.look.claws = true;
            break;
        case 1:  // the butcher: big, in an apron, with a cleaver; does not walk
            s.shape.legLength = 32;
            s.shape.torsoLength = 29;
            s.shape.chestWidth = 28;
            s.shape.waistWidth = 26;
            s.shape.headRadius = 9.5f;
            s.shape.armRadius = 4.6f;
            s.shape.legRadius = 5.6f;
            s.shape.hunch = 6;
            s.shape.reach = 0;
            s.look.head = HeadStyle::Bald;
            s.look.skin = rgb(176, 150, 160);
            s.look.shirt = rgb(120, 110, 100);
            s.look.pants = rgb(90, 70, 56);
            s.look.apron = true;
            s.look.belly = true;
            s.look.torn = false;
            s.held = Held::Cleaver;
            break;
        case 2:  // the runner: lean, red-haired, leaning into the run
            s.shape.legLength = 37;
            s.shape.torsoLength = 24;
            s.shape.chestWidth = 18;
            s.shape.waistWidth = 15;
            s.shape.headRadius = 8.5f;
            s.shape.armRadius = 3.2f;
            s.shape.legRadius = 4.0f;
            s.shape.hunch = 20;
            s.shape.reach = -45;
            s.look.head = HeadStyle::Ponytail;
            s.look.hair = rgb(200, 70, 40);
            s.look.shirt = rgb(60, 160, 150);
            s.look.pants = rgb(50, 56, 80);
            s.look.skin = rgb(170, 180, 140);
            s.look.claws = true;
            break;
        case 3:  // the crawler: a torn blue shirt, jeans, red eyes
            s.look.shirt = rgb(70, 100, 170);
            s.look.pants = rgb(60, 76, 110);
            s.look.eyes = rgb(255, 70, 60);
            s.look.claws = true;
            s.shape.chestWidth = 23;
            break;
        case 4:  // the boulder: a stone-plated brute that drops as a rock
            s.shape.chestWidth = 26;
            s.shape.waistWidth = 22;
            s.shape.armRadius = 4.4f;
            s.shape.legRadius = 5.2f;
            s.shape.reach = -55;
            s.look.head = HeadStyle::Bald;
            s.look.skin = rgb(156, 150, 136);
            s.look.shirt = rgb(96, 80, 66);
            s.look.pants = rgb(80, 70, 60);
            s.look.stone = true;
            s.look.eyes = rgb(255, 150, 60);
            break;
        case 9:  // the screamer: white hair, a purple dress, mouth open
            s.shape.legLength = 35;
            s.shape.torsoLength = 25;
            s.shape.chestWidth = 20;
            s.shape.waistWidth = 16;
            s.shape.reach = -85;
            s.look.head = HeadStyle::LongHair;
            s.look.hair = rgb(230, 230, 236);
            s.look.shirt = rgb(110, 60, 150);
            s.look.pants = rgb(150, 160, 170);
            s.look.skin = rgb(170, 176, 190);
            s.look.eyes = rgb(120, 220, 255);
            s.look.skirt = true;
            s.look.openMouth = true;
            s.look.claws = true;
            break;
        case 11:  // the thug: cap, orange jacket, a studded bat
            s.shape.chestWidth = 26;
            s.shape.waistWidth = 22;
            s.shape.armRadius = 4.2f;
            s.shape.legRadius = 5.0f;
            s.shape.hunch = 6;
            s.shape.reach = 0;
            s.look.head = HeadStyle::Cap;
            s.look.accent = rgb(40, 40, 44);
            s.look.shirt = rgb(226, 120, 40);
            s.look.pants = rgb(50, 50, 60);
            s.look.torn = false;
            s.look.vest = false;
            s.held = Held::Club;
            break;
        case 15:  // the hulk: shirtless, huge shoulders, small head
            s.shape.legLength = 33;
            s.shape.torsoLength = 30;
            s.shape.chestWidth = 36;
            s.shape.waistWidth = 26;
            s.shape.headRadius = 8;
            s.shape.upperArm = 15;
            s.shape.foreArm = 15;
            s.shape.armRadius = 6.5f;
            s.shape.legRadius = 6.5f;
            s.shape.footLength = 11;
            s.shape.hunch = 16;
            s.shape.reach = -20;
            s.look.head = HeadStyle::Bald;
            s.look.skin = rgb(160, 96, 84);
            s.look.shirt = rgb(160, 96, 84);
            s.look.pants = rgb(70, 60, 90);
            s.look.eyes = rgb(255, 190, 60);
            s.look.torn = true;
            break;
        case 5:  // the stomper boss: horned, armoured, twice a man's bulk
            s.shape.legLength = 38;
            s.shape.torsoLength = 36;
            s.shape.chestWidth = 46;
            s.shape.waistWidth = 34;
            s.shape.headRadius = 14;
            s.shape.upperArm = 19;
            s.shape.foreArm = 18;
            s.shape.armRadius = 8.5f;
            s.shape.legRadius = 8.5f;
            s.shape.footLength = 14;
            s.shape.hunch = 14;
            s.shape.reach = -25;
            s.look.head = HeadStyle::Horned;
            s.look.skin = rgb(120, 146, 110);
            s.look.shirt = rgb(120, 46, 44);
            s.look.pants = rgb(70, 56, 50);
            s.look.accent = rgb(170, 150, 110);
            s.look.eyes = rgb(255, 60, 40);
            s.look.stone = true;
            s.look.torn = true;
            s.look.claws = true;
            break;
        default:
            break;
    }
    return s;
}

FigureFiles humanoidMonster(int kind) {
    const game::DataFiles& files = game::kMonsterFiles[kind];
    const HumanSpec spec = specOf(kind);
    FigureFiles out;
    out.description = files.description;
    out.pages.push_back({stemOf(files.atlas), {}});
    out.skeletons.push_back({spec.prefix, {}, {}});
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    buildHumanoid(rig, spec);
    if (kind == 5) {
        // The boss's second page: its roaring face and the dust its charge kicks up.
        for (std::string_view extra : files.extraFrameLists) {
            out.pages.push_back({stemOf(extra), {}});
        }
        rig.setPage(1);
        HumanSpec raging = spec;
        raging.look.openMouth = true;
        raging.look.eyes = rgb(255, 200, 60);
        rig.addDisplay(spec.bones.head, paintHead(raging, spec.prefix + "_head_rage.png"));
        Sketch s(-40, -4, 10, 26);
        for (int i = 0; i < 4; ++i) {
            const float x = -8 - 9 * static_cast<float>(i);
            s.circle({x, 6 + 3 * static_cast<float>(i % 2)}, 7 - static_cast<float>(i),
                     tone(rgb(170, 150, 120)), 1.0f);
        }
        rig.hiddenBone("dust", spec.bones.hip, -6, -spec.shape.legLength, 0,
                       {s.finish(spec.prefix + "_dust.png")});
    }
    const HumanPoser p(spec);
    const int f = lengthOf(kind);
    const float hit = hitOf(kind);
    auto& m = sk.movements;
    switch (kind) {
        case 0:
        case 2:
        case 9:
            m.push_back(kind == 2 ? motion::run(p, f, 6) : motion::walk(p, f, 18, 32, true));
            m.push_back(motion::blow(p, f, kind == 2 ? Blow::Bite : Blow::Claw, hit));
            m.push_back(motion::deathBack(p, f));
            m.push_back(motion::deathForward(p, f));
            m.push_back(motion::idle(p, f, 1.5f, "start"));
            m.push_back(motion::hurt(p, f));
            break;
        case 1:
            m.push_back(motion::idle(p, f, 0.8f));
            m.push_back(motion::throwItem(p, f, 14.0f / f, 0.85f, "throw cleaver"));
            m.push_back(motion::blow(p, f, Blow::Smash, hit, "chop"));
            m.push_back(motion::deathBack(p, f));
            m.push_back(motion::deathForward(p, f));
            m.push_back(motion::hurt(p, f));
            break;
        case 3:
        case 4:
            m.push_back(motion::walk(p, f, 18, 32, true));
            m.push_back(motion::blow(p, f, kind == 3 ? Blow::Claw : Blow::Slam, hit));
            m.push_back(motion::deathBack(p, f));
            m.push_back(motion::deathForward(p, f));
            m.push_back(motion::idle(p, f, 1.5f, "start"));
            m.push_back(motion::hurt(p, f));
            m.push_back(motion::feign(p, f));
            m.push_back(motion::crawl(p, f));
            m.push_back(motion::crawlBite(p, f, hit));
            m.push_back(motion::crawlDeath(p, f));
            m.push_back(motion::crawlHurt(p, f));
            break;
        case 11:
            m.push_back(motion::idle(p, f, 0.6f));
            m.push_back(motion::walk(p, f, 20, 36, false));
            m.push_back(motion::blow(p, f, Blow::Smash, hit, "swing bat"));
            m.push_back(motion::hurt(p, f));
            m.push_back(motion::deathBack(p, f));
            break;
        case 15:
            m.push_back(motion::walk(p, f, 16, 30, false, "stomp walk"));
            m.push_back(motion::idle(p, f, 0.8f, "breathe"));
            m.push_back(motion::blow(p, f, Blow::Slam, hit, "double slam"));
            m.push_back(motion::roar(p, f, "start roar"));
            m.push_back(motion::hurt(p, f));
            m.push_back(motion::deathBack(p, f));
            m.push_back(motion::deathForward(p, f));
            break;
        case 5: {
            m.push_back(motion::walk(p, f, 15, 28, false, "heavy walk"));
            m.push_back(motion::blow(p, f, Blow::Slam, 9.0f / f, "stomp"));
            m.push_back(motion::blow(p, f, Blow::Smash, 30.0f / f, "strike"));
            // The charge: head down and roaring, dust at its heels.
            auto raging = [&](Movement mv, bool dust) {
                for (Key& k : mv.keys) {
                    k.pose[spec.bones.head].display = 1;
                    k.pose["dust"].display = dust ? 0 : -1;
                }
                return mv;
            };
            Movement lower = motion::blow(p, f, Blow::Bite, 0.45f, "charge start");
            lower.keys.resize(3);  // ends lowered, ready to run
            lower.keys.back().t = 1.0f;
            m.push_back(raging(lower, false));
            m.push_back(raging(motion::run(p, 24, 24, "charge"), true));
            m.push_back(raging(motion::blow(p, f, Blow::Bite, 0.2f, "ram"), false));
            m.push_back(motion::hurt(p, f));
            m.push_back(motion::roar(p, f * 2, "start roar"));
            m.push_back(motion::deathBack(p, f * 2));
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace

FigureFiles monsterFigure(int kind) {
    switch (kind) {
        case 6:
            return vultureFigure();
        case 7:
            return houndFigure();
        case 8:
            return warEngineFigure();
        case 10:
            return gunnerFigure();
        case 12:
            return manEaterFigure();
        case 13:
            return ironMawFigure();
        case 14:
            return fortressFigure();
        case 16:
            return bomberFigure();
        case 17:
            return phantomFigure();
        default:
            return humanoidMonster(kind);
    }
}

}  // namespace assetgen::armature

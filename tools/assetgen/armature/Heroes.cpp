// The three heroes ("dongzuo1" for Rex, "dongzuo" for Nova and the robot Bolt), their weapon
// picture sets and the muzzle flash.
//
// Hero actions 1..36 play movements 0..35. Movements that hold the gun keep it level and its
// shoulder at the height the game adds to the muzzle flash for that action (12 in the air, 11 or
// 2 when running), so the flash the game places sits on the muzzle; the game then turns the aim
// bones on top. The melee weapon's arm and blade are faded out in gun movements and the gun arm in
// melee movements, so whichever pictures the game put on the hands, only the weapon in use shows.

#include <cmath>
#include <functional>

#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/HeroArt.h"
#include "tools/assetgen/armature/Motions.h"
#include "tools/assetgen/armature/Preview.h"
#include "tools/assetgen/armature/Sketch.h"
#include "tools/assetgen/core/Art.h"

namespace assetgen::armature {
namespace {

struct HeroBones {
    std::string gun;       // the aimed gun arm
    std::string support;   // the other aimed arm ("" for the robot)
    std::string bladeArm;  // the arm that swings the melee weapon
    std::string blade;     // the melee weapon bone ("" for the robot: the claw is part of its arm)
    std::string slash;     // the robot's energy arc (hidden at rest)
    std::string jet;       // the robot's back jet (hidden at rest)
    std::string grenade = "lei";
};

HeroBones bonesOf(int type) {
    if (type == 2) {
        return {"kaiqiangshou", "", "zhua", "", "zhuahuo", "jet"};
    }
    return {"shou1", "shou2", "daobi", "dao", "", ""};
}

// ---- pictures -----------------------------------------------------------------------------------

Picture supportArm(const HumanSpec& spec, const std::string& frame) {
    // The back arm reaching forward to steady the gun; it hangs when turned by +80.
    Sketch s(-6, -16, 30, 6);
    const Tone sleeve = tone(darken(spec.look.shirt, 0.2f));
    s.limb({0, 0}, {10, -9}, 3.4f, 3.0f, sleeve, 1.3f);
    s.limb({10, -9}, {22, -4}, 2.9f, 2.6f,
           spec.look.head == HeadStyle::Bandana ? tone(darken(spec.look.skin, 0.2f)) : sleeve,
           1.3f);
    s.circle({22.5f, -4}, 3.1f,
             tone(darken(spec.look.head == HeadStyle::Bandana ? spec.look.shoes : spec.look.accent,
                         0.15f)),
             1.2f);
    return s.finish(frame);
}

Picture bladeArm(const HumanSpec& spec, const std::string& frame) {
    // Hangs from the shoulder; the blade bone sits in its fist.
    Sketch s(-6, -28, 6, 5);
    const Tone sleeve = tone(spec.look.shirt);
    s.limb({0, 0}, {0, -11}, 3.6f, 3.1f, sleeve, 1.3f);
    s.limb({0, -11}, {0.5f, -22}, 3.0f, 2.7f,
           spec.look.head == HeadStyle::Bandana ? tone(spec.look.skin) : sleeve, 1.3f);
    s.circle({0.5f, -23}, 3.3f,
             tone(spec.look.head == HeadStyle::Bandana ? spec.look.shoes : spec.look.accent), 1.2f);
    return s.finish(frame);
}

Picture grenadePicture(const std::string& frame, bool bot) {
    Sketch s(-6, -6, 6, 8);
    s.ellipse({0, 0}, 4.2f, 5, tone(bot ? rgb(90, 100, 120) : rgb(90, 130, 70)), 1.2f);
    s.box(-2, 4, 2, 6.5f, 0.5f, tone(rgb(150, 150, 160)), 1.0f);
    s.stroke({2, 6}, {4.5f, 4}, 1.0f, rgb(200, 200, 210));
    return s.finish(frame);
}

Picture hurtHead(const HumanSpec& spec, const std::string& frame) {
    return paintHead(spec, frame, true);
}

Picture cannonArm(const HumanSpec& spec, const std::string& frame) {
    // The robot's gun arm: a shoulder joint and a cannon whose muzzle is the game's muzzle point.
    const float muzzle = 42 - 1;
    Sketch s(-8, -10, muzzle + 6, 9);
    const Tone metal = tone(spec.look.skin);
    const Tone teal = tone(spec.look.shirt);
    s.circle({0, 0}, 6, tone(spec.look.pants), 1.3f);
    s.limb({0, 0}, {14, -2}, 4.6f, 4.2f, metal, 1.3f);
    s.box(12, -6.5f, muzzle - 6, 5.5f, 2.5f, teal, 1.3f);
    s.box(muzzle - 7, -4, muzzle, 3.5f, 1.2f, tone(rgb(60, 64, 76)), 1.2f);
    s.stroke({16, 2.5f}, {muzzle - 8, 2.5f}, 1.2f, lighten(spec.look.shirt, 0.5f));
    s.glow({muzzle - 1, -0.2f}, 4, withAlpha(spec.look.eyes, 200));
    return s.finish(frame);
}

Picture clawArm(const HumanSpec& spec, const std::string& frame) {
    Sketch s(-8, -36, 14, 6);
    const Tone metal = tone(darken(spec.look.skin, 0.15f));
    s.circle({0, 0}, 5, tone(darken(spec.look.pants, 0.2f)), 1.3f);
    s.limb({0, 0}, {0, -11}, 4.2f, 3.6f, metal, 1.3f);
    s.limb({0, -11}, {1, -21}, 3.6f, 3.4f, tone(darken(spec.look.shirt, 0.15f)), 1.3f);
    for (int i = 0; i < 3; ++i) {
        const float dx = -2.5f + 2.6f * static_cast<float>(i);
        s.polygon({{1 + dx, -21}, {3.5f + dx, -21}, {8 + dx * 1.4f, -33}}, tone(rgb(230, 236, 246)),
                  1.0f);
    }
    return s.finish(frame);
}

Picture energyArc(const std::string& frame) {
    // A wide sweep of light drawn around the claw (the robot's swing reaches far).
    Sketch s(-20, -40, 110, 40);
    for (int i = 0; i < 3; ++i) {
        const float r = 60 - 12 * static_cast<float>(i);
        std::vector<Vec> pts;
        for (int k = 0; k <= 12; ++k) {
            const float a = (-70 + 140 * static_cast<float>(k) / 12.0f) * 3.14159265f / 180.0f;
            pts.push_back({r * std::cos(a) + 20, r * std::sin(a) * 0.55f});
        }
        for (std::size_t k = 1; k < pts.size(); ++k) {
            s.stroke(pts[k - 1], pts[k], 4.5f - 1.2f * static_cast<float>(i),
                     withAlpha(rgb(120, 240, 255), 160 + 30 * i));
        }
    }
    return s.finish(frame);
}

Picture jetFlame(const std::string& frame) {
    Sketch s(-8, -30, 8, 2);
    s.polygon({{-5, 0}, {5, 0}, {2.5f, -14}, {0, -27}, {-2.5f, -14}},
              {rgb(255, 240, 160), rgb(255, 120, 30)}, 1.0f);
    s.polygon({{-2.5f, 0}, {2.5f, 0}, {0, -12}}, {rgb(255, 255, 255), rgb(255, 230, 120)}, 0.6f);
    return s.finish(frame);
}

// ---- rigs ---------------------------------------------------------------------------------------

void buildHeroRig(FigureFiles& files, Skeleton& sk, int type) {
    const HumanSpec spec = heroSpec(type);
    const HeroBones hb = bonesOf(type);
    const std::string& p = spec.prefix;
    Rig rig(files, sk);
    buildHumanoid(rig, spec);
    const float shoulder = spec.shape.torsoLength - 4;
    if (type == 2) {
        rig.bone(hb.bladeArm, spec.bones.body, -2, shoulder, 0, clawArm(spec, p + "_zhua.png"), 8);
        rig.bone(hb.gun, spec.bones.body, 1, shoulder, 9, cannonArm(spec, p + "_kaiqiangshou.png"));
        // The extra page: pictures shown only while a movement asks for them.
        rig.setPage(1);
        rig.hiddenBone(hb.slash, hb.bladeArm, 1, -24, 9, {energyArc(p + "_zhuahuo.png")});
        rig.hiddenBone(hb.jet, spec.bones.body, -spec.shape.chestWidth / 2 - 1, 6, 1,
                       {jetFlame(p + "_jet.png")});
        rig.hiddenBone(hb.grenade, hb.bladeArm, 1, -21, 2, {grenadePicture(p + "_lei.png", true)});
        return;
    }
    rig.bone(hb.support, spec.bones.body, -2, shoulder, 0, supportArm(spec, p + "_shou2.png"));
    rig.bone(hb.bladeArm, spec.bones.body, 1, shoulder, 8, bladeArm(spec, p + "_daobi.png"));
    // The hands show pictures of the weapon sets, registered before the hero is created.
    const Picture blade = bladePicture(type, 0);
    BoneDef bladeBone;
    bladeBone.name = hb.blade;
    bladeBone.parent = hb.bladeArm;
    bladeBone.x = 0.5f;
    bladeBone.y = -23;
    bladeBone.z = 8;
    bladeBone.displays.push_back({blade.frame, blade.anchorX, blade.anchorY});
    sk.bones.push_back(bladeBone);
    const Picture gun = gunPicture(type, 0);
    BoneDef gunBone;
    gunBone.name = hb.gun;
    gunBone.parent = spec.bones.body;
    gunBone.x = 1;
    gunBone.y = shoulder;
    gunBone.z = 9;
    gunBone.displays.push_back({gun.frame, gun.anchorX, gun.anchorY});
    sk.bones.push_back(gunBone);
    // Rex's second page holds his grenade and pained face; Nova keeps them on her only page.
    rig.setPage(type == 0 ? 1 : 0);
    rig.hiddenBone(hb.grenade, hb.support, 22.5f, -4, 1, {grenadePicture(p + "_lei.png", false)});
    rig.addDisplay(spec.bones.head, hurtHead(spec, p + "_tou_hurt.png"));
}

// ---- poses --------------------------------------------------------------------------------------

class HeroPoses {
public:
    HeroPoses(const Skeleton& sk, int type)
        : m_sk(sk), m_type(type), m_b(bonesOf(type)), m_spec(heroSpec(type)), m_p(m_spec) {}

    const HumanPoser& body() const { return m_p; }
    int type() const { return m_type; }
    float runLift() const { return m_type == 0 ? 11.0f : m_type == 1 ? 2.0f : 0.0f; }
    float airLift() const { return m_type == 2 ? 0.0f : 12.0f; }
    float throwRelease() const { return m_type == 2 ? 25.0f / 40.0f : 9.0f / 40.0f; }

    // The gun in hand, level (turned by `kick` degrees, negative = muzzle up) with its shoulder
    // `lift` above the rest height, whatever the body does.
    Pose gun(Pose pose, float lift, float kick = 0, float pull = 0) const {
        return gun(pose, lift, lift, kick, pull);
    }
    // The same with the steadying arm's shoulder `supportLift` above its rest height and turned
    // up by `supportTurn` degrees to reach a gun held higher than it.
    Pose gun(Pose pose, float lift, float supportLift, float kick, float pull,
             float supportTurn = 0) const {
        if (m_type != 2) {
            hide(pose, m_b.bladeArm);
            hide(pose, m_b.blade);
            show(pose, m_b.gun);
            pose = level(pose, m_b.support, supportLift, kick * 0.7f - supportTurn, pull);
        } else {
            pose[m_b.bladeArm] = turn(10);
        }
        return level(pose, m_b.gun, lift, kick, pull);
    }

    // The melee weapon in hand: the blade arm turned by `arm` (0 hangs, -90 points forward, -180
    // up), the blade by `blade`; the other arm hangs and swings by `back`.
    Pose melee(Pose pose, float arm, float blade = 0, float back = 0) const {
        if (m_type != 2) {
            hide(pose, m_b.gun);
            show(pose, m_b.bladeArm);
            show(pose, m_b.blade);
            pose[m_b.support] = turn(82 + back);
            pose[m_b.blade] = turn(blade);
        } else {
            pose[m_b.gun] = turn(72 + back);
        }
        pose[m_b.bladeArm] = turn(arm);
        return pose;
    }

    // No weapon shown (the double-jump spin hides both; the game shows them again afterwards).
    Pose bare(Pose pose, float arm) const {
        if (m_type != 2) {
            hide(pose, m_b.gun);
            hide(pose, m_b.blade);
            pose[m_b.support] = turn(60);
        }
        pose[m_b.bladeArm] = turn(arm);
        return pose;
    }

    Pose withGrenade(Pose pose, bool held) const {
        pose[m_b.grenade].display = held ? 0 : -1;
        return pose;
    }
    Pose withJet(Pose pose, bool on) const {
        if (!m_b.jet.empty())
            pose[m_b.jet].display = on ? 0 : -1;
        return pose;
    }
    Pose withSlash(Pose pose, bool on, float opacity = 255) const {
        if (!m_b.slash.empty()) {
            pose[m_b.slash].display = on ? 0 : -1;
            pose[m_b.slash].opacity = opacity;
        }
        return pose;
    }
    Pose pained(Pose pose, bool on) const {
        if (m_type != 2)
            pose[m_spec.bones.head].display = on ? 1 : 0;
        return pose;
    }

    const HeroBones& bones() const { return m_b; }

private:
    // Puts `bone`'s pivot at its rest height + lift and its world turn at `kick`.
    Pose level(Pose pose, const std::string& bone, float lift, float kick, float pull) const {
        const BoneDef* def = m_sk.bone(bone);
        if (!def) {
            return pose;
        }
        int index = -1, parent = -1;
        for (std::size_t i = 0; i < m_sk.bones.size(); ++i) {
            if (m_sk.bones[i].name == bone)
                index = static_cast<int>(i);
            if (m_sk.bones[i].name == def->parent)
                parent = static_cast<int>(i);
        }
        const auto rest = boneTransforms(m_sk, {});
        const auto now = boneTransforms(m_sk, pose);
        const engine::AffineTransform& w = now[index];
        const float turnNow = std::atan2(-w.b, w.a) * 180.0f / 3.14159265f;
        BonePose& bp = pose[bone];
        bp.rotation += kick - turnNow;
        const engine::AffineTransform inv = now[parent].inverse();
        const float dx = rest[index].tx - pull - w.tx;
        const float dy = rest[index].ty + lift - w.ty;
        bp.x += inv.a * dx + inv.c * dy;
        bp.y += inv.b * dx + inv.d * dy;
        return pose;
    }

    const Skeleton& m_sk;
    int m_type;
    HeroBones m_b;
    HumanSpec m_spec;
    HumanPoser m_p;
};

// A looping movement whose every sample goes through `finish` (the arms of the weapon in hand).
Movement loopOf(std::string name, int frames, int samples, std::function<Pose(float)> bodyAt,
                std::function<Pose(Pose, float)> finish) {
    return cycle(std::move(name), frames, samples,
                 [&](float ph) { return finish(bodyAt(ph), ph); });
}

// ---- movements ----------------------------------------------------------------------------------

struct MeleeSet {
    float guardArm, guardBlade;  // stance
    float runArm, runBlade;
    const char* name;
    // The arm in the air (jump, fall) and the run's arm swing. The shoulder lies right under the
    // face, so an arm raised forward or up in front of it hides the face; held poses keep the
    // arm low in front or the weapon over the shoulder behind the head.
    float jumpArm, fallArm;
    float runSwing = 18;
};

void addMeleeStances(std::vector<Movement>& m, const HeroPoses& h, const MeleeSet& set) {
    const HumanPoser& p = h.body();
    const std::string n = set.name;
    m.push_back(loopOf(
        n + " stand", 40, 8, [&](float ph) { return p.stand(ph) + p.crouch(0.12f); },
        [&](Pose q, float ph) {
            return h.melee(q, set.guardArm + 3 * std::sin(kTau * ph), set.guardBlade);
        }));
    m.push_back(loopOf(
        n + " run", 40, 8, [&](float ph) { return p.run(ph, 12); },
        [&](Pose q, float ph) {
            return h.melee(q, set.runArm + set.runSwing * std::sin(kTau * ph), set.runBlade,
                           -30 * std::sin(kTau * ph));
        }));
    m.push_back(
        sequence(n + " jump", 40, false,
                 {{0, h.melee(p.crouch(0.3f), set.guardArm, set.guardBlade), Ease::QuadOut},
                  {0.3f, h.melee(p.jump(1), set.jumpArm, set.guardBlade, -60), Ease::Linear},
                  {1, h.melee(p.jump(1), set.jumpArm, set.guardBlade, -60), Ease::Linear}}));
    m.push_back(loopOf(
        n + " fall", 40, 4, [&](float ph) { return p.fall(1) + p.lean(3 * std::sin(kTau * ph)); },
        [&](Pose q, float) { return h.melee(q, set.fallArm, set.guardBlade, -40); }));
}

// A blow of the melee weapon: wind up, strike at `hit`, follow through, back to the stance.
Movement swing(const HeroPoses& h, const std::string& name, int frames, float hit, float guardArm,
               float guardBlade, float upArm, float downArm, float followArm, float bladeTurn,
               float lean, bool slash = false) {
    const HumanPoser& p = h.body();
    const Pose guard = h.melee(p.crouch(0.12f), guardArm, guardBlade);
    Pose windup = h.melee(p.lean(-10) + p.crouch(0.2f) + p.shift(-2, 0), upArm,
                          guardBlade - bladeTurn * 0.3f, 30);
    Pose strike = h.melee(p.lean(lean) + p.crouch(0.35f) + p.shift(7, -1), downArm,
                          guardBlade + bladeTurn, -40);
    strike[p.bones().leg2].rotation -= 22;
    strike[p.bones().shin2].rotation += 10;
    Pose follow = h.melee(p.lean(lean + 4) + p.crouch(0.35f) + p.shift(8, -1), followArm,
                          guardBlade + bladeTurn * 1.2f, -50);
    follow[p.bones().leg2].rotation -= 22;
    windup = h.withSlash(windup, false);
    strike = h.withSlash(strike, slash);
    follow = h.withSlash(follow, slash, 120);
    return sequence(name, frames, false,
                    {{0, h.withSlash(guard, false), Ease::SineOut},
                     {hit * 0.55f, windup, Ease::QuadIn},
                     {hit, strike, Ease::QuadOut},
                     {hit + 0.14f, follow, Ease::SineInOut},
                     {0.62f, h.withSlash(guard, false), Ease::Linear},
                     {1, h.withSlash(guard, false), Ease::Linear}});
}

Movement heroDeath(const HeroPoses& h, const std::string& name, bool gun, bool forward) {
    const HumanPoser& p = h.body();
    auto arms = [&](Pose q, float t) {
        q = h.pained(q, t > 0.05f);
        // The arms come to lie along the body: the gun arms (drawn pointing forward) turn a
        // quarter towards the feet, the blade arm hangs along the body (reaching past the head
        // it lay over the face).
        if (gun) {
            if (h.type() != 2) {
                hide(q, h.bones().bladeArm);
                hide(q, h.bones().blade);
                q[h.bones().support] = turn((forward ? -90.0f : 100.0f) * t);
            }
            q[h.bones().gun] = turn((forward ? -95.0f : 95.0f) * t);
            return q;
        }
        return h.melee(q, (forward ? 20.0f : 10.0f) * t, (forward ? -60.0f : 90.0f) * t, 10 * t);
    };
    const Movement base =
        forward ? motion::deathForward(p, 40, name) : motion::deathBack(p, 40, name);
    Movement m = base;
    for (Key& k : m.keys) {
        k.pose = arms(k.pose, std::min(1.0f, k.t * 2.5f));
    }
    return m;
}

Movement heroThrow(const HeroPoses& h, const std::string& name, bool gun, float guardArm,
                   float guardBlade) {
    const HumanPoser& p = h.body();
    const float release = h.throwRelease();
    // Rex and Nova throw with the support arm (drawn pointing forward, so it hangs at +90), the
    // robot with its claw arm (drawn hanging).
    const std::string arm = h.type() == 2 ? h.bones().bladeArm : h.bones().support;
    const float hang = h.type() == 2 ? 0.0f : 90.0f;
    // `swing`: the arm's turn from hanging, clockwise: 150 is back and up, 200 up and forward,
    // 290 forward and down, 370 hanging again after the full circle.
    auto hold = [&](Pose q, float swingTurn, bool held) {
        q = gun ? h.gun(q, 0) : h.melee(q, guardArm, guardBlade);
        q[arm] = turn(swingTurn + hang);
        return h.withGrenade(q, held);
    };
    return sequence(name, 40, false,
                    {{0, hold(p.stand(0), 10, true), Ease::SineOut},
                     {release * 0.6f, hold(p.lean(-10) + p.crouch(0.2f), 150, true), Ease::QuadIn},
                     {release - 0.01f, hold(p.lean(6), 200, true), Ease::Linear},
                     {release, hold(p.lean(10), 215, false), Ease::SineOut},
                     {std::min(0.9f, release + 0.15f),
                      hold(p.lean(14) + p.crouch(0.2f), 290, false), Ease::SineInOut},
                     {std::min(0.95f, release + 0.4f), hold(p.stand(0), 370, false), Ease::Linear},
                     {1, hold(p.stand(0), 370, false), Ease::Linear}});
}

std::vector<Movement> heroMovements(const Skeleton& sk, int type) {
    const HeroPoses h(sk, type);
    const HumanPoser& p = h.body();
    std::vector<Movement> m;
    const float air = h.airLift();
    // 0..6: the gun set.
    m.push_back(loopOf(
        "stand (gun)", 40, 8, [&](float ph) { return p.stand(ph); },
        [&](Pose q, float) { return h.gun(q, 0); }));
    // The game lifts the flash by the run lift while running (11 for Rex): the gun rides that
    // high, so Rex runs upright and a little taller with his head drawn back and his chin up; his
    // steadying arm stays on his shoulder and reaches up to the gun. Bent forward as in the other
    // runs, the raised gun arm lay across his face.
    const bool highGun = h.runLift() > 6;
    m.push_back(loopOf(
        "run (gun)", 40, 8,
        [&](float ph) {
            if (!highGun)
                return p.run(ph, 8);
            Pose q = p.run(ph, -3) + p.shift(0, 2.5f);
            BonePose& head = q[p.bones().head];
            head.x -= 4;
            head.y += 4.5f;
            head.rotation -= 12;
            return q;
        },
        [&](Pose q, float) {
            return highGun ? h.gun(q, h.runLift(), 2, 0, 0, 30) : h.gun(q, h.runLift());
        }));
    m.push_back(sequence("jump (gun)", 40, false,
                         {{0, h.withJet(h.gun(p.crouch(0.3f), 0), type == 2), Ease::QuadOut},
                          {0.3f, h.withJet(h.gun(p.jump(1), 0), type == 2), Ease::Linear},
                          {1, h.withJet(h.gun(p.jump(1), 0), type == 2), Ease::Linear}}));
    m.push_back(loopOf(
        "fall (gun)", 40, 4,
        [&](float ph) { return p.fall(1) + p.shift(0, air - 2) + p.lean(2 * std::sin(kTau * ph)); },
        [&](Pose q, float) { return h.withJet(h.gun(q, air), type == 2); }));
    m.push_back(loopOf(
        "double jump spin", 15, 8, [&](float) { return p.jump(1) + p.shift(0, 6); },
        [&](Pose q, float ph) {
            q = h.withJet(h.bare(q, -40), type == 2);
            q[p.bones().hip].rotation += 360 * ph;
            return q;
        }));
    // The spin's last key closes the turn at 360 (a loop sample of phase 0 would turn back).
    m.back().keys.back().pose[p.bones().hip].rotation += 360;
    auto fire = [&](const std::string& name, float lift, Pose stance, float kick, float pull) {
        return sequence(
            name, 11, false,
            {{0, h.gun(stance + p.lean(-3), lift, -kick, pull), Ease::QuadOut},
             {0.3f, h.gun(stance + p.lean(-1), lift, -kick * 0.3f, pull * 0.3f), Ease::SineInOut},
             {1, h.gun(stance, lift), Ease::Linear}});
    };
    m.push_back(fire("fire", 0, p.stand(0), 9, 2));
    m.push_back(fire("air shot", air, p.fall(0.8f) + p.shift(0, air - 1.6f), 8, 2));
    m.back() = [&] {  // keep the robot's jet burning in the air
        Movement a = m.back();
        for (Key& k : a.keys) k.pose = h.withJet(k.pose, type == 2);
        return a;
    }();
    // 7..11, 13, 15: the melee set of weapons 2, 14 and 15.
    const MeleeSet setA{-35, -40, 35, 10, "blade", -40, -40};
    addMeleeStances(m, h, setA);
    if (type == 2) {
        m.push_back(
            swing(h, "claw sweep", 40, 0.3f, setA.guardArm, 0, 60, -110, -160, 0, 18, true));
    } else {
        m.push_back(swing(h, "blade slash", 40, 0.3f, setA.guardArm, setA.guardBlade, -170, -40, 20,
                          -10, 16));
    }
    m.push_back(heroDeath(h, "death (gun)", true, false));  // 12; knocked back with the gun too
    m.push_back(heroDeath(h, "death (blade)", false, true));
    m.push_back(heroThrow(h, "grenade (gun)", true, 0, 0));
    m.push_back(heroThrow(h, "grenade (blade)", false, setA.guardArm, setA.guardBlade));
    // 16..18: the robot's stronger sweeps (its claw's upgrade levels); Rex and Nova get three
    // more blade moves in these places.
    if (type == 2) {
        m.push_back(
            swing(h, "claw sweep 2", 40, 0.25f, setA.guardArm, 0, 80, -120, -200, 0, 22, true));
        Movement spin =
            swing(h, "claw spin 3", 40, 0.3f, setA.guardArm, 0, 40, -120, -220, 0, 10, true);
        spin.keys[2].pose[p.bones().hip].rotation += 180;
        spin.keys[3].pose[p.bones().hip].rotation += 360;
        spin.keys[4].pose[p.bones().hip].rotation += 360;
        spin.keys[5].pose[p.bones().hip].rotation += 360;
        m.push_back(spin);
        Movement leap =
            swing(h, "claw leap 4", 40, 0.35f, setA.guardArm, 0, -200, -40, 10, 0, 24, true);
        leap.keys[1].pose =
            h.withJet(combine(leap.keys[1].pose, p.jump(0.8f) + p.shift(0, 14)), true);
        leap.keys[2].pose = h.withJet(leap.keys[2].pose, false);
        m.push_back(leap);
    } else {
        m.push_back(swing(h, "rising slash", 40, 0.3f, setA.guardArm, setA.guardBlade, 40, -150,
                          -200, -20, -6));
        m.push_back(
            swing(h, "thrust", 40, 0.3f, setA.guardArm, setA.guardBlade, 20, -95, -100, 90, 18));
        Movement spin =
            swing(h, "spin slash", 40, 0.3f, setA.guardArm, setA.guardBlade, -150, -90, -60, 0, 8);
        spin.keys[2].pose[p.bones().hip].rotation += 360;
        spin.keys[3].pose[p.bones().hip].rotation += 360;
        spin.keys[4].pose[p.bones().hip].rotation += 360;
        spin.keys[5].pose[p.bones().hip].rotation += 360;
        m.push_back(spin);
    }
    // 19, 20: Rex's and Nova's rapid and heavy fire; the robot's run and its skill.
    if (type == 2) {
        m.push_back(loopOf(
            "run (gun, robot)", 40, 8, [&](float ph) { return p.run(ph, 14); },
            [&](Pose q, float) { return h.gun(q, 0); }));
        const Pose crouched = p.crouch(0.5f);
        Pose up = h.withJet(h.melee(p.jump(0.6f) + p.shift(0, 16), -200, 0, -120), true);
        up = h.withSlash(up, false);
        Pose sweep = h.withSlash(h.melee(p.crouch(0.4f) + p.lean(20), -90, 0, -100), true);
        sweep[p.bones().hip].rotation += 360;
        Pose sweep2 = h.withSlash(h.melee(p.crouch(0.4f) + p.lean(20), -120, 0, -100), true, 140);
        sweep2[p.bones().hip].rotation += 720;
        Pose done = h.withSlash(h.melee(p.crouch(0.12f), setA.guardArm, 0), false);
        done[p.bones().hip].rotation += 720;
        m.push_back(
            sequence("skill sweep", 40, false,
                     {{0, h.withSlash(h.melee(crouched, setA.guardArm, 0), false), Ease::SineOut},
                      {0.2f, up, Ease::QuadIn},
                      {0.45f, sweep, Ease::Linear},
                      {0.7f, sweep2, Ease::QuadOut},
                      {0.85f, done, Ease::Linear},
                      {1, done, Ease::Linear}}));
    } else {
        const Pose stance = p.stand(0) + p.crouch(0.1f);
        m.push_back(sequence("rapid fire", 11, false,
                             {{0, h.gun(stance, 0, -6, 2), Ease::QuadOut},
                              {0.25f, h.gun(stance, 0, -1, 0.5f), Ease::QuadIn},
                              {0.5f, h.gun(stance, 0, -6, 2), Ease::QuadOut},
                              {0.75f, h.gun(stance, 0, -1, 0.5f), Ease::Linear},
                              {1, h.gun(stance, 0), Ease::Linear}}));
        const Pose braced = p.stand(0) + p.crouch(0.25f);
        m.push_back(sequence(
            "heavy fire", 11, false,
            {{0, h.gun(braced + p.lean(-8) + p.shift(-3, 0), 0, -14, 4), Ease::QuadOut},
             {0.4f, h.gun(braced + p.lean(-3) + p.shift(-1, 0), 0, -4, 1), Ease::SineInOut},
             {1, h.gun(braced, 0), Ease::Linear}}));
    }
    // 21..27: the melee set of weapon 6 (the axe, held high); 28..34: of weapon 13 (the great
    // sword, held low and back). The robot never holds them; it gets its own moves in their place.
    // The axe rests on the shoulder, its head behind the hero's head.
    const MeleeSet setB{-40, -95, -40, -95, "axe", -55, -50, 8};
    addMeleeStances(m, h, setB);
    m.push_back(swing(h, "axe chop", 30, 0.3f, setB.guardArm, setB.guardBlade, -200, -45, -10, 10,
                      26, type == 2));
    m.push_back(heroDeath(h, "death (axe)", false, false));
    m.push_back(heroThrow(h, "grenade (axe)", false, setB.guardArm, setB.guardBlade));
    const MeleeSet setC{20, 75, 40, 80, "great sword", -50, -20};
    addMeleeStances(m, h, setC);
    m.push_back(swing(h, "great sword cleave", 40, 0.35f, setC.guardArm, setC.guardBlade, -210, -30,
                      20, -20, 28, type == 2));
    m.push_back(heroDeath(h, "death (great sword)", false, true));
    m.push_back(heroThrow(h, "grenade (great sword)", false, setC.guardArm, setC.guardBlade));
    // 35: a leaping slam.
    Movement slam = swing(h, "leaping slam", 30, 0.45f, setA.guardArm, setA.guardBlade, -200, -30,
                          -10, 0, 30, type == 2);
    slam.keys[1].pose = combine(slam.keys[1].pose, p.jump(0.7f) + p.shift(4, 18));
    m.push_back(slam);
    return m;
}

}  // namespace

FigureFiles heroFigure(int heroType) {
    FigureFiles out = startFiles(game::kHeroFiles[heroType]);
    Skeleton& sk = out.skeletons.back();
    buildHeroRig(out, sk, heroType);
    sk.movements = heroMovements(sk, heroType);
    if (heroType != 2) {
        out.borrowed.push_back(gunPicture(heroType, 0));
        out.borrowed.push_back(bladePicture(heroType, 0));
        out.gamePose["shou1"].scaleX = out.gamePose["shou1"].scaleY = kHeroHandScale;
        if (heroType == 0) {
            out.gamePose["dao"].scaleX = out.gamePose["dao"].scaleY = kHeroHandScale;
        }
    }
    settleDisplays(sk);
    return out;
}

FigureFiles heroWeapons(int heroType, bool guns) {
    const game::DataFiles& files = game::kWeaponFiles[heroType + (guns ? 0 : 2)];
    FigureFiles out;
    out.description = files.description;
    out.pages.push_back({stemOf(files.atlas), {}});
    // A showcase armature: one bone wearing every picture in turn (for armatureview).
    Skeleton sk{guns ? "qiangqiang" : "tulongdao", {}, {}};
    BoneDef bone;
    bone.name = guns ? "shou1" : "dao";
    const int count = guns ? 11 : 4;
    Movement show{"every weapon", 15 * count, true, {}};
    for (int i = 0; i < count; ++i) {
        Picture pic = guns ? gunPicture(heroType, i) : bladePicture(heroType, i);
        bone.displays.push_back({pic.frame, pic.anchorX, pic.anchorY});
        out.put(0, std::move(pic));
        Key k{static_cast<float>(i) / static_cast<float>(count), {}, Ease::Step};
        k.pose[bone.name].display = i;
        show.keys.push_back(k);
    }
    show.keys.push_back({1, show.keys.back().pose, Ease::Linear});
    sk.bones.push_back(bone);
    sk.movements.push_back(show);
    out.skeletons.push_back(sk);
    return out;
}

}  // namespace assetgen::armature

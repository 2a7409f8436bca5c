#pragma once
// The two-legged figure shared by the heroes, the companion and most monsters: a rig of hips,
// torso, head and two-part legs (and, for monsters, two-part arms with a held item), the painter
// of its parts, and the pose library every humanoid movement is built from.
//
// The figure faces right (+x) with its feet on the origin; the game mirrors it to face left.
// Turns are degrees clockwise, as the engine reads them: a hanging limb turned by a negative angle
// swings forward, by a positive one backward.

#include <string>

#include "tools/assetgen/armature/Figure.h"
#include "tools/assetgen/core/Canvas.h"

namespace assetgen::armature {

enum class HeadStyle {
    Plain,
    Zombie,
    Helmet,
    Bandana,
    Ponytail,
    LongHair,
    Bald,
    Cap,
    Robot,
    Hood,
    Horned
};
enum class Held { None, Cleaver, Club };

struct HumanShape {
    float legLength = 36;    // hip joint above the feet
    float torsoLength = 26;  // hip joint to neck
    float chestWidth = 22;
    float waistWidth = 18;
    float headRadius = 9;
    float upperArm = 14;
    float foreArm = 13;
    float armRadius = 3.6f;
    float legRadius = 4.6f;
    float footLength = 9;
    float hunch = 0;  // forward lean of the torso at rest
    float reach = 0;  // rest turn of both arms (zombies hold them forward: about -70)
};

struct HumanLook {
    Color4B skin{232, 190, 150, 255};
    Color4B shirt{70, 110, 170, 255};
    Color4B pants{60, 64, 80, 255};
    Color4B shoes{50, 40, 36, 255};
    Color4B hair{60, 40, 30, 255};
    Color4B eyes{30, 30, 36, 255};
    Color4B accent{220, 60, 50, 255};  // bandana, belt buckle, stripes
    HeadStyle head = HeadStyle::Plain;
    bool torn = false;      // ragged hem and bare forearms
    bool glowEyes = false;  // eyes drawn as lights in `eyes`
    bool skirt = false;     // a dress hem over the thighs
    bool apron = false;
    bool belly = false;
    bool stone = false;  // rock plates on the shoulders and back
    bool openMouth = false;
    bool claws = false;
    bool vest = false;   // a padded vest over the shirt
    bool robot = false;  // boxy metal torso and hips, bolted joints
};

// Bone names of the rig. Heroes keep the game's names for the bones it turns ("tou").
struct HumanBones {
    std::string hip = "hip";
    std::string body = "body";
    std::string head = "head";
    std::string leg1 = "leg1", shin1 = "shin1";  // back leg
    std::string leg2 = "leg2", shin2 = "shin2";  // front leg
    std::string arm1 = "arm1", hand1 = "hand1";  // back arm (monsters)
    std::string arm2 = "arm2", hand2 = "hand2";  // front arm (monsters)
    std::string item = "item";                   // in the front hand
};

struct HumanSpec {
    std::string prefix;  // frame names start with it: "js1dz_head.png"
    HumanShape shape;
    HumanLook look;
    HumanBones bones;
    Held held = Held::None;
    bool arms = true;  // two-part arms with hands (heroes add their own arm bones)
};

// Adds hips, torso, head, legs and (with `arms`) the arms of the figure to the rig.
void buildHumanoid(Rig& rig, const HumanSpec& spec);

// Pictures of single parts, for figures that mix humanoid parts with their own.
Picture paintHead(const HumanSpec& spec, const std::string& frame, bool hurt = false);
Picture paintTorso(const HumanSpec& spec, const std::string& frame);
Picture paintArm(const HumanSpec& spec, const std::string& frame, bool back, bool lower);

// The pose library. Each function returns offsets from the rest pose for the bones it moves.
class HumanPoser {
public:
    explicit HumanPoser(const HumanSpec& spec) : m_s(spec.shape), m_b(spec.bones) {}

    const HumanBones& bones() const { return m_b; }
    const HumanShape& shape() const { return m_s; }

    // Breathing in place; phase 0..1 over one breath.
    Pose stand(float phase, float depth = 1) const;
    // One walking stride cycle; phase 0..1 is two steps.
    Pose walk(float phase, float stride = 22, float knee = 38, float armSwing = 18,
              float bob = 1.4f) const;
    // A run cycle: long strides, bent arms, leaning into it.
    Pose run(float phase, float lean = 10) const;
    // Lowered hips with bent knees (amount 0..1), feet kept on the ground.
    Pose crouch(float amount) const;
    // Jump up: legs tucked, arms up.
    Pose jump(float tuck) const;
    // Falling: legs reaching down, arms out.
    Pose fall(float spread) const;
    // The torso leans (positive forward) and the head turns the other way by `headShare`.
    Pose lean(float degrees, float headShare = 0.4f) const;
    // Thrown back by a blow (amount 0..1).
    Pose hurt(float amount) const;
    // Lying on the ground: turned `degrees` about the feet (negative: on the back), limbs slack.
    Pose fallen(float degrees, float thickness) const;
    // Lying face down and dragging forward along the ground (crawling); phase 0..1 one pull.
    Pose crawl(float phase) const;
    // Both arms turned from their rest pose (monster arms; forearms bend by `bend`).
    Pose arms(float back, float front, float bend1 = 0, float bend2 = 0) const;
    // The hips shifted (lunge forward, sink).
    Pose shift(float dx, float dy) const;

private:
    HumanShape m_s;
    HumanBones m_b;
};

// A small helper for writing poses: one bone's offsets.
inline BonePose turn(float degrees) {
    BonePose p;
    p.rotation = degrees;
    return p;
}
inline BonePose move(float x, float y, float degrees = 0) {
    BonePose p;
    p.x = x;
    p.y = y;
    p.rotation = degrees;
    return p;
}

}  // namespace assetgen::armature

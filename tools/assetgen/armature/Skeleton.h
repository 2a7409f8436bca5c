#pragma once
// The armature model the figure builders fill and the writer that turns it into a description file
// (docs/formats/armature.md). Movements are not typed keyframe by keyframe: a movement is a list of
// poses at fractions of its length, and a pose is a small map of bone offsets relative to the rest
// pose, so movements are composed from the pose functions of Humanoid.h and friends.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace assetgen::armature {

// A picture of one bone: its frame name, the pixels and the point of the picture (fractions of
// its size, y up as the engine reads anchors) that sits on the bone's origin.
struct Picture {
    std::string frame;
    engine::Image image;
    float anchorX = 0.5f;
    float anchorY = 0.5f;
};

struct Display {
    std::string frame;
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    float x = 0;  // placement in the bone's space; the builders draw pictures around the joint
    float y = 0;
};

struct BoneDef {
    std::string name;
    std::string parent;  // empty: a root bone
    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees, clockwise
    float scaleX = 1;
    float scaleY = 1;
    int z = 0;
    int display = 0;  // -1: nothing shown until a movement asks for a display
    std::vector<Display> displays;
};

// One bone's offset from its rest pose. Unset opacity and display keep what the bone shows.
struct BonePose {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    std::optional<float> opacity;
    std::optional<int> display;
};

using Pose = std::map<std::string, BonePose>;

inline constexpr float kTau = 6.2831853f;  // a full turn in radians, for cyclic motions

// b applied on top of a: offsets and turns add, scales multiply, b's opacity and display win.
Pose combine(const Pose& a, const Pose& b);
inline Pose operator+(const Pose& a, const Pose& b) {
    return combine(a, b);
}
// One bone's offset, and a pose of that one bone.
inline BonePose at(float x, float y, float r = 0, float sx = 1, float sy = 1) {
    BonePose p;
    p.x = x;
    p.y = y;
    p.rotation = r;
    p.scaleX = sx;
    p.scaleY = sy;
    return p;
}
inline Pose one(const std::string& bone, BonePose p) {
    Pose pose;
    pose[bone] = p;
    return pose;
}
// The pose between a and b (t = 0 gives a); opacity blends, display comes from a below t = 1.
Pose blend(const Pose& a, const Pose& b, float t);
// Every bone of `p` with its offsets scaled by `amount` (turns and moves; scales towards 1).
Pose scaled(const Pose& p, float amount);
// Hides or shows a bone through its opacity.
void hide(Pose& p, const std::string& bone);
void show(Pose& p, const std::string& bone);

enum class Ease { Linear, Step, QuadIn, QuadOut, QuadInOut, SineIn, SineOut, SineInOut };

struct Key {
    float t = 0;  // 0..1 of the movement
    Pose pose;
    Ease ease = Ease::SineInOut;  // towards the next key
};

struct Movement {
    std::string name;
    int frames = 60;
    bool loop = true;
    std::vector<Key> keys;
};

// A looping movement sampled from `poseAt(phase)` at `samples` evenly spaced phases in [0, 1);
// the last key repeats the first so the loop closes.
template <class F>
Movement cycle(std::string name, int frames, int samples, F poseAt) {
    Movement m{std::move(name), frames, true, {}};
    for (int i = 0; i <= samples; ++i) {
        const float phase = static_cast<float>(i % samples) / static_cast<float>(samples);
        m.keys.push_back(
            {static_cast<float>(i) / static_cast<float>(samples), poseAt(phase), Ease::Linear});
    }
    return m;
}

// A movement through the given keys, played once unless `loop`.
Movement sequence(std::string name, int frames, bool loop, std::vector<Key> keys);

// The pose of the movement at fraction t, as the runtime evaluates it (for the review sheets).
Pose sample(const Movement& m, float t);

struct Skeleton {
    std::string name;
    std::vector<BoneDef> bones;  // parents before children
    std::vector<Movement> movements;

    BoneDef* bone(const std::string& name);
    const BoneDef* bone(const std::string& name) const;
    // Adds a bone showing `picture` (anchored at the bone's origin); returns it for tweaks.
    BoneDef& add(BoneDef def, const Picture* picture = nullptr);
};

// Gives every movement a display key at its start for the bones whose picture the movements choose:
// those hidden at rest (display -1) and those with several pictures. The runtime keeps a bone's
// display across movements, so a flash or an open maw shown by one movement would otherwise stay
// on in the next. Bones with a single picture are left alone (the game dresses the hands).
void settleDisplays(Skeleton& skeleton);

// The description file of the skeletons, as stable text (sorted nothing, fixed number format).
std::string describe(const std::vector<Skeleton>& skeletons);

}  // namespace assetgen::armature

#pragma once
// The read-only description of armatures: bones with their rest pose and pictures, and movements
// made of per-bone keyframes. Filled by ArmatureReader, shared (immutably) by every armature built
// from it. See docs/formats/armature.md.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Position, rotation (degrees, clockwise) and scale of a bone or a picture in its parent's space.
struct BoneTransform {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    bool operator==(const BoneTransform&) const = default;

    // translate * rotate * scale
    AffineTransform toAffine() const;
    // Inline: a playing armature mixes every moving bone of every frame.
    static BoneTransform lerp(const BoneTransform& from, const BoneTransform& to, float t) {
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        return {mix(from.x, to.x), mix(from.y, to.y), mix(from.rotation, to.rotation),
                mix(from.scaleX, to.scaleX), mix(from.scaleY, to.scaleY)};
    }
};

enum class Ease : uint8_t { Linear, Step, QuadIn, QuadOut, QuadInOut, SineIn, SineOut, SineInOut };

// Maps the linear progress t in [0, 1] of a keyframe segment through the easing curve.
float applyEase(Ease ease, float t);
std::optional<Ease> easeFromName(std::string_view name);

struct DisplayData {
    std::string frame;  // sprite frame name
    BoneTransform transform;
    Point anchor{0.5f, 0.5f};
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into ArmatureData::bones, always lower than this bone's index
    BoneTransform rest;
    int z = 0;
    int display = 0;  // shown at creation; -1 none
    std::vector<DisplayData> displays;
};

struct Keyframe {
    int frame = 0;
    BoneTransform delta;         // offsets and factors on top of the rest pose
    float opacity = 255.0f;      // 0..255
    std::optional<int> display;  // picture from this key on; -1 hides
    Ease ease = Ease::Linear;    // towards the next keyframe
};

struct MovementData {
    std::string name;
    int frames = 1;    // length, >= 1
    bool loop = true;  // the movement's own loop setting
    int blend = 0;     // the movement's own cross-fade in frames
    // One keyframe list per bone (same index as ArmatureData::bones); empty = bone at rest.
    // Keyframes are sorted by frame, frames unique and within 0..frames.
    std::vector<std::vector<Keyframe>> timelines;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<int> drawOrder;   // bone indices sorted by z, then by list order
    std::vector<MovementData> movements;

    // -1 when there is no bone of that name.
    int boneIndex(std::string_view boneName) const;
};

// Everything one description file defines.
struct ArmatureFileData {
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

}  // namespace engine

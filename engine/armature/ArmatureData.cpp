/*
 * Turns the parts of an armature description into values that playback can use: a pose into a
 * matrix, linear progress into eased progress, and names into eases or bone indices. Nothing here
 * keeps state, and a failed lookup is told by the return value, not logged.
 */
#include "engine/armature/ArmatureData.h"

#include <cmath>
#include <numbers>

namespace engine {

AffineTransform BoneTransform::toAffine() const {
    // translate * rotate * scale, written out to skip two matrix products.
    float r = rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs * scaleX, -sn * scaleX, sn * scaleY, cs * scaleY, x, y};
}

float applyEase(Ease ease, float t) {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Step:
            // Progress stays at 0 even for t = 1, so a lerp fed with it keeps returning its `from`
            // pose.
            return 0.0f;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2.0f - t);
        case Ease::QuadInOut:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::SineIn:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::SineOut:
            return std::sin(t * kHalfPi);
        case Ease::SineInOut:
            return 0.5f * (1.0f - std::cos(t * 2.0f * kHalfPi));
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    struct Entry {
        std::string_view name;
        Ease ease;
    };
    static constexpr Entry kEases[] = {
        {"linear", Ease::Linear},   {"step", Ease::Step},           {"quadIn", Ease::QuadIn},
        {"quadOut", Ease::QuadOut}, {"quadInOut", Ease::QuadInOut}, {"sineIn", Ease::SineIn},
        {"sineOut", Ease::SineOut}, {"sineInOut", Ease::SineInOut},
    };
    for (const Entry& e : kEases) {
        if (e.name == name)
            return e.ease;
    }
    return std::nullopt;
}

// ArmatureReader also calls this while the list is still growing, and then it sees just the bones
// added so far.
int ArmatureData::boneIndex(std::string_view boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine

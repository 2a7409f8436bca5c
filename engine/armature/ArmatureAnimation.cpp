#include "engine/armature/ArmatureAnimation.h"

#include <cassert>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Sample {
    BoneTransform delta;
    float opacity = 255.0f;
    int displayKey = -1;  // index of the last key at or before the time that carries a display
};

// The keyframe values at movement time `t` (frames, fractional).
Sample sample(const std::vector<Keyframe>& keys, float t) {
    Sample s;
    // Keys are few per bone (a handful), so a linear walk beats a binary search here.
    std::size_t next = 0;
    while (next < keys.size() && static_cast<float>(keys[next].frame) <= t) {
        if (keys[next].display)
            s.displayKey = static_cast<int>(next);
        ++next;
    }
    if (next == 0) {  // before the first key: it holds
        s.delta = keys.front().delta;
        s.opacity = keys.front().opacity;
        return s;
    }
    const Keyframe& from = keys[next - 1];
    if (next == keys.size() || from.ease == Ease::Step) {
        s.delta = from.delta;
        s.opacity = from.opacity;
        return s;
    }
    const Keyframe& to = keys[next];
    float progress =
        (t - static_cast<float>(from.frame)) / static_cast<float>(to.frame - from.frame);
    float w = applyEase(from.ease, progress);
    s.delta = BoneTransform::lerp(from.delta, to.delta, w);
    s.opacity = from.opacity + (to.opacity - from.opacity) * w;
    return s;
}

BoneTransform combine(const BoneTransform& rest, const BoneTransform& delta) {
    return {rest.x + delta.x, rest.y + delta.y, rest.rotation + delta.rotation,
            rest.scaleX * delta.scaleX, rest.scaleY * delta.scaleY};
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const ArmatureData> data)
    : m_data(std::move(data)) {
    assert(m_data);
    m_pose.resize(m_data->bones.size());
    for (std::size_t i = 0; i < m_pose.size(); ++i) {
        m_pose[i].local = m_data->bones[i].rest;
        m_pose[i].display = m_data->bones[i].display;
    }
    m_activeDisplayKey.assign(m_pose.size(), -1);
}

bool ArmatureAnimation::play(int index, int blendFrames, int lengthFrames, Loop loop) {
    if (index < 0 || index >= movementCount()) {
        Log::warnOnce("armature-movement:" + m_data->name + ":" + std::to_string(index),
                      "armature \"" + m_data->name + "\" has no movement " + std::to_string(index) +
                          " (it has " + std::to_string(movementCount()) + ")");
        return false;
    }
    const MovementData& movement = m_data->movements[index];
    m_index = index;
    m_length = lengthFrames > 0 ? lengthFrames : movement.frames;
    m_loop = loop == Loop::Default ? movement.loop : loop == Loop::Forever;
    m_blendFrames = blendFrames >= 0 ? blendFrames : movement.blend;
    m_blendStep = 0;
    if (m_blendFrames > 0)
        m_blendFrom = m_pose;
    m_frame = 0;
    m_playing = true;
    m_paused = false;
    m_activeDisplayKey.assign(m_pose.size(), -1);
    evaluate();
    return true;
}

void ArmatureAnimation::stop() {
    m_playing = false;
    m_index = -1;
    m_blendFrames = 0;
    m_blendStep = 0;
}

void ArmatureAnimation::step() {
    if (!m_playing || m_paused)
        return;
    if (m_blendStep < m_blendFrames)
        ++m_blendStep;
    ++m_frame;
    bool event = false;
    MovementEventType type = MovementEventType::Complete;
    if (m_frame >= m_length) {
        event = true;
        if (m_loop) {
            m_frame = 0;
            type = MovementEventType::LoopComplete;
        } else {
            m_frame = m_length;
            m_playing = false;
            m_blendStep = m_blendFrames;  // a finished movement shows its own last frame
        }
    }
    evaluate();
    if (event && m_listener) {
        // A copy, so a listener that replaces itself does not destroy the function it runs in.
        Listener listener = m_listener;
        listener(type, m_index);
    }
}

void ArmatureAnimation::evaluate() {
    if (m_index < 0)
        return;
    const MovementData& movement = m_data->movements[m_index];
    float t = static_cast<float>(m_frame) * static_cast<float>(movement.frames) /
              static_cast<float>(m_length);
    bool blending = m_blendStep < m_blendFrames;
    float w = blending ? static_cast<float>(m_blendStep) / static_cast<float>(m_blendFrames) : 1.0f;
    for (std::size_t i = 0; i < m_pose.size(); ++i) {
        const BoneData& bone = m_data->bones[i];
        // Data built by hand may leave out the timelines of resting bones.
        static const std::vector<Keyframe> kNone;
        const std::vector<Keyframe>& keys =
            i < movement.timelines.size() ? movement.timelines[i] : kNone;
        BonePose& pose = m_pose[i];
        BoneTransform target = bone.rest;
        float opacity = 255.0f;
        if (!keys.empty()) {
            Sample s = sample(keys, t);
            target = combine(bone.rest, s.delta);
            opacity = s.opacity;
            if (s.displayKey != m_activeDisplayKey[i]) {
                m_activeDisplayKey[i] = s.displayKey;
                if (s.displayKey >= 0) {
                    pose.display = *keys[s.displayKey].display;
                    ++pose.displayRequests;
                }
            }
        }
        if (blending) {
            const BonePose& from = m_blendFrom[i];
            pose.local = BoneTransform::lerp(from.local, target, w);
            pose.opacity = from.opacity + (opacity - from.opacity) * w;
        } else {
            pose.local = target;
            pose.opacity = opacity;
        }
    }
}

}  // namespace engine

#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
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

// The keyframe values at movement time `t` (frames, fractional). `cursor` is where the walk
// through the keys stopped for an earlier time of the same movement (or the start); the walk goes
// on from there and leaves it where it stops for `t`.
Sample sample(const std::vector<Keyframe>& keys, float t, KeyCursor& cursor) {
    Sample s;
    // Keys are few per bone (a handful), so a linear walk beats a binary search here.
    std::size_t next = cursor.next;
    s.displayKey = cursor.displayKey;
    while (next < keys.size() && static_cast<float>(keys[next].frame) <= t) {
        if (keys[next].display)
            s.displayKey = static_cast<int>(next);
        ++next;
    }
    cursor.next = next;
    cursor.displayKey = s.displayKey;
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
    // Most segments are linear; the call is for the curves.
    float w = from.ease == Ease::Linear ? progress : applyEase(from.ease, progress);
    s.delta = BoneTransform::lerp(from.delta, to.delta, w);
    s.opacity = from.opacity + (to.opacity - from.opacity) * w;
    return s;
}

// Whether the keys give the same values at every time from the one the walk stopped at
// (`next`) until it reaches the next key: before the first key, after the last, or on a step.
bool holdsStill(const std::vector<Keyframe>& keys, std::size_t next) {
    return next == 0 || next == keys.size() || keys[next - 1].ease == Ease::Step;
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
    m_cursors.resize(m_pose.size());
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
    restartCursors(0.0f);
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

void ArmatureAnimation::restartCursors(float t) {
    std::fill(m_cursors.begin(), m_cursors.end(), KeyCursor{});
    m_cursorTime = t;
}

void ArmatureAnimation::evaluate() {
    if (m_index < 0)
        return;
    const MovementData& movement = m_data->movements[m_index];
    float t = static_cast<float>(m_frame) * static_cast<float>(movement.frames) /
              static_cast<float>(m_length);
    // A later time of the same movement goes on from the keys the last one reached; an earlier
    // one (a loop starting again) walks them from the start.
    if (t < m_cursorTime)
        restartCursors(t);
    m_cursorTime = t;
    bool blending = m_blendStep < m_blendFrames;
    float w = blending ? static_cast<float>(m_blendStep) / static_cast<float>(m_blendFrames) : 1.0f;
    // Data built by hand may leave out the timelines of resting bones.
    static const std::vector<Keyframe> kNone;
    const std::vector<BoneData>& bones = m_data->bones;
    const std::size_t timed = movement.timelines.size();
    const std::size_t count = m_pose.size();
    for (std::size_t i = 0; i < count; ++i) {
        const BoneData& bone = bones[i];
        const std::vector<Keyframe>& keys = i < timed ? movement.timelines[i] : kNone;
        KeyCursor& cursor = m_cursors[i];
        if (cursor.settled && !blending &&
            (cursor.next == keys.size() || static_cast<float>(keys[cursor.next].frame) > t))
            continue;  // no key reached, and the pose it holds does not move
        BonePose& pose = m_pose[i];
        BoneTransform target = bone.rest;
        float opacity = 255.0f;
        if (!keys.empty()) {
            Sample s = sample(keys, t, cursor);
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
        cursor.settled = !blending && holdsStill(keys, cursor.next);
    }
}

}  // namespace engine

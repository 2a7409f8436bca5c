#pragma once
// Plays the movements of one armature: keyframe interpolation at the fixed frame step, movements
// stretched to a play length, cross-fades between movements, loops and completion events.
//
// It knows nothing of nodes or pictures: it turns (movement, frame) into a local pose per bone,
// which the Armature node combines with the caller's bone adjustments and draws. One step() is one
// frame of the 60 frames per second game loop.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

enum class MovementEventType { Complete, LoopComplete };

// How a played movement repeats: once, forever, or as the movement itself says.
enum class Loop { Default = -1, Once = 0, Forever = 1 };

struct BonePose {
    BoneTransform local;     // rest pose combined with the movement's keyframes
    float opacity = 255.0f;  // 0..255
    int display = 0;         // the display the movement asked for last (-1 none)
    // Counts the movement's display requests, so that a holder applies each request once and
    // keeps a display chosen by the game until the movement reaches its next display key.
    uint32_t displayRequests = 0;
};

// Where the walk through one bone's keys stopped for the last time evaluated: the first key after
// it, and the last key at or before it that carries a display (-1 none).
struct KeyCursor {
    std::size_t next = 0;
    int displayKey = -1;
    // The bone's pose was last set without a cross-fade from keys that hold still until the
    // walk reaches `next`: until then, or a cross-fade, it stays as it is.
    bool settled = false;
};

class ArmatureAnimation {
public:
    using Listener = std::function<void(MovementEventType type, int movementIndex)>;

    // `data` must not be null; the animation shares it (data outlives a later unregistration).
    explicit ArmatureAnimation(std::shared_ptr<const ArmatureData> data);

    // Starts movement `index`: cross-fades from the pose shown now over `blendFrames` frames
    // (negative: the movement's own blend), stretches it to last `lengthFrames` frames (0 or less:
    // its own length) and repeats it as `loop` says. Ends a pause. An index outside the list is
    // logged once and changes nothing; returns whether the movement started.
    bool play(int index, int blendFrames = 0, int lengthFrames = 0, Loop loop = Loop::Default);
    // Ends the movement; the pose stays as it is and currentMovementIndex() becomes -1.
    void stop();
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    // Advances one frame; does nothing while paused or when nothing plays. Events are delivered
    // after the new pose is in place; the listener may play another movement.
    void step();

    void setListener(Listener listener) { m_listener = std::move(listener); }

    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    // The movement started last (still reported after it completed), -1 before any or after stop.
    int currentMovementIndex() const { return m_index; }
    int movementCount() const { return static_cast<int>(m_data->movements.size()); }
    // Steps taken in the current pass of the movement, 0..length.
    int currentFrame() const { return m_frame; }
    int playLength() const { return m_length; }
    bool isLooping() const { return m_loop; }

    const ArmatureData& data() const { return *m_data; }
    // One entry per bone, in the data's bone order.
    const std::vector<BonePose>& pose() const { return m_pose; }

private:
    void evaluate();
    void restartCursors(float t);

    std::shared_ptr<const ArmatureData> m_data;
    std::vector<BonePose> m_pose;
    std::vector<BonePose> m_blendFrom;    // the pose shown when the movement started
    std::vector<int> m_activeDisplayKey;  // per bone: the display key in effect, -1 none
    std::vector<KeyCursor> m_cursors;     // per bone, for the movement time m_cursorTime
    float m_cursorTime = 0.0f;
    Listener m_listener;

    int m_index = -1;
    int m_length = 1;  // play length in steps
    int m_frame = 0;   // steps taken in this pass
    int m_blendFrames = 0;
    int m_blendStep = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
};

}  // namespace engine

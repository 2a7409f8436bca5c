#pragma once
// A skeletal armature node: bones showing sprite frames, posed by the movements of its data.
//
// Time: the armature steps its movement once per fixed frame of the director, through a callback
// scheduled on itself when it enters a running scene, so pausing the node (or the director)
// pauses the animation too. pause()/resume() pause only the animation; playing a movement ends
// that pause.
//
// Placement: position, rotation and scale are the node's; a negative x scale mirrors the
// armature. The content size is the bounding box of the rest pose, and the default anchor point is
// where the skeleton's origin lies in that box, so an armature stands with its origin (the feet)
// on its position until another anchor is set.
//
// Colour: the node's colour tints and its opacity fades every bone's picture (tint actions work).
//
// Ownership: the armature owns its bones and their sprites and shares its data read-only with the
// data manager; removing the data later does not affect armatures already made.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature : public Node {
public:
    using MovementCallback =
        std::function<void(Armature* armature, MovementEventType type, int movementIndex)>;

    // The armature of that name from the registered data (ArmatureDataManager). An unknown name
    // is logged once and gives an empty armature: no bones, no movements, every call harmless.
    static Armature* create(std::string_view name);
    static Armature* createWithData(std::shared_ptr<const ArmatureData> data);

    explicit Armature(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;

    const std::string& getName() const { return m_data->name; }
    bool isEmpty() const { return m_bones.empty(); }

    // --- movements -------------------------------------------------------------------------
    // Plays movement `index` (see ArmatureAnimation::play): `blendFrames` of cross-fade from the
    // pose shown now, stretched over `lengthFrames` frames (0: the movement's own length), looped
    // as `loop` says. Ends a pause. An index beyond the list is logged once and does nothing.
    void play(int index, int blendFrames = 0, int lengthFrames = 0, Loop loop = Loop::Default);
    void stop() { m_animation.stop(); }
    void pause() { m_animation.pause(); }
    void resume() { m_animation.resume(); }
    bool isPlaying() const { return m_animation.isPlaying(); }
    bool isPaused() const { return m_animation.isPaused(); }
    int getCurrentMovementIndex() const { return m_animation.currentMovementIndex(); }
    int getMovementCount() const { return m_animation.movementCount(); }
    // Called when a movement played once completes and when a looping one completes a loop. The
    // callback may play another movement or remove the armature.
    void setMovementEventCallback(MovementCallback callback);
    const ArmatureAnimation& getAnimation() const { return m_animation; }

    // One frame of animation; the scheduled callback calls it, tests and tools may too.
    void advance();

    // --- bones -----------------------------------------------------------------------------
    // Never null: an unknown name is logged once and gives a detached bone whose changes show
    // nowhere, so `armature->getBone("shou1")->setScale(1.25f)` is safe on any content.
    Bone* getBone(std::string_view name);
    // Null when there is no such bone (nothing logged).
    Bone* findBone(std::string_view name) const;
    const std::vector<std::unique_ptr<Bone>>& getBones() const { return m_bones; }

    // Bounds of the pictures shown now, in the node's own space (before its anchor, position,
    // rotation and scale).
    Rect getPoseBounds();

    // --- node ------------------------------------------------------------------------------
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    friend class Bone;
    void markPoseDirty() { m_poseDirty = true; }
    // Applies the animation's display requests and rebuilds the bones' skeleton transforms.
    void applyPose();
    void updateTransforms();
    // Skeleton space -> node space: the rest-pose box starts at the node's origin.
    AffineTransform skeletonToNode() const {
        return AffineTransform::translation(-m_skeletonOrigin.x, -m_skeletonOrigin.y);
    }

    std::shared_ptr<const ArmatureData> m_data;
    ArmatureAnimation m_animation;
    std::vector<std::unique_ptr<Bone>> m_bones;  // in the data's bone order
    std::unique_ptr<Bone> m_detachedBone;        // what getBone gives for unknown names
    MovementCallback m_callback;
    Point m_skeletonOrigin;  // lower left of the rest-pose box
    bool m_poseDirty = true;
};

}  // namespace engine

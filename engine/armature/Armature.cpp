/*
 * Builds bones from shared armature data, moves them with the animation and draws their pictures.
 * Each scheduled call goes through advance to the animation's step and then to applyPose, which
 * passes new display requests to the bones and marks the pose dirty. Transforms are rebuilt later,
 * when draw or getPoseBounds finds that mark. The data's bones, the animation's pose and m_bones
 * share one order, so the same index fits all three.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <limits>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace {

const std::string kStepKey = "armature.step";

struct Bounds {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    void add(const Rect& r) {
        x0 = std::min(x0, r.minX());
        y0 = std::min(y0, r.minY());
        x1 = std::max(x1, r.maxX());
        y1 = std::max(y1, r.maxY());
    }
    // The box starts inverted, so x0 is still above x1 when nothing was added, and the result is a
    // default Rect instead of a huge negative one.
    Rect rect() const { return x0 > x1 ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0); }
};

}  // namespace

Armature* Armature::create(std::string_view name) {
    std::shared_ptr<const ArmatureData> data =
        ArmatureDataManager::getInstance().getArmatureData(name);
    if (!data) {
        Log::warnOnce("armature-name:" + std::string(name),
                      "no armature data defines armature \"" + std::string(name) + "\"");
        auto empty = std::make_shared<ArmatureData>();
        empty->name = std::string(name);
        data = std::move(empty);
    }
    return createWithData(std::move(data));
}

Armature* Armature::createWithData(std::shared_ptr<const ArmatureData> data) {
    // Null becomes empty data here because the constructor reads m_data without a check.
    if (!data)
        data = std::make_shared<const ArmatureData>();
    return makeAutoreleased<Armature>(std::move(data));
}

Armature::Armature(std::shared_ptr<const ArmatureData> data)
    : m_data(std::move(data)), m_animation(m_data) {
    m_bones.reserve(m_data->bones.size());
    for (const BoneData& bone : m_data->bones) {
        m_bones.push_back(std::make_unique<Bone>(this, &bone));
    }
    // The pose is applied before the callback so that the callback finds the new displays in
    // place. When advance applies it again afterwards, requests already seen are skipped.
    m_animation.setListener([this](MovementEventType type, int index) {
        applyPose();
        if (m_callback) {
            MovementCallback callback = m_callback;  // it may replace itself
            callback(this, type, index);
        }
    });

    // The rest-pose box gives the content size; the default anchor keeps the skeleton's origin
    // on the node's position.
    updateTransforms();
    Bounds bounds;
    for (const auto& bone : m_bones) {
        if (bone->m_displayIndex < 0 || bone->m_displayIndex >= bone->getDisplayCount())
            continue;
        bounds.add(applyToRect(bone->m_transform, bone->getDisplayBounds(bone->m_displayIndex)));
    }
    Rect box = bounds.rect();
    Point anchor;
    // The check avoids dividing by zero. A box from x = -30 to 70 has width 100, so the origin is
    // -30 and the anchor 0.3, which is where skeleton x = 0 lies.
    if (box.size.width > 0.0f) {
        m_skeletonOrigin.x = box.minX();
        anchor.x = -box.minX() / box.size.width;
    }
    if (box.size.height > 0.0f) {
        m_skeletonOrigin.y = box.minY();
        anchor.y = -box.minY() / box.size.height;
    }
    setContentSize(box.size);
    setAnchorPoint(anchor);
}

Armature::~Armature() = default;

void Armature::play(int index, int blendFrames, int lengthFrames, Loop loop) {
    if (m_animation.play(index, blendFrames, lengthFrames, loop))
        applyPose();
}

void Armature::setMovementEventCallback(MovementCallback callback) {
    m_callback = std::move(callback);
}

void Armature::advance() {
    // The event callback may remove this armature from its parent: stay alive until done.
    RefPtr<Armature> keepAlive(this);
    if (!m_animation.isPlaying() || m_animation.isPaused())
        return;
    m_animation.step();
    applyPose();
}

void Armature::applyPose() {
    const std::vector<BonePose>& pose = m_animation.pose();
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = *m_bones[i];
        // Counters are compared, not display indices: a repeated request for the same display must
        // still replace one chosen by the game, and without a new request the game's choice stays.
        if (pose[i].displayRequests != bone.m_seenRequests) {
            bone.m_seenRequests = pose[i].displayRequests;
            bone.changeDisplayByIndex(pose[i].display);
        }
    }
    m_poseDirty = true;
}

void Armature::updateTransforms() {
    const std::vector<BonePose>& pose = m_animation.pose();
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = *m_bones[i];
        BoneTransform local = pose[i].local;
        // The bone's own adjustment goes on top of the animation: rotation 30 with 10 gives 40,
        // scale 2 with 1.25 gives 2.5. Since local is a copy, adjustments do not pile up from
        // frame to frame.
        local.rotation += bone.m_rotation;
        local.scaleX *= bone.m_scaleX;
        local.scaleY *= bone.m_scaleY;
        AffineTransform m = local.toAffine();
        // Parents come first, so their transform is already current.
        bone.m_transform = bone.m_parent >= 0 ? m_bones[bone.m_parent]->m_transform * m : m;
        bone.m_opacity = pose[i].opacity;
    }
    m_poseDirty = false;
}

Bone* Armature::findBone(std::string_view name) const {
    for (const auto& bone : m_bones) {
        if (bone->getName() == name)
            return bone.get();
    }
    return nullptr;
}

Bone* Armature::getBone(std::string_view name) {
    if (Bone* bone = findBone(name))
        return bone;
    Log::warnOnce("armature-bone:" + getName() + ":" + std::string(name),
                  "armature \"" + getName() + "\" has no bone \"" + std::string(name) + "\"");
    // One detached bone serves all unknown names. It is not in m_bones, so updateTransforms and
    // draw never reach it.
    if (!m_detachedBone)
        m_detachedBone = std::make_unique<Bone>(this, nullptr);
    return m_detachedBone.get();
}

Rect Armature::getPoseBounds() {
    if (m_poseDirty)
        updateTransforms();
    Bounds bounds;
    AffineTransform toNode = skeletonToNode();
    for (const auto& bone : m_bones) {
        if (bone->m_displayIndex < 0 || bone->m_displayIndex >= bone->getDisplayCount())
            continue;
        bounds.add(
            applyToRect(toNode * bone->m_transform, bone->getDisplayBounds(bone->m_displayIndex)));
    }
    return bounds.rect();
}

void Armature::onEnter() {
    Node::onEnter();
    // Scheduled here rather than at creation: cleanup() on removal drops the callback, and an
    // armature added again must keep moving.
    if (!isScheduled(kStepKey))
        schedule(kStepKey, [this](float) { advance(); });
}

void Armature::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_poseDirty)
        updateTransforms();
    // Transforms apply from right to left: the picture's own, then the bone's, then the shift to
    // node space, then the node's.
    AffineTransform base = nodeToWorld * skeletonToNode();
    for (int index : m_data->drawOrder) {
        Bone& bone = *m_bones[index];
        Sprite* sprite = bone.getDisplaySprite();
        if (!sprite)
            continue;
        // Node and bone opacity multiply: 128 with 127.5 gives 64. The fraction is dropped, so a
        // result below 1 counts as 0 and the picture is skipped.
        auto opacity = static_cast<uint8_t>(m_displayedOpacity * bone.m_opacity / 255.0f);
        if (opacity == 0)
            continue;
        sprite->setColor(m_displayedColor);
        sprite->setOpacity(opacity);
        const DisplayData& data = bone.m_displays[bone.m_displayIndex].data;
        // The sprite has no parent: its own transform only applies its anchor.
        sprite->visit(renderer, base * bone.m_transform * data.transform.toAffine());
    }
}

}  // namespace engine

#pragma once
// One bone of an Armature: the caller's adjustments on top of the animated pose (aiming turns a
// bone while a movement plays) and the pictures the bone can show.
//
// Bones belong to their armature and live exactly as long as it does; a Bone* from
// Armature::getBone must not be kept past the armature.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Armature;

class Bone {
public:
    Bone(Armature* armature, const BoneData* data);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const std::string& getName() const { return m_name; }
    // Index of the parent bone in the armature, -1 for a root bone.
    int getParentIndex() const { return m_parent; }

    // --- the caller's adjustments ----------------------------------------------------------
    // Degrees added to the animated rotation; scale factors multiplied with the animated scale.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // --- displays --------------------------------------------------------------------------
    // Puts the sprite frame `frameName` at display `index`: an existing display keeps its
    // placement and gets the new picture; an index past the end appends one placed like
    // display 0 (a weapon sits in the hand where the authored one sat). A negative index does
    // nothing. A frame missing from the sprite frame cache shows nothing (logged once).
    void addDisplay(std::string_view frameName, int index);
    // Shows display `index`; a negative index hides the bone's picture. An index without a
    // display shows nothing (logged once).
    void changeDisplayByIndex(int index);
    int getDisplayIndex() const { return m_displayIndex; }
    int getDisplayCount() const { return static_cast<int>(m_displays.size()); }
    const std::string& getDisplayFrameName(int index) const;
    // The sprite shown now, null when none; for placing effects or reading the picture.
    Sprite* getDisplaySprite() const;
    const DisplayData* getDisplayData(int index) const;
    // Where display `index` lies in the bone's space; empty for no such display.
    Rect getDisplayBounds(int index) const;

    // The bone's transform in the armature's skeleton space (pose and adjustments included).
    AffineTransform getArmatureTransform() const;

private:
    friend class Armature;
    struct Display {
        DisplayData data;
        RefPtr<Sprite> sprite;
    };

    static RefPtr<Sprite> makeSprite(const DisplayData& data);

    Armature* m_armature;  // owner
    std::string m_name;
    int m_parent;
    std::vector<Display> m_displays;
    int m_displayIndex = -1;
    uint32_t m_seenRequests = 0;  // the pose's display requests already applied

    float m_rotation = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;

    AffineTransform m_transform;  // skeleton space, kept by the armature
    float m_opacity = 255.0f;     // from the pose
};

}  // namespace engine

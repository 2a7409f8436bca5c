/*
 * Holds the pictures of one bone and the rotation and scale set on it. Each picture pairs its data
 * with a sprite made in advance, and m_displayIndex chooses the one shown; an index outside the
 * list shows none. The pose setters do no matrix work: they mark the armature dirty, and
 * getArmatureTransform has the armature update its transforms when a result is asked for.
 */
#include "engine/armature/Bone.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/core/Log.h"

namespace engine {

// Null data gives a nameless root bone without pictures.
Bone::Bone(Armature* armature, const BoneData* data)
    : m_armature(armature), m_parent(data ? data->parent : -1) {
    if (!data)
        return;
    m_name = data->name;
    m_displayIndex = data->display;
    for (const DisplayData& d : data->displays) {
        m_displays.push_back({d, makeSprite(d)});
    }
}

RefPtr<Sprite> Bone::makeSprite(const DisplayData& data) {
    // A frame missing from the cache gives an empty sprite (the cache logs the name once).
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(data.frame);
    sprite->setAnchorPoint(data.anchor);
    return sprite;
}

void Bone::setRotation(float degrees) {
    m_rotation = degrees;
    if (m_armature)
        m_armature->markPoseDirty();
}

void Bone::setScale(float scale) {
    m_scaleX = scale;
    m_scaleY = scale;
    if (m_armature)
        m_armature->markPoseDirty();
}

void Bone::setScaleX(float scale) {
    m_scaleX = scale;
    if (m_armature)
        m_armature->markPoseDirty();
}

void Bone::setScaleY(float scale) {
    m_scaleY = scale;
    if (m_armature)
        m_armature->markPoseDirty();
}

void Bone::addDisplay(std::string_view frameName, int index) {
    if (index < 0)
        return;
    if (index < getDisplayCount()) {
        Display& display = m_displays[index];
        display.data.frame = std::string(frameName);
        display.sprite = makeSprite(display.data);
        return;
    }
    // An index at or past the count appends at the end: with two pictures, index 7 adds picture 2.
    // The new one takes over the transform and anchor of the first.
    DisplayData data = m_displays.empty() ? DisplayData{} : m_displays.front().data;
    data.frame = std::string(frameName);
    m_displays.push_back({data, makeSprite(data)});
}

void Bone::changeDisplayByIndex(int index) {
    // An index past the end is kept, not rejected: nothing shows until addDisplay has filled that
    // place.
    m_displayIndex = index < 0 ? -1 : index;
    if (m_displayIndex >= getDisplayCount()) {
        std::string owner = m_armature ? m_armature->getName() : std::string();
        Log::warnOnce("armature-display:" + owner + ":" + m_name + ":" + std::to_string(index),
                      "armature \"" + owner + "\": bone \"" + m_name + "\" has no display " +
                          std::to_string(index));
    }
}

const std::string& Bone::getDisplayFrameName(int index) const {
    static const std::string kNone;
    const DisplayData* data = getDisplayData(index);
    return data ? data->frame : kNone;
}

// The pointer leads into m_displays, so an addDisplay that appends may invalidate it.
const DisplayData* Bone::getDisplayData(int index) const {
    if (index < 0 || index >= getDisplayCount())
        return nullptr;
    return &m_displays[index].data;
}

Rect Bone::getDisplayBounds(int index) const {
    if (index < 0 || index >= getDisplayCount())
        return Rect();
    const Display& display = m_displays[index];
    Size size = display.sprite->getContentSize();
    // Puts the anchor at the origin: a 100 by 40 sprite anchored at 0.5, 0.5 gives the rectangle
    // -50, -20, 100, 40. The display's transform then carries it into the bone's space.
    Rect local(-display.data.anchor.x * size.width, -display.data.anchor.y * size.height,
               size.width, size.height);
    return applyToRect(display.data.transform.toAffine(), local);
}

Sprite* Bone::getDisplaySprite() const {
    if (m_displayIndex < 0 || m_displayIndex >= getDisplayCount())
        return nullptr;
    return m_displays[m_displayIndex].sprite.get();
}

AffineTransform Bone::getArmatureTransform() const {
    if (m_armature && m_armature->m_poseDirty)
        m_armature->updateTransforms();
    return m_transform;
}

}  // namespace engine

/*
 * Maps progress to a frame index across all loops and touches the sprite only when that index
 * changes. If the animation asks for it, the frame shown at the start is saved and put back by
 * stop. On a target that is not a sprite nothing is shown, but the duration still runs.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->getDuration() : 0.0f), m_animation(animation) {}

Animate* Animate::create(Animation* animation) {
    return animation ? makeAutoreleased<Animate>(animation) : nullptr;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no index, so the first update after a restart sets a frame.
    m_shown = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_original =
        sprite && m_animation->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->getFrames();
    if (!sprite || frames.empty())
        return;
    const int count = static_cast<int>(frames.size());
    const int total = count * static_cast<int>(m_animation->getLoops());
    // The small bias keeps a frame boundary that falls exactly on a step on the new frame.
    int index = std::min(total - 1, static_cast<int>(std::floor(t * total + 1e-4f)));
    index %= count;
    if (index != m_shown) {
        sprite->setDisplayFrame(frames[index].get());
        m_shown = index;
    }
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target); sprite && m_original) {
        sprite->setDisplayFrame(m_original.get());
    }
    ActionInterval::stop();
}

}  // namespace engine

#pragma once
// A frame animation: sprite frames shown one after another, each for `delay` seconds.

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    Animation(std::vector<RefPtr<SpriteFrame>> frames, float delay, unsigned loops = 1);
    static Animation* create(std::vector<RefPtr<SpriteFrame>> frames, float delay,
                             unsigned loops = 1);
    static Animation* create();
    void addSpriteFrame(SpriteFrame* frame);
    // Adds a whole picture file as one frame (skipped when missing).
    void addSpriteFrameWithFileName(std::string_view path);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    void setDelayPerUnit(float delay) { m_delay = delay; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // Show the first frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size() * m_loops); }

private:
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay;
    unsigned m_loops;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine

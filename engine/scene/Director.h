#pragma once
// Runs the scenes: one fixed step per call of mainLoop (actions, then scheduled callbacks, then the
// scene change asked for during the step, then the autorelease pool), and draws on demand.
// Input is delivered by the host before the step. Everything runs on the main thread.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/core/DesignSize.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class Layer;
class Renderer;

class Director {
public:
    static constexpr float kFrameStep = 1.0f / 60.0f;

    // The one director of the process; it lives until the process ends.
    static Director& getInstance();

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return m_touchDispatcher; }

    // --- scenes ----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // The change happens at the end of the current step (or of the next one when called
    // between steps); the old scene exits and is cleaned up.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    Scene* getNextScene() const { return m_nextScene.get(); }

    // --- frame loop ------------------------------------------------------------------------
    void mainLoop();
    void drawScene(Renderer& renderer);
    // Paused: no actions or callbacks run, the scene still draws.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Stopped: the host stops stepping until startAnimation.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    float getAnimationInterval() const { return kFrameStep; }
    uint64_t getFrameCount() const { return m_frames; }

    // The world size every screen is laid out in: the window's size in points.
    Size getWinSize() const { return m_winSize; }
    void setWinSize(Size size) { m_winSize = size; }

    // Asks the host to end the program after this step.
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    // Ends the running scene and clears every scheduled callback, action, handler and cache:
    // used between tests and at shutdown.
    void reset();

    // --- input -----------------------------------------------------------------------------
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);
    // Ends every live touch (focus lost, scene gone).
    void cancelAllTouches();
    std::size_t liveTouchCount() const { return m_touches.size(); }
    void backKeyClicked();
    void menuKeyClicked();
    void addKeypadLayer(Layer* layer);
    void removeKeypadLayer(Layer* layer);

    // A node is being destroyed: forget its callbacks and action state.
    void forgetNode(const Node* node);

private:
    Director() = default;
    void setNextScene();
    TouchList collect(const std::vector<TouchPoint>& points, bool create, bool release);

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    TouchDispatcher m_touchDispatcher;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::vector<Layer*> m_keypadLayers;
    std::map<int, Touch> m_touches;
    std::vector<Touch> m_endedTouches;
    Size m_winSize = kDesignSize;
    uint64_t m_frames = 0;
    bool m_paused = false;
    bool m_animating = true;
    bool m_ended = false;
};

}  // namespace engine

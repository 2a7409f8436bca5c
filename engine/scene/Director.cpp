/*
 * Runs the game step by step and holds what the steps share: the running scene, the scheduler, the
 * action manager, the live touches and the layers that listen for keys. mainLoop() advances time
 * by one fixed step and only then swaps in a scene queued by replaceScene(), while drawScene()
 * paints the running one. Finger events pass through collect(), which keeps one Touch per finger
 * id, and go on to the touch dispatcher. A running transition holds back touches and the back key,
 * but not cancellations.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/Transition.h"

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes held by other statics may still be released at exit and reach it.
    static Director* director = new Director();
    return *director;
}

// The first scene is entered at once; with one already running, the new scene waits for the next
// mainLoop().
void Director::runWithScene(Scene* scene) {
    if (!scene)
        return;
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    m_nextScene = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene)
        m_nextScene = scene;
}

// Going from A through transition T to B, the first swap only enters T, without exiting A; the
// second exits T and enters B only if T had not finished with B as its in-scene.
void Director::setNextScene() {
    // Taken out of m_nextScene before any callback runs, so a replaceScene() made inside one is
    // kept for a later step.
    RefPtr<Scene> next = std::move(m_nextScene);
    // This reference keeps the old scene alive through its exit calls and the reassignment of
    // m_runningScene.
    RefPtr<Scene> old = m_runningScene;
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(old.get()) != nullptr;
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    const bool nextAlreadyEntered =
        runningIsTransition && static_cast<TransitionScene*>(old.get())->isFinished() &&
        static_cast<TransitionScene*>(old.get())->getInScene() == next.get();

    if (old && !nextIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    m_runningScene = next;
    if (!nextAlreadyEntered) {
        next->onEnter();
        if (!nextIsTransition)
            next->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop() {
    // Pausing stops actions and scheduled callbacks only; scene changes, the frame count and the
    // pool drain go on.
    if (!m_paused) {
        m_actionManager.update(kFrameStep);
        m_scheduler.update(kFrameStep);
    }
    // Swapping after the updates means no scene is exited while its own actions or callbacks are
    // being run.
    if (m_nextScene)
        setNextScene();
    ++m_frames;
    AutoreleasePool::instance().drain();
}

void Director::drawScene(Renderer& renderer) {
    renderer.clear({0, 0, 0, 255});
    if (m_runningScene)
        m_runningScene->visit(renderer, AffineTransform::identity());
    renderer.present();
}

void Director::pause() {
    m_paused = true;
}
void Director::resume() {
    m_paused = false;
}

void Director::reset() {
    // Comes first, while the handlers are still registered, so they hear that their touches are
    // cancelled.
    cancelAllTouches();
    if (m_runningScene) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        m_runningScene->cleanup();
    }
    m_runningScene = nullptr;
    m_nextScene = nullptr;
    m_actionManager.removeAllActions();
    m_scheduler.unscheduleEverything();
    m_touchDispatcher.removeAllHandlers();
    m_keypadLayers.clear();
    AutoreleasePool::instance().drain();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    // Drains again for objects that emptying the caches put into the pool.
    AutoreleasePool::instance().drain();
    m_paused = false;
    m_animating = true;
    m_ended = false;
    m_frames = 0;
}

void Director::forgetNode(const Node* node) {
    m_scheduler.unscheduleAll(node);
    m_actionManager.forgetTarget(node);
}

// --- input -------------------------------------------------------------------------------

TouchList Director::collect(const std::vector<TouchPoint>& points, bool create, bool release) {
    // The list holds pointers: to entries of m_touches for live fingers, to copies in
    // m_endedTouches for ending ones, which stay valid until the next collect().
    TouchList list;
    m_endedTouches.clear();
    m_endedTouches.reserve(points.size());  // stable addresses for the touches ending now
    for (const TouchPoint& p : points) {
        if (p.id == 0)
            continue;  // ids are never 0; the host maps its fingers to 1, 2, ...
        auto it = m_touches.find(p.id);
        if (it == m_touches.end()) {
            if (!create)
                continue;
            it = m_touches.emplace(p.id, Touch{p.id, p.location, p.location, p.location}).first;
        } else if (create) {
            continue;  // a second "down" for a finger that is already down
        } else {
            // A finger going from x = 10 to x = 14 reports 10 as previous and 14 as current.
            it->second.previousLocation = it->second.location;
            it->second.location = p.location;
        }
        if (release) {
            m_endedTouches.push_back(it->second);
            m_touches.erase(it);
            list.push_back(&m_endedTouches.back());
        } else {
            list.push_back(&it->second);
        }
    }
    return list;
}

namespace {

bool touchesBlocked(Director& d) {
    return dynamic_cast<TransitionScene*>(d.getRunningScene()) != nullptr;
}

}  // namespace

void Director::touchesBegan(const std::vector<TouchPoint>& points) {
    // Touches are recorded even when a transition blocks their dispatch, so the map still follows
    // the fingers.
    TouchList list = collect(points, true, false);
    if (!touchesBlocked(*this))
        m_touchDispatcher.dispatch(TouchPhase::Began, list);
}

void Director::touchesMoved(const std::vector<TouchPoint>& points) {
    TouchList list = collect(points, false, false);
    if (!touchesBlocked(*this))
        m_touchDispatcher.dispatch(TouchPhase::Moved, list);
}

void Director::touchesEnded(const std::vector<TouchPoint>& points) {
    TouchList list = collect(points, false, true);
    if (!touchesBlocked(*this))
        m_touchDispatcher.dispatch(TouchPhase::Ended, list);
}

void Director::touchesCancelled(const std::vector<TouchPoint>& points) {
    TouchList list = collect(points, false, true);
    m_touchDispatcher.dispatch(TouchPhase::Cancelled, list);
}

void Director::cancelAllTouches() {
    std::vector<TouchPoint> all;
    // Copied first, because collect() erases from m_touches as it goes.
    for (const auto& [id, touch] : m_touches) all.push_back({id, touch.location});
    if (!all.empty())
        touchesCancelled(all);
}

void Director::backKeyClicked() {
    if (touchesBlocked(*this))
        return;
    // A handler may add or remove layers, so the loop walks a copy and checks the live list before
    // each call: if A's handler removes B, B is not called.
    auto snapshot = m_keypadLayers;
    for (Layer* layer : snapshot) {
        if (std::find(m_keypadLayers.begin(), m_keypadLayers.end(), layer) !=
            m_keypadLayers.end()) {
            layer->keyBackClicked();
        }
    }
}

void Director::menuKeyClicked() {
    auto snapshot = m_keypadLayers;
    for (Layer* layer : snapshot) {
        if (std::find(m_keypadLayers.begin(), m_keypadLayers.end(), layer) !=
            m_keypadLayers.end()) {
            layer->keyMenuClicked();
        }
    }
}

void Director::addKeypadLayer(Layer* layer) {
    // A layer is listed once, so one key press calls it once.
    if (std::find(m_keypadLayers.begin(), m_keypadLayers.end(), layer) == m_keypadLayers.end()) {
        m_keypadLayers.push_back(layer);
    }
}

void Director::removeKeypadLayer(Layer* layer) {
    std::erase(m_keypadLayers, layer);
}

}  // namespace engine

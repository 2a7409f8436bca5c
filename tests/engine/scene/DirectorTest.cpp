/*
 * Drives the director through a scene change, touch routing and the back key. Watched scenes write
 * their life cycle into a log that is compared as a whole, so the order of events counts as well
 * as their presence. The input tests call the director directly, without running frames, and check
 * what reaches a layer before and after it is removed.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

class DirectorTest : public enginetest::SceneTest {
protected:
    std::vector<std::string> log;  // outlives the scenes: TearDown releases them
};

struct Watched : Scene {
    explicit Watched(std::vector<std::string>* log, std::string name)
        : log(log), name(std::move(name)) {}
    ~Watched() override { log->push_back(name + ":destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + ":enter");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + ":exit");
    }
    std::vector<std::string>* log;
    std::string name;
};

TEST_F(DirectorTest, FadeTransitionCompletesAndReleasesTheOldScene) {
    Director& d = Director::getInstance();
    d.replaceScene(makeAutoreleased<Watched>(&log, "old"));
    frames(1);
    auto* next = makeAutoreleased<Watched>(&log, "new");
    d.replaceScene(TransitionFade::create(1.0f, next));
    frames(1);
    // Both scenes are entered while the fade runs; the old one must not exit before the fade is
    // over.
    EXPECT_EQ(log, (std::vector<std::string>{"old:enter", "new:enter"}));
    EXPECT_NE(d.getRunningScene(), next);
    frames(60);
    EXPECT_EQ(d.getRunningScene(), next);
    // The test keeps no RefPtr to the old scene, so its destruction shows that the director and
    // the transition have let go of it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"old:enter", "new:enter", "old:exit", "old:destroyed"}));
}

TEST_F(DirectorTest, TouchesGoToTheTopmostHandlersWithStableIds) {
    struct Recorder : Layer {
        std::vector<int> began, ended;
        void onTouchesBegan(const TouchList& t) override {
            for (auto* touch : t) began.push_back(touch->id);
        }
        void onTouchesEnded(const TouchList& t) override {
            for (auto* touch : t) ended.push_back(touch->id);
        }
    };
    auto* layer = makeAutoreleased<Recorder>();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    Director& d = Director::getInstance();
    d.touchesBegan({{1, {10, 10}}, {7, {20, 20}}});
    d.touchesBegan({{1, {10, 10}}});               // already down: ignored
    // The unknown id 3 is dropped on its own and does not hold back 7 from the same batch.
    d.touchesEnded({{7, {20, 20}}, {3, {0, 0}}});  // 3 was never down
    EXPECT_EQ(layer->began, (std::vector<int>{1, 7}));
    EXPECT_EQ(layer->ended, (std::vector<int>{7}));
    // 7 was lifted and 3 never counted, which leaves only 1 down.
    EXPECT_EQ(d.liveTouchCount(), 1u);
    // The layer is read again after its removal. That works because no frame runs in between, so
    // the autorelease pool has not yet given up its reference.
    layer->removeFromParent();
    d.touchesEnded({{1, {10, 10}}});
    EXPECT_EQ(layer->ended, (std::vector<int>{7}));  // removed: no longer hears touches
}

TEST_F(DirectorTest, BackKeyReachesKeypadLayersAndLayerMayRemoveItself) {
    auto* layer = Layer::create();
    int presses = 0;
    layer->setKeypadEnabled(true);
    layer->setBackKeyCallback([&] {
        ++presses;
        // The layer leaves the scene while its own callback is running, so the director must cope
        // with its listeners changing during delivery. The second press then finds no layer, and
        // presses stays at 1.
        layer->removeFromParent();
    });
    scene->addChild(layer);
    Director::getInstance().backKeyClicked();
    Director::getInstance().backKeyClicked();
    EXPECT_EQ(presses, 1);
}

}  // namespace

#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class SchedulerTest : public enginetest::SceneTest {};

TEST_F(SchedulerTest, IntervalsCountWholeFixedSteps) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<uint64_t> every, tenth, once;
    auto frame = [] { return Director::getInstance().getFrameCount(); };
    n->schedule("every", [&](float) { every.push_back(frame()); });
    n->schedule("tenth", [&](float) { tenth.push_back(frame()); }, 0.1f);
    n->scheduleOnce("once", [&](float) { once.push_back(frame()); }, 0.5f);
    frames(60);
    EXPECT_EQ(every.size(), 60u);
    // 0.1 s is six steps: calls in frames 5, 11, ... (frame counter counts from 0).
    ASSERT_EQ(tenth.size(), 10u);
    EXPECT_EQ(tenth[0], 5u);
    EXPECT_EQ(tenth[1], 11u);
    EXPECT_EQ(once, (std::vector<uint64_t>{29}));
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbackCanUnscheduleItselfAndScheduleOthers) {
    Node* n = Node::create();
    scene->addChild(n);
    int first = 0, second = 0;
    n->schedule("first", [&](float) {
        ++first;
        n->unschedule("first");
        n->schedule("second", [&](float) { ++second; });
    });
    frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // scheduled during the step: starts on the next one
    frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, RepeatCountsCallsAfterTheFirst) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule("r", [&](float) { ++calls; }, 0.0f, 2, 0.0f);
    frames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, DirectorPauseStopsCallbacksButNotDrawing) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule("c", [&](float) { ++calls; });
    Director::getInstance().pause();
    frames(5);
    EXPECT_EQ(calls, 0);
    Director::getInstance().resume();
    frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace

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
    n->schedule(
        "tenth", [&](float) { tenth.push_back(frame()); }, 0.1f);
    n->scheduleOnce(
        "once", [&](float) { once.push_back(frame()); }, 0.5f);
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
    n->schedule(
        "r", [&](float) { ++calls; }, 0.0f, 2, 0.0f);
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

namespace {

// Many targets, removed in every way while the scheduler runs and between steps: the calls that
// remain keep their scheduling order and the count follows.
// A paused target stays paused whatever the other targets do: resuming a target that was never
// paused, pausing twice, removing targets paused or not.
TEST_F(SchedulerTest, APausedTargetStaysPausedWhateverTheOthersDo) {
    Scheduler scheduler;
    int held = 0, other = 0, gone = 0;
    int heldCalls = 0, otherCalls = 0;
    scheduler.schedule(
        &held, "a", [&](float) { ++heldCalls; }, 0.0f, Scheduler::kRepeatForever, 0.0f, false);
    scheduler.schedule(
        &other, "a", [&](float) { ++otherCalls; }, 0.0f, Scheduler::kRepeatForever, 0.0f, false);
    scheduler.schedule(
        &gone, "a", [](float) {}, 0.0f, Scheduler::kRepeatForever, 0.0f, true);
    scheduler.pauseTarget(&held);
    scheduler.pauseTarget(&held);
    scheduler.resumeTarget(&other);
    scheduler.resumeTarget(&other);
    scheduler.unscheduleAll(&gone);
    scheduler.unscheduleAll(&other);
    scheduler.schedule(
        &other, "b", [&](float) { ++otherCalls; }, 0.0f, Scheduler::kRepeatForever, 0.0f, false);
    for (int i = 0; i < 3; ++i) scheduler.update(1.0f / 60.0f);
    EXPECT_EQ(heldCalls, 0);
    EXPECT_EQ(otherCalls, 3);
    scheduler.resumeTarget(&held);
    scheduler.update(1.0f / 60.0f);
    EXPECT_EQ(heldCalls, 1);
    scheduler.unscheduleEverything();
}

TEST_F(SchedulerTest, ManyTargetsKeepTheirOrderThroughRemovals) {
    Scheduler scheduler;
    std::vector<int> keys(200);
    std::vector<int> fired;
    for (int i = 0; i < 200; ++i) {
        keys[i] = i;
        scheduler.schedule(
            &keys[i], "a", [&fired, i](float) { fired.push_back(i); }, 0.0f,
            Scheduler::kRepeatForever, 0.0f, false);
    }
    // A last timer removes every multiple of three during the step, after they all fired.
    scheduler.schedule(
        &keys[0], "remover",
        [&](float) {
            for (int i = 3; i < 200; i += 3) scheduler.unscheduleAll(&keys[i]);
        },
        0.0f, 0, 0.0f, false);
    scheduler.update(1.0f / 60.0f);
    std::vector<int> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(i);
    EXPECT_EQ(fired, expected);  // the remover runs after all of them: it was scheduled last
    EXPECT_EQ(scheduler.callbackCount(), 200u - 66u);
    for (int i = 1; i < 200; i += 3) scheduler.unschedule(&keys[i], "a");
    scheduler.pauseTarget(&keys[2]);
    fired.clear();
    scheduler.update(1.0f / 60.0f);
    expected.clear();
    for (int i = 0; i < 200; ++i)
        if (i % 3 == 0 ? i == 0 : i % 3 == 2 && i != 2)
            expected.push_back(i);
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(scheduler.callbackCount(), 200u - 66u - 67u);
    EXPECT_TRUE(scheduler.isScheduled(&keys[2], "a"));
    EXPECT_FALSE(scheduler.isScheduled(&keys[4], "a"));
}

}  // namespace

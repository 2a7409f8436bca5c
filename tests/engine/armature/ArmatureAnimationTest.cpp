/*
 * Checks how an ArmatureAnimation turns movement data into bone poses, one step() at a time. Most
 * tests play one of two movements from the two-bone fixture file, step a known number of times and
 * compare the pose with values worked out from the keys. The rest of the state follows the same
 * path: play() picks the movement, its blend, length and looping, step() advances it, passes
 * display keys and calls the listener at the end of a pass. The last test builds its data by hand
 * to get a bone that holds still.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/armature/ArmatureReader.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// These indices follow the order of bones and movements in twobone.json, and the expected numbers
// below come from its keys; a change there has to be matched here.
constexpr int kBody = 0;
constexpr int kArm = 1;
constexpr int kSwing = 0;  // 10 frames, loops: body x 0 -> 20, arm rotation 0 -> 90
constexpr int kRaise = 1;  // 20 frames, once: body y 0 -> 10 (quadIn), arm display 0 then 1

class ArmatureAnimationTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use data without
    // checking it.
    void SetUp() override {
        auto file = ArmatureReader::load(QV_TEST_DATA_DIR "/twobone.json");
        ASSERT_TRUE(file);
        data = file->armatures.at(0);
    }
    void steps(ArmatureAnimation& a, int n) {
        for (int i = 0; i < n; ++i) a.step();
    }
    // Shared by the animations a test creates; it is const, so playing one cannot alter what
    // another reads.
    std::shared_ptr<const ArmatureData> data;
};

using Events = std::vector<std::pair<MovementEventType, int>>;

}  // namespace

// The pose is filled before anything is played, and -1 stands for no movement.
TEST_F(ArmatureAnimationTest, StartsInTheRestPose) {
    ArmatureAnimation a(data);
    EXPECT_EQ(a.currentMovementIndex(), -1);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.pose()[kArm].local, (BoneTransform{10, 20, 0, 1, 1}));
    EXPECT_EQ(a.movementCount(), 3);
}

TEST_F(ArmatureAnimationTest, InterpolatesKeyframesOnEveryStep) {
    ArmatureAnimation a(data);
    ASSERT_TRUE(a.play(kSwing));
    struct Case {
        int steps;
        float bodyX, armRotation;
    };
    // Cumulative steps; the loop wraps at 10 back to frame 0.
    const Case cases[] = {{0, 0, 0}, {1, 2, 9}, {5, 10, 45}, {9, 18, 81}, {10, 0, 0}, {13, 6, 27}};
    // The table holds cumulative steps while one animation runs through all cases, so only the
    // difference is stepped (1, 4, 4, 1, 3) and the cases must stay in ascending order. Per frame
    // the body moves 20 / 10 = 2 and the arm turns 90 / 10 = 9 degrees; step 13 is frame 3 of the
    // second pass, giving 6 and 27.
    int done = 0;
    for (const Case& c : cases) {
        steps(a, c.steps - done);
        done = c.steps;
        EXPECT_FLOAT_EQ(a.pose()[kBody].local.x, c.bodyX) << "step " << c.steps;
        EXPECT_FLOAT_EQ(a.pose()[kBody].local.y, 40.0f);  // rest y, untouched
        EXPECT_FLOAT_EQ(a.pose()[kArm].local.rotation, c.armRotation) << "step " << c.steps;
        EXPECT_FLOAT_EQ(a.pose()[kArm].local.x, 10.0f);
    }
}

TEST_F(ArmatureAnimationTest, EasingAndStepKeys) {
    ArmatureAnimation a(data);
    a.play(kRaise);
    steps(a, 10);
    // quadIn at half way: 0.25 of 10
    EXPECT_FLOAT_EQ(a.pose()[kBody].local.y, 40.0f + 2.5f);
    // the arm's key at 10 is a step key: it holds until frame 20
    EXPECT_FLOAT_EQ(a.pose()[kArm].local.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(a.pose()[kArm].opacity, 55.0f);
    // Step 19 is the last one still holding the key of frame 10; step 20 jumps to the next key
    // with no values in between.
    steps(a, 9);
    EXPECT_FLOAT_EQ(a.pose()[kArm].local.scaleX, 2.0f);
    steps(a, 1);
    EXPECT_FLOAT_EQ(a.pose()[kArm].local.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(a.pose()[kArm].opacity, 255.0f);
}

TEST_F(ArmatureAnimationTest, StretchesTheMovementToThePlayLength) {
    ArmatureAnimation a(data);
    Events events;
    a.setListener([&](MovementEventType t, int i) { events.emplace_back(t, i); });
    a.play(kSwing, 0, 40);  // 10 frames over 40 steps
    steps(a, 20);
    // Each step covers 10 / 40 = 0.25 frame, so step 20 is frame 5 and the arm is at 5 * 9 = 45
    // degrees.
    EXPECT_FLOAT_EQ(a.pose()[kArm].local.rotation, 45.0f);
    // The loop event belongs to the step that finishes the pass: nothing at 39, one event at 40
    // and a second at 80.
    steps(a, 19);
    EXPECT_TRUE(events.empty());
    steps(a, 1);
    EXPECT_EQ(events, (Events{{MovementEventType::LoopComplete, kSwing}}));
    steps(a, 40);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(ArmatureAnimationTest, MovementPlayedOnceCompletesOnItsLastFrame) {
    ArmatureAnimation a(data);
    Events events;
    a.setListener([&](MovementEventType t, int i) { events.emplace_back(t, i); });
    // 20 frames squeezed into 8 steps advance 2.5 frames each: step 7 stands at 17.5, step 8
    // reaches 20 and completes.
    a.play(kRaise, 0, 8);
    steps(a, 7);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(a.isPlaying());
    steps(a, 1);
    EXPECT_EQ(events, (Events{{MovementEventType::Complete, kRaise}}));
    EXPECT_FALSE(a.isPlaying());
    // Unlike stop(), completing keeps the movement's index.
    EXPECT_EQ(a.currentMovementIndex(), kRaise);
    EXPECT_FLOAT_EQ(a.pose()[kBody].local.y, 50.0f);
    steps(a, 30);  // nothing moves and nothing more is reported
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(a.pose()[kBody].local.y, 50.0f);
}

TEST_F(ArmatureAnimationTest, CallerLoopFlagOverridesTheMovement) {
    struct Case {
        int movement;
        Loop loop;
        MovementEventType expected;
    };
    const Case cases[] = {
        {kRaise, Loop::Default, MovementEventType::Complete},
        {kRaise, Loop::Forever, MovementEventType::LoopComplete},
        {kSwing, Loop::Default, MovementEventType::LoopComplete},
        {kSwing, Loop::Once, MovementEventType::Complete},
    };
    for (const Case& c : cases) {
        ArmatureAnimation a(data);
        Events events;
        a.setListener([&](MovementEventType t, int i) { events.emplace_back(t, i); });
        // A length of 5 makes five steps exactly one pass of either movement, so there is one
        // event, and its type shows whether the flag or the movement's own setting decided the
        // looping.
        a.play(c.movement, 0, 5, c.loop);
        steps(a, 5);
        ASSERT_EQ(events.size(), 1u) << c.movement;
        EXPECT_EQ(events[0].first, c.expected) << c.movement;
        EXPECT_EQ(a.isPlaying(), c.expected == MovementEventType::LoopComplete);
    }
}

TEST_F(ArmatureAnimationTest, BlendsFromTheShownPose) {
    ArmatureAnimation a(data);
    a.play(kRaise);
    steps(a, 20);  // body at (0, 50)
    a.play(kSwing, 4);
    EXPECT_FLOAT_EQ(a.pose()[kBody].local.y, 50.0f);  // nothing of the new movement yet
    steps(a, 2);
    // half way: y from 50 to rest 40; x from 0 to swing's 4 at frame 2
    EXPECT_FLOAT_EQ(a.pose()[kBody].local.y, 45.0f);
    EXPECT_FLOAT_EQ(a.pose()[kBody].local.x, 2.0f);
    steps(a, 2);
    EXPECT_FLOAT_EQ(a.pose()[kBody].local.y, 40.0f);
    // The new movement advances during the blend instead of waiting for it: after 4 steps the body
    // is at frame 4 of the swing, 4 * 2 = 8.
    EXPECT_FLOAT_EQ(a.pose()[kBody].local.x, 8.0f);
}

TEST_F(ArmatureAnimationTest, DisplayKeysAreRequestsAppliedWhenReached) {
    ArmatureAnimation a(data);
    a.play(kRaise);
    // Read after play(), so a request made by the key at frame 0 is already in the baseline. The
    // key at frame 10 then adds exactly one, and the steps up to frame 20 add none.
    uint32_t first = a.pose()[kArm].displayRequests;
    EXPECT_EQ(a.pose()[kArm].display, 0);
    steps(a, 9);
    EXPECT_EQ(a.pose()[kArm].displayRequests, first);  // no new key passed
    steps(a, 1);
    EXPECT_EQ(a.pose()[kArm].display, 1);
    EXPECT_EQ(a.pose()[kArm].displayRequests, first + 1);
    steps(a, 10);
    EXPECT_EQ(a.pose()[kArm].displayRequests, first + 1);
}

TEST_F(ArmatureAnimationTest, PauseFreezesAndPlayEndsThePause) {
    ArmatureAnimation a(data);
    a.play(kSwing);
    steps(a, 3);
    a.pause();
    steps(a, 5);
    // Three steps of 9 degrees; the five paused steps add nothing, and the first step after
    // resume() gives 36 rather than skipping ahead.
    EXPECT_FLOAT_EQ(a.pose()[kArm].local.rotation, 27.0f);
    EXPECT_TRUE(a.isPaused());
    a.resume();
    a.step();
    EXPECT_FLOAT_EQ(a.pose()[kArm].local.rotation, 36.0f);

    a.pause();
    a.play(kRaise);
    EXPECT_FALSE(a.isPaused());
    a.step();
    // Frame 1 shows that the new movement started from its beginning and is not held by the
    // earlier pause.
    EXPECT_EQ(a.currentFrame(), 1);
}

TEST_F(ArmatureAnimationTest, StopKeepsThePoseAndClearsTheMovement) {
    ArmatureAnimation a(data);
    a.play(kSwing);
    steps(a, 5);
    a.stop();
    // Steps after stop() have no movement to advance, so the arm stays at frame 5's 45 degrees.
    steps(a, 3);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.currentMovementIndex(), -1);
    EXPECT_FLOAT_EQ(a.pose()[kArm].local.rotation, 45.0f);
}

TEST_F(ArmatureAnimationTest, MovementIndexOutOfRangeChangesNothing) {
    // Problems are reported once each, so the record is cleared first; otherwise an earlier report
    // of the same problem could keep the count from rising.
    Log::resetOnce();
    ArmatureAnimation a(data);
    a.play(kSwing);
    a.pause();
    int before = Log::problemCount();
    // The fixture has 3 movements, so 3 is the first index past the end. Its second call adds no
    // report, and -1 adds its own, which makes two.
    EXPECT_FALSE(a.play(3));
    EXPECT_FALSE(a.play(3));
    EXPECT_FALSE(a.play(-1));
    EXPECT_EQ(Log::problemCount(), before + 2);  // once per index
    EXPECT_EQ(a.currentMovementIndex(), kSwing);
    // A rejected play() leaves the pause in place, while an accepted one ends it.
    EXPECT_TRUE(a.isPaused());
}

TEST_F(ArmatureAnimationTest, ListenerMayStartTheNextMovement) {
    ArmatureAnimation a(data);
    // The listener calls play() from inside step(), so step() must cope with its movement being
    // replaced while it reports the end.
    a.setListener([&](MovementEventType t, int i) {
        if (t == MovementEventType::Complete && i == kRaise)
            a.play(kSwing);
    });
    a.play(kRaise, 0, 2);
    steps(a, 2);
    EXPECT_EQ(a.currentMovementIndex(), kSwing);
    EXPECT_TRUE(a.isPlaying());
    // The step that completed the old movement does not also advance the new one.
    EXPECT_EQ(a.currentFrame(), 0);
}

// A frame's pose depends on the movement and the frame alone, not on what played before: a
// replay after another movement matches a fresh animation frame by frame, through the held keys,
// the step keys and the loop's second pass.
TEST_F(ArmatureAnimationTest, PosesDependOnTheFrameAloneNotOnWhatPlayedBefore) {
    for (int movement : {kSwing, kRaise}) {
        // With 0 the other movement is replaced while still on its first frame, with 7 when it is
        // part way through.
        for (int before : {0, 7}) {  // steps of the other movement
            ArmatureAnimation fresh(data);
            fresh.play(movement);
            ArmatureAnimation replayed(data);
            replayed.play(movement == kSwing ? kRaise : kSwing);
            steps(replayed, before);
            replayed.play(movement);
            // 25 frames take the swing past its wraps at 10 and 20, and the raise past its end at
            // 20, where the pose is held. Comparing before stepping includes frame 0.
            for (int frame = 0; frame < 25; ++frame) {
                SCOPED_TRACE(testing::Message() << "movement " << movement << " after " << before
                                                << " frame " << frame);
                for (std::size_t bone = 0; bone < fresh.pose().size(); ++bone) {
                    const BonePose& want = fresh.pose()[bone];
                    const BonePose& got = replayed.pose()[bone];
                    EXPECT_EQ(got.local, want.local);
                    EXPECT_EQ(got.opacity, want.opacity);
                    EXPECT_EQ(got.display, want.display);
                }
                fresh.step();
                replayed.step();
            }
        }
    }
}

// Started at its first frame right after another movement started at its own, a movement shows
// its own keys: a bone that held still in the first is not left where that one put it.
TEST(ArmatureAnimationHandBuilt, AMovementStartedRightAfterAnotherShowsItsOwnFirstFrame) {
    auto data = std::make_shared<ArmatureData>();
    data->bones.resize(1);
    auto keyAt = [](int frame, float x) {
        Keyframe key;
        key.frame = frame;
        key.delta.x = x;
        return key;
    };
    data->movements.resize(2);
    data->movements[0].frames = 10;
    // One timeline for the one bone, with a single key that holds for the whole movement.
    data->movements[0].timelines = {{keyAt(0, 5.0f)}};  // holds x = 5
    data->movements[1].frames = 10;
    data->movements[1].timelines = {{keyAt(0, 0.0f), keyAt(10, 10.0f)}};  // x from 0 to 10
    ArmatureAnimation a(data);
    a.play(0);
    EXPECT_FLOAT_EQ(a.pose()[0].local.x, 5.0f);
    // No step() lies between the two plays, so play() itself has to replace the 5 with the new
    // movement's 0.
    a.play(1);
    EXPECT_FLOAT_EQ(a.pose()[0].local.x, 0.0f);
    a.step();
    EXPECT_FLOAT_EQ(a.pose()[0].local.x, 1.0f);
}

/*
 * Loads one scene file and checks, by counting frames, how its timelines move nodes, fire
 * callbacks and chain. The fixture hangs the screen under the running scene, so each frame
 * advances the player by a sixtieth of a second: 30 frames are 0.5 s. Callbacks leave their traces
 * in the event lists of the screen and the owner, while the completed listener collects the names
 * of timelines that reached their end. The expected positions and counts therefore rest on the
 * keyframes stored in the scene file and must change together with them.
 */
#include "engine/scenefile/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFileFixture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace scenefile_test;

namespace {

class TimelinePlayerTest : public SceneFileTest {
protected:
    // The reader is local, so the player has to be fetched from it here. The screen and its
    // children stay raw pointers, valid only while the scene holds the screen; the owner and the
    // player are held by reference.
    void SetUp() override {
        SceneFileTest::SetUp();
        owner = makeRef<TestOwner>();
        SceneFileReader reader;
        screen = static_cast<TestScreen*>(reader.read("timelines.ccbi", owner.get()));
        scene->addChild(screen);
        player = reader.getTimelinePlayer();
        player->setCompletedListener(
            [this](const std::string& name) { completed.push_back(name); });
        box = screen->getChildByTag(1);
        fader = screen->getChildByTag(2);
        frames(1);  // drains the pool: the scene alone holds the screen now
    }

    int count(const std::vector<std::string>& events, const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with test: "half" counts an event with more text after the name, but not one that
        // has it further in.
        for (const std::string& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    RefPtr<TestOwner> owner;
    TestScreen* screen = nullptr;
    RefPtr<TimelinePlayer> player;
    Node* box = nullptr;
    Node* fader = nullptr;
    std::vector<std::string> completed;
};

void expectAt(const Node* node, float x, float y) {
    EXPECT_NEAR(node->getPositionX(), x, 0.01f);
    EXPECT_NEAR(node->getPositionY(), y, 0.01f);
}

}  // namespace

TEST_F(TimelinePlayerTest, MovesFadesCallsBackOnItsFrameAndChains) {
    ASSERT_TRUE(player->play("Default Timeline", 0.0f));
    expectAt(box, 0, 0);  // time 0 is applied at once
    EXPECT_EQ(fader->getOpacity(), 255);
    EXPECT_EQ(player->getRunningTimelineName(), "Default Timeline");

    frames(29);
    // Frame 29 is just short of 0.5 s, which pins the callback to frame 30 and not merely to
    // somewhere before it.
    EXPECT_EQ(count(screen->events, "half"), 0);
    frames(1);  // 0.5 s
    EXPECT_EQ(count(screen->events, "half"), 1);
    EXPECT_EQ(screen->callbackRoot, screen);
    expectAt(box, 30, 0);
    // Halfway from 255 to 0 is 127.5, hence the tolerance of 1 for rounding.
    EXPECT_NEAR(fader->getOpacity(), 128, 1);

    frames(30);  // 1.0 s: the end
    expectAt(box, 60, 0);
    EXPECT_EQ(fader->getOpacity(), 0);
    EXPECT_EQ(count(screen->events, "half"), 1);
    EXPECT_EQ(count(screen->events, "over"), 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Default Timeline"}));
    // The chained timeline is already running in the step that ended the first one, so the frame
    // counts below start from here.
    EXPECT_EQ(player->getRunningTimelineName(), "Untitled Timeline2");

    // The chained timeline: a visibility and a picture switch at 0.25 s, the owner's callback at
    // its end.
    auto* pic = static_cast<Sprite*>(screen->getChildByTag(4));
    frames(14);
    EXPECT_TRUE(screen->getChildByTag(3)->isVisible());
    EXPECT_EQ(pic->getContentSize().width, kRedWidth);
    frames(1);
    EXPECT_FALSE(screen->getChildByTag(3)->isVisible());
    EXPECT_EQ(pic->getContentSize().width, kBlueWidth);
    frames(15);
    EXPECT_EQ(count(owner->events, "repeat"), 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getRunningTimelineName(), "");
    EXPECT_EQ(player->getLastTimelineName(), "Untitled Timeline2");
    // Another second shows that the chain stops here: the end callback does not fire again and
    // nothing is added to the two completed names.
    frames(60);
    EXPECT_EQ(count(owner->events, "repeat"), 1);
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(TimelinePlayerTest, TweensFromTheCurrentValuesIntoTheFirstKeyframe) {
    // With a tween of 0.5 s the box goes from (100, 50) to the first keyframe at (0, 0), so 15
    // frames bring it to (50, 25). The timeline's own clock starts only after that.
    box->setPosition(100, 50);
    ASSERT_TRUE(player->play("Move", 0.5f));
    expectAt(box, 100, 50);
    EXPECT_EQ(player->getRunningTimelineName(), "Move");
    frames(15);
    expectAt(box, 50, 25);
    EXPECT_TRUE(screen->events.empty());
    frames(15);  // the tween is over: the timeline's time 0, and its callback at 0
    expectAt(box, 0, 0);
    EXPECT_EQ(count(screen->events, "start"), 1);
    frames(30);
    expectAt(box, 50, 0);
}

TEST_F(TimelinePlayerTest, ATimelineTouchesOnlyWhatItHasTracksFor) {
    player->play("Default Timeline");
    frames(30);
    EXPECT_NEAR(fader->getOpacity(), 128, 1);
    player->play("Move", 0.5f);  // animates the box only
    // 30 frames of tween and 30 of the timeline: at 100 units per second the box is at 50. The
    // fader keeps the value the stopped timeline left it with.
    frames(60);
    EXPECT_NEAR(fader->getOpacity(), 128, 1);
    expectAt(box, 50, 0);
}

TEST_F(TimelinePlayerTest, StartingATimelineStopsTheRunningOne) {
    player->play("Default Timeline");
    // Stopped at frame 20, before "half" is due at frame 30. A stopped timeline is not reported as
    // completed either, so only Move's name arrives.
    frames(20);
    player->play("Move");
    frames(120);
    EXPECT_EQ(count(screen->events, "half"), 0);
    EXPECT_EQ(count(screen->events, "start"), 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Move"}));
    EXPECT_EQ(count(owner->events, "repeat"), 0);  // no chain from a stopped timeline
}

TEST_F(TimelinePlayerTest, ACallbackThatStartsAnotherTimelineEndsTheOldOne) {
    // Restarts the player from inside its own step. The old timeline must not go on afterwards: no
    // completion, no chain, no further callbacks.
    player->setCallback("half", [this](Node*) { player->play("Move"); });
    player->play("Default Timeline");
    frames(30);
    EXPECT_EQ(player->getRunningTimelineName(), "Move");
    expectAt(box, 0, 0);  // Move's time 0, applied by play
    frames(1);            // Move advances from the next step on
    EXPECT_NEAR(box->getPositionX(), 100.0f / 60.0f, 0.01f);
    // 61 steps since Move began, one more than its 60, so it has ended.
    frames(60);
    EXPECT_EQ(completed, (std::vector<std::string>{"Move"}));
    EXPECT_EQ(count(screen->events, "over"), 1);  // Move's own "over", not the old one's
    EXPECT_EQ(count(owner->events, "repeat"), 0);
}

TEST_F(TimelinePlayerTest, PausingTheRootPausesItsTimelines) {
    player->play("Move");
    frames(15);
    screen->pauseSchedulerAndActions();
    frames(30);
    // The 30 paused frames do not count: 15 frames at 100 units per second give 25, and the next
    // 15 give 50.
    expectAt(box, 25, 0);
    screen->resumeSchedulerAndActions();
    frames(15);
    expectAt(box, 50, 0);

    // A tree outside the running scene waits until it enters it.
    SceneFileReader reader;
    RefPtr<Node> offstage(reader.read("timelines.ccbi"));
    // Playing is accepted off stage, but the clock stands still until the tree joins the scene;
    // the 30 frames before that are not made up for.
    reader.getTimelinePlayer()->play("Move");
    frames(30);
    expectAt(offstage->getChildByTag(1), 0, 0);
    scene->addChild(offstage.get());
    frames(30);
    expectAt(offstage->getChildByTag(1), 50, 0);
}

TEST_F(TimelinePlayerTest, TracksLeaveNodesAloneOutsideTheirSpan) {
    player->play("Late");
    // Set after play, so a track that wrote its first keyframe early would overwrite it.
    box->setPosition(5, 5);
    frames(29);
    expectAt(box, 5, 5);  // the first keyframe is at 0.5 s
    frames(1);
    expectAt(box, 10, 10);
    frames(30);
    expectAt(box, 20, 20);
}

TEST_F(TimelinePlayerTest, EasingShapesEachSegment) {
    player->play("Eased");
    frames(15);
    expectAt(box, 0, 0);  // "instant" holds until the next keyframe
    frames(15);
    expectAt(box, 100, 0);
    // 0.5 squared is 0.25, and a quarter of the segment's 100 units is 25.
    frames(15);  // halfway through an "in" segment of rate 2: a quarter of the way
    expectAt(box, 100, 25);
}

TEST_F(TimelinePlayerTest, AnUnknownTimelineIsLoggedOnceAndChangesNothing) {
    player->play("Move");
    int before = Log::problemCount();
    EXPECT_FALSE(player->play("Default Timeline9"));
    EXPECT_FALSE(player->play("Default Timeline9"));
    // Two failed requests for the same name add a single problem, and the running timeline is not
    // disturbed by them.
    EXPECT_EQ(Log::problemCount(), before + 1);
    EXPECT_EQ(player->getRunningTimelineName(), "Move");
}

TEST_F(TimelinePlayerTest, TheOwnersReferenceOutlivesTheRoot) {
    player->play("Move");
    screen->removeFromParent();  // the scene held the only reference to the tree
    frames(1);
    // Without its root the player refuses to play, yet it still knows its timelines.
    EXPECT_EQ(player->getRootNode(), nullptr);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->play("Move"));
    EXPECT_TRUE(player->hasTimeline("Move"));
}

TEST_F(TimelinePlayerTest, ACallbackMayRemoveTheScreenItPlaysOn) {
    player->setCallback("half", [](Node* root) { root->removeFromParent(); });
    // The raw pointer is good only as long as the tree lives, so it must not be used after the
    // frames below.
    TimelinePlayer* raw = player.get();
    player = nullptr;  // only the tree keeps its player now
    raw->play("Default Timeline");
    // The callback comes at frame 30; one more frame runs after the removal, when the player may
    // no longer be touched.
    frames(31);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

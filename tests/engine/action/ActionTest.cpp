/*
 * Drives actions one fixed step at a time and checks the node they run on. The tests attach a node
 * to the fixture's scene, start an action and call frames(n), where 60 steps make one second, so a
 * duration turns into an exact step count. Values are read just before and on the step where
 * something should change, which pins both the timing and the end value.
 */
#include <gtest/gtest.h>

#include "../scene/SceneFixture.h"
#include "engine/action/Animate.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class ActionTest : public enginetest::SceneTest {
protected:
    // The node is added to the fixture's scene, which keeps it alive, so tests hold a plain
    // pointer.
    Node* node() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(ActionTest, OneSecondMoveEndsOnTheSixtiethStep) {
    Node* n = node();
    n->runAction(MoveBy::create(1.0f, {120, 60}));
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 1e-3);
    // After 59 of 60 steps the action must still be running; one more step ends it and removes it
    // from the node.
    frames(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->getPosition(), Point(120, 60));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceOfSpawnsInsideRepeatRunsEveryStepInOrder) {
    Node* n = node();
    std::vector<std::string> log;
    auto mark = [&](const char* s) { return CallFunc::create([&log, s] { log.push_back(s); }); };
    auto* cycle = Sequence::create({
        Spawn::create({MoveBy::create(0.25f, {10, 0}), FadeTo::create(0.25f, 0)}),
        mark("a"),
        Spawn::create({MoveBy::create(0.25f, {-10, 0}), FadeTo::create(0.25f, 255)}),
        mark("b"),
    });
    // Each Spawn lasts 0.25 s, or 15 steps, and the marks take no step, so a cycle is 30 steps and
    // three cycles are 90: the 15 and 75 run below.
    n->runAction(Repeat::create(cycle, 3));
    frames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-3);
    frames(75);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
    EXPECT_NEAR(n->getPositionX(), 0.0f, 1e-3);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTimeIntoTheNextCycle) {
    Node* n = node();
    int calls = 0;
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    // 0.1 s is 6 steps, so 60 steps give 10 calls only if the call costs no step and no time is
    // lost between cycles.
    frames(60);
    EXPECT_EQ(calls, 10);
    n->stopAllActions();
    frames(60);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTest, EasingReshapesProgressButEndsExactly) {
    Node* n = node();
    n->runAction(EaseIn(MoveTo::create(1.0f, {100, 0}), 2.0f));
    frames(30);
    // Rate 2 squares the progress: 0.5 * 0.5 = 0.25 of the way to 100.
    EXPECT_NEAR(n->getPositionX(), 25.0f, 0.5f);
    frames(30);
    EXPECT_EQ(n->getPositionX(), 100.0f);
}

TEST_F(ActionTest, InstantActionsAndTintAndRotate) {
    Node* n = node();
    n->runAction(Sequence::create({Hide::create(), TintTo::create(0.5f, 0, 0, 0), Show::create(),
                                   RotateTo::create(0.5f, 270.0f)}));
    // Hide takes effect within the first step, and the tint still ends on step 30.
    frames(1);
    EXPECT_FALSE(n->isVisible());
    frames(29);
    EXPECT_EQ(n->getColor(), Color3B::black());
    frames(30);
    EXPECT_TRUE(n->isVisible());
    EXPECT_NEAR(n->getRotation(), -90.0f, 1e-3);  // the shorter way round
}

TEST_F(ActionTest, PausedTargetHoldsItsActions) {
    Node* n = node();
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(10);
    n->pauseSchedulerAndActions();
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-3);
    n->resumeSchedulerAndActions();
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 20.0f, 1e-3);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay) {
    Image pixels(4, 1);
    Texture* texture = Texture::create(pixels);
    std::vector<RefPtr<SpriteFrame>> frameList;
    for (int i = 0; i < 4; ++i)
        frameList.emplace_back(SpriteFrame::create(texture, Rect(i, 0, 1, 1)));
    Sprite* s = Sprite::createWithSpriteFrame(frameList[0].get());
    scene->addChild(s);
    s->runAction(Animate::create(Animation::create(frameList, 0.1f)));
    std::vector<float> shown;
    for (int i = 0; i < 24; i += 6) {
        frames(6);
        shown.push_back(s->getTextureRect().origin.x);
    }
    // Six steps make one delay. A sample taken on the boundary already shows the next frame, hence
    // 1 first, and the last frame stays once the animation has ended.
    EXPECT_EQ(shown, (std::vector<float>{1, 2, 3, 3}));
}

}  // namespace

/*
 * Poses armatures made from the twobone fixture and checks the quads that a recording renderer
 * collects from them. A movement is started with play, moved one frame at a time by advance or by
 * the director's main loop, and then drawn, with each picture found by its place in the atlas.
 * Changes made by the game to a bone, such as a turn or another display, are checked together with
 * what the movement itself sets. The last tests put the armature in a running scene, where
 * pausing, removal and callbacks come into play.
 */
#include "engine/armature/Armature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArmatureFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace armature_test;

namespace {

// Positions in the fixture's list of movements, as play expects them; reordering that list would
// make the tests play the wrong one.
constexpr int kSwing = 0;
constexpr int kRaise = 1;

void expectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.minX(), x0, 1e-3f);
    EXPECT_NEAR(r.minY(), y0, 1e-3f);
    EXPECT_NEAR(r.maxX(), x1, 1e-3f);
    EXPECT_NEAR(r.maxY(), y1, 1e-3f);
}

// Starts from the identity, so the bounds are in the space of the armature's parent. Each call
// uses a fresh renderer and leaves the animation where it is, so a test may draw several times
// between two steps.
Drawing drawn(Armature* armature) {
    RecordingRenderer renderer;
    armature->visit(renderer, AffineTransform::identity());
    return renderer.drawing;
}

// Degrees, positive where b is negative: a = 0.707 and b = -0.707 give 45. A positive factor
// common to a and b cancels out, so a uniform scale does not disturb the angle.
float rotationOf(const AffineTransform& t) {
    return std::atan2(-t.b, t.a) * 180.0f / 3.14159265f;
}

}  // namespace

// Skeleton of the fixture at rest: body picture x -10..10, y 20..60; arm picture x 18..34,
// y 56..64 (arm bone at (10, 60), its picture 8 further right, anchored at its left middle).
TEST_F(ArmatureNodeTest, StandsWithTheSkeletonOriginOnItsPosition) {
    Armature* armature = Armature::create("twobone");
    ASSERT_FALSE(armature->isEmpty());
    // The box around both pictures at rest spans x -10..34 and y 20..64, which is 44 each way.
    EXPECT_EQ(armature->getContentSize(), (Size{44, 44}));
    armature->setPosition(100, 50);
    Drawing r = drawn(armature);
    ASSERT_EQ(r.quads.size(), 2u);
    // the arm (z 0) is drawn before the body (z 1)
    EXPECT_EQ(r.quads[0].atlasTopLeft(), kArmFrame);
    // With no anchor set, the position is simply added to the skeleton's coordinates: -10 + 100 =
    // 90 and 20 + 50 = 70.
    expectRect(r.find(kBodyFrame)->bounds(), 90, 70, 110, 110);
    expectRect(r.find(kArmFrame)->bounds(), 118, 106, 134, 114);

    // A set anchor is a point of the rest-pose box.
    armature->setAnchorPoint({0.5f, 0.0f});
    // The middle of the box's bottom edge now lies on (100, 50), so the left edge is at 100 - 22 =
    // 78. The body starts at the lower left corner of the box and covers 78..98 by 50..90.
    expectRect(drawn(armature).find(kBodyFrame)->bounds(), 100 - 22 + 0, 50, 100 - 22 + 20, 90);
}

TEST_F(ArmatureNodeTest, NegativeScaleXMirrors) {
    Armature* armature = Armature::create("twobone");
    armature->setPosition(100, 50);
    armature->setScaleX(-1.0f);
    Drawing r = drawn(armature);
    expectRect(r.find(kBodyFrame)->bounds(), 90, 70, 110, 110);
    // The mirror line is the skeleton's origin at x = 100, so 118..134 becomes 66..82. The body is
    // symmetric about that line, which leaves the arm to show the flip.
    expectRect(r.find(kArmFrame)->bounds(), 66, 106, 82, 114);
}

TEST_F(ArmatureNodeTest, TintAndOpacityReachEveryPicture) {
    Armature* armature = Armature::create("twobone");
    armature->setColor({255, 0, 0});
    armature->setOpacity(128);
    Drawing r = drawn(armature);
    ASSERT_EQ(r.quads.size(), 2u);
    for (const DrawnQuad& q : r.quads) {
        for (const Vertex& v : q.v) EXPECT_EQ(v.color, (Color4B{255, 0, 0, 128}));
    }
    // The movement's opacity multiplies: the arm is at 55 of 255 from frame 10 of "raise".
    armature->play(kRaise);
    for (int i = 0; i < 10; ++i) armature->advance();
    r = drawn(armature);
    // Whole-number division: 7040 / 255 gives 27. The arm is looked up by its second picture
    // because the key at frame 10 also switches the display.
    EXPECT_EQ(r.find(kArm2Frame)->v[0].color.a, 128 * 55 / 255);
    EXPECT_EQ(r.find(kBodyFrame)->v[0].color.a, 128);
}

TEST_F(ArmatureNodeTest, BoneRotationAndScaleAddToThePose) {
    Armature* armature = Armature::create("twobone");
    armature->setPosition(100, 50);
    armature->play(kSwing);
    for (int i = 0; i < 5; ++i) armature->advance();  // body x +10, arm turned 45 degrees
    Bone* arm = armature->getBone("arm");
    // The swing turns the arm 9 degrees a frame, so five steps make 45.
    EXPECT_NEAR(rotationOf(arm->getArmatureTransform()), 45.0f, 1e-3f);

    arm->setRotation(-45.0f);  // cancels the pose's turn: the arm lies flat again
    // The rest bounds of 118..134 move right by the 10 that the body has travelled; the height is
    // unchanged.
    expectRect(drawn(armature).find(kArmFrame)->bounds(), 128, 106, 144, 114);
    arm->setScale(2.0f);
    // The scale works from the arm bone's own origin, now at (120, 110). The picture's 8..24 to
    // the right becomes 16..48, giving 136..168, and its half height of 4 becomes 8, giving
    // 102..118.
    expectRect(drawn(armature).find(kArmFrame)->bounds(), 136, 102, 168, 118);

    // The adjustment stays while the movement goes on.
    armature->advance();
    // The sixth frame poses the arm at 54 degrees, and the bone's own -45 leaves 9.
    EXPECT_NEAR(rotationOf(arm->getArmatureTransform()), 9.0f, 1e-3f);
}

TEST_F(ArmatureNodeTest, DisplaysSwitchAddAndHide) {
    // The frames go into the manager, which all armatures share, before the displays below are
    // added.
    ArmatureDataManager::getInstance().addSpriteFrameFile(QV_TEST_DATA_DIR "/extra.plist",
                                                          atlasPath());
    Armature* armature = Armature::create("twobone");
    armature->setPosition(100, 50);
    Bone* arm = armature->getBone("arm");

    arm->changeDisplayByIndex(1);
    Drawing r = drawn(armature);
    EXPECT_TRUE(r.find(kArm2Frame));
    EXPECT_FALSE(r.find(kArmFrame));

    arm->changeDisplayByIndex(-1);
    r = drawn(armature);
    // Only the body is left, since index -1 draws nothing for the arm.
    EXPECT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(arm->getDisplayIndex(), -1);

    // Appended displays sit where display 0 sits.
    arm->addDisplay("tb_gun.png", 5);
    // Index 5 lies past the two existing displays, so the new one is appended as number 2 without
    // leaving a gap.
    ASSERT_EQ(arm->getDisplayCount(), 3);
    arm->changeDisplayByIndex(2);
    // The left edge at 118 and the middle at y 110 are those of display 0. The placement of
    // display 1, anchored at its centre, would give other bounds.
    expectRect(drawn(armature).find(kGunFrame)->bounds(), 118, 107, 142, 113);

    // Replacing display 0 keeps its placement; the other armatures keep their own pictures.
    arm->addDisplay("tb_gun.png", 0);
    arm->changeDisplayByIndex(0);
    EXPECT_EQ(arm->getDisplayFrameName(0), "tb_gun.png");
    expectRect(drawn(armature).find(kGunFrame)->bounds(), 118, 107, 142, 113);
    EXPECT_TRUE(drawn(Armature::create("twobone")).find(kArmFrame));
}

TEST_F(ArmatureNodeTest, MovementDisplayKeysWinOnlyWhenReached) {
    Armature* armature = Armature::create("twobone");
    Bone* arm = armature->getBone("arm");
    armature->play(kSwing);  // no display keys: the game's choice stays
    arm->changeDisplayByIndex(1);
    for (int i = 0; i < 15; ++i) armature->advance();
    EXPECT_EQ(arm->getDisplayIndex(), 1);

    armature->play(kRaise);  // key at 0 shows display 0, key at 10 display 1
    // The key at frame 0 takes effect in play itself, before any advance.
    EXPECT_EQ(arm->getDisplayIndex(), 0);
    armature->advance();
    arm->changeDisplayByIndex(-1);
    // One step came before the change and eight follow, so this stops at frame 9, just short of
    // the key at 10.
    for (int i = 0; i < 8; ++i) armature->advance();
    EXPECT_EQ(arm->getDisplayIndex(), -1);
    armature->advance();
    EXPECT_EQ(arm->getDisplayIndex(), 1);
}

TEST_F(ArmatureNodeTest, UnknownNamesAreHarmless) {
    Log::resetOnce();
    Armature* nothing = Armature::create("no-such-armature");
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->isEmpty());
    nothing->play(0, 5, 10, Loop::Forever);
    nothing->advance();
    EXPECT_FALSE(nothing->isPlaying());
    EXPECT_TRUE(drawn(nothing).quads.empty());

    Armature* armature = Armature::create("twobone");
    // Taken after the unknown armature was created, so nothing logged for that one is counted
    // below.
    int before = Log::problemCount();
    // Unlike findBone, which gives null for an unknown name, getBone hands out a bone that can be
    // called without a check. What is done to it must not show in the drawing.
    Bone* ghost = armature->getBone("tail");
    ASSERT_NE(ghost, nullptr);
    ghost->setRotation(30);
    ghost->addDisplay("tb_arm2.png", 0);
    ghost->changeDisplayByIndex(0);
    armature->getBone("tail")->setScale(3);
    // The name was asked for twice but is reported once.
    EXPECT_EQ(Log::problemCount(), before + 1);
    EXPECT_EQ(armature->findBone("tail"), nullptr);
    EXPECT_EQ(drawn(armature).quads.size(), 2u);

    armature->play(kSwing);
    armature->play(99);  // ignored: the swing goes on
    EXPECT_EQ(armature->getCurrentMovementIndex(), kSwing);
}

TEST_F(ArmatureNodeTest, AdvancesWithTheDirectorsStepsAndPauses) {
    Director& director = Director::getInstance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Armature* armature = Armature::create("twobone");
    scene->addChild(armature);
    armature->play(kSwing, 0, 100);
    auto frame = [&] { return armature->getAnimation().currentFrame(); };
    for (int i = 0; i < 5; ++i) director.mainLoop();
    // One pass of the main loop moves the armature by one frame.
    EXPECT_EQ(frame(), 5);

    armature->pause();
    for (int i = 0; i < 3; ++i) director.mainLoop();
    EXPECT_EQ(frame(), 5);
    armature->play(kRaise);  // playing ends the pause
    EXPECT_FALSE(armature->isPaused());
    director.mainLoop();
    // The new movement started from 0, not from frame 5 of the old one.
    EXPECT_EQ(frame(), 1);

    armature->pauseSchedulerAndActions();  // pausing the node pauses the animation
    director.mainLoop();
    EXPECT_EQ(frame(), 1);
    armature->resumeSchedulerAndActions();
    director.mainLoop();
    EXPECT_EQ(frame(), 2);

    // Taken out (with cleanup) and put back, it keeps moving.
    RefPtr<Armature> keep(armature);
    armature->removeFromParent();
    director.mainLoop();
    EXPECT_EQ(frame(), 2);
    scene->addChild(armature);
    director.mainLoop();
    // Being put back is enough to go on from frame 2, with no new call to play.
    EXPECT_EQ(frame(), 3);
}

TEST_F(ArmatureNodeTest, CompletionCallbackMayRemoveTheArmature) {
    Director& director = Director::getInstance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Armature* armature = Armature::create("twobone");
    scene->addChild(armature);
    std::vector<std::pair<MovementEventType, int>> events;
    // On completion the armature is removed from inside its own step, so that step must survive
    // losing its parent. Events of other types are only noted down.
    armature->setMovementEventCallback([&](Armature* a, MovementEventType type, int index) {
        events.emplace_back(type, index);
        if (type == MovementEventType::Complete)
            a->removeFromParent();
    });
    armature->play(kSwing, 0, 2, Loop::Forever);
    for (int i = 0; i < 4; ++i) director.mainLoop();
    // Each round lasts two steps, so four steps report two finished rounds.
    EXPECT_EQ(events.size(), 2u);
    armature->play(kRaise, 0, 3, Loop::Once);
    for (int i = 0; i < 5; ++i) director.mainLoop();
    // The movement ends on the third pass. The other two passes run without the armature and must
    // add no event, and from here only the list and the scene are read because the armature may no
    // longer exist.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2], std::make_pair(MovementEventType::Complete, kRaise));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

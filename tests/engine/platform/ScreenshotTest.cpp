#include <gtest/gtest.h>

#include "../scene/SceneFixture.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

class ScreenshotTest : public enginetest::SceneTest {};

bool near(Color4B a, Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(ScreenshotTest, KnownSceneGivesKnownPixels) {
    HeadlessHost host({800, 480});
    scene->addChild(ColorLayer::create({0, 0, 255, 255}));
    // A red square, 100 points wide, centred at (200, 100): y up, so it sits low in the picture.
    Sprite* red = Sprite::createWithTexture(Texture::create(Image(100, 100, {255, 0, 0, 255})));
    red->setPosition(200, 100);
    scene->addChild(red);
    // Half-transparent white over the blue on the right.
    Sprite* veil = Sprite::createWithTexture(Texture::create(Image(100, 100, {255, 255, 255, 255})));
    veil->setPosition(600, 240);
    veil->setOpacity(128);
    scene->addChild(veil);
    // A child of a scaled parent: a 10-point square scaled 3 times.
    Node* parent = Node::create();
    parent->setScale(3.0f);
    parent->setPosition(400, 400);
    Sprite* green = Sprite::createWithTexture(Texture::create(Image(10, 10, {0, 255, 0, 255})));
    parent->addChild(green);
    scene->addChild(parent);

    Image shot = host.capture();
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 480);
    EXPECT_TRUE(near(shot.pixel(200, 480 - 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(200, 480 - 160), {0, 0, 255, 255}));
    EXPECT_TRUE(near(shot.pixel(600, 240), {128, 128, 255, 255}));
    EXPECT_TRUE(near(shot.pixel(414, 480 - 400), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(417, 480 - 400), {0, 0, 255, 255}));
}

TEST_F(ScreenshotTest, HorizontalWipeRevealsTheNewSceneFromTheLeft) {
    HeadlessHost host({800, 480});
    scene->addChild(ColorLayer::create({255, 0, 0, 255}));
    Scene* next = Scene::create();
    next->addChild(ColorLayer::create({0, 255, 0, 255}));
    Director::getInstance().replaceScene(
        TransitionProgress::create(1.0f, next, TransitionProgress::Kind::Horizontal));
    frames(31);  // one step to start, thirty to reach the middle
    Image shot = host.capture();
    EXPECT_TRUE(near(shot.pixel(100, 240), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(700, 240), {255, 0, 0, 255}));
}

TEST_F(ScreenshotTest, OutInWipeShrinksTheOldSceneToTheCentre) {
    HeadlessHost host({800, 480});
    scene->addChild(ColorLayer::create({255, 0, 0, 255}));
    Scene* next = Scene::create();
    next->addChild(ColorLayer::create({0, 255, 0, 255}));
    Director::getInstance().replaceScene(
        TransitionProgress::create(1.0f, next, TransitionProgress::Kind::OutIn));
    frames(31);  // half way: the old scene holds the middle half of each axis
    Image shot = host.capture();
    EXPECT_TRUE(near(shot.pixel(400, 240), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(250, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(100, 240), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(400, 40), {0, 255, 0, 255}));
    frames(31);
    EXPECT_EQ(Director::getInstance().getRunningScene(), next);
}

}  // namespace

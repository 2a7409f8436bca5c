/*
 * Draws scenes through a HeadlessHost and compares pixels of the captured image with colours
 * worked out by hand. Scene coordinates have y up while image rows run down, so in a 480-high
 * window a point at height y is read at row 480 - y. The wipe tests first step the director with
 * frames(), so that the capture shows the transition half done.
 */
#include <gtest/gtest.h>

#include "../scene/SceneFixture.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

class ScreenshotTest : public enginetest::SceneTest {};

// Alpha is not compared, and each colour channel may be off by the tolerance to allow for rounding
// in blending.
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
    Sprite* veil =
        Sprite::createWithTexture(Texture::create(Image(100, 100, {255, 255, 255, 255})));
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
    // The red square reaches from y 50 to 150, so y 160 is just above it and shows the blue layer.
    EXPECT_TRUE(near(shot.pixel(200, 480 - 160), {0, 0, 255, 255}));
    // Opacity 128 of 255 mixes about half white into the blue: red and green rise from 0 to 128
    // while blue stays at 255.
    EXPECT_TRUE(near(shot.pixel(600, 240), {128, 128, 255, 255}));
    // Scaled 3 times, the green square is 30 points wide and spans x 385 to 415, so 414 is just
    // inside its edge and 417 just outside.
    EXPECT_TRUE(near(shot.pixel(414, 480 - 400), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(417, 480 - 400), {0, 0, 255, 255}));
}

TEST_F(ScreenshotTest, AnUnscaledPictureIsCopiedTexelForTexel) {
    // Every texel differs, so one lost or repeated row or column shows.
    Image picture(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            picture.setPixel(x, y,
                             {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 9, 255});
        }
    }
    HeadlessHost host({64, 32});
    Texture* texture = Texture::create(picture);
    for (bool flip : {false, true}) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        // With the anchor at the lower left corner, the position is that corner, and both sprites
        // start on whole pixels.
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(flip ? 32 : 0, 8);
        sprite->setFlipX(flip);
        sprite->setFlipY(flip);
        scene->addChild(sprite);
    }
    Image shot = host.capture();
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The sprite stands from y 8 to 24 in a window 32 high, so it fills rows 8 to 23 and
            // picture row y lands on row 8 + y.
            wrong += shot.pixel(x, 8 + y) != picture.pixel(x, y);
            // Flipped on both axes, the texel at (0, 0) ends up at (15, 15) of the second sprite.
            wrong += shot.pixel(32 + x, 8 + y) != picture.pixel(15 - x, 15 - y);
        }
    }
    EXPECT_EQ(wrong, 0);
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
    // The boundary is near x 400 at this moment, so 100 already shows the new green scene and 700
    // still the old red one.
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
    // The old scene now covers x 200 to 600 and y 120 to 360. This point lies just inside a corner
    // of that area, while x 100 and y 40 in the next checks lie outside it.
    EXPECT_TRUE(near(shot.pixel(250, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(100, 240), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(400, 40), {0, 255, 0, 255}));
    frames(31);
    // After 62 frames, one to start, sixty for the wipe and one to spare, the director must run
    // the new scene itself and no longer the transition.
    EXPECT_EQ(Director::getInstance().getRunningScene(), next);
}

}  // namespace

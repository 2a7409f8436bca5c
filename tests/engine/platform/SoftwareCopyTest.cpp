// The software renderer shows rectangles through SDL's copy calls; the pictures must match what
// geometry draws, up to the rounding of edges.

#include <gtest/gtest.h>

#include <cstdlib>

#include "../scene/SceneFixture.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class SoftwareCopyTest : public enginetest::SceneTest {};

// A picture with a different colour in each quarter and a transparent corner, so a wrong flip,
// turn or source rectangle changes many pixels.
Texture* quarters() {
    // The sides differ in length, so a quarter turn changes the outline as well as the colours.
    Image image(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            Color4B c = x < 20 ? (y < 15 ? Color4B{230, 40, 40, 255} : Color4B{40, 200, 60, 255})
                               : (y < 15 ? Color4B{40, 60, 220, 255} : Color4B{240, 220, 40, 255});
            if (x < 6 && y < 6)
                c = {0, 0, 0, 0};
            image.setPixel(x, y, c);
        }
    }
    return Texture::create(std::move(image));
}

// The two measures catch different errors: far reacts to pixels that are plainly wrong, mean to a
// slight shift across the whole picture that stays under the threshold of far.
struct Difference {
    double far = 0.0;  // share of pixels off by more than 48 in a channel
    double mean = 0.0;
};

// The loops run over the size of a, so b must be at least as large; the caller captures both from
// windows of equal size.
Difference compare(const Image& a, const Image& b) {
    Difference d;
    long total = 0;
    long off = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel 60 off in one channel alone counts as far, because the worst channel
            // decides, but it adds only 60 to a total that is later divided by three times the
            // pixel count.
            int worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            if (worst > 48)
                ++off;
        }
    }
    // Both sums are integers, so without a double here the share of far pixels would be cut down
    // to 0.
    const double pixels = static_cast<double>(a.width()) * a.height();
    d.far = off / pixels;
    d.mean = total / (pixels * 3.0);
    return d;
}

TEST_F(SoftwareCopyTest, RectanglesLookAsGeometryDrawsThem) {
    struct Case {
        const char* name;
        float scaleX, scaleY, rotation;
        uint8_t opacity;
        Color3B tint;
        bool flipX;
    };
    // Rows depart from the plain one in only a few settings, so the name in a failure message
    // points at the transform or colouring that went wrong.
    const Case cases[] = {
        {"plain", 1.0f, 1.0f, 0.0f, 255, {255, 255, 255}, false},
        {"scaled", 2.5f, 1.7f, 0.0f, 255, {255, 255, 255}, false},
        {"mirrored", -2.0f, 2.0f, 0.0f, 255, {255, 255, 255}, false},
        {"flipped picture", 2.0f, 2.0f, 0.0f, 255, {255, 255, 255}, true},
        {"upside down", 2.0f, -2.0f, 0.0f, 255, {255, 255, 255}, false},
        {"quarter turn", 2.0f, 2.0f, 90.0f, 255, {255, 255, 255}, false},
        {"turned", 2.0f, 2.0f, 30.0f, 255, {255, 255, 255}, false},
        {"turned and mirrored", -2.0f, 1.5f, -50.0f, 255, {255, 255, 255}, false},
        {"tinted and faded", 2.0f, 2.0f, 0.0f, 140, {120, 255, 200}, false},
    };
    for (const Case& c : cases) {
        for (Size window : {Size(800, 480), Size(1280, 768)}) {
            Image shots[2];
            for (int copy = 0; copy < 2; ++copy) {
                // Each round rebuilds its stage from a reset director, so the two pictures differ
                // only in how rectangles are drawn.
                Director::getInstance().reset();
                Scene* stage = Scene::create();
                Director::getInstance().runWithScene(stage);
                HeadlessHost host(window);
                stage->addChild(ColorLayer::create({30, 30, 60, 255}));
                Sprite* sprite = Sprite::createWithTexture(quarters());
                // The fractions move the centre off the pixel grid, so the rounding of edges is
                // part of what is compared.
                sprite->setPosition(window.width / 2 + 0.3f, window.height / 2 + 0.6f);
                // 1280 / 800 and 768 / 480 both give 1.6, so the larger window keeps the
                // proportions of the case.
                sprite->setScaleX(c.scaleX * window.width / 800);
                sprite->setScaleY(c.scaleY * window.height / 480);
                sprite->setRotation(c.rotation);
                sprite->setOpacity(c.opacity);
                sprite->setColor(c.tint);
                sprite->setFlipX(c.flipX);
                stage->addChild(sprite);
                host.step(1);
                // Copying is on by default, as the next test shows, so the first round has to turn
                // it off explicitly.
                host.renderer()->setCopyRectangles(copy == 1);
                shots[copy] = host.capture();
            }
            Difference d = compare(shots[0], shots[1]);
            // At 800 by 480 the limit is 1152 pixels. That leaves room for edges rounded
            // differently, but a sprite at double size covers 4800 pixels, so a wrong flip goes
            // well past it.
            EXPECT_LT(d.far, 0.003) << c.name << " at " << window.width;
            EXPECT_LT(d.mean, 1.0) << c.name << " at " << window.width;
        }
    }
}

TEST_F(SoftwareCopyTest, SoftwareRenderersCopyRectanglesByDefault) {
    HeadlessHost host({800, 480});
    Sprite* sprite = Sprite::createWithTexture(quarters());
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    host.capture();
    // Nothing in this test calls setCopyRectangles, so this reads the renderer's own choice after
    // a rectangle has been drawn.
    EXPECT_TRUE(host.renderer()->copiesRectangles());
}

}  // namespace

/*
 * Captures progress bars and probes pixels to see how much of the picture they show. The pictures
 * have a different colour in each half, so a probe tells whether the picture is there and also
 * which part of it; a bar that squeezed the whole picture into the revealed area would fail. One
 * loop runs a table of midpoint, rate and percentage against the expected probes. Clamping, the
 * revealed rect and a bar without a picture are tested separately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/ProgressBar.h"

using namespace engine;
using namespace uitest;

namespace {

class ProgressBarTest : public UiTest {};

// 200 x 20: red left half, green right half.
Texture* horizontalPicture() {
    Image image(200, 20, kRed);
    for (int y = 0; y < 20; ++y)
        for (int x = 100; x < 200; ++x) image.setPixel(x, y, kGreen);
    return Texture::create(std::move(image));
}

// 20 x 200: green top half, blue bottom half.
Texture* verticalPicture() {
    Image image(20, 200, kBlue);
    // Image rows count down from the top, so rows 0..99 are the upper half, while the probes use
    // world points with y going up.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 20; ++x) image.setPixel(x, y, kGreen);
    return Texture::create(std::move(image));
}

struct Probe {
    int x, y;  // world points
    Color4B expected;
};

// The midpoint is where the reveal starts, as a fraction of the picture with (0, 0) at the lower
// left, and the rate is how far each axis follows the percentage. With {0, 0.5}, {1, 0} and 75,
// 150 of 200 points show: x 100..250, so 245 is green and 255 black.
struct Case {
    const char* name;
    bool horizontal;
    Point midpoint, rate;
    float percentage;
    std::vector<Probe> probes;
};

TEST_F(ProgressBarTest, RevealsThePictureFromTheMidpointAlongTheRate) {
    // Bars are placed by their lower-left corner at (100, 100): the horizontal one covers
    // x 100..300, y 100..120; the vertical one x 100..120, y 100..300.
    const Case cases[] = {
        {"left, 50%",
         true,
         {0, 0.5f},
         {1, 0},
         50,
         {{110, 110, kRed}, {195, 110, kRed}, {205, 110, kBlack}, {290, 110, kBlack}}},
        {"left, 75%",
         true,
         {0, 0.5f},
         {1, 0},
         75,
         {{110, 110, kRed}, {210, 110, kGreen}, {245, 110, kGreen}, {255, 110, kBlack}}},
        {"left, 0%", true, {0, 0.5f}, {1, 0}, 0, {{101, 110, kBlack}, {200, 110, kBlack}}},
        {"left, 100%", true, {0, 0.5f}, {1, 0}, 100, {{101, 110, kRed}, {298, 110, kGreen}}},
        {"bottom, 25%",
         false,
         {0.5f, 0},
         {0, 1},
         25,
         {{110, 105, kBlue}, {110, 145, kBlue}, {110, 155, kBlack}, {110, 290, kBlack}}},
        {"bottom, 75%",
         false,
         {0.5f, 0},
         {0, 1},
         75,
         {{110, 105, kBlue}, {110, 210, kGreen}, {110, 245, kGreen}, {110, 255, kBlack}}},
        {"top, 25%",
         false,
         {0, 1},
         {0, 1},
         25,
         {{110, 290, kGreen}, {110, 255, kGreen}, {110, 245, kBlack}, {110, 105, kBlack}}},
    };
    HeadlessHost host({800, 480});
    scene->addChild(ColorLayer::create(kBlack), -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBar* bar = ProgressBar::create(
            Sprite::createWithTexture(c.horizontal ? horizontalPicture() : verticalPicture()));
        // The bar's anchor starts at its centre; without this the probe points would be off by
        // half its size.
        bar->setAnchorPoint({0, 0});
        bar->setPosition(100, 100);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        scene->addChild(bar);
        Image shot = host.capture();
        // Several probes sit 5 points to either side of the expected edge. For "top, 25%" the bar
        // shows y 250..300, so 255 is green and 245 black.
        for (const Probe& p : c.probes) {
            Color4B got = at(shot, p.x, p.y);
            EXPECT_TRUE(near(got, p.expected))
                << "at (" << p.x << ", " << p.y << "): " << int(got.r) << "," << int(got.g) << ","
                << int(got.b);
        }
        // A bar left behind would show through where the next one is meant to be black.
        bar->removeFromParent();
    }
}

TEST_F(ProgressBarTest, PercentageIsClampedAndTheBarHasThePictureSize) {
    ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(horizontalPicture()));
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    EXPECT_EQ(bar->getAnchorPoint(), Point(0.5f, 0.5f));
    bar->setPercentage(150);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0);

    bar->setMidpoint({0.5f, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    // Half of the width is shown around the middle: x starts at 0.5 - 0.5 * 0.5 = 0.25 and is 0.5
    // wide. The rate of 0 on y leaves the full height showing.
    EXPECT_EQ(bar->revealedUnitRect(), Rect(0.25f, 0, 0.5f, 1))
        << "a centred midpoint grows both ways";
}

TEST_F(ProgressBarTest, BarOfAMissingPictureDrawsNothing) {
    HeadlessHost host({800, 480});
    scene->addChild(ColorLayer::create(kBlack), -1);
    ProgressBar* bar = ProgressBar::create(nullptr);
    // At 100 percent anything there was to draw would show, so a black pixel means that the bar
    // drew nothing.
    bar->setPercentage(100);
    scene->addChild(bar);
    EXPECT_EQ(bar->getContentSize(), Size());
    EXPECT_TRUE(near(at(host.capture(), 0, 0), kBlack));
}

}  // namespace

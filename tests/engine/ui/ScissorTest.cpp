/*
 * Checks on a software renderer that scissor rectangles behave as a stack. Pushing narrows the
 * active rectangle to its intersection with the new one, and popping brings the previous one back.
 * The tests compare the reported rectangle, then fill the whole target, so that the pixels show
 * what was really clipped.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/SdlRenderer.h"

using namespace engine;
using namespace uitest;

namespace {

// What a clipping layer does with the renderer's scissor, without any node: ask, narrow, restore.
TEST(ScissorTest, NestedRectanglesNarrowAndRestore) {
    auto renderer = SdlRenderer::createSoftware(200, 100, {200, 100});
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->isScissorEnabled());

    renderer->pushScissor(Rect(10, 10, 100, 60));
    renderer->pushScissor(Rect(50, 30, 100, 60));
    EXPECT_TRUE(renderer->isScissorEnabled());
    // x 10 to 110 and 50 to 150 share 50 to 110; y 10 to 70 and 30 to 90 share 30 to 70, hence 60
    // by 40.
    EXPECT_EQ(renderer->scissorRect(), Rect(50, 30, 60, 40)) << "the intersection of both";

    renderer->clear(kBlack);
    renderer->fillRect(AffineTransform::identity(), Rect(0, 0, 200, 100), kRed);
    Image shot = renderer->readPixels();
    EXPECT_TRUE(near(at(shot, 55, 35), kRed));
    EXPECT_TRUE(near(at(shot, 105, 65), kRed));
    EXPECT_TRUE(near(at(shot, 30, 35), kBlack)) << "inside the outer rectangle only";
    EXPECT_TRUE(near(at(shot, 130, 35), kBlack)) << "inside the inner rectangle only";

    renderer->popScissor();
    EXPECT_EQ(renderer->scissorRect(), Rect(10, 10, 100, 60));
    // There is no clear in between, so a pixel turning green proves that the outer rectangle clips
    // again.
    renderer->fillRect(AffineTransform::identity(), Rect(0, 0, 200, 100), kGreen);
    shot = renderer->readPixels();
    EXPECT_TRUE(near(at(shot, 30, 35), kGreen));
    EXPECT_TRUE(near(at(shot, 130, 35), kBlack));

    renderer->popScissor();
    EXPECT_FALSE(renderer->isScissorEnabled());
    renderer->popScissor();  // one pop too many changes nothing
    EXPECT_FALSE(renderer->isScissorEnabled());
}

TEST(ScissorTest, RectangleOutsideTheActiveOneDrawsNothing) {
    auto renderer = SdlRenderer::createSoftware(200, 100, {200, 100});
    ASSERT_TRUE(renderer);
    renderer->clear(kBlack);
    renderer->pushScissor(Rect(0, 0, 50, 50));
    // The two rectangles share no point; an empty intersection must block drawing, not count as
    // having no scissor.
    renderer->pushScissor(Rect(100, 60, 50, 30));
    EXPECT_TRUE(renderer->scissorRect().isEmpty());
    renderer->fillRect(AffineTransform::identity(), Rect(0, 0, 200, 100), kRed);
    Image shot = renderer->readPixels();
    for (auto [x, y] : {std::pair{10, 10}, {120, 70}, {190, 90}}) {
        EXPECT_TRUE(near(at(shot, x, y), kBlack)) << x << "," << y;
    }
}

}  // namespace

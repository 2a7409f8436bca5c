/*
 * Checks a digit label against a six-colour atlas built in memory, so that the colour found at a
 * captured pixel tells which glyph was drawn there. The lookup from character to atlas cell is
 * tested on its own first, then whole labels are added to the fixture's scene and captured through
 * a headless host. The last case asks for an atlas file that does not exist.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/DigitLabel.h"

using namespace engine;
using namespace uitest;

namespace {

class DigitLabelTest : public UiTest {};

// A 3 x 2 atlas of 10 x 10 cells for '0'..'5', each cell its own colour.
constexpr Color4B kCellColors[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                    {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};

Texture* atlas() {
    // The cell number is row * 3 + column: pixel (25, 12) gives 1 * 3 + 2 = 5, the colour of '5'.
    Image image(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) image.setPixel(x, y, kCellColors[(y / 10) * 3 + x / 10]);
    return Texture::create(std::move(image));
}

TEST_F(DigitLabelTest, EachCharacterSelectsItsAtlasCell) {
    DigitLabel* label = DigitLabel::createWithTexture("", atlas(), 10, 10, '0');
    struct Case {
        char c;
        Rect cell;
    };
    // '6' is one past the last cell and '/' is the character just before '0', so both ends of the
    // range are tried and must give an empty rect.
    const Case cases[] = {
        {'0', Rect(0, 0, 10, 10)},
        {'2', Rect(20, 0, 10, 10)},
        {'3', Rect(0, 10, 10, 10)},
        {'5', Rect(20, 10, 10, 10)},
        {'6', Rect()},
        {'/', Rect()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(label->cellRect(c.c), c.cell) << c.c;
    }
}

TEST_F(DigitLabelTest, DrawsTheGlyphsLeftToRightFromItsLowerLeftCorner) {
    HeadlessHost host({800, 480});
    // The black layer lies behind the label, so a point that no glyph covers reads as black.
    scene->addChild(ColorLayer::create(kBlack), -1);
    DigitLabel* label = DigitLabel::createWithTexture("40", atlas(), 10, 10, '0');
    label->setPosition(100, 100);
    scene->addChild(label);
    EXPECT_EQ(label->getContentSize(), Size(20, 10));

    Image shot = host.capture();
    // The label covers x 100..120 and y 100..110: two probes fall inside the glyphs, one to the
    // right of them and one below.
    EXPECT_TRUE(near(at(shot, 105, 105), kCellColors[4]));
    EXPECT_TRUE(near(at(shot, 115, 105), kCellColors[0]));
    EXPECT_TRUE(near(at(shot, 125, 105), kBlack));
    EXPECT_TRUE(near(at(shot, 105, 95), kBlack));

    // A character the atlas lacks leaves a gap; scaling grows the glyphs.
    label->setString("5?1");
    // At scale 2 each glyph is 20 points wide: '5' covers x 100..120, the gap 120..140 and '1'
    // 140..160. The content size stays unscaled and still counts the gap, 3 * 10 by 10.
    label->setScale(2.0f);
    EXPECT_EQ(label->getContentSize(), Size(30, 10));
    shot = host.capture();
    EXPECT_TRUE(near(at(shot, 110, 110), kCellColors[5]));
    EXPECT_TRUE(near(at(shot, 130, 110), kBlack));
    EXPECT_TRUE(near(at(shot, 150, 110), kCellColors[1]));
}

TEST_F(DigitLabelTest, MissingAtlasGivesAnEmptyLabel) {
    // The load is meant to fail, so logging is off just around it. The level is global and has to
    // go back up for the tests that follow.
    Log::setLevel(LogLevel::Off);
    DigitLabel* label = DigitLabel::create("123", "nowhere/suzi.png", 10, 10, '0');
    Log::setLevel(LogLevel::Warning);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getString(), "123");
    EXPECT_EQ(label->cellRect('1'), Rect());
    HeadlessHost host({800, 480});
    scene->addChild(label);
    host.capture();  // draws nothing and does not crash
}

}  // namespace

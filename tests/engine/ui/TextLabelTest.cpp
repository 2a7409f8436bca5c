/*
 * Follows text from font lookup through line breaking to the finished picture of a label. Line
 * breaking gets an artificial measuring function, so its expected lines do not depend on a font.
 * The label tests render real glyphs and judge them by the content size and by the bounds of the
 * visible pixels, with some slack for the shapes of the letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"

using namespace engine;
using namespace uitest;

namespace {

class TextLabelTest : public UiTest {};

// The columns and rows of a picture that hold ink (alpha above zero).
struct InkBounds {
    // The bounds start inside out, so the first inked pixel sets all four sides, and maxX stays at
    // -1 when there is none.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    bool empty() const { return maxX < 0; }
};

InkBounds ink(const Image& image) {
    InkBounds b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y).a > 0) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

const Image& glyphs(const TextLabel* label) {
    return label->getTexture()->image();
}

TEST_F(TextLabelTest, FontNamesMapToTheInstalledFonts) {
    EXPECT_EQ(FontLibrary::pathForName("Arial"), FontLibrary::kLiberationSans);
    // Different names may share one font; the name goes into the message to tell which of them
    // failed.
    for (const char* name : {"Thonburi", "Helvetica", ""}) {
        EXPECT_EQ(FontLibrary::pathForName(name), FontLibrary::kDejaVuSans) << name;
    }
    EXPECT_TRUE(FontLibrary::isAvailable("Arial", 22));
    EXPECT_TRUE(FontLibrary::isAvailable("Thonburi", 27));
    // Two different faces: the same text measures differently.
    EXPECT_NE(FontLibrary::lineWidth("Arial", 30, "Qorvaden"),
              FontLibrary::lineWidth("Thonburi", 30, "Qorvaden"));
}

TEST_F(TextLabelTest, WrapsWordsAndBreaksLongWordsBetweenCharacters) {
    // Ten units per byte make the widths easy to follow: "hello big" measures 90 and fits into
    // 100, "hello big world" measures 150 and does not.
    auto tenPerByte = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // Width 0 turns wrapping off, so only the line breaks in the text count, with \r\n as a single
    // one. A word wider than the limit starts on a new line and is cut: at 30, "cdefgh" becomes
    // "cde" and "fgh", and "x" no longer fits behind it.
    const Case cases[] = {
        {"hello world", 0, {"hello world"}},
        {"one\ntwo\r\nthree", 0, {"one", "two", "three"}},
        {"hello world", 60, {"hello", "world"}},
        {"hello big world", 100, {"hello big", "world"}},
        {"abcdefgh", 30, {"abc", "def", "gh"}},
        {"ab cdefgh x", 30, {"ab", "cde", "fgh", "x"}},
        {"\xc3\xa9\xc3\xa9", 25, {"\xc3\xa9", "\xc3\xa9"}},  // two-byte characters stay whole
        {"abc", 5, {"a", "b", "c"}},                         // narrower than any character
        {"", 50, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapText(c.text, c.width, tenPerByte), c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(TextLabelTest, LabelIsAsLargeAsItsText) {
    TextLabel* label = TextLabel::create("Hello", "Arial", 22);
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 30);
    EXPECT_GE(size.height, 20);
    EXPECT_LE(size.height, 30);
    EXPECT_FALSE(ink(glyphs(label)).empty());

    float oneLine = size.width;
    label->setString("Hello Hello");
    // Two words and a space should come out slightly more than twice as wide; 1.8 leaves some
    // slack.
    EXPECT_GT(label->getContentSize().width, oneLine * 1.8f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST_F(TextLabelTest, BoxAlignsTheTextInside) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool inkLeft, inkTop;  // which half of the box holds the ink
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, true},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, false},
        {TextHAlignment::Right, TextVAlignment::Top, false, true},
    };
    for (const Case& c : cases) {
        TextLabel* label = TextLabel::create("Hi", "Arial", 20, Size(300, 100), c.h, c.v);
        EXPECT_EQ(label->getContentSize(), Size(300, 100));
        InkBounds b = ink(glyphs(label));
        ASSERT_FALSE(b.empty());
        // Rightmost ink below 150 puts all of it in the left half; otherwise some ink must reach
        // the right half. The rows work the same way around 50.
        EXPECT_EQ(b.maxX < 150, c.inkLeft);
        EXPECT_EQ(b.maxY < 50, c.inkTop);  // picture rows run from the top
    }
    TextLabel* centred = TextLabel::create("Hi", "Arial", 20, Size(300, 100),
                                           TextHAlignment::Center, TextVAlignment::Center);
    InkBounds b = ink(glyphs(centred));
    // The middle of the ink is compared, with a tolerance because letters do not fill their line
    // box evenly.
    EXPECT_NEAR((b.minX + b.maxX) / 2.0, 150, 6);
    EXPECT_NEAR((b.minY + b.maxY) / 2.0, 50, 8);
}

TEST_F(TextLabelTest, NarrowColumnRunsTheTextDownOneCharacterPerLine) {
    // The loading tips' box: 26 wide, 306 high.
    TextLabel* label = TextLabel::create("ABCD", "Arial", 22, Size(26, 306), TextHAlignment::Center,
                                         TextVAlignment::Center);
    const int lineHeight = FontLibrary::lineHeight("Arial", 22);
    InkBounds b = ink(glyphs(label));
    ASSERT_FALSE(b.empty());
    // The ink spans three line steps plus the height of the last letter. Half a line is allowed as
    // slack: with a line height of 26, the span must exceed 65.
    EXPECT_GT(b.maxY - b.minY, 3 * lineHeight - lineHeight / 2) << "four lines, one letter each";
    EXPECT_LT(b.maxX - b.minX, 26);
}

TEST_F(TextLabelTest, MissingFontGivesAnEmptyLabelAndOneLogLine) {
    // Silences the expected message. Problems are still counted while the log is off, so a count
    // of 1 shows that the second label with the same font reported nothing new.
    Log::setLevel(LogLevel::Off);
    Log::resetProblemCount();
    TextLabel* label = TextLabel::create("Hello", "nowhere/missing.ttf", 20);
    TextLabel* again = TextLabel::create("Hello", "nowhere/missing.ttf", 20);
    // The level is shared by the whole program, so it is raised again before any check can end the
    // test.
    Log::setLevel(LogLevel::Warning);
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(again->getContentSize(), Size());
    EXPECT_EQ(Log::problemCount(), 1);
    // A box keeps its size.
    TextLabel* boxed =
        TextLabel::create("Hello", "nowhere/missing.ttf", 20, Size(100, 30), TextHAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(100, 30));
}

}  // namespace

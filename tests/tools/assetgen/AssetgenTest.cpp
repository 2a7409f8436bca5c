// The resource generator's building blocks: shapes and blending, the plist and frame-list
// writers, the atlas packer, the wave encoder, the authored text files, and that a plan gives the
// same bytes whatever the number of threads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <pugixml.hpp>

#include "tools/assetgen/core/Audio.h"
#include "tools/assetgen/core/Canvas.h"
#include "tools/assetgen/core/FrameList.h"
#include "tools/assetgen/core/Plan.h"
#include "tools/assetgen/core/Plist.h"
#include "tools/assetgen/core/Text.h"
#include "tools/assetgen/families/TextFiles.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Pixels are judged at their centres: (20, 6) has its centre at (20.5, 6.5), 13.5 from the middle,
// so an outline that runs inward from radius 15 to 12 covers it. The centre of (1, 1) is about 26
// away, well outside.
TEST(Canvas, CircleIsFilledInsideClearOutsideAndOutlinedAtItsEdge) {
    Canvas c(40, 40);
    c.circle(20, 20, 15, Color4B{0, 200, 0, 255}, Color4B{10, 10, 10, 255}, 3);
    EXPECT_EQ(c.image().pixel(20, 20), (Color4B{0, 200, 0, 255}));
    EXPECT_EQ(c.image().pixel(20, 6), (Color4B{10, 10, 10, 255}));  // inside the 3-pixel band
    EXPECT_EQ(c.image().pixel(1, 1).a, 0);
    // The edge is anti-aliased: a pixel the rim crosses is partly covered.
    const uint8_t rim = c.image().pixel(9, 9).a;  // centre 14.85 from the middle: 65 % covered
    // By distance the cover is 15 - 14.85 + 0.5 = 0.65, an alpha near 166. The test asks just for
    // something between empty and full, so a slightly different edge formula still passes.
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255);
}

TEST(Canvas, TransparentFillDrawsTheOutlineBandAlone) {
    Canvas c(40, 40);
    // The rectangle is as large as the canvas, so an outline drawn outward would be lost. Pixel
    // (1, 20) lies 1.5 from the left edge, inside the 4-wide band.
    c.rect({0, 0, 40, 40}, Color4B{0, 0, 0, 0}, Color4B{255, 0, 0, 255}, 4);
    EXPECT_EQ(c.image().pixel(1, 20), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(c.image().pixel(20, 20).a, 0);
}

TEST(Canvas, HalfCoverageBlendsHalfway) {
    Canvas c(2, 2);
    c.clear({0, 0, 0, 255});
    // Half cover over opaque black gives half of each channel: 200, 100, 50 become 100, 50, 25.
    // The tolerance of 1 leaves the rounding open, while alpha must stay exactly 255.
    c.blend(0, 0, {200, 100, 50, 255}, 0.5f);
    const Color4B p = c.image().pixel(0, 0);
    EXPECT_NEAR(p.r, 100, 1);
    EXPECT_NEAR(p.g, 50, 1);
    EXPECT_NEAR(p.b, 25, 1);
    EXPECT_EQ(p.a, 255);
    c.blend(5, 5, {255, 255, 255, 255}, 1);  // outside: ignored
}

TEST(Canvas, GradientRunsFromTopToBottom) {
    const Paint p = Paint::vertical(0, 10, {0, 0, 0, 255}, {200, 200, 200, 255});
    EXPECT_EQ(p.at(0, 0).r, 0);
    EXPECT_NEAR(p.at(0, 5).r, 100, 1);
    EXPECT_EQ(p.at(0, 20).r, 200);  // clamped past the end
}

TEST(Plist, WritesTypedValuesInOrderAndEscapesText) {
    PlistDict d;
    // "b" is set before "a" on purpose: a writer that sorted its keys would swap the first two
    // entries and fail.
    d.set("b", 2).set("a", 0.5).set("name", "x<y & \"z\"").set("flag", true);
    const std::string xml = writePlist(d);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::vector<std::pair<std::string, std::string>> entries;
    for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k;
         k = k.next_sibling("key")) {
        // A plist dict alternates key and value elements, so the value is the key's next sibling.
        // Joining tag and text as "integer:2" checks type and value together; the flag is an empty
        // element, hence "true:" with nothing after it. pugixml undoes the escaping, so the name
        // compares with the raw text.
        entries.emplace_back(k.text().get(), std::string(k.next_sibling().name()) + ":" +
                                                 k.next_sibling().text().get());
    }
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"b", "integer:2"}));
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"a", "real:0.5"}));
    EXPECT_EQ(entries[2], (std::pair<std::string, std::string>{"name", "string:x<y & \"z\""}));
    EXPECT_EQ(entries[3].second, "true:");
}

TEST(FrameList, PackedFramesDoNotOverlapAndListTheirRectangles) {
    std::vector<std::pair<std::string, engine::Image>> pictures;
    for (int i = 0; i < 12; ++i) {
        // Sizes run from 30x20 to 107x53, all different, so a frame matched with the wrong picture
        // shows up in its width. The widest is still narrower than the 128 handed to the packer.
        pictures.emplace_back("p" + std::to_string(i) + ".png",
                              engine::Image(30 + 7 * i, 20 + 3 * i, {255, 0, 0, 255}));
    }
    const PackedAtlas packed = packAtlas(pictures, "sheet.png", 128);
    ASSERT_EQ(packed.frames.frames.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Frame& a = packed.frames.frames[i];
        EXPECT_EQ(a.w, pictures[i].second.width());
        EXPECT_LE(a.x + a.w, packed.atlas.width());
        EXPECT_LE(a.y + a.h, packed.atlas.height());
        // The red corner shows that the picture was really copied to the place its frame names,
        // not just listed there.
        EXPECT_EQ(packed.atlas.pixel(a.x, a.y), (Color4B{255, 0, 0, 255}));
        for (std::size_t j = 0; j < i; ++j) {
            const Frame& b = packed.frames.frames[j];
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching edges are allowed, as x + w is the first column past the frame. With
            // j < i the 12 frames give 66 pairs, each tested once.
            const bool apart =
                a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(writeFrameList(packed.frames).c_str()));
    pugi::xml_node dict = doc.child("plist").child("dict");
    // child() returns the first match, so this also fixes the order: the texture entry must come
    // first in the dict.
    EXPECT_STREQ(dict.child("key").text().get(), "texture");
    EXPECT_STREQ(dict.child("string").text().get(), "sheet.png");
}

TEST(Audio, WaveHeaderDescribesSixteenBitMonoPcm) {
    Pcm pcm(0.5f);
    // Samples are two bytes each after a 44-byte header, so samples 10 and 11 are found at bytes
    // 44 + 20 and 44 + 22 below.
    pcm.samples()[10] = 1.0f;
    pcm.samples()[11] = -1.0f;
    const std::vector<unsigned char> wav = pcm.encodeWav();
    ASSERT_EQ(wav.size(), 44 + 2 * pcm.size());
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // Reads a little-endian number by going from its last byte to its first. The rate 22050 is
    // 0x5622, stored as 22 56 00 00, and is put together as 0, 0, 0x56, 0x5622.
    auto le = [&](std::size_t at, int bytes) {
        unsigned v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | wav[at + i];
        return v;
    };
    EXPECT_EQ(le(20, 2), 1u);  // PCM
    EXPECT_EQ(le(22, 2), 1u);  // mono
    EXPECT_EQ(le(24, 4), 22050u);
    EXPECT_EQ(le(34, 2), 16u);
    EXPECT_EQ(le(40, 4), 2 * pcm.size());
    EXPECT_EQ(le(44 + 20, 2), 32767u);  // full scale, both signs
    // 0x8001 is -32767 in two's complement, so the scale is the same for both signs and -32768 is
    // not used for -1.0.
    EXPECT_EQ(le(44 + 22, 2), 0x8001u);
}

TEST(Audio, LoopedMixWrapsTheTailToTheStart) {
    Pcm loop(1.0f);
    Pcm note(0.5f);
    for (float& s : note.samples()) s = 0.25f;
    // The note covers 0.75 s to 1.25 s of a one-second loop: 0.75 to the end, then 0 to 0.25 after
    // wrapping. So 0.8 and 0.1 hold the note and 0.5 stays silent.
    loop.mixLooped(note, 0.75f);
    EXPECT_FLOAT_EQ(loop.samples()[static_cast<std::size_t>(0.8f * kSampleRate)], 0.25f);
    EXPECT_FLOAT_EQ(loop.samples()[static_cast<std::size_t>(0.1f * kSampleRate)],
                    0.25f);  // wrapped
    EXPECT_FLOAT_EQ(loop.samples()[static_cast<std::size_t>(0.5f * kSampleRate)], 0.0f);
    EXPECT_EQ(loop.size(), static_cast<std::size_t>(kSampleRate));  // length kept
}

TEST(TextFiles, FilterWordsGetCarriageReturnLineFeedAndBlankLinesAreDropped) {
    // The input mixes the cases: a comment line, a line that already ends in CR LF and must not
    // get a second CR, an empty line, a line of spaces, and a line with a bare LF.
    EXPECT_EQ(normaliseFilterWords("# comment\nabc\r\n\n  \nxyz\n"), "abc\r\nxyz\r\n");
    EXPECT_EQ(normaliseFilterWords(""), "");
}

TEST(TextFiles, TipsNeedAllEighteenKeys) {
    // The closing tags are left off so that the same text can be finished twice, once whole and
    // once cut short before key 17.
    std::string tips = "<plist><dict>";
    for (int i = 0; i < 18; ++i) {
        tips += "<key>" + std::to_string(i) + "</key><string>tip</string>";
    }
    EXPECT_EQ(checkTips(tips + "</dict></plist>"), "");
    const std::string missing = tips.substr(0, tips.find("<key>17</key>")) + "</dict></plist>";
    // An empty result means the tips are accepted; otherwise it is a message, which must name the
    // missing key in quotes.
    EXPECT_NE(checkTips(missing).find("\"17\""), std::string::npos);
    EXPECT_NE(checkTips("not xml <"), "");
}

TEST(Text, DrawsGlyphsIntoTheBox) {
    if (!fontsAvailable()) {
        GTEST_SKIP() << "fonts-liberation2 / fonts-dejavu-core not installed";
    }
    Canvas c(120, 40);
    TextStyle style;
    style.size = 30;
    EXPECT_GT(drawText(c, "Hello world, this wraps", c.bounds(), style), 0);
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        // Counts the pixels with any ink. Over 100 of the 4800 shows that glyphs were drawn,
        // without tying the test to one font's exact shapes.
        for (int x = 0; x < 120; ++x) {
            inked += c.image().pixel(x, y).a > 0;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(drawText(c, "", c.bounds(), style), 0);
}

// Reads a folder into a map from relative path to content. Relative keys let trees under different
// folders compare equal, and the sorted map hides the unspecified order of directory iteration.
std::map<std::string, std::string> treeBytes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            out[fs::relative(e.path(), dir).string()] =
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }
    return out;
}

void smallPlan(Plan& plan) {
    // Four spark pictures with radii 4, 7, 10 and 13, one panel and one sound make the six files
    // the plan test counts.
    plan.sequence("fx/spark", 4, 32, 32, [](Canvas& c, int i, int) {
        c.circle(16, 16, 4.0f + 3 * i, Color4B{255, 200, 0, 255});
    });
    plan.picture("ui/panel.png", 64, 32, [](Canvas& c) {
        c.roundRect(c.bounds(), 8, Paint::vertical(0, 32, {0, 0, 255, 255}, {0, 0, 60, 255}));
    });
    // The noise draws on the random generator it is handed, so its bytes would change if those
    // draws depended on the order of the threads.
    plan.sound("sfx/noise.mp3", [](engine::Random& r) { return noise(0.1f, Envelope{}, r); });
}

TEST(Plan, SameBytesWhateverTheNumberOfThreads) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path base =
        fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    std::map<std::string, std::string> results[2];
    for (int run = 0; run < 2; ++run) {
        Options options;
        options.outDir = (base / std::to_string(run)).string();
        Plan plan(options);
        smallPlan(plan);
        ASSERT_EQ(plan.run(run == 0 ? 1 : 6), 0);
        results[run] = treeBytes(options.outDir);
    }
    // Both trees are in memory by now, so the folder can go before the comparison.
    fs::remove_all(base);
    EXPECT_EQ(results[0].size(), 6u);
    EXPECT_TRUE(results[0].count("sfx/noise.wav"));  // sounds keep their stem, as ".wav"
    EXPECT_EQ(results[0], results[1]);
}

TEST(Plan, TwoGeneratorsOfOnePathFailTheRun) {
    Options options;  // no output folder: nothing is written
    Plan plan(options);
    // Both jobs draw the same thing, and the run must still fail: it is the shared path that
    // counts, not a difference in content.
    plan.picture("a.png", 4, 4, [](Canvas&) {});
    plan.picture("a.png", 4, 4, [](Canvas&) {});
    EXPECT_GT(plan.run(2), 0);
}

}  // namespace
}  // namespace assetgen

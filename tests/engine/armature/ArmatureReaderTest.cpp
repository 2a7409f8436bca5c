/*
 * Reads armature descriptions through ArmatureReader, from fixture files and from JSON literals,
 * and checks the data that comes out. Text that is no complete JSON object gives nothing at all,
 * while a faulty part inside a readable description is dropped or replaced by a default. The tests
 * that count logged problems first reset the once-only memory of Log, because a fault already
 * reported would not count again.
 */
#include "engine/armature/ArmatureReader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Null stands for both a failed parse and a count other than one, so a caller's single null check
// also proves that the faulty armatures were dropped. The shared pointer keeps the armature alive
// after the parsed file is gone.
std::shared_ptr<const ArmatureData> onlyArmature(const std::string& json) {
    auto file = ArmatureReader::parse(json, "test");
    if (!file || file->armatures.size() != 1)
        return nullptr;
    return file->armatures.front();
}

}  // namespace

TEST(ArmatureReader, ReadsTheTwoBoneFixture) {
    auto file = ArmatureReader::load(QV_TEST_DATA_DIR "/twobone.json");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->armatures.size(), 1u);
    const ArmatureData& a = *file->armatures[0];
    EXPECT_EQ(a.name, "twobone");
    ASSERT_EQ(a.bones.size(), 2u);
    EXPECT_EQ(a.boneIndex("arm"), 1);
    // A parent is an index into the same bones list, here 0 for the first bone.
    EXPECT_EQ(a.bones[1].parent, 0);
    EXPECT_EQ(a.bones[1].rest, (BoneTransform{10, 20, 0, 1, 1}));
    ASSERT_EQ(a.bones[1].displays.size(), 2u);
    EXPECT_EQ(a.bones[1].displays[0].frame, "tb_arm.png");
    EXPECT_EQ(a.bones[1].displays[0].anchor, (Point{0.0f, 0.5f}));
    EXPECT_EQ(a.bones[1].displays[1].anchor, (Point{0.5f, 0.5f}));
    // z 0 before z 1, whatever the list order.
    EXPECT_EQ(a.drawOrder, (std::vector<int>{1, 0}));

    ASSERT_EQ(a.movements.size(), 3u);
    const MovementData& raise = a.movements[1];
    EXPECT_EQ(raise.name, "raise");
    EXPECT_EQ(raise.frames, 20);
    EXPECT_FALSE(raise.loop);
    // Timelines are indexed by bone, so [1] holds the keys of the arm.
    ASSERT_EQ(raise.timelines[1].size(), 3u);
    EXPECT_EQ(raise.timelines[1][1].display, 1);
    EXPECT_EQ(raise.timelines[1][1].ease, Ease::Step);
    // A key that names no display is kept apart from one that hides the bone with -1, which is why
    // the field is optional.
    EXPECT_FALSE(raise.timelines[1][2].display.has_value());
    EXPECT_TRUE(a.movements[2].timelines[0].empty());
}

TEST(ArmatureReader, MalformedTextYieldsNothing) {
    // Valid JSON is not enough: the list, the number and the string are refused because the top
    // level must be an object. The last case is a whole object with text left over after it.
    const char* cases[] = {
        "", "not json", "[1, 2]", "42", "{\"armatures\": [", "\"text\"", "{} trailing",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(ArmatureReader::parse(text, "bad")) << text;
    }
    // Deeper than any description: refused instead of recursed into.
    std::string deep(100000, '[');
    EXPECT_FALSE(ArmatureReader::parse(deep, "deep"));
}

TEST(ArmatureReader, MissingFileYieldsNothing) {
    EXPECT_FALSE(ArmatureReader::load(QV_TEST_DATA_DIR "/no-such-armature.json"));
}

TEST(ArmatureReader, FaultyPartsAreSkippedOrDefaulted) {
    Log::resetOnce();
    // Read after the reset and compared only by its growth, so problems logged by earlier tests do
    // not matter.
    int problemsBefore = Log::problemCount();
    auto a = onlyArmature(R"({
      "armatures": [
        { "name": "a", "bones": [
          { "name": "root", "x": "far", "scaleX": true, "displays": [ 3, {"x": 1}, "ok.png" ] },
          { "x": 5 },
          { "name": "root" },
          { "name": "orphan", "parent": "later", "z": 1e300 },
          { "name": "later", "display": -7 },
          7
        ] },
        { "bones": [] },
        "armature"
      ],
      "animations": [
        { "name": "nobody", "movements": [ {} ] },
        { "name": "a", "movements": [
          { "name": "m", "frames": -3, "loop": "yes", "bones": {
              "ghost": [ { "frame": 0 } ],
              "root": [ { "frame": 99, "x": 2 }, { "frame": 0, "x": 1 }, { "frame": 0, "x": 4 },
                        { "frame": 0.5, "ease": "wobble", "display": "one" } ],
              "later": { "frame": 0 } } },
          "not a movement",
          { "frames": 1e12 }
        ] },
        { "name": "a", "movements": [ {}, {}, {}, {} ] }
      ]
    })");
    ASSERT_TRUE(a);
    EXPECT_GT(Log::problemCount(), problemsBefore);

    // Six entries were given. The one without a name, the second root and the number 7 are
    // dropped.
    ASSERT_EQ(a->bones.size(), 3u);  // root, orphan, later
    const BoneData& root = a->bones[0];
    // A string for x and a boolean for scaleX are not numbers, so both fields fall back to the
    // default transform.
    EXPECT_EQ(root.rest, BoneTransform{});
    ASSERT_EQ(root.displays.size(), 1u);
    EXPECT_EQ(root.displays[0].frame, "ok.png");
    EXPECT_EQ(a->bones[1].name, "orphan");
    // The parent named here exists but is listed after its child, and the reader leaves -1 instead
    // of linking forward.
    EXPECT_EQ(a->bones[1].parent, -1);
    EXPECT_EQ(a->bones[2].display, -1);

    // Bad movements keep their place so indices do not shift; the second animation is ignored.
    ASSERT_EQ(a->movements.size(), 3u);
    const MovementData& m = a->movements[0];
    // A length of -3 is raised to 1, and a loop value that is no boolean becomes true.
    EXPECT_EQ(m.frames, 1);
    EXPECT_TRUE(m.loop);
    const std::vector<Keyframe>& keys = m.timelines[0];
    // frame 99 clamped to 1; the two keys at frame 0 (and 0.5, floored) collapse to the last one
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].frame, 0);
    // The key at 0.5 has no x, so 0 shows that the last key replaces the earlier ones whole; a
    // merge would have left 1 or 4.
    EXPECT_EQ(keys[0].delta.x, 0.0f);
    EXPECT_EQ(keys[0].ease, Ease::Linear);
    EXPECT_FALSE(keys[0].display.has_value());
    EXPECT_EQ(keys[1].frame, 1);
    EXPECT_EQ(keys[1].delta.x, 2.0f);
    // Keys must come as a list; the lone object given for this bone is ignored.
    EXPECT_TRUE(m.timelines[2].empty());
    EXPECT_EQ(a->movements[1].frames, 1);
    // Even the entry that was no movement gets one timeline per bone, so indexing by bone stays in
    // range.
    EXPECT_EQ(a->movements[1].timelines.size(), 3u);
    // The length of 1e12 is capped at 1048576.
    EXPECT_EQ(a->movements[2].frames, 1 << 20);
}

TEST(ArmatureReader, SameFaultIsLoggedOnce) {
    Log::resetOnce();
    const char* text = R"({"armatures": [{"name": "a", "bones": [{"x": 1}, {"y": 2}]}]})";
    int before = Log::problemCount();
    ArmatureReader::parse(text, "once");
    ArmatureReader::parse(text, "once");
    // Two unnamed bones parsed twice make four occurrences of the fault, yet the count rises by
    // one.
    EXPECT_EQ(Log::problemCount(), before + 1);
}

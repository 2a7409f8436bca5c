/*
 * Parses scene files from text and checks the resulting document: a flat list of nodes, timelines
 * with tracks and callbacks, and a list of problems. Faults do not stop the parser; it records
 * them in the problems and still delivers a document with at least one node. The tests cover a
 * complete fixture file, the sorting by time, one message for each kind of fault, and the limit on
 * nesting.
 */
#include "engine/scenefile/SceneDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace engine;

namespace {

std::shared_ptr<const SceneDocument> parse(const std::string& text) {
    return SceneDocument::parse(text, "test.ccbi");
}

// Looks for a part of a message, so that a case need only quote the words that tell its fault from
// the others.
bool hasProblem(const SceneDocument& doc, const std::string& part) {
    for (const std::string& p : doc.problems) {
        if (p.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// Reads the whole file into a string. A file that cannot be opened gives an empty string, so the
// failure shows up in the checks on the parsed document.
std::string fixture(const char* name) {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SceneDocumentTest, ReadsNodesAndTimelines) {
    auto doc = parse(fixture("timelines.ccbi"));
    // The message is evaluated only when the check fails, and then the list has an entry for
    // front() to return.
    EXPECT_TRUE(doc->problems.empty()) << doc->problems.front();
    EXPECT_EQ(doc->className, "TestScreen");
    ASSERT_EQ(doc->nodes.size(), 5u);
    // Children are indices into doc->nodes, with the root at index 0. findNode returns the same
    // kind of index, so "fader" at 2 is the root's second child.
    EXPECT_EQ(doc->nodes[0].children, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(doc->findNode("fader"), 2);
    EXPECT_EQ(doc->nodes[2].type, SceneNodeType::ColorLayer);

    int t = doc->findTimeline("Default Timeline");
    // The index is used on the next line, so the test must stop here if the name was not found.
    ASSERT_GE(t, 0);
    const SceneTimeline& tl = doc->timelines[t];
    EXPECT_EQ(tl.length, 1.0f);
    EXPECT_EQ(tl.chain, "Untitled Timeline2");
    ASSERT_EQ(tl.tracks.size(), 2u);
    EXPECT_EQ(tl.tracks[1].property, TimelineProperty::Opacity);
    // Which member of a keyframe's value counts depends on the property: a number such as opacity
    // lies in x, visibility in flag and a picture name in frame.
    EXPECT_EQ(tl.tracks[1].keyframes.back().value.x, 0.0f);
    ASSERT_EQ(tl.callbacks.size(), 2u);
    EXPECT_EQ(tl.callbacks[1].name, "over");

    const SceneTimeline& second = doc->timelines[doc->findTimeline("Untitled Timeline2")];
    ASSERT_EQ(second.tracks.size(), 2u);
    // A track holds the index of its node, not its id: the parser has already resolved the name.
    EXPECT_EQ(second.tracks[0].node, doc->findNode("lamp"));
    EXPECT_FALSE(second.tracks[0].keyframes[0].value.flag);
    EXPECT_EQ(second.tracks[1].keyframes[0].value.frame, "pics/blue.png");
    EXPECT_EQ(second.callbacks[0].target, SceneTarget::Owner);
}

// The keyframes stand in the file at times 2, 0, 1 and come out as 0, 1, 2, so the middle one has
// the value 10. The callbacks b (2), a (1), c (2) come out as a, b, c.
TEST(SceneDocumentTest, SortsKeyframesAndCallbacksByTime) {
    auto doc = parse(R"({ "root": { "type": "node", "id": "n" },
      "timelines": [ { "name": "T", "length": 2,
        "tracks": [ { "node": "n", "property": "rotation", "keyframes": [
            { "time": 2, "value": 20 }, { "time": 0, "value": 0 }, { "time": 1, "value": 10 } ] } ],
        "callbacks": [ { "time": 2, "name": "b" }, { "time": 1, "name": "a" },
                       { "time": 2, "name": "c" } ] } ] })");
    ASSERT_EQ(doc->timelines.size(), 1u);
    const SceneTimeline& tl = doc->timelines[0];
    ASSERT_EQ(tl.tracks[0].keyframes.size(), 3u);
    EXPECT_EQ(tl.tracks[0].keyframes[1].value.x, 10.0f);
    EXPECT_EQ(tl.callbacks[0].name, "a");
    EXPECT_EQ(tl.callbacks[1].name, "b");  // equal times keep the file's order
    EXPECT_EQ(tl.callbacks[2].name, "c");
}

TEST(SceneDocumentTest, ReportsWhatItCannotUse) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Each case pairs a text with a part of the message it must cause. The "wrong kind" case gives
    // the boolean property "visible" the number 1, and the "after the end" case puts a callback at
    // time 5 on a timeline of length 1.
    const Case cases[] = {
        {R"({ "root": { "type": "node", "positon": [1, 2] } })", "unknown key \"positon\""},
        {R"({ "root": { "type": "hologram" } })", "unknown node type"},
        {R"({ "root": { "type": "node" }, "timelines": [ { "name": "T", "length": 1,
             "tracks": [ { "node": "ghost", "property": "position",
                           "keyframes": [ { "time": 0, "value": [0, 0] } ] } ] } ] })",
         "missing node \"ghost\""},
        {R"({ "root": { "type": "node", "id": "n" }, "timelines": [ { "name": "T", "length": 1,
             "tracks": [ { "node": "n", "property": "skew",
                           "keyframes": [ { "time": 0, "value": 1 } ] } ] } ] })",
         "unknown property"},
        {R"({ "root": { "type": "node", "id": "n" }, "timelines": [ { "name": "T", "length": 1,
             "tracks": [ { "node": "n", "property": "visible",
                           "keyframes": [ { "time": 0, "value": 1 } ] } ] } ] })",
         "wrong kind"},
        {R"({ "root": { "type": "node" }, "timelines": [ { "name": "T", "chain": "U" } ] })",
         "missing timeline \"U\""},
        {R"({ "root": { "type": "node" }, "timelines": [ { "name": "T", "length": 1,
             "callbacks": [ { "time": 5, "name": "late" } ] } ] })",
         "after the end"},
        {R"({ "root": { "type": "node" }, "autoPlay": "Nope" })", "\"autoPlay\""},
        {R"({ "root": { "type": "node", "children": [ { "type": "node", "id": "a" },
             { "type": "node", "id": "a" } ] } })",
         "repeats"},
        {R"({ "version": 3, "root": { "type": "node" } })", "version 3"},
        {R"({ "root": { "type": "sceneFile" } })", "needs \"file\""},
        {R"([1, 2, 3])", "not a JSON object"},
        {R"({ "root": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Even text that is not JSON yields a document to look at; the fault is then found in its
        // problems.
        auto doc = parse(c.json);
        EXPECT_TRUE(hasProblem(*doc, c.problem));
        ASSERT_FALSE(doc->nodes.empty());  // there is always a root to build
    }
}

// The text holds a chain of 101 nodes, 100 with one child each and the innermost one. Each level
// adds one node, so the number of nodes kept equals the number of levels followed. The test needs
// kMaxDepth to be below 101, or nothing would be cut off.
TEST(SceneDocumentTest, DeepNestingIsCutOffNotFollowed) {
    std::string json = R"({ "root": )";
    const int depth = 100;  // within the JSON reader's own nesting limit
    for (int i = 0; i < depth; ++i) json += R"({ "type": "node", "children": [ )";
    json += R"({ "type": "node" })";
    for (int i = 0; i < depth; ++i) json += " ] }";
    json += " }";
    auto doc = parse(json);
    EXPECT_TRUE(hasProblem(*doc, "deeper than"));
    EXPECT_EQ(static_cast<int>(doc->nodes.size()), SceneDocument::kMaxDepth);
}

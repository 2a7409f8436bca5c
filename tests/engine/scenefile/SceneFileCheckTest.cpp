/*
 * Runs the static check and the text description over scene files without building any nodes from
 * them in the tests. The check gathers the problems of the parsed document, the files it refers to
 * that are absent from the resource tree, and the problems of the scene files it embeds. Each test
 * gets its document through the scene file cache, either from a copied fixture file or from one
 * that writeScene has just put into the tree.
 */
#include "engine/scenefile/SceneFileCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "SceneFileFixture.h"

using namespace engine;
using namespace scenefile_test;

namespace {

class SceneFileCheckTest : public SceneFileTest {
protected:
    std::vector<std::string> check(const std::string& name) {
        return checkSceneFile(*SceneFileCache::getInstance().get(name));
    }
};

// True as soon as one message contains the part; the order and the number of the messages do not
// matter.
bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems) {
        if (p.find(part) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

TEST_F(SceneFileCheckTest, AFixtureWithEverythingInPlaceHasNoProblems) {
    EXPECT_TRUE(check("screen.ccbi").empty());  // the embedded badge.ccbi included
    EXPECT_TRUE(check("timelines.ccbi").empty());
}

TEST_F(SceneFileCheckTest, ReportsWhatTheReaderWouldBuildAround) {
    // This file is faulty only inside, so its message shows that the check follows embedded files
    // and puts the inner file's name in front.
    writeScene("inner.ccbi", R"({ "root": { "type": "sprite", "picture": "pics/gone.png" } })");
    writeScene("faulty.ccbi", R"({ "root": { "type": "node", "children": [
      { "type": "sprite", "id": "s", "picture": "pics/missing.png" },
      { "type": "hologram" },
      { "type": "menuItemImage", "normal": "pics/red.png", "selected": "pics/nope.png" },
      { "type": "particleSystem", "file": "fx/none.plist" },
      { "type": "sceneFile", "file": "absent.ccbi" },
      { "type": "sceneFile", "file": "inner.ccbi" } ] },
      "frameLists": [ "lists/none.plist" ],
      "timelines": [ { "name": "T", "length": 1, "tracks": [
        { "node": "ghost", "property": "position", "keyframes": [ { "time": 0, "value": [0, 0] } ] },
        { "node": "s", "property": "frame", "keyframes": [ { "time": 0, "value": "pics/none.png" } ] }
      ] } ] })");
    std::vector<std::string> problems = check("faulty.ccbi");
    EXPECT_TRUE(mentions(problems, "\"pics/missing.png\" is not in the resource tree"));
    EXPECT_TRUE(mentions(problems, "unknown node type \"hologram\""));
    EXPECT_TRUE(mentions(problems, "\"pics/nope.png\""));
    EXPECT_TRUE(mentions(problems, "particle file \"fx/none.plist\""));
    EXPECT_TRUE(mentions(problems, "embedded file \"absent.ccbi\""));
    EXPECT_TRUE(mentions(problems, "inner.ccbi: a sprite: picture \"pics/gone.png\""));
    EXPECT_TRUE(mentions(problems, "frame list \"lists/none.plist\""));
    EXPECT_TRUE(mentions(problems, "missing node \"ghost\""));
    EXPECT_TRUE(mentions(problems, "timeline \"T\": picture \"pics/none.png\""));
    // This picture exists and sits in the same menu item as the missing pics/nope.png, so only the
    // missing one of the two may be named.
    EXPECT_FALSE(mentions(problems, "pics/red.png"));
}

// The check goes from a.ccbi to b.ccbi and meets a.ccbi again. It must stop there with a single
// message that names the file closing the circle; without that stop the two would be followed
// without end.
TEST_F(SceneFileCheckTest, AFileThatEmbedsItselfIsReportedOnce) {
    writeScene("a.ccbi", R"({ "root": { "type": "node", "children": [
      { "type": "sceneFile", "file": "b.ccbi" } ] } })");
    writeScene("b.ccbi", R"({ "root": { "type": "node", "children": [
      { "type": "sceneFile", "file": "a.ccbi" } ] } })");
    std::vector<std::string> problems = check("a.ccbi");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "a.ccbi: embeds itself");
}

TEST_F(SceneFileCheckTest, DescribesTheTreeWithTagsAndTheTimelinesWithCallbacks) {
    std::string text = describeSceneFile(*SceneFileCache::getInstance().get("screen.ccbi"));
    EXPECT_NE(text.find("screen.ccbi (class TestScreen)"), std::string::npos);
    // The match takes in the leading spaces and the line break, so it also pins the indentation of
    // a nested node and that nothing follows the picture.
    EXPECT_NE(text.find("      sprite \"icon\" tag 21 picture pics/blue.png\n"), std::string::npos);
    EXPECT_NE(text.find("selector On4 (owner)"), std::string::npos);
    // Times are printed with two decimals, and the timeline that starts by itself carries a mark.
    EXPECT_NE(text.find("\"Default Timeline\" 0.50 s (auto-play)"), std::string::npos);
    EXPECT_NE(text.find("callback \"over\" at 0.50 s (root)"), std::string::npos);
}

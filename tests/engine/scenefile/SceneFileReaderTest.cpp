/*
 * Reads scene files into live node trees and checks what the reader builds, binds and starts. A
 * read takes the parsed document from the cache, makes the nodes through the registered classes,
 * binds members, properties and selectors, attaches a timeline player, starts the auto-play
 * timeline and tells the nodes that they have loaded. Tests that only look at the tree hold the
 * root in a RefPtr; those that need time to pass add it to the running scene and step frames.
 * Faulty input must still give a root, together with logged problems.
 */
#include "engine/scenefile/SceneFileReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SceneFileFixture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextLabel.h"

using namespace engine;
using namespace scenefile_test;

namespace {

class SceneFileReaderTest : public SceneFileTest {};

}  // namespace

TEST_F(SceneFileReaderTest, BuildsTheTreeWithTagsPlacementAndLook) {
    SceneFileReader reader;
    // The root is not added to a scene here, so the RefPtr keeps it alive.
    RefPtr<Node> root(reader.read("screen.ccbi"));
    // The file names "TestScreen" as its class, and the loader registered by the fixture turns
    // that name into the object.
    ASSERT_NE(dynamic_cast<TestScreen*>(root.get()), nullptr);
    EXPECT_EQ(root->getContentSize(), (Size{800, 480}));

    auto* backdrop = dynamic_cast<ColorLayer*>(root->getChildByTag(10));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getZOrder(), -1);
    EXPECT_EQ(backdrop->getColor(), (Color3B{20, 20, 20}));
    // No frame has been stepped yet: the read itself starts the timeline and applies its first
    // values, so a faded-out node does not flash up at full opacity.
    EXPECT_EQ(backdrop->getOpacity(), 0);  // the auto-play timeline's time 0

    auto* title = dynamic_cast<Sprite*>(root->getChildByTag(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), (Point{400, 300}));
    EXPECT_EQ(title->getAnchorPoint(), (Point{0, 0}));
    EXPECT_EQ(title->getContentSize(), (Size{kRedWidth, 4}));

    Node* panel = root->getChildByTag(2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), (Point{0, -200}));
    // The two scale factors differ, so a reader that swapped the axes would be caught.
    EXPECT_EQ(panel->getScaleX(), 2.0f);
    EXPECT_EQ(panel->getScaleY(), 0.5f);
    EXPECT_EQ(panel->getRotation(), 90.0f);
    EXPECT_FALSE(panel->isVisible());
    auto* icon = dynamic_cast<Sprite*>(panel->getChildByTag(21));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getOpacity(), 128);
    EXPECT_EQ(icon->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(icon->getContentSize(), (Size{kBlueWidth, kBlueWidth}));
}

// Compares the copies taken in onNodeLoaded with the state after the read. If the reader told the
// root too early, the title or the player would still have been null in those copies.
TEST_F(SceneFileReaderTest, BindsMembersAndPropertiesBeforeTellingTheRootItHasLoaded) {
    SceneFileReader reader;
    RefPtr<Node> root(reader.read("screen.ccbi"));
    auto* screen = static_cast<TestScreen*>(root.get());
    EXPECT_EQ(screen->m_pTitle, root->getChildByTag(1));
    EXPECT_EQ(screen->m_iLevel, 7);
    // The file also embeds badge.ccbi, yet the root of the outer file hears only once that it has
    // loaded.
    EXPECT_EQ(screen->loadedCount, 1);
    EXPECT_EQ(screen->titleWhenLoaded, screen->m_pTitle);
    ASSERT_NE(reader.getTimelinePlayer(), nullptr);
    EXPECT_EQ(screen->playerWhenLoaded, reader.getTimelinePlayer());
    EXPECT_EQ(TimelinePlayer::fromNode(root.get()), reader.getTimelinePlayer());
    EXPECT_EQ(reader.getTimelinePlayer()->getRunningTimelineName(), "Default Timeline");
}

TEST_F(SceneFileReaderTest, TimelineCallbacksReachTheRoot) {
    SceneFileReader reader;
    auto* screen = static_cast<TestScreen*>(reader.read("screen.ccbi"));
    // The player moves on only with the director's steps, so the screen has to be part of the
    // running scene.
    scene->addChild(screen);
    // 30 steps of 1/60 s make 0.5 s, the time of "over" and the end of the timeline. The callback
    // must fire on exactly reaching that time.
    frames(30);
    ASSERT_EQ(screen->events.size(), 1u);
    // rfind with position 0 tests only the start of the string. The frame number after the @ is
    // left open.
    EXPECT_EQ(screen->events[0].rfind("over@", 0), 0u);
    EXPECT_EQ(screen->callbackRoot, screen);
}

TEST_F(SceneFileReaderTest, EmbedsAnotherSceneFileWithItsOwnPlayer) {
    SceneFileReader reader;
    auto* root = reader.read("screen.ccbi");
    scene->addChild(root);
    auto* badge = dynamic_cast<Sprite*>(root->getChildByTag(5));
    ASSERT_NE(badge, nullptr);  // the embedded file's root, placed by the embedding node
    // Position and z-order come from the embedding node in screen.ccbi, while the picture, the
    // children and the timelines come from badge.ccbi.
    EXPECT_EQ(badge->getPosition(), (Point{700, 400}));
    EXPECT_EQ(badge->getZOrder(), 3);
    EXPECT_EQ(badge->getContentSize(), (Size{kBlueWidth, kBlueWidth}));
    TimelinePlayer* inner = TimelinePlayer::fromNode(badge);
    ASSERT_NE(inner, nullptr);
    // Each scene file gets a player of its own, so the badge can run "Spin" while the outer file
    // plays its own timeline. The reader hands out the outer one.
    EXPECT_NE(inner, reader.getTimelinePlayer());
    EXPECT_EQ(inner->getRunningTimelineName(), "Spin");
    frames(30);
    EXPECT_NEAR(badge->getChildByTag(1)->getRotation(), 45.0f, 0.01f);
}

// The parsed document is shared between reads, the nodes and players are not. Moving a node or
// stopping a player of the first tree must leave the second as the file describes it.
TEST_F(SceneFileReaderTest, RereadingFromTheCacheGivesAnIndependentTree) {
    const uint64_t parsedBefore = SceneFileCache::getInstance().parseCount();
    SceneFileReader reader;
    RefPtr<Node> first(reader.read("screen.ccbi"));
    // The reader gives out the player of its latest read, so the first one is kept here before the
    // second read replaces it.
    RefPtr<TimelinePlayer> firstPlayer(reader.getTimelinePlayer());
    EXPECT_EQ(SceneFileCache::getInstance().parseCount(), parsedBefore + 2);  // with the badge
    RefPtr<Node> second(reader.read("screen.ccbi"));
    // Nothing is added for the second read: both screen.ccbi and badge.ccbi come from the cache.
    EXPECT_EQ(SceneFileCache::getInstance().parseCount(), parsedBefore + 2);

    ASSERT_NE(first.get(), second.get());
    EXPECT_NE(first->getChildByTag(1), second->getChildByTag(1));
    EXPECT_NE(firstPlayer.get(), reader.getTimelinePlayer());
    first->getChildByTag(1)->setPosition(1, 1);
    EXPECT_EQ(second->getChildByTag(1)->getPosition(), (Point{400, 300}));
    EXPECT_EQ(static_cast<TestScreen*>(second.get())->m_pTitle, second->getChildByTag(1));

    scene->addChild(first.get());
    scene->addChild(second.get());
    // The stopped player leaves its backdrop at the opacity of time 0, while after 15 frames, or
    // 0.25 s, the second tree's backdrop is halfway through the timeline.
    firstPlayer->stop();
    frames(15);
    EXPECT_EQ(first->getChildByTag(10)->getOpacity(), 0);
    EXPECT_NEAR(second->getChildByTag(10)->getOpacity(), 115, 1);
}

TEST_F(SceneFileReaderTest, UnresolvedNamesAreLoggedOnceAndDoNothing) {
    writeScene("unresolved.ccbi", R"({
      "class": "TestScreen",
      "root": { "type": "layer", "children": [ { "type": "node", "member": "m_pNothing" } ] },
      "timelines": [ { "name": "T", "length": 0.1,
                       "callbacks": [ { "time": 0, "name": "nobody" },
                                      { "time": 0.1, "name": "over" } ] } ],
      "autoPlay": "T" })");
    SceneFileReader reader;
    // The count only grows over the run, so the test compares it with this starting value.
    int before = Log::problemCount();
    auto* screen = static_cast<TestScreen*>(reader.read("unresolved.ccbi"));
    EXPECT_EQ(Log::problemCount(), before + 2);  // the member and the callback
    scene->addChild(screen);
    // Only the log matters for this second read: the same two names are unresolved again, but they
    // have been reported already and the count must not move.
    reader.read("unresolved.ccbi");
    EXPECT_EQ(Log::problemCount(), before + 2);
    // Six steps make 0.1 s, the end of the timeline where "over" sits.
    frames(6);
    EXPECT_EQ(screen->events.size(), 1u);  // "over" still fires after the unresolved one
    EXPECT_FALSE(reader.getTimelinePlayer()->hasCallback("nobody"));
}

// The callback's target is "owner", so its name is looked up on the object passed to read and not
// on the root, which here is a plain node that resolves nothing.
TEST_F(SceneFileReaderTest, AnOwnerResolvesWhatTargetsIt) {
    writeScene("owned.ccbi", R"({
      "root": { "type": "node" },
      "timelines": [ { "name": "T", "length": 0.1,
                       "callbacks": [ { "time": 0.1, "name": "repeat", "target": "owner" } ] } ],
      "autoPlay": "T" })");
    TestOwner owner;
    SceneFileReader reader;
    scene->addChild(reader.read("owned.ccbi", &owner));
    frames(6);
    EXPECT_EQ(owner.events.size(), 1u);
}

// Bad input: each case builds what it can, logs, and never crashes.
struct BadInput {
    // Also shown in the trace of a failing case. The "embedsItself" case depends on it, because
    // its JSON must refer to the very file it is written to.
    const char* name;
    const char* json;  // written as "<name>.ccbi"; null for a file that does not exist
    // Runs after the common checks, so the root it receives is not null.
    std::function<void(Node* root)> check;
};

TEST_F(SceneFileReaderTest, BadInputBuildsWhatItCan) {
    const BadInput cases[] = {
        {"malformed", R"({ "class": "TestScreen", "root": { "type": "layer", )",
         [](Node* root) {
             EXPECT_EQ(dynamic_cast<TestScreen*>(root), nullptr);  // nobody knows its class
             EXPECT_EQ(root->getChildrenCount(), 0u);
             // A file without a usable timeline still gets a player, so callers can ask for it and
             // call play, which answers false for a name it does not have.
             ASSERT_NE(TimelinePlayer::fromNode(root), nullptr);
             EXPECT_FALSE(TimelinePlayer::fromNode(root)->play("Default Timeline"));
         }},
        {"missing", nullptr, [](Node* root) { EXPECT_EQ(root->getChildrenCount(), 0u); }},
        {"unknownType",
         R"({ "root": { "type": "layer", "children": [
              { "type": "hologram", "tag": 4, "children": [ { "type": "node", "tag": 5 } ] } ] } })",
         [](Node* root) {
             // A node of unknown type becomes a node that keeps its tag and children, so the rest
             // of the branch is not lost with it.
             ASSERT_NE(root->getChildByTag(4), nullptr);
             EXPECT_NE(root->getChildByTag(4)->getChildByTag(5), nullptr);
         }},
        {"missingPicture",
         R"({ "root": { "type": "node", "children": [
              { "type": "sprite", "tag": 1, "picture": "pics/none.png" } ] } })",
         [](Node* root) {
             auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(1));
             ASSERT_NE(sprite, nullptr);
             // The sprite stays in the tree, so lookups by tag still find it, but without a
             // picture it has no size.
             EXPECT_EQ(sprite->getContentSize(), (Size{0, 0}));
         }},
        {"embedsItself",
         R"({ "root": { "type": "node", "children": [
              { "type": "sceneFile", "tag": 1, "file": "embedsItself.ccbi" } ] } })",
         [](Node* root) {
             ASSERT_NE(root->getChildByTag(1), nullptr);  // an empty node stands in
             EXPECT_EQ(root->getChildByTag(1)->getChildrenCount(), 0u);
         }},
        {"missingEmbedded",
         R"({ "root": { "type": "node", "children": [
              { "type": "sceneFile", "tag": 1, "file": "nowhere.ccbi", "position": [3, 4] } ] } })",
         [](Node* root) {
             ASSERT_NE(root->getChildByTag(1), nullptr);
             EXPECT_EQ(root->getChildByTag(1)->getPosition(), (Point{3, 4}));
         }},
        {"wrongKinds",
         R"({ "root": { "type": "sprite", "tag": "one", "position": "here", "scale": [1],
              "opacity": 900, "children": 3 } })",
         [](Node* root) {
             // Each unusable value leaves the node's default in place, as with the tag, which
             // stays -1 for the text "one". The opacity of 900 ends up as 255.
             EXPECT_EQ(root->getTag(), -1);
             EXPECT_EQ(root->getPosition(), (Point{0, 0}));
             EXPECT_EQ(root->getOpacity(), 255);
         }},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = std::string(c.name) + ".ccbi";
        // A null text leaves the file unwritten, which is the whole point of the "missing" case.
        if (c.json)
            writeScene(file, c.json);
        int before = Log::problemCount();
        SceneFileReader reader;
        RefPtr<Node> root(reader.read(file));
        ASSERT_NE(root.get(), nullptr);
        // Every case has to log at least one problem: building something in place of the faulty
        // part must not happen silently.
        EXPECT_GT(Log::problemCount(), before);
        c.check(root.get());
    }
}

TEST_F(SceneFileReaderTest, TheCallersClassMakesTheRootEvenOfAnUnreadableFile) {
    SceneFileReader reader;
    // The file cannot name its class here, so the one given by the caller decides. A caller that
    // casts the root to its own screen class thus gets one even when the file is unreadable.
    RefPtr<Node> root(reader.read("nowhere.ccbi", "TestScreen"));
    EXPECT_NE(dynamic_cast<TestScreen*>(root.get()), nullptr);
    EXPECT_NE(reader.getTimelinePlayer(), nullptr);
}

// Selector names take the path from the file through the resolver of their target to a handler.
// The first item is pressed by touch, which also covers hit testing and the selected look; the
// other two are activated directly.
TEST_F(SceneFileReaderTest, MenuSelectorsReachTheScreenAndTheOwner) {
    TestOwner owner;
    SceneFileReader reader;
    auto* screen = static_cast<TestScreen*>(reader.read("screen.ccbi", &owner));
    scene->addChild(screen);
    Node* menu = screen->getChildByTag(3);
    ASSERT_NE(dynamic_cast<Menu*>(menu), nullptr);
    auto* resume = dynamic_cast<MenuItemImage*>(menu->getChildByTag(31));
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->getContentSize(), (Size{kRedWidth, 4}));

    // A finger on the "On1" item, at its design position.
    Director::getInstance().touchesBegan({{1, {408, 159}}});
    // The touch alone changes the picture shown; the handler runs only when the same touch, with
    // id 1, ends on the item.
    EXPECT_EQ(resume->visibleImage(), resume->getSelectedImage());
    Director::getInstance().touchesEnded({{1, {408, 159}}});
    EXPECT_EQ(screen->pressed, (std::vector<Node*>{resume}));

    static_cast<MenuItem*>(menu->getChildByTag(32))->activate();  // "On4" targets the owner
    EXPECT_EQ(owner.presses, 1);
    static_cast<MenuItem*>(menu->getChildByTag(33))->activate();  // "On9": nobody, nothing
    // The one entry is still that of the touch, so neither "On4" nor "On9" reached the screen.
    EXPECT_EQ(screen->pressed.size(), 1u);
    EXPECT_EQ(owner.presses, 1);
}

TEST_F(SceneFileReaderTest, BuildsLabelsTogglesAndParticles) {
    writeScene("widgets.ccbi", R"({ "root": { "type": "node", "children": [
      { "type": "textLabel", "tag": 1, "text": "Tip", "font": "Arial", "fontSize": 22,
        "dimensions": [26, 306], "hAlign": "center", "vAlign": "center", "color": [0, 0, 0] },
      { "type": "digitLabel", "tag": 2, "text": "120", "charMap": "pics/red.png",
        "itemSize": [1, 4], "startChar": "0" },
      { "type": "menu", "tag": 3, "children": [
        { "type": "menuItemToggle", "tag": 4, "selectedIndex": 1, "selector": "On1",
          "selectorTarget": "owner",
          "items": [ { "type": "menuItemImage", "normal": "pics/red.png" },
                     { "type": "menuItemImage", "normal": "pics/blue.png" } ],
          "children": [ { "type": "node", "tag": 5 } ] } ] },
      { "type": "particleSystem", "tag": 6, "file": "pics/none.plist" } ] } })");
    // This screen is only the owner and never joins the tree: the root of widgets.ccbi is a plain
    // node.
    auto* screen = TestScreen::create();
    SceneFileReader reader;
    RefPtr<Node> root(reader.read("widgets.ccbi", screen));
    auto* label = dynamic_cast<TextLabel*>(root->getChildByTag(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Tip");
    EXPECT_EQ(label->getFontName(), "Arial");
    // The size is the one given as "dimensions" in the file, not one measured from the text.
    EXPECT_EQ(label->getContentSize(), (Size{26, 306}));
    EXPECT_EQ(label->getColor(), (Color3B{0, 0, 0}));
    auto* digits = dynamic_cast<DigitLabel*>(root->getChildByTag(2));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "120");
    // Three characters of 1 x 4 each, the "itemSize" of the file, give 3 x 4.
    EXPECT_EQ(digits->getContentSize(), (Size{3, 4}));

    auto* toggle = dynamic_cast<MenuItemToggle*>(root->getChildByTag(3)->getChildByTag(4));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSubItems().size(), 2u);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_NE(toggle->getChildByTag(5), nullptr);  // a child besides the states
    // From index 1 of two states the toggle wraps round to 0 and calls its handler with itself as
    // the argument. The handler is the owner's, as "selectorTarget" asks.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(screen->pressed, (std::vector<Node*>{toggle}));

    EXPECT_NE(dynamic_cast<ParticleSystem*>(root->getChildByTag(6)), nullptr);  // empty, inactive
}

TEST_F(SceneFileReaderTest, InnerNodesOfRegisteredClassesHearTheyLoadedBeforeTheRoot) {
    std::vector<std::string> order;
    // The loader gives each screen the same vector as user data, where onNodeLoaded writes the
    // tags. It refers to the local variable, so it may be used only while this test runs; TearDown
    // clears the library.
    NodeLoaderLibrary::getInstance().registerLoader("Recorder", [&order] {
        auto* screen = TestScreen::create();
        screen->setUserData(&order);
        return static_cast<Node*>(screen);
    });
    writeScene("nested.ccbi", R"({ "class": "Recorder", "root": { "type": "layer", "tag": 1,
      "children": [ { "type": "layer", "class": "Recorder", "tag": 2,
                      "custom": { "m_iLevel": 3 } } ] } })");
    SceneFileReader reader;
    RefPtr<Node> root(reader.read("nested.ccbi"));
    auto* inner = dynamic_cast<TestScreen*>(root->getChildByTag(2));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->m_iLevel, 3);  // a node's custom properties go to the node itself
    // The root has the same class and would accept "m_iLevel" too, so its 0 shows that the value
    // was not offered to the wrong node.
    EXPECT_EQ(static_cast<TestScreen*>(root.get())->m_iLevel, 0);
    EXPECT_EQ(inner->loadedCount, 1);
    EXPECT_EQ(static_cast<TestScreen*>(root.get())->loadedCount, 1);
    // The child with tag 2 comes first, so a root can rely on its inner nodes being complete when
    // it hears that it has loaded. The tags must be set before the call, or the list would not
    // hold these numbers.
    EXPECT_EQ(order, (std::vector<std::string>{"2", "1"}));
}

/*
 * Checks the script language from text to effect: parseScript turns lines into commands or stops
 * at the first bad one, ScriptRunner plays them step by step, and dumpState with fieldAt supplies
 * the values that "expect" and "wait" compare. A runner's beforeStep is called ahead of each step
 * and returns false once the script has ended, after which status() and failure() tell how. The
 * runner tests need no game, only the director, which is shared by the process and therefore reset
 * around them.
 */
#include "app/qorvaden/Script.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/qorvaden/ScriptRunner.h"
#include "app/qorvaden/StateDump.h"
#include "app/qorvaden/VirtualControls.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace qorvaden;

namespace demo {

// Screens of a game, as the dump names them.
struct BackScreen : engine::Layer {};
// The dump reports a screen by its qualified type name, "demo::FrontScreen", so these types sit in
// a named namespace and their names are part of what is tested.
struct FrontScreen : engine::Layer {};

}  // namespace demo

namespace {

TEST(Script, EveryCommandParsesAndFormatsBackToItself) {
    const std::string text =
        "# comment line\n"
        "frames 10   # trailing comment\n"
        "down 2 100 50\nmove 2 120.5 50\nup 2 120.5 50\ntap 400 240\n"
        "key back\nkey pause\nkey up\nkey down\nkey left\nkey right\nkey enter\n"
        "hold right\nrelease right\npress jump\n"
        "level 3 1\ndump out.json\nscreenshot out.png\nprofile set a 5\nexpect level.m_iLevel >= "
        "3\nspawn 15 640.5 100\nbot on\nbot off\nwait level.m_bBossMovie == true 600\n";
    ParsedScript script = parseScript(text);
    ASSERT_EQ(script.errorLine, 0) << script.error;
    ASSERT_EQ(script.commands.size(), 24u);
    EXPECT_EQ(script.commands[0].line, 2);
    std::string again;
    for (const auto& c : script.commands) again += formatCommand(c) + "\n";
    ParsedScript reparsed = parseScript(again);
    ASSERT_EQ(reparsed.commands.size(), script.commands.size());
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
        // Compares the formatted texts, not the original ones, because comments and spacing are
        // lost in parsing.
        EXPECT_EQ(formatCommand(reparsed.commands[i]), formatCommand(script.commands[i]));
    }
}

TEST(Script, MalformedLineStopsWithItsNumber) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"frames 1\nframes -3\n", 2},
        {"jump\n", 1},
        {"down 0 1 1\n", 1},
        {"hold nose\n", 1},
        {"\n\nexpect a ~ 3\n", 3},
        {"level\n", 1},
        {"profile get a\n", 1},
        {"tap 10\n", 1},
        {"tap nan 5\n", 1},
        {"frames 1\ndown 1 2 inf\n", 2},
        {"spawn 18 1 1\n", 1},
        {"spawn 0 1\n", 1},
        {"key jump\n", 1},
        {"frames 1\nkey enter now\n", 2},
        {"bot\n", 1},
        {"frames 2\nbot maybe\n", 2},
        {"bot on off\n", 1},
        {"wait a == 1\n", 1},
        {"frames 1\nwait a == 1 0\n", 2},
        {"wait a ~ 1 5\n", 1},
    };
    for (const Case& c : cases) {
        ParsedScript script = parseScript(c.text);
        EXPECT_EQ(script.errorLine, c.line) << c.text;
        // A script is taken whole or not at all: even the valid "frames 1" before a bad line is
        // dropped, so nothing of it can be played.
        EXPECT_TRUE(script.commands.empty());
        EXPECT_FALSE(script.error.empty());
    }
}

TEST(StateDump, FieldPathsReachObjectsAndArrays) {
    Json::Value state;
    state["app"]["s_LevelOpen"].append(1);
    state["app"]["s_LevelOpen"].append(0);
    state["frame"] = 7;
    EXPECT_EQ(fieldAt(state, "frame").asInt(), 7);
    EXPECT_EQ(fieldAt(state, "app.s_LevelOpen.0").asInt(), 1);
    // The array has two elements, so index 2 is past its end. That, an unknown name and a step
    // into a plain number all give null instead of an error, so a path may be asked for before its
    // object exists.
    EXPECT_TRUE(fieldAt(state, "app.s_LevelOpen.2").isNull());
    EXPECT_TRUE(fieldAt(state, "app.nothing").isNull());
    EXPECT_TRUE(fieldAt(state, "frame.x").isNull());
}

TEST(Script, AByteOrderMarkIsSkippedOnTheFirstLineOnly) {
    const std::string bom = "\xEF\xBB\xBF";
    ParsedScript first = parseScript(bom + "frames 2\nexpect frame == 2\n");
    EXPECT_EQ(first.errorLine, 0) << first.error;
    ASSERT_EQ(first.commands.size(), 2u);
    EXPECT_EQ(first.commands[0].count, 2);
    EXPECT_EQ(parseScript("frames 1\n" + bom + "frames 2\n").errorLine, 2);
}

TEST(Script, AnUnknownCommandIsQuotedByAShortPrefix) {
    const std::string huge(10 * 1024 * 1024, 'x');
    ParsedScript script = parseScript("frames 1\n" + huge + "\n");
    EXPECT_EQ(script.errorLine, 2);
    EXPECT_LT(script.error.size(), 80u);
    // 16 characters of text, 40 of the word and 3 dots make 59, however long the line was.
    EXPECT_EQ(script.error, "unknown command " + std::string(40, 'x') + "...");
}

TEST(Script, ExcerptsCutOnACharacterBoundary) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    // The limit counts bytes of the text and leaves out the dots. An e-acute takes two bytes, so a
    // limit of 3 falls back to 2, while 4 ends just behind the first one. A text of exactly the
    // limit stays whole.
    const Case cases[] = {
        {"short", 40, "short"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef..."},
        {"ab\xC3\xA9\xC3\xA9", 3, "ab..."},  // the cut would split the first e-acute
        {"ab\xC3\xA9\xC3\xA9", 4, "ab\xC3\xA9..."},
    };
    for (const Case& c : cases) EXPECT_EQ(excerpt(c.text, c.limit), c.expected) << c.text;
}

TEST(ScriptRunner, ExpectationsCompareBooleansNumbersStringsAndNull) {
    struct Case {
        Json::Value actual;
        const char* op;
        const char* value;
        bool holds;
    };
    // The type of the actual value decides how the text is read. A boolean takes true, false, 1 or
    // 0 and orders like 1 and 0; a number needs the whole text to be a number, so "3x" does not
    // equal 3; strings know only == and !=, so "abc" < "abd" does not hold. Null matches the word
    // null, and an array does not match even its own text.
    const Case cases[] = {
        {true, "==", "true", true},
        {true, "==", "1", true},
        {true, "!=", "false", true},
        {true, "==", "false", false},
        {false, "==", "false", true},
        {false, "==", "0", true},
        {false, "!=", "true", true},
        {false, "==", "true", false},
        {true, ">", "false", true},
        {true, "==", "yes", false},
        {3, "==", "3", true},
        {3, ">=", "2.5", true},
        {3, "<", "3", false},
        {-2.5, "<=", "-2.5", true},
        {3, "==", "true", false},
        {3, "==", "3x", false},
        {"abc", "==", "abc", true},
        {"abc", "!=", "abd", true},
        {"abc", "==", "abd", false},
        {"abc", "<", "abd", false},
        {"true", "==", "true", true},
        {Json::Value(), "==", "null", true},
        {Json::Value(), "!=", "null", false},
        {Json::Value(Json::arrayValue), "==", "[]", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expectationHolds(c.actual, c.op, c.value), c.holds)
            << c.actual.toStyledString() << " " << c.op << " " << c.value;
    }
}

// Plays scripts against a bare director. The runner is kept as a member so that a test can read
// its failure() after play() has returned; the next play() replaces it.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
    void TearDown() override { engine::Director::getInstance().reset(); }

    // Runs `text` to its end (or failure) without a game.
    ScriptRunner::Status play(const std::string& text) {
        ParsedScript script = parseScript(text);
        EXPECT_EQ(script.errorLine, 0) << script.error;
        ScriptRunner::Hooks hooks;
        // A blank picture stands in for the screen, so that a screenshot command has something to
        // write.
        hooks.capture = [] { return engine::Image(8, 8, {255, 255, 255, 255}); };
        runner = std::make_unique<ScriptRunner>(std::move(script), hooks, controls);
        // beforeStep comes first and the director's step only follows if it returned true. The
        // limit of 1000 keeps a script that does not end from hanging the tests.
        for (int step = 0; step < 1000 && runner->beforeStep(); ++step)
            engine::Director::getInstance().mainLoop();
        return runner->status();
    }

    VirtualControls controls;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, AFailedExpectationQuotesTheScriptShort) {
    EXPECT_EQ(play("frames 2\nexpect frame == " + std::string(100000, '7') + "\n"),
              ScriptRunner::Status::Failed);
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the text.
    EXPECT_EQ(runner->failure().rfind("line 2: expected frame == ", 0), 0u) << runner->failure();
    EXPECT_LT(runner->failure().size(), 120u);
}

TEST_F(ScriptRunnerTest, AWaitRunsStepsUntilItsCheckHoldsOrItsStepsRunOut) {
    // The wait may take up to 100 steps, but must end soon after frame 25: the last line fails if
    // it used them all.
    EXPECT_EQ(play("wait frame >= 25 100\nexpect frame >= 25\nexpect frame < 40\n"),
              ScriptRunner::Status::Finished)
        << runner->failure();
    // play() does not reset the director in between, but 500 is still far out of reach of 3 + 20
    // more steps.
    EXPECT_EQ(play("frames 3\nwait frame >= 500 20\nframes 1\n"), ScriptRunner::Status::Failed);
    EXPECT_EQ(runner->failure().rfind("line 2: expected frame >= 500", 0), 0u) << runner->failure();
    EXPECT_NE(runner->failure().find("after 20 steps"), std::string::npos) << runner->failure();
}

TEST_F(ScriptRunnerTest, AnOutputThatCannotBeWrittenHasItsOwnStatus) {
    // The folder does not exist and the runner is not to create it, so opening either file fails.
    // The status differs from Failed, which tells a bad output path from a check that did not
    // hold.
    const std::string nowhere =
        (std::filesystem::temp_directory_path() / "no-such-folder-qv" / "x").string();
    for (const std::string& line :
         {"dump " + nowhere + ".json", "screenshot " + nowhere + ".png"}) {
        EXPECT_EQ(play("frames 1\n" + line + "\nframes 1\n"), ScriptRunner::Status::WriteFailed)
            << line;
        EXPECT_EQ(runner->failure().rfind("line 2: cannot write ", 0), 0u) << runner->failure();
    }
}

TEST_F(ScriptRunnerTest, AnInterruptedScriptSaysWhereItStood) {
    ParsedScript script = parseScript("frames 5\nframes 5\n");
    ScriptRunner runner(std::move(script), ScriptRunner::Hooks{}, controls);
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(runner.beforeStep());
    runner.interrupt("the game quit at frame 7");
    EXPECT_EQ(runner.status(), ScriptRunner::Status::Interrupted);
    EXPECT_EQ(runner.failure(),
              "the game quit at frame 7 before the end of the script (at line 2)");
    EXPECT_FALSE(runner.beforeStep());

    ScriptRunner done(parseScript("frames 2\n"), ScriptRunner::Hooks{}, controls);
    // Both steps were granted, but beforeStep was not called again to notice the end. interrupt
    // must see for itself that nothing is left and report Finished.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(done.beforeStep());
    done.interrupt("the game quit at frame 2");  // on the last step: nothing was left to run
    EXPECT_EQ(done.status(), ScriptRunner::Status::Finished);
}

TEST(StateDump, TheSceneIsTheFrontGameScreenWhetherDrawnOrNot) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::makeAutoreleased<demo::FrontScreen>(), 1);
    scene->addChild(engine::Layer::create(), 0);  // a backdrop: an engine class
    scene->addChild(engine::makeAutoreleased<demo::BackScreen>(), 0);
    auto* hidden = engine::makeAutoreleased<demo::BackScreen>();
    // At depth 5 it would be in front of both screens, but a hidden one must not be chosen.
    hidden->setVisible(false);
    scene->addChild(hidden, 5);
    scene->addChild(engine::ColorLayer::create({0, 0, 0, 255}), 50);  // a fade over everything
    director.runWithScene(scene);
    EXPECT_EQ(dumpState()["scene"].asString(), "demo::FrontScreen");
    // The children were added out of depth order and are sorted only on drawing, so the dump has
    // to compare depths itself to give the same answer before and after.
    scene->sortAllChildren();  // what drawing does
    EXPECT_EQ(dumpState()["scene"].asString(), "demo::FrontScreen");
    auto* later = engine::makeAutoreleased<demo::BackScreen>();
    scene->addChild(later, 1);  // same depth, added later: drawn in front
    EXPECT_EQ(dumpState()["scene"].asString(), "demo::BackScreen");
    // This test has no fixture to clean up after it, so it empties the shared director itself.
    director.reset();
}

}  // namespace

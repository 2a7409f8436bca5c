#include "app/qorvaden/Script.h"

#include <gtest/gtest.h>

#include "app/qorvaden/StateDump.h"

using namespace qorvaden;

namespace {

TEST(Script, EveryCommandParsesAndFormatsBackToItself) {
    const std::string text =
        "# comment line\n"
        "frames 10   # trailing comment\n"
        "down 2 100 50\nmove 2 120.5 50\nup 2 120.5 50\ntap 400 240\n"
        "key back\nkey pause\nhold right\nrelease right\npress jump\n"
        "level 3 1\ndump out.json\nscreenshot out.png\nprofile set a 5\nexpect level.m_iLevel >= "
        "3\n";
    ParsedScript script = parseScript(text);
    ASSERT_EQ(script.errorLine, 0) << script.error;
    ASSERT_EQ(script.commands.size(), 15u);
    EXPECT_EQ(script.commands[0].line, 2);
    std::string again;
    for (const auto& c : script.commands) again += formatCommand(c) + "\n";
    ParsedScript reparsed = parseScript(again);
    ASSERT_EQ(reparsed.commands.size(), script.commands.size());
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
        EXPECT_EQ(formatCommand(reparsed.commands[i]), formatCommand(script.commands[i]));
    }
}

TEST(Script, MalformedLineStopsWithItsNumber) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"frames 1\nframes -3\n", 2}, {"jump\n", 1},
        {"down 0 1 1\n", 1},          {"hold nose\n", 1},
        {"\n\nexpect a ~ 3\n", 3},    {"level\n", 1},
        {"profile get a\n", 1},       {"tap 10\n", 1},
        {"tap nan 5\n", 1},           {"frames 1\ndown 1 2 inf\n", 2},
    };
    for (const Case& c : cases) {
        ParsedScript script = parseScript(c.text);
        EXPECT_EQ(script.errorLine, c.line) << c.text;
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
    EXPECT_TRUE(fieldAt(state, "app.s_LevelOpen.2").isNull());
    EXPECT_TRUE(fieldAt(state, "app.nothing").isNull());
    EXPECT_TRUE(fieldAt(state, "frame.x").isNull());
}

}  // namespace

// The review scripts of the level objects (docs/shots/objects*.txt) played headless as they are
// documented: crates broken and their drops picked up, the three-key door opened, the ferry and
// the lift ridden. Their `expect` lines check each moment; the dumps are read back here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/GameRun.h"

namespace {

struct ShotCase {
    const char* script;
    const char* dump;        // one of the script's dumps
    const char* field;       // a field of that dump by its dotted path
    double value;            // and its value there
    const char* screenshot;  // one of its pictures
};

Json::Value Field(const Json::Value& dump, const std::string& path) {
    Json::Value value = dump;
    std::stringstream parts(path);
    for (std::string key; std::getline(parts, key, '.');)
        value = key.find_first_not_of("0123456789") == std::string::npos
                    ? value[static_cast<Json::ArrayIndex>(std::stoul(key))]
                    : value[key];
    return value;
}

class ObjectScriptTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ObjectScriptTest, PlaysToItsEndWithEveryExpectationMet) {
    const ShotCase& c = GetParam();
    const std::string script = e2e::reviewScript(c.script);
    ASSERT_FALSE(script.empty()) << c.script;
    const e2e::Run run = e2e::runScript(script, "--seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value dump = e2e::readJson(e2e::scratch() / c.dump);
    EXPECT_DOUBLE_EQ(Field(dump, c.field).asDouble(), c.value) << c.field;
    EXPECT_TRUE(std::filesystem::exists(e2e::scratch() / c.screenshot));
}

const ShotCase kShotCases[] = {
    {"objects0.txt", "drop0.json", "level.items.0.m_iTime", 6.0, "pickup0.png"},
    {"objects49.txt", "open49.json", "level.objects.0.m_bSolid", 0.0, "open49.png"},
    {"objects52.txt", "door52.json", "level.m_iKeyNum", 3.0, "open52.png"},
    {"objects27.txt", "lift27.json", "level.objects.3.m_fY", 198.0, "ferry27.png"},
};
INSTANTIATE_TEST_SUITE_P(Shots, ObjectScriptTest, ::testing::ValuesIn(kShotCases),
                         [](const auto& info) {
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

// The review script of death and revival (docs/shots/revival.txt) played headless: the hero
// standing among monsters without heal boxes dies, revives for medals, dies again and gives up;
// then the companion of level 2 is struck. Its dumps show each step.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::runScript;
using e2e::scratch;

std::string ReviewScript() {
    return e2e::reviewScript("revival.txt");
}

Json::Value Level(const char* name) {
    return readJson(scratch() / name)["level"];
}

TEST(RevivalScript, TheHeroDiesRevivesForMedalsDiesAgainAndGivesUp) {
    const std::string script = ReviewScript();
    ASSERT_FALSE(script.empty());
    // The script's frame counts are those of its documented seed.
    e2e::Run run = runScript(script, "--seed 1");
    ASSERT_EQ(run.status, 0) << run.output;

    const Json::Value start = Level("revival-start.json");
    EXPECT_EQ(start["m_iBlood"].asInt(), 100);
    EXPECT_EQ(start["m_iHealBoxNum"].asInt(), 0);
    EXPECT_EQ(start["monsters"].size(), 3u);

    const Json::Value low = Level("revival-lowhealth.json");
    EXPECT_GT(low["m_iBlood"].asInt(), 0);
    EXPECT_LE(low["m_iBlood"].asInt(), 34);
    EXPECT_FALSE(low["m_bNoHit"].asBool());
    EXPECT_GT(low["m_pBloodArray"].asInt(), 0) << "blood splashes on the map";

    const Json::Value dead = Level("revival-dead1.json");
    EXPECT_LT(dead["m_iBlood"].asInt(), 0);
    EXPECT_TRUE(dead["relifePanel"].asBool());
    EXPECT_TRUE(dead["m_bDialog"].asBool());
    EXPECT_FALSE(dead["m_bDead"].asBool());

    const Json::Value revivedState = readJson(scratch() / "revival-revived.json");
    const Json::Value& revived = revivedState["level"];
    EXPECT_EQ(revivedState["app"]["s_Medal"].asInt(), 20);
    EXPECT_FALSE(revived["relifePanel"].asBool());
    EXPECT_GT(revived["m_iBlood"].asInt(), 90);
    EXPECT_TRUE(revived["m_pRelifeEffect"].asBool()) << "the revival animation plays";
    EXPECT_FLOAT_EQ(revived["m_fHeroX"].asFloat(), dead["m_fSafeX"].asFloat());
    // The revival's strike of 500 fells the three monsters that stood around the hero: killed
    // ones leave the list, one that feigns its death lies in it.
    int felled = revived["m_iKillNum"].asInt() - dead["m_iKillNum"].asInt();
    for (const Json::Value& m : revived["monsters"]) {
        EXPECT_FALSE(m["m_bLive"].asBool());
        ++felled;
    }
    EXPECT_EQ(felled, 3);

    const Json::Value again = readJson(scratch() / "revival-dead2.json");
    EXPECT_TRUE(again["level"]["relifePanel"].asBool());
    EXPECT_LT(again["level"]["m_iBlood"].asInt(), 0);
    EXPECT_EQ(again["app"]["s_Medal"].asInt(), 20);

    const Json::Value givenUp = Level("revival-givenup.json");
    EXPECT_TRUE(givenUp["m_bDead"].asBool());
    EXPECT_FALSE(givenUp["relifePanel"].asBool());

    const Json::Value companion = Level("revival-companion.json");
    EXPECT_LT(companion["m_iHostageHp"].asInt(), 100);
    EXPECT_TRUE(companion["m_pVIPTip1"].asBool());
    EXPECT_TRUE(companion["m_pVIPBlood"].asBool());
    EXPECT_TRUE(companion["m_pEnemyTipL"].asBool()) << "a monster far off on the left";
    EXPECT_GT(companion["m_iVIPTipTime"].asInt(), 0);
}

}  // namespace

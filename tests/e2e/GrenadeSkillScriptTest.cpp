// A headless script for each hero: a grenade thrown into a group of monsters placed in level 0,
// then the hero's skill. The dumps show the blast's 500 on the monsters around the burst and the
// skill's strike killing all of them.

#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::runScript;
using e2e::scratch;

struct Hero {
    int type;
    int blade;
    int gun;
};

constexpr Hero kHeroes[] = {{0, 2, 3}, {1, 13, 16}, {2, 15, 12}};

std::string Script(const Hero& h) {
    const std::string n = std::to_string(h.type);
    std::string s = "profile set _g " + n + "\nprofile set l0 " + std::to_string(h.blade) +
                    "\nprofile set l1 " + std::to_string(h.gun) + "\nprofile set i" +
                    std::to_string(h.gun) + " 100\nprofile set c 3\nprofile set o0 100\n";
    s += "level 0\nframes 900\n";
    // The hero stands near x 120: a tough one, a zombie, two tough ones further on.
    s += "spawn 15 250 96\nspawn 0 330 96\nspawn 15 380 96\nspawn 15 480 96\n";
    s += "press grenade\nframes 90\n";
    s += "expect level.m_iGrenadeNum == 2\nexpect level.m_pGrenade == false\n";
    s += "dump {DIR}/grenade" + n + ".json\n";
    s += "press skill\nframes 60\nexpect level.m_iSkillRun == 1\n";
    s += "frames 400\nexpect level.m_iSkillRun == 0\nexpect level.m_bSkillShow == false\n";
    s += "screenshot {DIR}/skill" + n + ".png\n";
    s += "dump {DIR}/skill" + n + ".json\n";
    return s;
}

TEST(GrenadeSkillScript, AGrenadeIntoAGroupThenEachHerosSkill) {
    for (const Hero& h : kHeroes) {
        SCOPED_TRACE("hero " + std::to_string(h.type));
        e2e::Run run = runScript(Script(h));
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string n = std::to_string(h.type);
        const Json::Value grenade = readJson(scratch() / ("grenade" + n + ".json"))["level"];
        // A monster killed leaves the list once its death has played, so count kills as well.
        const int killed = grenade["m_iKillNum"].asInt();
        EXPECT_GE(killed, 1) << "the zombie in the middle dies";
        int hurt = killed;
        bool burstOnAMonster = false;
        for (const Json::Value& m : grenade["monsters"]) {
            if (!m["m_bLive"].asBool())
                continue;
            if (m["m_iBlood"].asInt() < m["m_iBloodMax"].asInt())
                ++hurt;
            if (m["m_iBlood"].asInt() == m["m_iBloodMax"].asInt() - 500)
                burstOnAMonster = true;
        }
        EXPECT_GE(hurt, 3) << "the burst reaches the group";
        EXPECT_TRUE(burstOnAMonster) << "500 from a burst on a monster";
        const Json::Value skill = readJson(scratch() / ("skill" + n + ".json"))["level"];
        for (const Json::Value& m : skill["monsters"]) EXPECT_FALSE(m["m_bLive"].asBool());
        EXPECT_EQ(skill["m_iKillNum"].asInt(), 4);
        EXPECT_EQ(skill["m_iSkillEnergy"].asInt(), 0);
    }
}

}  // namespace

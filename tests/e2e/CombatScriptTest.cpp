// Every weapon fired by a headless script at monsters the script places in level 0: guns and the
// flamethrower first, then the blade after a turn of the weapon dial. The dump shows the hit
// points falling and the kills counted.

#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::runScript;
using e2e::scratch;

struct Loadout {
    int hero;
    int blade;
    int gun;
};

// Every blade and every gun, each with its hero.
constexpr Loadout kLoadouts[] = {
    {0, 2, 3},   {0, 6, 4},  {0, 2, 7},  {0, 6, 9},   {0, 2, 11},  {1, 13, 16},
    {1, 14, 17}, {2, 15, 5}, {2, 15, 8}, {2, 15, 10}, {2, 15, 12},
};

std::string Script(const Loadout& l, int row) {
    const std::string gun = std::to_string(l.gun);
    std::string s = "profile set _g " + std::to_string(l.hero) + "\n" + "profile set l0 " +
                    std::to_string(l.blade) + "\n" + "profile set l1 " + gun + "\n" +
                    "profile set i" + gun + " 300\n" + "level 0\nframes 900\n";
    // The hero stands near x 120: a zombie in the gun's reach, a tough one behind it.
    s += "spawn 0 330 96\nspawn 15 420 96\n";
    // The monsters of the map come on as well; a killed monster's record goes once its death
    // has played, so the kills are counted rather than looked up.
    s += "hold fire\nframes 240\nrelease fire\nframes 5\n";
    s += "expect level.m_iKillNum >= 1\n";
    s += "expect level.m_iBulletNum < 300\n";
    s += "dump {DIR}/guns" + std::to_string(row) + ".json\n";
    // The blade, and a zombie within its swing.
    s += "press switch\nframes 5\nexpect level.m_iWeaponSlot == 0\n";
    s += "spawn 0 200 96\nhold fire\nframes 90\nrelease fire\nframes 5\n";
    s += "expect level.m_iKillNum >= 2\n";
    // A drawn frame puts the scene's children in drawing order, so the scene takes the map (and
    // the monsters' armatures) down before the level when the program ends.
    s += "screenshot {DIR}/combat" + std::to_string(row) + ".png\n";
    s += "dump {DIR}/combat" + std::to_string(row) + ".json\n";
    return s;
}

TEST(CombatScript, EveryWeaponHurtsAndKillsPlacedMonsters) {
    int row = 0;
    for (const Loadout& l : kLoadouts) {
        SCOPED_TRACE("hero " + std::to_string(l.hero) + ", blade " + std::to_string(l.blade) +
                     ", gun " + std::to_string(l.gun));
        e2e::Run run = runScript(Script(l, row));
        ASSERT_EQ(run.status, 0) << run.output;
        Json::Value dump = readJson(scratch() / ("combat" + std::to_string(row) + ".json"));
        const Json::Value& level = dump["level"];
        ASSERT_EQ(level["m_aWeapon"][1].asInt(), l.gun) << "the profile's gun is in hand";
        // The tough one (kind 15, 3000 hit points) is hurt, or the gun killed the map's monsters
        // that came between (gun 8's blast fades after 200 points).
        if (l.gun != 8) {
            const Json::Value guns = readJson(scratch() / ("guns" + std::to_string(row) + ".json"));
            bool hurt = guns["level"]["m_iKillNum"].asInt() >= 2;
            for (const Json::Value& m : guns["level"]["monsters"])
                hurt = hurt || (m["m_iType"].asInt() == 15 && m["m_iBlood"].asInt() < 3000);
            EXPECT_TRUE(hurt);
        }
        EXPECT_TRUE(level["attacks"].isArray());
        EXPECT_TRUE(level["shells"].isArray());
        ++row;
    }
}

}  // namespace

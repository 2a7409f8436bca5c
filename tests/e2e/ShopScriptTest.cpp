// The weapon shop played by its review script (docs/shots/shop.txt) on a store file holding
// money: a gun bought, upgraded, equipped and given ammunition, the level after it carrying the
// gun; and a purchase kept by the store file when the process is killed right after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::readText;
using e2e::runScript;
using e2e::scratch;

std::string ShopScript() {
    return e2e::reviewScript("shop.txt");
}

// A store file that has seen the comic and holds 60000 money and 900 medals.
std::string RichProfile(const char* name) {
    const std::filesystem::path file = scratch() / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    e2e::Run setup =
        runScript("profile set f 6\nprofile set a 60000\nprofile set b 900\nframes 1\n",
                  "--profile " + file.string());
    EXPECT_EQ(setup.status, 0) << setup.output;
    return file.string();
}

TEST(ShopScript, AGunIsBoughtUpgradedEquippedAndCarriedIntoTheNextLevel) {
    const std::string profile = RichProfile("shop.db");
    e2e::Run run = runScript(ShopScript(), "--seed 1 --profile " + profile);
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value shop = readJson(scratch() / "shop.json");
    EXPECT_EQ(shop["profile"]["k4"].asString(), "1");
    EXPECT_EQ(shop["profile"]["j4"].asString(), "1");
    EXPECT_EQ(shop["profile"]["l1"].asString(), "4");
    EXPECT_EQ(shop["profile"]["i4"].asString(), "390");
    EXPECT_EQ(shop["profile"]["a"].asString(), std::to_string(60000 - 500 - 750 - 10 * 120));
    const Json::Value level = readJson(scratch() / "shop-level.json");
    EXPECT_EQ(level["level"]["m_aWeapon"][1].asInt(), 4);
    EXPECT_EQ(level["app"]["s_BulletNum"][4].asInt(), 390);
    for (const char* shot :
         {"shop-offer.png", "shop-page.png", "shop-detail.png", "shop-range.png", "shop-ammo.png"})
        EXPECT_TRUE(std::filesystem::exists(scratch() / shot)) << shot;
}

TEST(ShopScript, APurchaseSurvivesAKillRightAfterIt) {
    const std::string profile = RichProfile("killed-shop.db");
    // The script stops on the step after the buy; the game is killed right there.
    std::string script = ShopScript();
    script = script.substr(0, script.find("expect app.s_WeaponOwn.4 == 1"));
    ASSERT_TRUE(e2e::killAfterDump(script, "bought.json", profile,
                                   {"--seed", "1", "--clock", "2026-12-23T10:00"}))
        << "the game ended before the purchase";
    const Json::Value bought = readJson(scratch() / "bought.json");
    ASSERT_EQ(bought["app"]["s_WeaponOwn"][4].asInt(), 1) << "the panel shows the gun bought";
    e2e::Run check = runScript(
        "frames 1\nexpect profile.k4 == 1\nexpect profile.a == 59500\nexpect profile.i4 == 90\n",
        "--profile " + profile);
    EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace

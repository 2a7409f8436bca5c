// Level 0 won by a headless script (docs/shots/outcome.txt, the review script of the end
// screens): three stars, level 1 opened and the money in the profile; and a win kept by the
// store file when the process is killed while the result shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::readText;
using e2e::runScript;
using e2e::scratch;

std::string WinScript() {
    return e2e::reviewScript("outcome.txt");
}

std::string freshProfile(const char* name) {
    const std::filesystem::path file = scratch() / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file.string();
}

TEST(OutcomeScript, Level0IsWonWithThreeStarsAndTheProfileShowsIt) {
    e2e::Run run = runScript(WinScript(), "--seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value won = readJson(scratch() / "won.json");
    EXPECT_EQ(won["level"]["m_iStar"].asInt(), 3);
    EXPECT_EQ(won["level"]["m_iStarShown"].asInt(), 3);
    EXPECT_GE(won["level"]["m_iKillNum"].asInt(), 10);
    EXPECT_EQ(won["profile"]["h0"].asString(), "3");
    EXPECT_EQ(won["profile"]["g0"].asString(), "2");
    EXPECT_EQ(won["profile"]["g1"].asString(), "1");
    // The money: what the profile held, the coins picked up and the combo bonus.
    const int money =
        5000 + won["level"]["m_iMoneyGot"].asInt() + 10 * won["level"]["m_iMaxCombo"].asInt();
    EXPECT_EQ(won["profile"]["a"].asString(), std::to_string(money));
    EXPECT_TRUE(won["level"]["rewardOpen"].asBool());
    // The draw took 30 medals; its prize was granted after the pop-up closed.
    const Json::Value after = readJson(scratch() / "after.json");
    EXPECT_GE(after["app"]["s_Medal"].asInt(), 100 - 30);
    EXPECT_LE(after["app"]["s_Medal"].asInt(), 100 - 30 + 30);
    EXPECT_FALSE(after["level"]["rewardOpen"].asBool()) << "the close button slid the panel away";
    for (const char* shot : {"result.png", "reward.png", "prize.png"})
        EXPECT_TRUE(std::filesystem::exists(scratch() / shot)) << shot;
}

// Giving up on the revival panel loses the level: the loss panel, no star, nothing opened.
TEST(OutcomeScript, Level0IsLostByGivingUpAndOpensNothing) {
    e2e::Run run = runScript(e2e::reviewScript("outcome-lose.txt"), "--seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value lost = readJson(scratch() / "lose.json");
    EXPECT_TRUE(lost["level"]["m_bOutcome"].asBool());
    EXPECT_TRUE(lost["level"]["resultShown"].asBool());
    EXPECT_EQ(lost["level"]["m_iStar"].asInt(), 0);
    EXPECT_EQ(lost["profile"]["h0"].asString(), "0");
    EXPECT_EQ(lost["profile"]["l0"].asString(), "2") << "a loss opens no level";
    EXPECT_EQ(lost["profile"]["a"].asString(),
              std::to_string(1000 + lost["level"]["m_iMoneyGot"].asInt()));
    EXPECT_TRUE(std::filesystem::exists(scratch() / "lose-result.png"));
}

TEST(OutcomeScript, AKillRightAfterTheWinKeepsTheWinInTheStore) {
    const std::string profile = freshProfile("killed.db");
    // The script stops at the first frame the result shows; the game is killed right there.
    std::string script = WinScript();
    script = script.substr(0, script.find("screenshot {DIR}/result_count.png"));
    ASSERT_TRUE(e2e::killAfterDump(script, "killed.json", profile, {"--seed", "1"}))
        << "the game ended before the win";
    e2e::Run check = runScript(
        "frames 1\nexpect profile.h0 == 3\nexpect profile.g0 == 2\nexpect profile.g1 == 1\n",
        "--profile " + profile);
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(OutcomeScript, ATimedLevelIsWonWhenItsCountdownEnds) {
    // Level 7 counts 105 seconds down from the end of its limit intro; the hero waits on the
    // ground it landed on.
    e2e::Run run = runScript(
        "level 7\nframes 1000\nexpect level.m_bLimitStart == 0\nexpect level.m_bWin == 0\n"
        "frames 5000\nexpect level.m_bWin == 0\nexpect level.m_iLimitLeft > 0\n"
        "frames 1600\nexpect level.m_iLimitLeft == 0\nexpect level.m_bOutcome == 1\n"
        "expect profile.g7 == 2\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace

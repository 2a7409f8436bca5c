// The bridge to the host: its calls and the handlers of the host's entry points.

#include "classes/PayService.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "classes/GameApp.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/RankingStore.h"

namespace {

// Each test starts with a fresh host bridge and an empty in-memory store, so host calls and saved
// keys seen in one test cannot come from another.
class PayServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<engine::DesktopHostBridge>();
        // The raw pointer has to be taken before the move, because the bridge then belongs to the
        // shared slot and the local unique_ptr is null. The tests use it only to read what the
        // host recorded.
        host = bridge.get();
        engine::HostBridge::setShared(std::move(bridge));
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
        PayService::getInstance();
    }
    void TearDown() override {
        // The handlers of the share test capture that test's local counters by reference, so they
        // must be dropped before another test can trigger them.
        PayService::SetShareHandlers(nullptr, nullptr);
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
        engine::HostBridge::setShared(nullptr);
    }
    engine::DesktopHostBridge* host = nullptr;
    std::shared_ptr<engine::MemoryKeyValueStore> store;
};

TEST_F(PayServiceTest, TheGameTellsTheHostItsMoneyWhenItLeaves) {
    EXPECT_EQ(PayService::getInstance(), PayService::instance);
    GameApp::s_Money = 1234;
    PayService::exitGame();
    ASSERT_FALSE(host->calls().empty());
    // The recorded call is the method name with its JNI signature, one int in and void out,
    // followed by the argument.
    EXPECT_EQ(host->calls().back(), "exitGame(I)V 1234");
    EXPECT_TRUE(host->exitRequested());
    const size_t calls = host->calls().size();
    PayService::ShowBar();
    PayService::HideBar();
    EXPECT_EQ(host->calls().size(), calls) << "the bars never reach the host";
}

TEST_F(PayServiceTest, TheHostsEntryPointsReachTheGame) {
    Java_com_wexlin_qorvaden_service_PayService_ShareTencentAuth(nullptr, nullptr);
    EXPECT_EQ(store->get("_st"), "1");

    // Without the world map a share's answer changes nothing; with it, it goes to the map.
    int ok = 0;
    int cancelled = 0;
    Java_com_wexlin_qorvaden_service_PayService_ShareOK(nullptr, nullptr);
    Java_com_wexlin_qorvaden_service_PayService_ShareCancle(nullptr, nullptr);
    // The handlers are set only after the first ShareOK and ShareCancle, so those two count
    // nowhere. The later calls give ok 1 and cancelled 2.
    PayService::SetShareHandlers([&ok] { ++ok; }, [&cancelled] { ++cancelled; });
    Java_com_wexlin_qorvaden_service_PayService_ShareOK(nullptr, nullptr);
    Java_com_wexlin_qorvaden_service_PayService_ShareCancle(nullptr, nullptr);
    Java_com_wexlin_qorvaden_service_PayService_ShareCancle(nullptr, nullptr);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancelled, 2);
    EXPECT_TRUE(engine::HostEvents::dispatch(engine::HostEvent::SetSound));
}

TEST_F(PayServiceTest, TheScoresOfTheFourTabs) {
    GameApp::s_Money = 800;
    GameApp::s_KillMonster = 33;
    GameApp::s_Achieve[3] = 1;
    GameApp::s_Achieve[40] = 1;
    GameApp::s_LevelStar[0] = 3;
    GameApp::s_LevelStar[9] = 2;
    // In tab order: money 800, two achievements set, 33 kills, and 3 + 2 = 5 stars.
    const std::array<int, 4> expected = {800, 2, 33, 5};
    EXPECT_EQ(PayService::Scores(), expected);
    PayService::SubmitScores("Ana");
    EXPECT_EQ(host->ranking().standing("Ana", 2).score, 33);
    EXPECT_EQ(host->ranking().standing("Ana", 3).score, 5);
    // Tab 0 already holds the row for "Ana", so its size staying 1 shows that the empty name added
    // nothing.
    PayService::SubmitScores("");
    EXPECT_EQ(host->ranking().top(0).size(), 1u) << "no row without a name";
}

}  // namespace

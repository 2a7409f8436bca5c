/*
 * Exercises both directions of the host boundary. Outward calls go through callStatic, which finds
 * a method by class path, name and signature, and the desktop bridge records the found ones as
 * text. Inward events arrive at the Java entry points, which run the handlers registered with
 * HostEvents. The ranking test joins the two: a request sent outward is answered through a
 * handler. The shared bridge and the handlers are global, so they are put back when a test is done
 * with them.
 */
#include "engine/platform/HostBridge.h"

#include <gtest/gtest.h>

#include "engine/platform/HostEntryPoints.h"

using namespace engine;

TEST(DesktopHostBridge, ExitGameRaisesTheFlagAndTellsTheHandler) {
    DesktopHostBridge bridge;
    int told = 0;
    bridge.setExitHandler([&] { ++told; });
    EXPECT_FALSE(bridge.exitRequested());

    EXPECT_EQ(bridge.callStatic(kHostClass, "exitGame", "(I)V", 4999999), HostCallResult::Called);
    EXPECT_TRUE(bridge.exitRequested());
    EXPECT_EQ(told, 1);
    // A record is the name, the signature and, after a space, the argument.
    EXPECT_EQ(bridge.calls(), std::vector<std::string>{"exitGame(I)V 4999999"});

    bridge.clearExitRequest();
    EXPECT_FALSE(bridge.exitRequested());
}

TEST(DesktopHostBridge, UnknownMethodsAreNotFoundAndChangeNothing) {
    DesktopHostBridge bridge;
    struct Case {
        std::string_view classPath, method, signature;
        bool withArgument;
    };
    // moreGame is refused here as (I)V but found as ()V in the next test, so the name alone does
    // not decide a match.
    const Case cases[] = {
        {kHostClass, "exitGame", "()V", false},  // wrong signature
        {kHostClass, "exitGame", "(Ljava/lang/String;)V", true},
        {"com/other/Host", "exitGame", "(I)V", true},  // wrong class
        {kHostClass, "buySomething", "(I)V", true},
        {kHostClass, "playVideo", "()V", false},
        {kHostClass, "moreGame", "(I)V", true},
    };
    for (const Case& c : cases) {
        // The forms with and without an int are separate virtual functions, so each row must go
        // through the one that fits its withArgument flag.
        const HostCallResult result = c.withArgument
                                          ? bridge.callStatic(c.classPath, c.method, c.signature, 1)
                                          : bridge.callStatic(c.classPath, c.method, c.signature);
        EXPECT_EQ(result, HostCallResult::NotFound) << c.method << c.signature;
    }
    EXPECT_FALSE(bridge.exitRequested());
    EXPECT_TRUE(bridge.calls().empty());
}

TEST(DesktopHostBridge, ShareAndPlainCallsAreFoundAndKept) {
    DesktopHostBridge bridge;
    EXPECT_EQ(bridge.callStatic(kHostClass, "OnSendWX", "(I)V", 2), HostCallResult::Called);
    EXPECT_EQ(bridge.callStatic(kHostClass, "OnSendTencentAuth", "(I)V", 0),
              HostCallResult::Called);
    EXPECT_EQ(bridge.callStatic(kHostClass, "moreGame", "()V"), HostCallResult::Called);
    const std::vector<std::string> expected = {"OnSendWX(I)V 2", "OnSendTencentAuth(I)V 0",
                                               "moreGame()V"};
    EXPECT_EQ(bridge.calls(), expected);
    // Being found and recorded does not raise the exit flag; that belongs to exitGame.
    EXPECT_FALSE(bridge.exitRequested());
}

TEST(HostBridge, SharedIsTheDesktopBridgeUntilReplaced) {
    // This holds only while no other bridge has been left installed, so a test that replaces the
    // shared one must restore it.
    EXPECT_NE(dynamic_cast<DesktopHostBridge*>(&HostBridge::shared()), nullptr);
    class Refusing : public HostBridge {
    public:
        HostCallResult callStatic(std::string_view, std::string_view, std::string_view,
                                  int) override {
            return HostCallResult::NotFound;
        }
        HostCallResult callStatic(std::string_view, std::string_view, std::string_view) override {
            return HostCallResult::NotFound;
        }
    };
    // HostBridge takes ownership of the replacement. Refusing turns down exitGame, which the
    // desktop bridge accepts, so the result of the same call tells which bridge answered.
    HostBridge::setShared(std::make_unique<Refusing>());
    EXPECT_EQ(HostBridge::shared().callStatic(kHostClass, "exitGame", "(I)V", 0),
              HostCallResult::NotFound);
    // Null brings the desktop bridge back instead of leaving no bridge at all.
    HostBridge::setShared(nullptr);
    EXPECT_EQ(HostBridge::shared().callStatic(kHostClass, "exitGame", "(I)V", 0),
              HostCallResult::Called);
    HostBridge::setShared(nullptr);
}

namespace {

class HostEventsTest : public ::testing::Test {
protected:
    // Handlers are registered globally but capture locals of the test body by reference. They must
    // be gone before the next test, or a later event would call into variables that no longer
    // exist.
    void TearDown() override { HostEvents::clearHandlers(); }
};

}  // namespace

TEST_F(HostEventsTest, EachEntryPointReachesItsOwnHandler) {
    using EntryPoint = void (*)(void*, void*);
    const std::pair<HostEvent, EntryPoint> entryPoints[] = {
        {HostEvent::ShareTencentAuth, Java_com_wexlin_qorvaden_service_PayService_ShareTencentAuth},
        {HostEvent::ShareOK, Java_com_wexlin_qorvaden_service_PayService_ShareOK},
        {HostEvent::ShareCancle, Java_com_wexlin_qorvaden_service_PayService_ShareCancle},
        {HostEvent::PauseSound, Java_com_wexlin_qorvaden_service_PayService_pauseSound},
        {HostEvent::ResumeSound, Java_com_wexlin_qorvaden_service_PayService_resumeSound},
        {HostEvent::SetSound, Java_com_wexlin_qorvaden_service_PayService_setSound},
    };
    std::vector<std::string> seen;
    for (const auto& [event, entry] : entryPoints) {
        // A structured binding cannot be captured by name before C++20, so the init-capture gives
        // each handler its own copy of the event.
        HostEvents::setHandler(
            event, [&seen, event = event] { seen.emplace_back(HostEvents::name(event)); });
    }
    // All handlers are in place before the first entry point is called, so one wired to the wrong
    // event puts a wrong name in seen instead of passing unnoticed.
    for (const auto& [event, entry] : entryPoints) {
        // Both JNI arguments are null, so these entry points have to work without touching them.
        entry(nullptr, nullptr);
    }
    const std::vector<std::string> expected = {"ShareTencentAuth", "ShareOK",     "ShareCancle",
                                               "pauseSound",       "resumeSound", "setSound"};
    EXPECT_EQ(seen, expected);
}

TEST_F(HostEventsTest, WithoutAHandlerAnEntryPointDoesNothing) {
    int calls = 0;
    HostEvents::setHandler(HostEvent::ShareOK, [&] { ++calls; });
    // Setting null over a handler removes it, so the entry point called next must find nothing to
    // run and must not call an empty function.
    HostEvents::setHandler(HostEvent::ShareOK, nullptr);
    Java_com_wexlin_qorvaden_service_PayService_ShareOK(nullptr, nullptr);
    // ShareCancle has no handler in this test, and dispatch reports that by returning false.
    EXPECT_FALSE(HostEvents::dispatch(HostEvent::ShareCancle));
    EXPECT_EQ(calls, 0);
}

TEST_F(HostEventsTest, AHandlerMayRemoveItselfWhileRunning) {
    int calls = 0;
    HostEvents::setHandler(HostEvent::ResumeSound, [&] {
        ++calls;
        // This replaces the handler that is running at that moment. The dispatch in progress must
        // keep the callable alive until it returns, and it still reports true; the next dispatch
        // finds the slot empty and reports false.
        HostEvents::setHandler(HostEvent::ResumeSound, nullptr);
    });
    EXPECT_TRUE(HostEvents::dispatch(HostEvent::ResumeSound));
    EXPECT_FALSE(HostEvents::dispatch(HostEvent::ResumeSound));
    EXPECT_EQ(calls, 1);
}

TEST_F(HostEventsTest, NamesRoundTrip) {
    for (HostEvent event : {HostEvent::ShareTencentAuth, HostEvent::ShareOK, HostEvent::ShareCancle,
                            HostEvent::PauseSound, HostEvent::ResumeSound, HostEvent::SetSound}) {
        // fromName returns an optional, so a name it does not know compares unequal to the event.
        EXPECT_EQ(HostEvents::fromName(HostEvents::name(event)), event);
    }
    // Matching is case-sensitive: ShareOK is a name, shareok is not.
    EXPECT_FALSE(HostEvents::fromName("shareok").has_value());
    EXPECT_FALSE(HostEvents::fromName("").has_value());
}

TEST_F(HostEventsTest, TheDesktopHostKeepsScoresAndAnswersARankingRequestThroughItsEntryPoint) {
    engine::DesktopHostBridge host;
    std::vector<std::pair<int, std::string>> answers;
    HostEvents::setRankingHandler(
        [&answers](int tab, std::string_view text) { answers.emplace_back(tab, text); });
    const std::string_view cls = engine::kHostClass;
    // Both scores go to tab 2, the tab requested below, so Bo's entry must appear in the text that
    // answers Ana's request.
    const int ana[2] = {2, 40};
    const int bo[2] = {2, 90};
    EXPECT_EQ(host.callStatic(cls, "submitScore", "(Ljava/lang/String;II)V", "Ana", ana),
              engine::HostCallResult::Called);
    host.callStatic(cls, "submitScore", "(Ljava/lang/String;II)V", "Bo", bo);
    const int tab[1] = {2};
    EXPECT_EQ(host.callStatic(cls, "requestRanking", "(Ljava/lang/String;I)V", "Ana", tab),
              engine::HostCallResult::Called);
    // No frame or wait comes between request and check, so the answer has to arrive before
    // callStatic returns.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, 2);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(answers[0].second.rfind("{\"gameChartsSingleVos\":[{\"order\":1,", 0), 0u)
        << answers[0].second;
    EXPECT_NE(answers[0].second.find("\"playerNameString\":\"Bo\""), std::string::npos);
    EXPECT_EQ(host.calls().back(), "requestRanking(Ljava/lang/String;I)V Ana 2");

    // Another class, another signature or a wrong argument count find nothing.
    EXPECT_EQ(host.callStatic("other/Class", "requestRanking", "(Ljava/lang/String;I)V", "A", tab),
              engine::HostCallResult::NotFound);
    EXPECT_EQ(host.callStatic(cls, "requestRanking", "(I)V", "A", tab),
              engine::HostCallResult::NotFound);
    // The signature asks for two ints and tab holds one, so the length must be checked before a
    // second element is read.
    EXPECT_EQ(host.callStatic(cls, "submitScore", "(Ljava/lang/String;II)V", "A", tab),
              engine::HostCallResult::NotFound);
    EXPECT_EQ(answers.size(), 1u);

    HostEvents::setRankingHandler(nullptr);
    // With the handler removed, the entry point must also cope with a null text.
    Java_com_wexlin_qorvaden_service_PayService_rankingText(nullptr, nullptr, 0, nullptr);
    EXPECT_FALSE(HostEvents::dispatchRanking(0, "{}"));
}

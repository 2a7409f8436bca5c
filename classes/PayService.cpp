/*
 * Passes calls from the game to the host class's static methods and routes the host's events back
 * into the game. The first getInstance installs the event handlers, which capture nothing and
 * reach their targets through statics. The ranking calls go through getInstance first, so the
 * handler for the answer is in place before the host is asked.
 */
#include "classes/PayService.h"

#include <algorithm>

#include "classes/GameApp.h"
#include "classes/ccbLoginMenu.h"
#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/HostEntryPoints.h"

PayService* PayService::instance = nullptr;

namespace {

// The slot is a function-local static, built on first use, and is returned by reference so that
// SetShareHandlers can replace its content.
std::function<void()>& shareOK() {
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& shareCancel() {
    static std::function<void()> handler;
    return handler;
}

// Calling an empty std::function throws, so an unset callback is skipped here.
void Call(const std::function<void()>& handler) {
    if (handler)
        handler();
}

}  // namespace

PayService::PayService() = default;

PayService* PayService::getInstance() {
    if (instance == nullptr) {
        engine::Log::info("PayService");
        // Lives for the process: the reference the creation gives is never given back.
        instance = new PayService();
        InstallHandlers();
    }
    return instance;
}

void PayService::InstallHandlers() {
    using engine::HostEvent;
    using engine::HostEvents;
    HostEvents::setHandler(HostEvent::ShareTencentAuth, [] { GameApp::SaveTencent(); });
    HostEvents::setHandler(HostEvent::ShareOK, [] { Call(shareOK()); });
    HostEvents::setHandler(HostEvent::ShareCancle, [] { Call(shareCancel()); });
    HostEvents::setHandler(HostEvent::PauseSound, [] { GameApp::AudioBackPause(); });
    HostEvents::setHandler(HostEvent::ResumeSound, [] { GameApp::AudioBackResume(); });
    HostEvents::setHandler(HostEvent::SetSound, [] {});
    // The text is a view that need not end in a null character, so it is copied into a string for
    // ShowRank; that temporary lives only until the call returns. Without a login menu the text is
    // dropped.
    HostEvents::setRankingHandler([](int tab, std::string_view text) {
        if (ccbLoginMenu* menu = ccbLoginMenu::s_pLogin)
            menu->ShowRank(tab, std::string(text).c_str());
    });
}

// Replaces both callbacks together; passing an empty function clears one. It doesn't install the
// host handlers, which only getInstance does.
void PayService::SetShareHandlers(std::function<void()> ok, std::function<void()> cancel) {
    shareOK() = std::move(ok);
    shareCancel() = std::move(cancel);
}

void PayService::exitGame() {
    engine::Log::info("exitGame");
    engine::HostBridge::shared().callStatic(engine::kHostClass, "exitGame", "(I)V",
                                            GameApp::s_Money);
}

void PayService::ShowBar() {
    engine::Log::info("ShowBar");
}

void PayService::HideBar() {
    engine::Log::info("HideBar");
}

// The order of the result is the tab number the host receives. Any non-zero achievement entry
// counts as one claimed, and negative star entries count as 0, so stars of -1, 3 and 2 add up to
// 5.
std::array<int, 4> PayService::Scores() {
    int claimed = 0;
    for (int i = 0; i < GameApp::kAchieveCount; ++i) claimed += GameApp::s_Achieve[i] != 0;
    int stars = 0;
    for (int s : GameApp::s_LevelStar) stars += std::max(s, 0);
    return {GameApp::s_Money, claimed, GameApp::s_KillMonster, stars};
}

void PayService::SubmitScores(const std::string& name) {
    getInstance();
    const std::array<int, 4> scores = Scores();
    for (int tab = 0; tab < 4; ++tab) {
        // The order must match the signature: the name as the string, then tab and score as the
        // two ints.
        const int arguments[2] = {tab, scores[tab]};
        engine::HostBridge::shared().callStatic(engine::kHostClass, "submitScore",
                                                "(Ljava/lang/String;II)V", name, arguments);
    }
}

void PayService::RequestRanking(const std::string& name, int tab) {
    getInstance();
    const int arguments[1] = {tab};
    engine::HostBridge::shared().callStatic(engine::kHostClass, "requestRanking",
                                            "(Ljava/lang/String;I)V", name, arguments);
}

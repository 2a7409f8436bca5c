#pragma once
// The bridge to the application that hosts the game: calls to the host class's static methods
// and the handlers of the host's native entry points (engine/platform/HostEntryPoints.h). A
// process-wide singleton that holds no game state; docs/decisions/host-bridge.md lists every
// call and what the desktop host answers.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"

class PayService : public engine::Ref {
public:
    // Created on first use (with a log line "PayService"); it installs the entry points'
    // handlers.
    static PayService* getInstance();
    static PayService* instance;

    // The player leaves the game: "exitGame" "(I)V" with the money held.
    static void exitGame();
    // Log lines only: the phone's bars are not the game's.
    static void ShowBar();
    static void HideBar();

    // The ranking: the four scores of the profile under `name` (tab 0 money, 1 claimed
    // achievements, 2 monsters killed, 3 stars), then the tab's ranking text, which arrives
    // through the host's entry point and goes to the main menu (ccbLoginMenu::ShowRank).
    static std::array<int, 4> Scores();
    static void SubmitScores(const std::string& name);
    static void RequestRanking(const std::string& name, int tab);

    // The world map's share callbacks; the entry points do nothing while none is set.
    static void SetShareHandlers(std::function<void()> ok, std::function<void()> cancel);

private:
    PayService();
    static void InstallHandlers();
};

#pragma once
// Calls from the host application into the game. The host declares them as static native
// methods of its class kHostClass (no argument, no result), so their C names follow the JNI
// naming rule for that class; their parameters are the JNI environment and class, which the
// native side never reads (the desktop passes nullptr).
//
// The engine knows nothing of the game: each entry point only dispatches a HostEvent to the
// handler the game registered. Like everything else, they must be called on the thread that runs
// the frame loop.

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class HostEvent { ShareTencentAuth, ShareOK, ShareCancle, PauseSound, ResumeSound, SetSound };

class HostEvents {
public:
    using Handler = std::function<void()>;

    // One handler per event; an empty handler removes it.
    static void setHandler(HostEvent event, Handler handler);
    static void clearHandlers();
    // Runs the event's handler; without one nothing happens. Returns whether one ran.
    static bool dispatch(HostEvent event);

    // The entry point's name suffix ("ShareOK"), for automation scripts and logs.
    static std::string_view name(HostEvent event);
    static std::optional<HostEvent> fromName(std::string_view name);

    // The ranking text the host sends for a tab (entry point ..._rankingText). One handler; an
    // empty one removes it. Returns whether one ran.
    using RankingHandler = std::function<void(int tab, std::string_view text)>;
    static void setRankingHandler(RankingHandler handler);
    static bool dispatchRanking(int tab, std::string_view text);
};

}  // namespace engine

extern "C" {
void Java_com_wexlin_qorvaden_service_PayService_ShareTencentAuth(void* env, void* hostClass);
void Java_com_wexlin_qorvaden_service_PayService_ShareOK(void* env, void* hostClass);
void Java_com_wexlin_qorvaden_service_PayService_ShareCancle(void* env, void* hostClass);
void Java_com_wexlin_qorvaden_service_PayService_pauseSound(void* env, void* hostClass);
void Java_com_wexlin_qorvaden_service_PayService_resumeSound(void* env, void* hostClass);
void Java_com_wexlin_qorvaden_service_PayService_setSound(void* env, void* hostClass);
// The host's answer to "requestRanking": the tab and its ranking text (UTF-8; null is no text).
void Java_com_wexlin_qorvaden_service_PayService_rankingText(void* env, void* hostClass, int tab,
                                                             const char* text);
}

/*
 * Passes calls from the host into handlers the game has registered. Each exported C function names
 * one event and dispatches it to that event's slot in a static table; the ranking text has a
 * separate handler because it carries data. Handlers run synchronously on the caller's thread, and
 * nothing here locks the table. An event without a handler is dropped.
 */
#include "engine/platform/HostEntryPoints.h"

#include <array>

namespace engine {

namespace {

// Must equal the number of HostEvent values, since they index the handler table directly.
constexpr size_t kEventCount = 6;

// Same order as HostEvent: name() and fromName() convert by position. The texts are the entry
// points' suffixes, spelling included.
constexpr std::array<std::string_view, kEventCount> kNames = {
    "ShareTencentAuth", "ShareOK", "ShareCancle", "pauseSound", "resumeSound", "setSound"};

std::array<HostEvents::Handler, kEventCount>& handlers() {
    static std::array<HostEvents::Handler, kEventCount> all;
    return all;
}

HostEvents::RankingHandler& rankingHandler() {
    static HostEvents::RankingHandler handler;
    return handler;
}

size_t indexOf(HostEvent event) {
    return static_cast<size_t>(event);
}

}  // namespace

void HostEvents::setHandler(HostEvent event, Handler handler) {
    handlers()[indexOf(event)] = std::move(handler);
}

void HostEvents::clearHandlers() {
    for (Handler& handler : handlers()) handler = nullptr;
    rankingHandler() = nullptr;
}

bool HostEvents::dispatch(HostEvent event) {
    // A copy: the handler may replace or remove itself while it runs.
    Handler handler = handlers()[indexOf(event)];
    if (!handler) {
        return false;
    }
    handler();
    return true;
}

void HostEvents::setRankingHandler(RankingHandler handler) {
    rankingHandler() = std::move(handler);
}

bool HostEvents::dispatchRanking(int tab, std::string_view text) {
    // Copied for the same reason as in dispatch(): the handler may replace or clear itself while
    // running.
    RankingHandler handler = rankingHandler();
    if (!handler)
        return false;
    handler(tab, text);
    return true;
}

std::string_view HostEvents::name(HostEvent event) {
    return kNames[indexOf(event)];
}

std::optional<HostEvent> HostEvents::fromName(std::string_view name) {
    for (size_t i = 0; i < kEventCount; ++i) {
        // The match is exact and case sensitive: "pauseSound" is found at index 3 and gives
        // PauseSound, while "PauseSound" gives nullopt.
        if (kNames[i] == name)
            return static_cast<HostEvent>(i);
    }
    return std::nullopt;
}

}  // namespace engine

using engine::HostEvent;
using engine::HostEvents;

extern "C" {

// The runtime finds these functions by their exact C names, so renaming one breaks its link to the
// host class. Whether a handler ran is not reported back.
void Java_com_wexlin_qorvaden_service_PayService_ShareTencentAuth(void*, void*) {
    HostEvents::dispatch(HostEvent::ShareTencentAuth);
}
void Java_com_wexlin_qorvaden_service_PayService_ShareOK(void*, void*) {
    HostEvents::dispatch(HostEvent::ShareOK);
}
void Java_com_wexlin_qorvaden_service_PayService_ShareCancle(void*, void*) {
    HostEvents::dispatch(HostEvent::ShareCancle);
}
void Java_com_wexlin_qorvaden_service_PayService_pauseSound(void*, void*) {
    HostEvents::dispatch(HostEvent::PauseSound);
}
void Java_com_wexlin_qorvaden_service_PayService_resumeSound(void*, void*) {
    HostEvents::dispatch(HostEvent::ResumeSound);
}
void Java_com_wexlin_qorvaden_service_PayService_setSound(void*, void*) {
    HostEvents::dispatch(HostEvent::SetSound);
}

void Java_com_wexlin_qorvaden_service_PayService_rankingText(void*, void*, int tab,
                                                             const char* text) {
    // Building a string_view from a null pointer is undefined, so null becomes an empty text; the
    // handler still runs.
    HostEvents::dispatchRanking(tab, text != nullptr ? std::string_view(text) : std::string_view());
}

}  // extern "C"

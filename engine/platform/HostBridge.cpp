/*
 * Routes the game's host calls through one replaceable bridge. A caller takes HostBridge::shared()
 * and picks a callStatic overload by the shape of its arguments; the desktop bridge then matches
 * class path, signature and method name, and acts, logs or reports NotFound. Calls it recognises
 * are kept as text lines by record(). A ranking request is answered within the same call, by going
 * back into the game through the exported entry point.
 */
#include "engine/platform/HostBridge.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/storage/RankingStore.h"

namespace engine {

namespace {

// A local static is built on first use, so the bridge is ready however early it is asked for.
std::unique_ptr<HostBridge>& sharedBridge() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<DesktopHostBridge>();
    return bridge;
}

constexpr std::array<std::string_view, 4> kShareMethods = {"OnSendTencent", "OnSendTencentAuth",
                                                           "OnSendWX", "OnSendSina"};
constexpr std::array<std::string_view, 3> kPlainMethods = {"onPause", "onResume", "moreGame"};

template <size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view candidate : names) {
        if (candidate == name)
            return true;
    }
    return false;
}

// Joins without a separator, giving "exitGame(I)V"; lines in calls() begin with this text.
std::string describe(std::string_view method, std::string_view signature) {
    std::string text(method);
    text += signature;
    return text;
}

}  // namespace

HostBridge& HostBridge::shared() {
    return *sharedBridge();
}

void HostBridge::setShared(std::unique_ptr<HostBridge> bridge) {
    // The previous bridge is destroyed here, so references from shared() and pointers from
    // desktop() must not be kept across this call.
    sharedBridge() = bridge ? std::move(bridge) : std::make_unique<DesktopHostBridge>();
}

DesktopHostBridge* HostBridge::desktop() {
    return dynamic_cast<DesktopHostBridge*>(sharedBridge().get());
}

HostCallResult HostBridge::callStatic(std::string_view, std::string_view, std::string_view,
                                      std::string_view, std::span<const int>) {
    return HostCallResult::NotFound;
}

// Constructor and destructor are defined here because the header only forward declares
// RankingStore, and unique_ptr needs the complete type to delete it.
DesktopHostBridge::DesktopHostBridge() = default;
DesktopHostBridge::~DesktopHostBridge() = default;

void DesktopHostBridge::setRankingFile(std::string path) {
    m_rankingPath = std::move(path);
    // Drops the open store so that the next ranking call opens the new path. References obtained
    // from ranking() end here.
    m_ranking.reset();
}

RankingStore& DesktopHostBridge::ranking() {
    if (!m_ranking)
        m_ranking = RankingStore::open(m_rankingPath);
    return *m_ranking;
}

HostCallResult DesktopHostBridge::callStatic(std::string_view classPath, std::string_view method,
                                             std::string_view signature, std::string_view text,
                                             std::span<const int> arguments) {
    if (classPath != kHostClass)
        return HostCallResult::NotFound;
    // The size check protects the indexing below: arguments[0] is the tab and arguments[1] the
    // score. Text "Ann" with {2, 500} is recorded as "submitScore(Ljava/lang/String;II)V Ann 2
    // 500".
    if (method == "submitScore" && signature == "(Ljava/lang/String;II)V" &&
        arguments.size() == 2) {
        ranking().submit(text, arguments[0], arguments[1]);
        return record(describe(method, signature) + " " + std::string(text) + " " +
                      std::to_string(arguments[0]) + " " + std::to_string(arguments[1]));
    }
    if (method == "requestRanking" && signature == "(Ljava/lang/String;I)V" &&
        arguments.size() == 1) {
        // Recorded before answering, because the game's handler runs inside this call and may make
        // host calls of its own; calls() then keeps the order in which they were made.
        record(describe(method, signature) + " " + std::string(text) + " " +
               std::to_string(arguments[0]));
        // The answer comes back the way a phone's host would send it: through the entry point.
        const std::string answer = ranking().rankingText(text, arguments[0]);
        // The pointer is valid only until this function returns, so a handler that wants the text
        // later must copy it.
        Java_com_wexlin_qorvaden_service_PayService_rankingText(nullptr, nullptr, arguments[0],
                                                                answer.c_str());
        return HostCallResult::Called;
    }
    return HostCallResult::NotFound;
}

HostCallResult DesktopHostBridge::record(std::string line) {
    m_calls.push_back(std::move(line));
    return HostCallResult::Called;
}

HostCallResult DesktopHostBridge::callStatic(std::string_view classPath, std::string_view method,
                                             std::string_view signature, int argument) {
    if (classPath != kHostClass || signature != "(I)V") {
        return HostCallResult::NotFound;
    }
    const std::string line = describe(method, signature) + " " + std::to_string(argument);
    if (method == "exitGame") {
        Log::info("host: exitGame: the program ends after this frame");
        // The flag and the record are set before the handler runs, so the handler already sees
        // exitRequested() as true.
        m_exitRequested = true;
        record(line);
        if (m_exitHandler) {
            // A copy: the handler may replace itself.
            auto handler = m_exitHandler;
            handler();
        }
        return HostCallResult::Called;
    }
    if (contains(kShareMethods, method)) {
        Log::info("host: share request " + line + " (no share channel on the desktop)");
        return record(line);
    }
    return HostCallResult::NotFound;
}

HostCallResult DesktopHostBridge::callStatic(std::string_view classPath, std::string_view method,
                                             std::string_view signature) {
    // All three must match: "onPause" with "(I)V" is NotFound even though the name is listed.
    if (classPath != kHostClass || signature != "()V" || !contains(kPlainMethods, method)) {
        return HostCallResult::NotFound;
    }
    const std::string line = describe(method, signature);
    Log::info("host: " + line);
    return record(line);
}

}  // namespace engine

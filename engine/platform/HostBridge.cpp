#include "engine/platform/HostBridge.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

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
    sharedBridge() = bridge ? std::move(bridge) : std::make_unique<DesktopHostBridge>();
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
    if (classPath != kHostClass || signature != "()V" || !contains(kPlainMethods, method)) {
        return HostCallResult::NotFound;
    }
    const std::string line = describe(method, signature);
    Log::info("host: " + line);
    return record(line);
}

}  // namespace engine

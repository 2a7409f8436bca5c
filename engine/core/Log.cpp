/*
 * Prints levelled messages to stderr and keeps two records behind them: a count of problems and
 * the set of keys already warned about. Every printing call ends in write(), which counts first
 * and filters second. The shared state is built on first use inside state().
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct LogState {
    LogLevel level = LogLevel::Info;
    std::set<std::string, std::less<>> seen;
    int problems = 0;
    std::mutex mutex;  // the audio thread of SDL_mixer may log too
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            break;
    }
    return "";
}

}  // namespace

void Log::setLevel(LogLevel level) {
    state().level = level;
}
LogLevel Log::level() {
    return state().level;
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Counted before the threshold check, so with the level at Error a hidden warning still raises
    // the count.
    if (level >= LogLevel::Warning) {
        ++s.problems;
    }
    if (level < s.level || level == LogLevel::Off) {
        return;
    }
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::debug(std::string_view message) {
    write(LogLevel::Debug, message);
}
void Log::info(std::string_view message) {
    write(LogLevel::Info, message);
}
void Log::warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void Log::error(std::string_view message) {
    write(LogLevel::Error, message);
}

bool Log::warnOnce(std::string_view key, std::string_view message) {
    {
        // The block ends the lock before warning() is called: write() takes the same non-recursive
        // mutex and would deadlock.
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.seen.emplace(key).second) {
            return false;
        }
    }
    warning(message);
    return true;
}

void Log::resetOnce() {
    std::lock_guard lock(state().mutex);
    state().seen.clear();
}

int Log::problemCount() {
    std::lock_guard lock(state().mutex);
    return state().problems;
}

void Log::resetProblemCount() {
    std::lock_guard lock(state().mutex);
    state().problems = 0;
}

}  // namespace engine

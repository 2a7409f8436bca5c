#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace engine {

namespace {

struct CurrentClock {
    std::mutex mutex;
    std::shared_ptr<Clock> clock;
};

CurrentClock& currentClock() {
    static CurrentClock current;
    return current;
}

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

int64_t floorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

// Reads exactly `digits` decimal digits at `pos`, advancing it.
std::optional<int> readNumber(std::string_view text, size_t& pos, size_t digits) {
    if (pos + digits > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return value;
}

bool expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

LocalTime Clock::toLocalTime(int64_t milliseconds) {
    const auto seconds = static_cast<std::time_t>(floorDiv(milliseconds, 1000));
    std::tm fields{};
    LocalTime local;
    if (localtime_r(&seconds, &fields) == nullptr) {
        return local;
    }
    local.year = fields.tm_year + 1900;
    local.month = fields.tm_mon + 1;
    local.day = fields.tm_mday;
    local.hour = fields.tm_hour;
    local.minute = fields.tm_min;
    local.second = fields.tm_sec;
    local.weekday = fields.tm_wday;
    local.yearDay = fields.tm_yday;
    return local;
}

LocalTime Clock::localTime() const {
    return toLocalTime(nowMilliseconds());
}

Clock& Clock::current() {
    auto& current = currentClock();
    std::lock_guard lock(current.mutex);
    if (current.clock) {
        return *current.clock;
    }
    return systemClock();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    auto& current = currentClock();
    std::lock_guard lock(current.mutex);
    current.clock = std::move(clock);
}

int64_t SystemClock::nowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

FixedClock::FixedClock(int64_t milliseconds) : m_milliseconds(milliseconds) {}

int64_t FixedClock::nowMilliseconds() const {
    return m_milliseconds;
}

void FixedClock::set(int64_t milliseconds) {
    m_milliseconds = milliseconds;
}

void FixedClock::advance(int64_t milliseconds) {
    m_milliseconds += milliseconds;
}

std::optional<int64_t> FixedClock::parseLocal(std::string_view text) {
    size_t pos = 0;
    const auto year = readNumber(text, pos, 4);
    if (!year || !expect(text, pos, '-'))
        return std::nullopt;
    const auto month = readNumber(text, pos, 2);
    if (!month || !expect(text, pos, '-'))
        return std::nullopt;
    const auto day = readNumber(text, pos, 2);
    if (!day || !(expect(text, pos, 'T') || expect(text, pos, ' ')))
        return std::nullopt;
    const auto hour = readNumber(text, pos, 2);
    if (!hour || !expect(text, pos, ':'))
        return std::nullopt;
    const auto minute = readNumber(text, pos, 2);
    if (!minute)
        return std::nullopt;
    std::optional<int> second = 0;
    if (expect(text, pos, ':')) {
        second = readNumber(text, pos, 2);
        if (!second)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *second > 59) {
        return std::nullopt;
    }

    std::tm fields{};
    fields.tm_year = *year - 1900;
    fields.tm_mon = *month - 1;
    fields.tm_mday = *day;
    fields.tm_hour = *hour;
    fields.tm_min = *minute;
    fields.tm_sec = *second;
    fields.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&fields);
    // mktime normalises 31 February into March; a date that moved was not a real date.
    if (seconds == static_cast<std::time_t>(-1) || fields.tm_mday != *day ||
        fields.tm_mon != *month - 1) {
        return std::nullopt;
    }
    return static_cast<int64_t>(seconds) * 1000;
}

OffsetClock::OffsetClock(int64_t offsetMilliseconds) : m_offset(offsetMilliseconds) {}

int64_t OffsetClock::nowMilliseconds() const {
    return systemClock().nowMilliseconds() + m_offset;
}

}  // namespace engine

#pragma once
// Wall-clock time and local calendar fields, behind an injectable source so tests and the
// command line (--clock) can pin "now". Frame timing never reads this; only features that depend
// on the time of day or the date do.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

struct LocalTime {
    int year = 1970;
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int hour = 0;     // 0-23
    int minute = 0;   // 0-59
    int second = 0;   // 0-60
    int weekday = 4;  // 0 is Sunday
    int yearDay = 0;  // 0-365
};

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the Unix epoch.
    virtual int64_t nowMilliseconds() const = 0;

    // Calendar fields of now in the process's local time zone.
    LocalTime localTime() const;
    static LocalTime toLocalTime(int64_t milliseconds);

    // The clock the game reads. Defaults to the system clock. The reference is good until the
    // next setCurrent(); read it again rather than keeping it.
    static Clock& current();
    // Installs a clock for everybody; nullptr restores the system clock.
    static void setCurrent(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    int64_t nowMilliseconds() const override;
};

// A clock that stands still until it is set or advanced.
class FixedClock : public Clock {
public:
    explicit FixedClock(int64_t milliseconds = 0);

    int64_t nowMilliseconds() const override;
    void set(int64_t milliseconds);
    void advance(int64_t milliseconds);

    // Reads "YYYY-MM-DDTHH:MM" (optionally ":SS") as a local time; nullopt when malformed or out
    // of range.
    static std::optional<int64_t> parseLocal(std::string_view text);

private:
    int64_t m_milliseconds;
};

// The system time shifted by a fixed offset; keeps running, unlike FixedClock.
class OffsetClock : public Clock {
public:
    explicit OffsetClock(int64_t offsetMilliseconds);

    int64_t nowMilliseconds() const override;
    int64_t offset() const { return m_offset; }

private:
    int64_t m_offset;
};

}  // namespace engine

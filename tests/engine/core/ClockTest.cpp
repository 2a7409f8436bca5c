/*
 * Checks the clock types mainly against one fixed instant, so that calendar fields, parsing and
 * clock replacement can be compared with exact values. The fixture changes the process-wide time
 * zone before each test and afterwards restores it and drops any injected clock. Tests that switch
 * the zone or the current clock rely on it for their cleanup.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace engine;

namespace {

// Calendar tests read local time; pin the zone so they mean the same on every machine.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied because the pointer from getenv may go stale once setenv replaces the
        // variable.
        if (const char* tz = std::getenv("TZ"))
            savedTz_ = tz;
        hadTz_ = std::getenv("TZ") != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library read TZ again; without it local time could still use the former
        // zone.
        tzset();
    }
    void TearDown() override {
        Clock::setCurrent(nullptr);
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

// 2026-12-23 10:15:30 UTC, a Wednesday, day 356 of the year (0-based).
constexpr int64_t kWednesday = 1798020930000;

}  // namespace

TEST_F(ClockTest, LocalTimeFieldsOfAFixedInstant) {
    FixedClock clock(kWednesday);
    const LocalTime t = clock.localTime();
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 23);
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 15);
    EXPECT_EQ(t.second, 30);
    EXPECT_EQ(t.weekday, 3);
    EXPECT_EQ(t.yearDay, 356);
}

TEST_F(ClockTest, LocalTimeFollowsTheZone) {
    setenv("TZ", "JST-9", 1);  // POSIX form of +09:00; needs no zone database
    tzset();
    const LocalTime t = FixedClock(kWednesday).localTime();
    // 10:15 UTC plus nine hours is 19:15 on the same date.
    EXPECT_EQ(t.hour, 19);
    EXPECT_EQ(t.day, 23);
}

TEST_F(ClockTest, FixedClockStandsStillUntilMoved) {
    FixedClock clock(1000);
    EXPECT_EQ(clock.nowMilliseconds(), 1000);
    EXPECT_EQ(clock.nowMilliseconds(), 1000);
    clock.advance(3600000);
    EXPECT_EQ(clock.nowMilliseconds(), 3601000);
    clock.set(5);
    EXPECT_EQ(clock.nowMilliseconds(), 5);
}

TEST_F(ClockTest, MillisecondsBeforeTheEpochRoundDown) {
    // One millisecond before the epoch lies in second -1, which is 23:59:59 on 31 December 1969.
    // Cutting towards zero would give second 0 and the year 1970.
    const LocalTime t = Clock::toLocalTime(-1);
    EXPECT_EQ(t.year, 1969);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.second, 59);
}

TEST_F(ClockTest, InjectedClockIsWhatEverybodyReads) {
    auto fixed = std::make_shared<FixedClock>(kWednesday);
    Clock::setCurrent(fixed);
    EXPECT_EQ(Clock::current().nowMilliseconds(), kWednesday);
    // The test shares ownership of the injected clock, so moving it here shows through
    // Clock::current().
    fixed->advance(24 * 3600000LL);
    EXPECT_EQ(Clock::current().localTime().day, 24);

    Clock::setCurrent(nullptr);
    // Back on the system clock: a time after the pinned instant's year 2020.
    EXPECT_GT(Clock::current().nowMilliseconds(), 1577836800000);
    EXPECT_NE(Clock::current().nowMilliseconds(), kWednesday + 24 * 3600000LL);
}

TEST_F(ClockTest, OffsetClockShiftsTheSystemTime) {
    const int64_t day = 24 * 3600000LL;
    OffsetClock ahead(day);
    // The system clock runs on meanwhile, so the shifted reading is bracketed by two plain ones.
    const int64_t before = SystemClock().nowMilliseconds();
    const int64_t shifted = ahead.nowMilliseconds();
    const int64_t after = SystemClock().nowMilliseconds();
    EXPECT_GE(shifted, before + day);
    EXPECT_LE(shifted, after + day);
}

TEST_F(ClockTest, ParseLocalReadsCommandLineTimes) {
    // Seconds left out count as zero: 10:15:00 is 30000 ms before the pinned 10:15:30.
    EXPECT_EQ(FixedClock::parseLocal("2026-12-23T10:15"), kWednesday - 30000);
    EXPECT_EQ(FixedClock::parseLocal("2026-12-23T10:15:30"), kWednesday);
    EXPECT_EQ(FixedClock::parseLocal("2026-12-23 10:15"), kWednesday - 30000);
    // Zero is a valid time, distinct from the empty result of a failed parse.
    EXPECT_EQ(FixedClock::parseLocal("1970-01-01T00:00"), 0);
}

TEST_F(ClockTest, ParseLocalRejectsMalformedText) {
    // Well-formed text with impossible values, such as 30 February or 24:00, must be refused, not
    // carried over into the next month or day.
    const char* bad[] = {"",
                         "2026-12-23",
                         "2026-12-23T10",
                         "2026-13-01T00:00",
                         "2026-02-30T00:00",
                         "2026-12-23T24:00",
                         "2026-12-23T10:60",
                         "2026-12-23T10:15x",
                         "26-12-23T10:15",
                         "2026/12/23T10:15",
                         "abcd-ef-ghTij:kl"};
    for (const char* text : bad) {
        EXPECT_FALSE(FixedClock::parseLocal(text).has_value()) << text;
    }
}

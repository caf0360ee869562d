/*
 * Turns Unix seconds into local calendar values, date strings and midnights, and supplies the
 * system and manual clocks. The shared Clock methods rest on the virtual local_at and unix_now, so
 * both clocks get the same date rules.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace sy {

std::string Clock::date_string(const LocalDateTime& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
}

std::string Clock::local_date_string() const { return date_string(local_now()); }

std::string Clock::iso_date_string(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

std::string Clock::local_iso_date() const { return iso_date_string(local_now()); }

double Clock::local_midnight(double unix_seconds) const {
    const LocalDateTime t = local_at(unix_seconds);
    const double whole = std::floor(unix_seconds);
    // Taking the time of day off the whole seconds leaves midnight: 1767225600 at UTC+8 is 08:00,
    // so 28800 comes off.
    return whole - (t.hour * 3600 + t.minute * 60 + t.second);
}

double Clock::next_local_midnight(double unix_seconds) const {
    // A few hours into the next day whatever a clock change did to this one.
    return local_midnight(local_midnight(unix_seconds) + 27 * 3600.0);
}

namespace {
LocalDateTime from_tm(const std::tm& tm) {
    // std::tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1; tm_wday
    // already has Sunday as 0.
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.weekday = tm.tm_wday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    return t;
}

std::int64_t steady_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// The steady clock's epoch is arbitrary, so monotonic_msec counts from this reading.
SystemClock::SystemClock() : _start_ns(steady_ns()) {}

double SystemClock::unix_now() const {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::local_at(double unix_seconds) const {
    // Floor before the cast, which would otherwise round times before 1970 towards zero.
    std::time_t secs = static_cast<std::time_t>(std::floor(unix_seconds));
    std::tm tm{};
    localtime_r(&secs, &tm);
    return from_tm(tm);
}

std::int64_t SystemClock::monotonic_msec() const { return (steady_ns() - _start_ns) / 1000000; }

ManualClock::ManualClock(double unix_seconds, int utc_offset_seconds)
    : _now(unix_seconds), _offset(utc_offset_seconds) {}

LocalDateTime ManualClock::local_at(double unix_seconds) const {
    // The offset is added first and the sum read as UTC, so the machine's own time zone plays no
    // part.
    std::time_t secs = static_cast<std::time_t>(std::floor(unix_seconds)) + _offset;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return from_tm(tm);
}

void ManualClock::advance(double seconds) {
    _now += seconds;
    // Rounds each call to whole milliseconds; 1.5 adds 1500.
    _mono_ms += static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

} // namespace sy

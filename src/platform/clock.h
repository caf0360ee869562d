#pragma once
#include <cstdint>
#include <string>

namespace sy {

// A local calendar moment. weekday: 0 = Sunday .. 6 = Saturday.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int weekday = 4;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The one source of time. Rules that run while the game is closed read unix_now();
// only the season banner reads the monotonic clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double unix_now() const = 0;
    virtual LocalDateTime local_at(double unix_seconds) const = 0;
    virtual std::int64_t monotonic_msec() const = 0;

    LocalDateTime local_now() const { return local_at(unix_now()); }
    // "YYYY-M-D" as the daily resets compare it (no zero padding).
    std::string local_date_string() const;
    static std::string date_string(const LocalDateTime& t);
    // "YYYY-MM-DD", zero-padded, as the farm dates its days.
    std::string local_iso_date() const;
    static std::string iso_date_string(const LocalDateTime& t);
    // Unix time of the local midnight that begins the day of unix_seconds.
    double local_midnight(double unix_seconds) const;
    // Unix time of the local midnight that ends the day of unix_seconds.
    double next_local_midnight(double unix_seconds) const;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double unix_now() const override;
    LocalDateTime local_at(double unix_seconds) const override;
    std::int64_t monotonic_msec() const override;

private:
    std::int64_t _start_ns;
};

// A clock for tests: time moves only when told; local time uses a fixed offset from UTC.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double unix_seconds = 1767225600.0, int utc_offset_seconds = 8 * 3600);
    double unix_now() const override { return _now; }
    LocalDateTime local_at(double unix_seconds) const override;
    std::int64_t monotonic_msec() const override { return _mono_ms; }

    void set(double unix_seconds) { _now = unix_seconds; }
    // Moves both the wall clock and the monotonic clock.
    void advance(double seconds);
    void set_utc_offset(int seconds) { _offset = seconds; }

private:
    double _now;
    int _offset;
    std::int64_t _mono_ms = 0;
};

} // namespace sy

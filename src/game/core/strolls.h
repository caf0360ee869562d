#pragma once
#include <cstdint>
#include <string>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class Clock;
class Log;

// The stroll counter of the day (limit, cooldown, the shrinking reward) and the easter eggs
// a stroll can trigger, once ever or once a day. All of it lives in the player record.
class Strolls {
public:
    static constexpr std::int64_t STROLL_DAILY_LIMIT = 8;
    static constexpr double STROLL_COOLDOWN = 10.0;

    // player_data is the live record.
    Strolls(const Clock& clock, Log& log, PlayerRecord& player_data);
    Strolls(const Strolls&) = delete;
    Strolls& operator=(const Strolls&) = delete;

    // The stroll counter record itself, or an empty object when the slot has none.
    const json& get_stroll_data() const;
    void init_stroll_data();
    void check_stroll_daily_reset();
    std::int64_t get_stroll_times_today();
    void increment_stroll_times();
    double get_stroll_reward_multiplier();
    bool can_stroll();
    bool is_stroll_limit_reached();
    std::int64_t get_stroll_daily_limit() const { return STROLL_DAILY_LIMIT; }
    std::int64_t get_stroll_remaining_times();
    double get_stroll_cooldown_remaining();

    bool is_easter_egg_triggered(const std::string& easter_egg_id) const;
    void set_easter_egg_triggered(const std::string& easter_egg_id);
    bool is_easter_egg_triggered_today(const std::string& easter_egg_id) const;
    void set_easter_egg_triggered_today(const std::string& easter_egg_id);

private:
    const Clock& _clock;
    Log& _log;
    PlayerRecord& _player_data;
};

} // namespace sy

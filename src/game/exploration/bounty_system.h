#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

class Clock;
class DataManager;
class Log;
class Random;
class Storage;

// The bounty boards: their configuration, the target of an accepted bounty, the reward
// roll of a won one, and the hero's bounty state of the day. The state travels with the
// slot; a copy is also kept in the user data folder after every change.
class BountySystem {
public:
    // The user data folder's copy of the state (the content folder is never written).
    static constexpr const char* STATE_FILE = "data/bounties/player_faction.json";

    BountySystem(DataManager& data, Storage& storage, Clock& clock, Random& rng, Log& log);
    void init_systems();
    void load_data();
    void reset_for_new_game();
    void check_daily_refresh();

    void set_bounty_accepted(const std::string& bounty_type, const std::string& monster_name,
                             std::int64_t monster_level);
    void set_bounty_defeated(const std::string& bounty_type);
    void set_bounty_failed(const std::string& bounty_type);
    // The reward record the caller pays; the bounty ends "claimed".
    json claim_reward(const std::string& bounty_type);
    void complete_bounty(const std::string& bounty_type);
    void save_player_faction();

    // {"name", "level"} of a new bounty's target; never empty.
    json match_monster(std::int64_t player_aura, bool is_boss);
    json match_boss_monster(std::int64_t player_aura) { return match_monster(player_aura, true); }
    json get_bounty_rewards(const std::string& bounty_type) const;
    // "%02d时：%02d分：%02d秒" until the next local midnight.
    std::string get_refresh_time() const;
    static double calculate_level_scaling(std::int64_t level, const json& scaling_data);
    static std::int64_t calculate_monster_aura(const json& monster, std::int64_t level);
    static std::int64_t find_best_level_by_aura(const json& monster, std::int64_t target_aura);

    // The index a weighted draw picks: 1..sum drawn, the first running sum that reaches it;
    // a sum of 0 picks the first.
    static std::size_t _weighted_random_choice(const std::vector<std::int64_t>& weights, Random& rng);

    bool can_claim_reward(const std::string& bounty_type) const;
    json get_available_bounty_types() const;
    bool can_accept_bounty() const;
    std::string get_bounty_status(const std::string& bounty_type) const;
    std::string get_bounty_display_status(const std::string& bounty_type) const;

    // A record for a hero with no bounty history.
    json fresh_record() const;

    // The bounty state; a save copies it whole and a load puts it back whole.
    json player_faction_data = json::object();

    const json& config() const { return _config; }
    const json& black_market_config() const { return _black_market_config; }
    const json& official_bounty_config() const { return _official_bounty_config; }

private:
    json read_table(const char* key, json fallback) const;
    json read_saved_state() const;
    std::int64_t today_midnight() const;
    json* entry_of(const std::string& bounty_type);
    const json& entry_view(const std::string& bounty_type) const;
    void mark_finished(const std::string& bounty_type);
    std::int64_t finished_count() const;

    DataManager& _data;
    Storage& _storage;
    Clock& _clock;
    Random& _rng;
    Log& _log;
    json _config = json::object();
    json _black_market_config = json::object();
    json _official_bounty_config = json::object();
};

} // namespace sy

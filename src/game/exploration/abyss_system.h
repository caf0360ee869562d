#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/exploration/abyss_floor_table.h"
#include "game/progression/abyss_rebind.h"
#include "platform/json.h"

namespace sy {

class Clock;
class DataManager;
class GameManager;
class Log;
class Random;
class Storage;

// The weekly abyss floors of 落霞洞. The progress it works on is the record's
// "abyss_progress", looked up again on every use once the slot is bound, so the floor
// screen, the battle and the save all see one record.
class AbyssSystem final : public AbyssRebind {
public:
    static constexpr int max_floor = 200;

    AbyssSystem(GameManager& game_manager, DataManager& data, Storage& storage, Clock& clock, Random& rng,
                Log& log);
    void init_systems();
    void load_data();
    void reload_from_save() override;

    // For the battle: the floor's guard matched to the hero's aura, or an empty record.
    json get_monster_for_floor(std::int64_t floor_number, std::int64_t player_aura);
    void complete_floor(std::int64_t floor_number);

    static json get_floor_reward(std::int64_t n);
    static FloorConfig get_floor_config(std::int64_t n) { return floor_config(n); }
    bool is_floor_unlocked(std::int64_t n) const;
    bool is_floor_completed(std::int64_t n) const;
    bool is_reward_claimed(std::int64_t n) const;
    bool can_challenge_floor(std::int64_t n) const;
    void challenge_floor(std::int64_t n);
    // Marks a won floor's reward as taken; the caller pays it.
    bool claim_reward(std::int64_t n);
    json get_completed_floors() const;
    std::int64_t get_highest_completed_floor() const;
    json get_monsters_by_type(const std::string& monster_type, std::int64_t target_level) const;

    std::int64_t get_refresh_time_remaining() const;
    // "%d天：%d小时：%d分：%d秒" until the coming local Monday midnight.
    std::string get_refresh_time_string() const;

    // The floor monster record's rating: life, attack and defense as whole numbers.
    static std::int64_t calculate_monster_aura_for_monster(const json& monster);
    static double _calculate_level_scaling(std::int64_t level, const json& scaling);
    static json _create_monster_with_level(const json& entry, std::int64_t level);
    static json _find_best_level_for_monster(const json& entry, std::int64_t target_aura);

    std::int64_t last_refresh_time() const { return _last_refresh_time; }
    // A copy of the progress in play: the record's section once bound, an empty map before.
    json player_progress() const;
    bool is_bound() const { return _bound; }

    double _get_last_monday_timestamp() const;
    double _get_next_monday_timestamp() const;

    const json& floors_data() const;
    const json& rewards_data() const;
    const json& monster_pool() const { return _monster_pool; }

private:
    void _load_abyss_save_data();
    void _init_player_progress();
    void check_and_refresh();
    void refresh_floors();
    void send_unclaimed_rewards_to_mail(const json& bundle);
    void save_data();
    // Calls change on the hero's progress, made afresh when it is no object.
    void edit_progress(const std::function<void(json&)>& change);
    const json& progress_view() const;

    GameManager& _game_manager;
    DataManager& _data;
    Storage& _storage;
    Clock& _clock;
    Random& _rng;
    Log& _log;
    std::int64_t _last_refresh_time = 0;
    bool _bound = false;
    json _monster_pool = json::object();
};

json default_abyss_progress();

} // namespace sy

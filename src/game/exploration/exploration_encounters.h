#pragma once
#include <cstdint>
#include <string>

#include "game/exploration/encounter_settings.h"
#include "platform/json.h"

namespace sy {

class DataManager;
class GameManager;
class Log;
class Random;

// What the exploration screen meets when the player taps 探索: the elite pity, the zone's
// weighted pool, the level matched to the hero's aura, and the hand-off to the battle.
// The screen owns one and keeps its fields; the record keys it writes are
// "elite_progress" and, with the hand-off, "battle_monster" and the battle's keys.
class ExplorationEncounters {
public:
    ExplorationEncounters(GameManager& game_manager, DataManager& data, Random& rng, Log& log);

    std::string _current_zone;
    std::string _current_difficulty = "normal";
    std::int64_t _elite_consecutive_misses = 0;
    double _elite_current_probability = 0.0;
    json _elite_monster_data = json::object();
    json _found_monster = json::object();
    double _player_hp = -1.0;
    double _player_shield = -1.0;

    // An encounter record, or an empty object when nothing is found.
    json _match_monster_for_exploration();
    json _generate_elite_monster();

    std::int64_t _calculate_player_aura() const;
    // The hero's aura from an attribute sheet (life and attack whole, defense as it is).
    static std::int64_t aura_of_sheet(const json& sheet);
    static std::int64_t _calculate_monster_aura(const json& monster, std::int64_t level);
    static double _calculate_level_scaling(std::int64_t level, const json& scaling_data);
    static std::int64_t _find_best_level_by_aura(const json& monster, std::int64_t target_aura);
    std::int64_t _get_weighted_random_level(std::int64_t min_level, std::int64_t max_level,
                                            const std::vector<LevelWeightRow>& level_weights);

    void _load_elite_progress();
    void _save_elite_progress();
    double _calculate_elite_probability();
    bool _check_elite_trigger();
    void _on_elite_encountered();
    void _on_elite_missed();

    void _start_battle_with_monster();

    DifficultySettings difficulty_settings() const;
    EliteSettings elite_settings() const;

private:
    const json& rules() const;
    const json* zone_pool(bool log_missing) const;
    const json* draw_pool_entry(const json& entries);
    json encounter_record(const std::string& id, const json& monster, std::int64_t level, bool is_elite,
                          double exp_bonus) const;

    GameManager& _game_manager;
    DataManager& _data;
    Random& _rng;
    Log& _log;
};

// A monster's lowest level: its base level when it scales, else 1.
std::int64_t monster_minimum_level(const json& monster);

} // namespace sy

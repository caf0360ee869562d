#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace sy {

class Log;

// Zones whose exploration draws from a pool (zone name -> pool id). 霜雨城 has one, but
// its page offers shops, so nothing ever draws from it.
struct ZoneEntry {
    const char* zone;
    const char* pool_id;
};
inline constexpr ZoneEntry ZONE_ID_MAP[] = {
    {"玫瑰山", "rose_mountain"}, {"落阳山", "luoyang_mountain"}, {"落阳山路", "luoyang_mountain_road"},
    {"路A", "road_a"},           {"霜雨城", "shuangyu_city"},
};
std::optional<std::string> zone_pool_id(std::string_view zone);

// The four difficulties and the best abyss floor that opens each.
struct DifficultyEntry {
    const char* id;
    const char* shown_as;
    std::int64_t open_at_floor;
};
inline constexpr DifficultyEntry DIFFICULTIES[] = {
    {"normal", "普通", 0},
    {"hard", "困难", 30},
    {"nightmare", "噩梦", 60},
    {"hell", "地狱", 100},
};

struct LevelWeightRow {
    std::int64_t first = 1;
    std::int64_t last = 100;
    std::int64_t weight = 1;
};

// One difficulty's tuning. Every default here holds for all four difficulties.
struct DifficultySettings {
    double aura_multiplier_low = 1.5;
    double aura_multiplier_high = 2.0;
    double reward_bonus = 1.0;
    std::string variance_type = "aura";
    double aura_variance = 0.0;
    double boss_aura_variance = 0.0; // the entry's aura_variance when missing
    std::int64_t level_variance = 0;
    std::optional<std::int64_t> boss_level_variance; // missing: the plain level variance
    std::int64_t max_level = 100;
    std::vector<LevelWeightRow> level_weights;
};

struct EliteSettings {
    double base_probability = 0.05;
    double increment_per_miss = 0.02;
    double max_accumulated = 0.3;
    json difficulty_bonus = json::object();
    std::int64_t guaranteed_after = 15;
    double aura_multiplier_low = 10.0;
    double aura_multiplier_high = 30.0;
    double reward_bonus = 3.0;
    std::int64_t level_variance = 0;

    double bonus_for(const std::string& difficulty) const;
};

// The entry of the difficulty, else of "normal", else the defaults. `rules` is the parsed
// encounter_rules.json; a range without two numbers is logged and takes its default.
DifficultySettings read_difficulty_settings(const json& rules, const std::string& difficulty, Log& log);
EliteSettings read_elite_settings(const json& rules, Log& log);
std::vector<LevelWeightRow> read_level_weights(const json& rows, Log& log);

} // namespace sy

#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/core/crop_table_receiver.h"
#include "platform/json.h"

namespace sy {

class Log;

// The four harvest qualities, low to high, with the names every screen shows.
inline constexpr const char* QUALITY_IDS[] = {"normal", "good", "rare", "legendary"};
// "普通", "优质", "珍品", "绝品"; the id itself for an unknown quality.
std::string quality_name(const std::string& quality_id);
// One step down: legendary to rare, rare to good, good to normal; normal stays.
std::string quality_one_step_down(const std::string& quality_id);

struct CropEntry {
    std::string id;
    std::string name; // empty when the file names none; display_name() falls back to the id
    std::int64_t seed_price = 0;
    std::int64_t grow_time = 7200;
    std::int64_t harvest_min = 2;
    std::int64_t harvest_max = 5;
    std::map<std::string, std::int64_t> sell_prices;

    const std::string& display_name() const { return name.empty() ? id : name; }
    // Silver per unit: the quality's price, else the normal price, else 10.
    std::int64_t price_for(const std::string& quality_id) const;
};

struct SeasonGroup {
    std::string id;          // spring, summer, autumn, winter (or any other key of the file)
    std::string season_name; // the heading of the collection page
    std::vector<CropEntry> crops;
};

struct FertilizerEntry {
    std::string id;
    std::string name;
    std::int64_t price = 0;
    double quality_bonus = 0.0;
    std::string description;
};

struct WeatherEffect {
    bool auto_water = false;
    double grow_speedup = 0.0;
    double damage_chance = 0.0;
    bool winter_only = false;
};

struct CollectionTier {
    std::int64_t count = 999;
    std::int64_t silver = 0;
    bool unlock_plot = false;
    std::string title; // accepted; the farm grants no titles
};

struct AchievementEntry {
    std::string id;
    std::string name;
    std::string desc;
    std::int64_t threshold = 0; // from the condition key of the id, else the id's default
    std::int64_t reward_silver = 0;
    std::int64_t reward_lake_water = 0;
};

// The tunables, every one with its default in force until the file says otherwise.
struct FarmConfig {
    static constexpr std::int64_t MAX_PLOTS_LIMIT = 100;

    std::int64_t initial_plots = 3;
    std::int64_t max_plots = 25;
    std::vector<std::int64_t> plot_prices = default_plot_prices();
    std::int64_t lake_water_daily_free = 5;
    std::int64_t lake_water_daily_max = 25;
    std::int64_t lake_water_buy_price = 100;
    double lake_water_quality_bonus = 0.15;
    double lake_water_speedup = 0.3;
    double normal_water_speedup = 0.1;
    std::int64_t mature_expire_hours = 12;
    std::int64_t wither_hours = 24;
    // Read and kept, but crops grow from their own planting time, so it bounds nothing.
    std::int64_t offline_max_hours = 24;
    double quality_season_match_bonus = 0.1;
    double quality_same_crop_penalty = 0.05;
    double quality_same_crop_max_penalty = 0.2;
    double quality_legendary = 0.03;
    double quality_rare = 0.12;
    double quality_good = 0.25;
    std::map<std::string, WeatherEffect> weather_effects;
    std::vector<CollectionTier> collection_rewards;
    std::vector<AchievementEntry> achievements;

    static std::vector<std::int64_t> default_plot_prices() { return {100, 300, 500, 700}; }
};

// The crop file: season groups in file order, the fertilizers and the tunables.
class FarmContent {
public:
    static constexpr const char* FILE = CROPS_FILE;

    // Takes what the parsed file says; a key of the wrong kind is logged and its default
    // kept. key_order lists the file's top-level keys as written (the parse sorts them).
    void load(const json& data, const std::vector<std::string>& key_order, Log& log);

    const std::vector<SeasonGroup>& seasons() const { return _seasons; }
    const std::vector<FertilizerEntry>& fertilizers() const { return _fertilizers; }
    const FarmConfig& config() const { return _config; }

    // The first entry with that id over the groups in file order; nullptr when none.
    const CropEntry* crop(const std::string& crop_id) const;
    // The season id of that first match; "" when none.
    std::string crop_season(const std::string& crop_id) const;
    const std::vector<CropEntry>& season_crops(const std::string& season_id) const;
    const FertilizerEntry* fertilizer(const std::string& fertilizer_id) const;
    const AchievementEntry* achievement(const std::string& achievement_id) const;
    const WeatherEffect* weather_effect(const std::string& weather_id) const;

private:
    std::pair<const SeasonGroup*, const CropEntry*> find_crop(const std::string& crop_id) const;

    std::vector<SeasonGroup> _seasons;
    std::vector<FertilizerEntry> _fertilizers;
    FarmConfig _config;
};

// The counter's condition key and default threshold of each of the six achievements;
// nullptr for another id.
struct AchievementRule {
    const char* id;
    const char* condition_key;
    std::int64_t default_threshold;
};
const AchievementRule* achievement_rule(const std::string& achievement_id);

} // namespace sy

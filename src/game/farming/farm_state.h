#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

enum class PlotStatus { Empty, Planted, Growing, Mature, Withered };

// "empty", "planted", "growing", "mature", "withered".
const char* plot_status_id(PlotStatus status);
// An unknown text reads as empty.
PlotStatus parse_plot_status(const std::string& text);

struct Plot {
    std::int64_t index = 0;
    PlotStatus status = PlotStatus::Empty;
    std::string crop_id;
    std::string crop_season;
    double plant_time = 0.0;
    std::int64_t grow_time = 0; // counted from plant_time; weather and watering cut it
    std::int64_t base_grow_time = 0;
    std::optional<bool> watered_today; // written at planting only
    bool lake_watered = false;
    double quality_bonus = 0.0;
    std::int64_t same_crop_count = 0;
    double weather_speedup = 0.0;
    double event_bonus = 0.0;
    std::optional<bool> quality_degraded; // set by catch-up growth for a crop left ripe too long

    static Plot empty(std::int64_t index);
    // Planted and growing are one state to every rule.
    bool is_growing() const { return status == PlotStatus::Planted || status == PlotStatus::Growing; }
    double ripe_time() const { return plant_time + static_cast<double>(grow_time); }

    json to_record() const;
    static Plot from_record(const json& rec, std::int64_t position);
};

// The farm of one save slot: exactly the 22 keys of its save record, typed.
struct FarmState {
    std::int64_t unlocked_plots = 3;
    std::vector<Plot> plots;
    std::int64_t lake_water_count = 5;
    std::int64_t lake_water_used_today = 0;
    std::int64_t lake_water_bought_today = 0;
    double last_water_reset_time = 0.0;
    std::string last_water_reset_date;
    std::map<std::int64_t, double> plot_water_status;           // plot index -> time of watering
    std::map<std::int64_t, std::string> plot_fertilized_status; // plot index -> fertilizer id
    std::map<std::string, std::int64_t> seeds_inventory;        // crop id -> seeds
    std::map<std::string, std::int64_t> crops_inventory;        // "<crop id>_<quality>" -> units
    std::map<std::string, std::int64_t> fertilizers_inventory;  // fertilizer id -> units
    std::vector<std::string> collected_crops;
    std::vector<std::string> unlocked_achievements;
    std::int64_t total_harvest_count = 0;
    std::int64_t total_water_count = 0;
    std::int64_t consecutive_no_wither_days = 0;
    std::string last_wither_date;
    std::int64_t legendary_count = 0;
    std::int64_t daily_harvest_count = 0;
    std::string last_harvest_date;
    std::vector<std::string> seasons_planted;

    // A new farm: that many open plots of plot_count empty ones, and the day's free water.
    static FarmState fresh(std::int64_t initial_plots, std::int64_t plot_count, std::int64_t lake_water);
    // Every key the record has, of the right kind; the fresh value for the others.
    static FarmState from_record(const json& rec, const FarmState& fresh);
    json to_record() const;
};

// The crop stock key of a crop and a quality, and the split at its last underscore
// (false for a key without one).
std::string crop_stock_key(const std::string& crop_id, const std::string& quality_id);
bool split_crop_stock_key(const std::string& key, std::string& crop_id, std::string& quality_id);

// Adds to a stock (saturating), or takes from it, removing a key that falls to 0 or below.
void stock_add(std::map<std::string, std::int64_t>& stock, const std::string& key, std::int64_t amount);
void stock_take(std::map<std::string, std::int64_t>& stock, const std::string& key, std::int64_t amount);

} // namespace sy

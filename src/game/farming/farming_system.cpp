#include "game/farming/farming_system.h"

#include "game/game.h"

namespace sy {

void FarmingSystem::init_systems() { game_.log().info("FarmingSystem initialized"); }

void FarmingSystem::load_farming_data(const json& data) {
    crop_table_ = json::object();
    config_ = get_object(data, "farming_config");
    fertilizers_ = get_list(data, "fertilizers");
    if (data.is_object()) {
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (it.key() != "farming_config" && it.key() != "fertilizers") crop_table_[it.key()] = it.value();
        }
    }
    game_.log().info(strf("FarmingSystem: data loaded, seasons: %d, fertilizers: %d",
                          static_cast<int>(crop_table_.size()), static_cast<int>(fertilizers_.size())));
}

json FarmingSystem::fresh_farm() const {
    const std::int64_t max_plots = std::max<std::int64_t>(0, get_int(config_, "max_plots", 25));
    json plots = json::array();
    for (std::int64_t i = 0; i < max_plots; ++i) {
        plots.push_back({{"index", i},
                         {"status", "empty"},
                         {"crop_id", ""},
                         {"crop_season", ""},
                         {"plant_time", 0.0},
                         {"grow_time", 0},
                         {"base_grow_time", 0},
                         {"lake_watered", false},
                         {"quality_bonus", 0.0},
                         {"same_crop_count", 0},
                         {"weather_speedup", 0.0},
                         {"event_bonus", 0.0}});
    }
    return {{"unlocked_plots", get_int(config_, "initial_plots", 3)},
            {"plots", plots},
            {"lake_water_count", get_int(config_, "lake_water_daily_free", 5)},
            {"lake_water_used_today", 0},
            {"lake_water_bought_today", 0},
            {"last_water_reset_time", 0.0},
            {"last_water_reset_date", ""},
            {"plot_water_status", json::object()},
            {"plot_fertilized_status", json::object()},
            {"seeds_inventory", json::object()},
            {"crops_inventory", json::object()},
            {"fertilizers_inventory", json::object()},
            {"collected_crops", json::array()},
            {"unlocked_achievements", json::array()},
            {"total_harvest_count", 0},
            {"total_water_count", 0},
            {"consecutive_no_wither_days", 0},
            {"last_wither_date", ""},
            {"legendary_count", 0},
            {"daily_harvest_count", 0},
            {"last_harvest_date", ""},
            {"seasons_planted", json::array()}};
}

json FarmingSystem::get_save_data() const { return state_.is_object() ? state_ : fresh_farm(); }

void FarmingSystem::initialize_player_data() {
    const json& saved = get_object(game_.player(), "farming_data");
    state_ = saved.empty() ? fresh_farm() : saved;
}

void FarmingSystem::save_farming_data() {
    game_.player()["farming_data"] = get_save_data();
    game_.save_manager().save_game(game_.game_manager().current_slot(), game_.player());
}

} // namespace sy

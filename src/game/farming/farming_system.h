#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/crop_table_receiver.h"
#include "game/farming/farm_content.h"
#include "game/farming/farm_state.h"
#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class Clock;
class GameManager;
class Log;
class Random;
class SaveManager;

// What a harvest yields.
struct HarvestResult {
    std::string crop_id;
    std::string crop_name;
    std::string quality;
    std::int64_t amount = 0;
    std::int64_t price = 0; // silver per unit, as a sale pays it
};

struct AchievementProgress {
    std::int64_t current = 0;
    std::int64_t target = 0;
    bool unlocked = false;
};

// One plot as a screen draws it.
struct PlotView {
    std::int64_t index = 0;
    bool open = false;
    PlotStatus status = PlotStatus::Empty;
    std::string crop_id;
    std::string crop_name;
    double progress = 0.0;
    std::int64_t remaining_seconds = 0;
    bool watered = false;
    bool lake_watered = false;
    std::string fertilizer_id;
};

// The farm of 烟花村. The crop file is read once at start-up; the farm state belongs to
// the loaded slot and is read from the record's "farming_data" at each initialization and
// written back by every change. Crops grow on the real (Unix) clock, so the farm goes on
// while the game is closed.
class FarmingSystem final : public CropTableReceiver {
public:
    FarmingSystem(const Clock& clock, Random& rng, Log& log, GameManager& game_manager,
                  SaveManager& save_manager);

    // ---- start-up, loading and saving (farming_system.cpp) ------------------------------
    void init_systems();
    void load_farming_data(const json& data, const std::vector<std::string>& key_order = {}) override;
    // Takes the farm from the record's "farming_data" (a fresh farm when it is empty), runs
    // the daily resets and catch-up growth. Saves nothing.
    void initialize_player_data();
    json get_save_data() const;
    // The same, made again only when the farm may have changed since it was last made: a
    // long-played farm's stores take a save milliseconds to write out.
    const json& save_record() const;
    // Grows whenever the farm may have changed.
    std::uint64_t revision() const { return _state_revision; }
    // Puts the save record into the player record and hands the slot to the background
    // writer (reported in a later frame; any synchronous save, load or quit waits for it).
    void save_farming_data();

    // ---- lookups -------------------------------------------------------------------------
    const FarmContent& content() const { return _content; }
    const FarmConfig& config() const { return _content.config(); }
    // spring, summer, autumn or winter from the season clock's name; spring for any other.
    std::string get_current_season() const;
    // The weather id (the game manager's get_current_weather gives the display name).
    std::string get_current_weather() const;
    const WeatherEffect* get_weather_effect() const;
    const std::vector<CropEntry>& get_season_crops(const std::string& season) const;
    const std::vector<SeasonGroup>& get_all_crops() const { return _content.seasons(); }
    const CropEntry* get_crop_data(const std::string& crop_id) const { return _content.crop(crop_id); }
    std::string get_crop_season(const std::string& crop_id) const { return _content.crop_season(crop_id); }
    const std::vector<FertilizerEntry>& get_all_fertilizers() const { return _content.fertilizers(); }
    const FertilizerEntry* get_fertilizer_info(const std::string& id) const {
        return _content.fertilizer(id);
    }
    const std::vector<AchievementEntry>& get_all_achievements() const { return config().achievements; }

    // ---- reads of the state ----------------------------------------------------------------
    const FarmState& state() const { return _state; }
    const std::vector<Plot>& get_plots() const { return _state.plots; }
    std::int64_t get_unlocked_plots_count() const { return _state.unlocked_plots; }
    std::int64_t get_lake_water_count() const { return _state.lake_water_count; }
    std::int64_t get_lake_water_used_today() const { return _state.lake_water_used_today; }
    std::int64_t get_lake_water_bought_today() const { return _state.lake_water_bought_today; }
    std::int64_t get_seed_count(const std::string& crop_id) const;
    std::int64_t get_crop_inventory_count(const std::string& crop_id, const std::string& quality) const;
    const std::map<std::string, std::int64_t>& get_all_crop_inventory() const {
        return _state.crops_inventory;
    }
    std::int64_t get_fertilizer_count(const std::string& fertilizer_id) const;
    const std::map<std::string, std::int64_t>& get_all_fertilizers_inventory() const {
        return _state.fertilizers_inventory;
    }
    const std::vector<std::string>& get_collected_crops() const { return _state.collected_crops; }
    std::int64_t get_collected_crops_count() const {
        return static_cast<std::int64_t>(_state.collected_crops.size());
    }
    std::int64_t get_total_harvest_count() const { return _state.total_harvest_count; }
    std::int64_t get_total_water_count() const { return _state.total_water_count; }
    std::int64_t get_daily_harvest_count() const { return _state.daily_harvest_count; }
    const std::vector<std::string>& get_unlocked_achievements() const { return _state.unlocked_achievements; }
    bool is_plot_watered(std::int64_t plot_index) const;
    bool is_plot_fertilized(std::int64_t plot_index) const;
    std::string get_plot_fertilizer(std::int64_t plot_index) const;
    // Every plot of the list, with its progress and time left as of now.
    PlotView get_plot_view(std::int64_t plot_index) const;

    // ---- additions that apply no rule ------------------------------------------------------
    void add_seed(const std::string& crop_id, std::int64_t amount);
    void add_fertilizer(const std::string& fertilizer_id, std::int64_t amount);
    void add_lake_water(std::int64_t amount); // does not save
    // The village shop sold one charge today (does not save).
    void count_lake_water_bought();

    // ---- rules (farm_rules.cpp) -----------------------------------------------------------
    std::int64_t get_unlock_price(std::int64_t plot_index) const;
    bool can_unlock_plot() const { return _state.unlocked_plots < config().max_plots; }
    bool unlock_plot();
    bool can_plant(std::int64_t plot_index) const;
    bool plant_crop(std::int64_t plot_index, const std::string& crop_id);
    bool water_plot(std::int64_t plot_index) { return water_crop(plot_index, false); }
    bool use_lake_water(std::int64_t plot_index);
    // The general watering; with lake water it also serves plots where nothing grows.
    bool water_crop(std::int64_t plot_index, bool use_lake_water = false);
    bool buy_lake_water();
    bool can_water(std::int64_t plot_index) const;
    double get_plot_water_time(std::int64_t plot_index) const;
    // Seconds to the next local midnight for a watered plot; 0 for one without a mark.
    std::int64_t get_water_remaining_seconds(std::int64_t plot_index) const;
    bool fertilize_plot(std::int64_t plot_index, const std::string& fertilizer_id);
    void clear_plot_fertilizer(std::int64_t plot_index); // does not save
    double get_plot_progress(std::int64_t plot_index) const;
    std::int64_t get_plot_remaining_time(std::int64_t plot_index) const;
    // The growth step: ripens watered crops, withers crops left ripe too long, keeps the
    // no-wither streak, saves.
    void update_plot_status();
    bool can_harvest(std::int64_t plot_index) const;
    std::optional<HarvestResult> harvest_crop(std::int64_t plot_index);
    bool remove_crop(std::int64_t plot_index);
    bool sell_crop(const std::string& crop_id, const std::string& quality, std::int64_t amount);
    std::int64_t sell_all_crops();
    // Empty when the crop file has no achievement of that id.
    std::optional<AchievementProgress> get_achievement_progress(const std::string& achievement_id) const;

    // ---- notifications ---------------------------------------------------------------------
    Signal<std::int64_t> plot_updated;
    Signal<const std::string&, const std::string&, std::int64_t> crop_harvested; // crop, quality, amount
    Signal<std::int64_t> crop_withered;
    Signal<std::int64_t> lake_water_updated; // charges now held
    Signal<std::int64_t> plot_unlocked;
    Signal<const std::string&> achievement_unlocked;

private:
    FarmState fresh_farm() const;
    std::string today() const;
    void daily_water_reset();
    void daily_harvest_reset();
    void catch_up_growth();
    // Water marks date the day's reset once one is given.
    void note_water_reset_date();
    bool open_plot(std::int64_t plot_index) const;
    Plot* plot_at(std::int64_t plot_index);
    const Plot* plot_at(std::int64_t plot_index) const;
    bool water(std::int64_t plot_index, bool lake, bool growing_only);
    void apply_weather_at_planting(Plot& plot);
    std::string roll_quality(const Plot& plot, const std::string& crop_season);
    void pay_collection_rewards();
    std::int64_t achievement_counter(const std::string& achievement_id) const;
    void check_achievement(const std::string& achievement_id);
    // False, taking nothing, when the balance falls short.
    bool spend_silver(std::int64_t amount);
    void add_silver(std::int64_t amount);

    const Clock& _clock;
    Random& _rng;
    Log& _log;
    GameManager& _game_manager;
    SaveManager& _save_manager;
    FarmContent _content;
    FarmState _state; // start values until a slot's farm is taken up
    // Every member function that may change _state counts itself here first.
    std::uint64_t _state_revision = 0;
    mutable std::optional<json> _recorded; // save_record(), as of _recorded_revision
    mutable std::uint64_t _recorded_revision = 0;
};

} // namespace sy

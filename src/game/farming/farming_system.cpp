#include "game/farming/farming_system.h"

#include <utility>

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/core/save_text.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace sy {

namespace {

std::string stock_text(const std::map<std::string, std::int64_t>& stock) {
    json rec = json::object();
    for (const auto& [k, v] : stock)
        rec[k] = v;
    return to_save_text(rec, -1);
}

std::int64_t count_in(const std::map<std::string, std::int64_t>& stock, const std::string& key) {
    auto it = stock.find(key);
    return it == stock.end() ? 0 : it->second;
}

} // namespace

FarmingSystem::FarmingSystem(const Clock& clock, Random& rng, Log& log, GameManager& game_manager,
                             SaveManager& save_manager)
    : clock_(clock), rng_(rng), log_(log), game_manager_(game_manager), save_manager_(save_manager) {}

// ---- start-up, loading and saving ------------------------------------------------------------

void FarmingSystem::init_systems() { log_.info("FarmingSystem initialized"); }

void FarmingSystem::load_farming_data(const json& data, const std::vector<std::string>& key_order) {
    content_.load(data, key_order, log_);
    log_.info(strf("FarmingSystem: data loaded, seasons: %d, fertilizers: %d",
                   static_cast<int>(content_.seasons().size()),
                   static_cast<int>(content_.fertilizers().size())));
}

FarmState FarmingSystem::fresh_farm() const {
    const FarmConfig& c = config();
    return FarmState::fresh(c.initial_plots, c.max_plots, c.lake_water_daily_free);
}

void FarmingSystem::initialize_player_data() {
    ++state_revision_;
    const json& saved = get_object(game_manager_.get_player_data(), "farming_data");
    std::string keys;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        keys += (keys.empty() ? "" : ", ") + it.key();
    log_.info(strf("[FarmingSystem] farming_data 为空: %s", saved.empty() ? "是" : "否"));
    log_.info(strf("[FarmingSystem] farming_data 键: [%s]", keys.c_str()));
    log_.info(strf("[FarmingSystem] farming_data 地块数: %zu", get_list(saved, "plots").size()));
    log_.info("[FarmingSystem] farming_data 作物库存: " +
              to_save_text(get_object(saved, "crops_inventory"), -1));

    const FarmState fresh = fresh_farm();
    state_ = saved.empty() ? fresh : FarmState::from_record(saved, fresh);
    if (state_.plots.empty()) state_.plots = fresh.plots;

    daily_water_reset();
    daily_harvest_reset();
    catch_up_growth();
}

json FarmingSystem::get_save_data() const { return state_.to_record(); }

const json& FarmingSystem::save_record() const {
    if (!recorded_ || recorded_revision_ != state_revision_) {
        recorded_ = state_.to_record();
        recorded_revision_ = state_revision_;
    }
    return *recorded_;
}

void FarmingSystem::save_farming_data() {
    const json& record = save_record();
    log_.info(strf("[FarmingSystem] 保存农场: plots=%zu, crops_inventory=%s", state_.plots.size(),
                   stock_text(state_.crops_inventory).c_str()));
    PlayerRecord& player = game_manager_.get_player_data();
    if (!player.is_object()) player = json::object();
    // Once a second while the farm shows: an unchanged farm leaves the record unmarked.
    if (!SaveSnapshot::same_value(std::as_const(player)["farming_data"], record))
        player.set("farming_data", record);
    // The growth step saves once a second while the farm is shown: the frame only builds
    // the text, and the writer thread writes it atomically, in order with every other save.
    save_manager_.save_game_in_background(game_manager_.current_slot(), player);
}

// ---- daily resets and catch-up growth ----------------------------------------------------------

std::string FarmingSystem::today() const { return clock_.local_iso_date(); }

void FarmingSystem::daily_water_reset() {
    ++state_revision_;
    const std::string date = today();
    if (state_.last_water_reset_date != date) {
        // Set, not added: what was left of yesterday's water is gone.
        state_.lake_water_count = config().lake_water_daily_free;
        state_.lake_water_used_today = 0;
        state_.lake_water_bought_today = 0;
        state_.plot_water_status.clear();
        state_.last_water_reset_date = date;
    }
    state_.last_water_reset_time = clock_.unix_now();
}

void FarmingSystem::daily_harvest_reset() {
    ++state_revision_;
    const std::string date = today();
    if (state_.last_harvest_date != date) {
        state_.daily_harvest_count = 0;
        state_.last_harvest_date = date;
    }
}

void FarmingSystem::catch_up_growth() {
    ++state_revision_;
    const double now = clock_.unix_now();
    const double expire = static_cast<double>(config().mature_expire_hours) * 3600.0;
    const double wither = static_cast<double>(config().wither_hours) * 3600.0;
    for (Plot& p : state_.plots) {
        if (!p.is_growing()) continue;
        if (now - p.plant_time < static_cast<double>(p.grow_time)) {
            p.status = PlotStatus::Growing;
            continue;
        }
        const double ripe_for = now - p.ripe_time();
        if (ripe_for < expire) {
            p.status = PlotStatus::Mature;
        } else if (ripe_for < wither) {
            p.status = PlotStatus::Mature;
            p.quality_degraded = true;
        } else {
            p.status = PlotStatus::Withered;
            crop_withered.emit(p.index);
        }
    }
}

void FarmingSystem::note_water_reset_date() {
    ++state_revision_;
    if (state_.last_water_reset_date.empty()) state_.last_water_reset_date = today();
}

// ---- lookups ----------------------------------------------------------------------------------

std::string FarmingSystem::get_current_season() const {
    const std::string name = game_manager_.seasons().get_current_season_name();
    if (name == "夏季") return "summer";
    if (name == "秋季") return "autumn";
    if (name == "冬季") return "winter";
    return "spring";
}

std::string FarmingSystem::get_current_weather() const {
    return game_manager_.seasons().get_current_weather_id();
}

const WeatherEffect* FarmingSystem::get_weather_effect() const {
    return content_.weather_effect(get_current_weather());
}

const std::vector<CropEntry>& FarmingSystem::get_season_crops(const std::string& season) const {
    return content_.season_crops(season);
}

// ---- reads of the state -----------------------------------------------------------------------

std::int64_t FarmingSystem::get_seed_count(const std::string& crop_id) const {
    return count_in(state_.seeds_inventory, crop_id);
}

std::int64_t FarmingSystem::get_crop_inventory_count(const std::string& crop_id,
                                                     const std::string& quality) const {
    return count_in(state_.crops_inventory, crop_stock_key(crop_id, quality));
}

std::int64_t FarmingSystem::get_fertilizer_count(const std::string& fertilizer_id) const {
    return count_in(state_.fertilizers_inventory, fertilizer_id);
}

bool FarmingSystem::is_plot_watered(std::int64_t plot_index) const {
    return state_.plot_water_status.count(plot_index) > 0;
}

bool FarmingSystem::is_plot_fertilized(std::int64_t plot_index) const {
    return state_.plot_fertilized_status.count(plot_index) > 0;
}

std::string FarmingSystem::get_plot_fertilizer(std::int64_t plot_index) const {
    auto it = state_.plot_fertilized_status.find(plot_index);
    return it == state_.plot_fertilized_status.end() ? "" : it->second;
}

PlotView FarmingSystem::get_plot_view(std::int64_t plot_index) const {
    PlotView v;
    v.index = plot_index;
    const Plot* p = plot_at(plot_index);
    if (!p) return v;
    v.open = open_plot(plot_index);
    v.status = p->status;
    v.crop_id = p->crop_id;
    if (const CropEntry* c = get_crop_data(p->crop_id))
        v.crop_name = c->display_name();
    else
        v.crop_name = p->crop_id;
    v.progress = get_plot_progress(plot_index);
    v.remaining_seconds = get_plot_remaining_time(plot_index);
    v.watered = is_plot_watered(plot_index);
    v.lake_watered = p->lake_watered;
    v.fertilizer_id = get_plot_fertilizer(plot_index);
    return v;
}

bool FarmingSystem::open_plot(std::int64_t plot_index) const {
    return plot_index >= 0 && plot_index < state_.unlocked_plots &&
           plot_index < static_cast<std::int64_t>(state_.plots.size());
}

const Plot* FarmingSystem::plot_at(std::int64_t plot_index) const {
    if (plot_index < 0 || plot_index >= static_cast<std::int64_t>(state_.plots.size())) return nullptr;
    return &state_.plots[static_cast<std::size_t>(plot_index)];
}

Plot* FarmingSystem::plot_at(std::int64_t plot_index) {
    ++state_revision_;
    return const_cast<Plot*>(static_cast<const FarmingSystem&>(*this).plot_at(plot_index));
}

// ---- additions ----------------------------------------------------------------------------------

void FarmingSystem::add_seed(const std::string& crop_id, std::int64_t amount) {
    ++state_revision_;
    stock_add(state_.seeds_inventory, crop_id, amount);
    save_farming_data();
}

void FarmingSystem::add_fertilizer(const std::string& fertilizer_id, std::int64_t amount) {
    ++state_revision_;
    stock_add(state_.fertilizers_inventory, fertilizer_id, amount);
    save_farming_data();
}

void FarmingSystem::add_lake_water(std::int64_t amount) {
    ++state_revision_;
    state_.lake_water_count = saturating_add(state_.lake_water_count, amount);
    lake_water_updated.emit(state_.lake_water_count);
}

void FarmingSystem::count_lake_water_bought() {
    ++state_revision_;
    state_.lake_water_bought_today = saturating_add(state_.lake_water_bought_today, 1);
}

// ---- silver ----------------------------------------------------------------------------------

bool FarmingSystem::spend_silver(std::int64_t amount) {
    return spend_from_balance(game_manager_.get_player_data(), currency::SILVER, amount);
}

void FarmingSystem::add_silver(std::int64_t amount) {
    add_to_balance(game_manager_.get_player_data(), currency::SILVER, amount);
}

} // namespace sy

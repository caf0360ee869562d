/*
 * Keeps the live farm of the loaded slot: takes it from the player record, brings it up to the
 * present, answers reads and hands it back for saving. load_farming_data has to come first,
 * because the start values, daily allowances and ripeness limits are read from the content it
 * fills. initialize_player_data then replaces the state and runs the daily resets and the growth
 * catch-up on it. Code that changes the state must raise a shared revision number, by which
 * save_record decides whether its cached JSON still holds. Silver is not part of this state; it
 * lives in the player record.
 */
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

// A missing key counts as 0 and is not inserted, so asking about a crop adds no entry to the stock
// that gets saved.
std::int64_t count_in(const std::map<std::string, std::int64_t>& stock, const std::string& key) {
    auto it = stock.find(key);
    return it == stock.end() ? 0 : it->second;
}

} // namespace

FarmingSystem::FarmingSystem(const Clock& clock, Random& rng, Log& log, GameManager& game_manager,
                             SaveManager& save_manager)
    : _clock(clock), _rng(rng), _log(log), _game_manager(game_manager), _save_manager(save_manager) {}

// ---- start-up, loading and saving ------------------------------------------------------------

void FarmingSystem::init_systems() { _log.info("FarmingSystem initialized"); }

void FarmingSystem::load_farming_data(const json& data, const std::vector<std::string>& key_order) {
    _content.load(data, key_order, _log);
    _log.info(strf("FarmingSystem: data loaded, seasons: %d, fertilizers: %d",
                   static_cast<int>(_content.seasons().size()),
                   static_cast<int>(_content.fertilizers().size())));
}

FarmState FarmingSystem::fresh_farm() const {
    const FarmConfig& c = config();
    return FarmState::fresh(c.initial_plots, c.max_plots, c.lake_water_daily_free);
}

// The resets and the catch-up work on _state, so they must follow its replacement; run earlier,
// they would change the previous farm and announce its withered plots.
void FarmingSystem::initialize_player_data() {
    ++_state_revision;
    const json& saved = get_object(_game_manager.get_player_data(), "farming_data");
    std::string keys;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        keys += (keys.empty() ? "" : ", ") + it.key();
    _log.info(strf("[FarmingSystem] farming_data 为空: %s", saved.empty() ? "是" : "否"));
    _log.info(strf("[FarmingSystem] farming_data 键: [%s]", keys.c_str()));
    _log.info(strf("[FarmingSystem] farming_data 地块数: %zu", get_list(saved, "plots").size()));
    _log.info("[FarmingSystem] farming_data 作物库存: " +
              to_save_text(get_object(saved, "crops_inventory"), -1));

    const FarmState fresh = fresh_farm();
    _state = saved.empty() ? fresh : FarmState::from_record(saved, fresh);
    // A record whose plot list comes out empty gets the starting plots but keeps its other loaded
    // values, such as stocks and counters.
    if (_state.plots.empty()) _state.plots = fresh.plots;

    daily_water_reset();
    daily_harvest_reset();
    catch_up_growth();
}

json FarmingSystem::get_save_data() const { return _state.to_record(); }

const json& FarmingSystem::save_record() const {
    // Both revisions start at 0, so it is the empty optional, not the numbers, that makes the
    // first call build the record.
    if (!_recorded || _recorded_revision != _state_revision) {
        _recorded = _state.to_record();
        _recorded_revision = _state_revision;
    }
    // The caller gets a reference into the cache. The next call after a change overwrites its
    // content, so copy it to keep an older state.
    return *_recorded;
}

// The save is queued even when the farm is unchanged, because the player record also carries the
// silver that spend_silver and add_silver move.
void FarmingSystem::save_farming_data() {
    const json& record = save_record();
    _log.info(strf("[FarmingSystem] 保存农场: plots=%zu, crops_inventory=%s", _state.plots.size(),
                   stock_text(_state.crops_inventory).c_str()));
    PlayerRecord& player = _game_manager.get_player_data();
    if (!player.is_object()) player = json::object();
    // Once a second while the farm shows: an unchanged farm leaves the record unmarked.
    if (!SaveSnapshot::same_value(std::as_const(player)["farming_data"], record))
        player.set("farming_data", record);
    // The growth step saves once a second while the farm is shown: the frame only builds
    // the text, and the writer thread writes it atomically, in order with every other save.
    _save_manager.save_game_in_background(_game_manager.current_slot(), player);
}

// ---- daily resets and catch-up growth ----------------------------------------------------------

std::string FarmingSystem::today() const { return _clock.local_iso_date(); }

// Dates are compared for inequality, not order, so a clock set back to an earlier day also starts
// a new day. A second call on the same date leaves charges, counters and plot marks alone and only
// renews the time stamp.
void FarmingSystem::daily_water_reset() {
    ++_state_revision;
    const std::string date = today();
    if (_state.last_water_reset_date != date) {
        // Set, not added: what was left of yesterday's water is gone.
        _state.lake_water_count = config().lake_water_daily_free;
        _state.lake_water_used_today = 0;
        _state.lake_water_bought_today = 0;
        _state.plot_water_status.clear();
        _state.last_water_reset_date = date;
    }
    _state.last_water_reset_time = _clock.unix_now();
}

// Only the day's count starts again; total_harvest_count is left to grow over the farm's whole
// life.
void FarmingSystem::daily_harvest_reset() {
    ++_state_revision;
    const std::string date = today();
    if (_state.last_harvest_date != date) {
        _state.daily_harvest_count = 0;
        _state.last_harvest_date = date;
    }
}

// Settles each growing plot from elapsed real time alone; the water marks are not read here. As an
// example, take limits of 24 and 48 hours: a crop ripe for 10 hours is Mature, one ripe for 30
// hours (108000 s, between 86400 and 172800) is Mature with its quality degraded, and one ripe for
// 48 hours or more is Withered. If wither_hours is not above mature_expire_hours, the middle band
// is empty and crops go straight to Withered.
void FarmingSystem::catch_up_growth() {
    ++_state_revision;
    const double now = _clock.unix_now();
    const double expire = static_cast<double>(config().mature_expire_hours) * 3600.0;
    const double wither = static_cast<double>(config().wither_hours) * 3600.0;
    for (Plot& p : _state.plots) {
        if (!p.is_growing()) continue;
        // Strictly less: a crop whose elapsed time equals its grow_time is already ripe.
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
            // Sent while the plots after this one still hold their loaded status, so a listener
            // should not take the whole farm as settled yet.
            crop_withered.emit(p.index);
        }
    }
}

void FarmingSystem::note_water_reset_date() {
    ++_state_revision;
    // An existing date must stay: stamping today over yesterday's would make daily_water_reset
    // find equal dates and skip the refill.
    if (_state.last_water_reset_date.empty()) _state.last_water_reset_date = today();
}

// ---- lookups ----------------------------------------------------------------------------------

std::string FarmingSystem::get_current_season() const {
    // The season arrives as a display name and is matched exactly, so renaming a season in the
    // clock would turn it into spring here without any error.
    const std::string name = _game_manager.seasons().get_current_season_name();
    if (name == "夏季") return "summer";
    if (name == "秋季") return "autumn";
    if (name == "冬季") return "winter";
    return "spring";
}

std::string FarmingSystem::get_current_weather() const {
    return _game_manager.seasons().get_current_weather_id();
}

const WeatherEffect* FarmingSystem::get_weather_effect() const {
    return _content.weather_effect(get_current_weather());
}

const std::vector<CropEntry>& FarmingSystem::get_season_crops(const std::string& season) const {
    return _content.season_crops(season);
}

// ---- reads of the state -----------------------------------------------------------------------

std::int64_t FarmingSystem::get_seed_count(const std::string& crop_id) const {
    return count_in(_state.seeds_inventory, crop_id);
}

std::int64_t FarmingSystem::get_crop_inventory_count(const std::string& crop_id,
                                                     const std::string& quality) const {
    // Crop and quality form one joined key, so each quality of a crop is counted apart.
    return count_in(_state.crops_inventory, crop_stock_key(crop_id, quality));
}

std::int64_t FarmingSystem::get_fertilizer_count(const std::string& fertilizer_id) const {
    return count_in(_state.fertilizers_inventory, fertilizer_id);
}

bool FarmingSystem::is_plot_watered(std::int64_t plot_index) const {
    // The presence of an entry is the mark, whatever its value; the daily water reset removes them
    // all.
    return _state.plot_water_status.count(plot_index) > 0;
}

bool FarmingSystem::is_plot_fertilized(std::int64_t plot_index) const {
    return _state.plot_fertilized_status.count(plot_index) > 0;
}

std::string FarmingSystem::get_plot_fertilizer(std::int64_t plot_index) const {
    auto it = _state.plot_fertilized_status.find(plot_index);
    return it == _state.plot_fertilized_status.end() ? "" : it->second;
}

// An index outside the list gives a default view: closed, empty, with just the index filled in. A
// listed plot that is not yet unlocked is still filled in, with open false. Being const, this uses
// the const plot_at and leaves the revision alone.
PlotView FarmingSystem::get_plot_view(std::int64_t plot_index) const {
    PlotView v;
    v.index = plot_index;
    const Plot* p = plot_at(plot_index);
    if (!p) return v;
    v.open = open_plot(plot_index);
    v.status = p->status;
    v.crop_id = p->crop_id;
    // A crop the content does not know shows its raw id, so a saved plot still has a label after
    // the crop file drops that crop.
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

// Both limits are needed because the unlocked count and the list length are stored separately:
// with 6 unlocked but 4 plots in the list, index 5 is not open.
bool FarmingSystem::open_plot(std::int64_t plot_index) const {
    return plot_index >= 0 && plot_index < _state.unlocked_plots &&
           plot_index < static_cast<std::int64_t>(_state.plots.size());
}

const Plot* FarmingSystem::plot_at(std::int64_t plot_index) const {
    if (plot_index < 0 || plot_index >= static_cast<std::int64_t>(_state.plots.size())) return nullptr;
    return &_state.plots[static_cast<std::size_t>(plot_index)];
}

Plot* FarmingSystem::plot_at(std::int64_t plot_index) {
    // Counted before the caller writes, and even if it writes nothing; the cost is one needless
    // rebuild of the record. Fetch the pointer again after a save_record call: a write through the
    // old one would not be counted, and the cache would miss it.
    ++_state_revision;
    // The cast to const picks the other overload; without it this function would call itself
    // forever.
    return const_cast<Plot*>(static_cast<const FarmingSystem&>(*this).plot_at(plot_index));
}

// ---- additions ----------------------------------------------------------------------------------

void FarmingSystem::add_seed(const std::string& crop_id, std::int64_t amount) {
    ++_state_revision;
    stock_add(_state.seeds_inventory, crop_id, amount);
    // Saving here also hands over the player record, so silver taken just before the call goes out
    // together with the seeds.
    save_farming_data();
}

void FarmingSystem::add_fertilizer(const std::string& fertilizer_id, std::int64_t amount) {
    ++_state_revision;
    stock_add(_state.fertilizers_inventory, fertilizer_id, amount);
    save_farming_data();
}

void FarmingSystem::add_lake_water(std::int64_t amount) {
    ++_state_revision;
    // Saturates, so a huge addition stops at the limit instead of wrapping to a negative count.
    _state.lake_water_count = saturating_add(_state.lake_water_count, amount);
    lake_water_updated.emit(_state.lake_water_count);
}

void FarmingSystem::count_lake_water_bought() {
    ++_state_revision;
    // VillageShop::buy_lake_water checks this count against the daily maximum, and the daily water
    // reset sets it back to 0.
    _state.lake_water_bought_today = saturating_add(_state.lake_water_bought_today, 1);
}

// ---- silver ----------------------------------------------------------------------------------

bool FarmingSystem::spend_silver(std::int64_t amount) {
    // Changes the player record and not _state, so the revision stays as it is and a cached farm
    // record remains valid.
    return spend_from_balance(_game_manager.get_player_data(), currency::SILVER, amount);
}

void FarmingSystem::add_silver(std::int64_t amount) {
    add_to_balance(_game_manager.get_player_data(), currency::SILVER, amount);
}

} // namespace sy

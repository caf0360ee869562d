/*
 * Carries out the farm's actions on its plots, stocks and counters. An action checks its
 * conditions, spends seeds, water or silver, changes the state, then emits signals and saves.
 * Planting fixes a plot's start and grow time, watering shortens the latter, update_plot_status
 * makes the plot Mature and later Withered, and harvest_crop turns it into stock and empties it.
 * Counters raised on the way feed check_achievement, which can pay silver and lake water in the
 * middle of an action. State-changing calls raise the state revision before their checks, so a
 * refused call raises it too.
 */
#include <algorithm>
#include <cmath>

#include "game/farming/farming_system.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"

namespace sy {

namespace {

// The fixed step of the unlock price past the end of the price list.
constexpr std::int64_t UNLOCK_PRICE_STEP = 200;
// The chance that a plot with the lake water flag yields one more unit at harvest.
constexpr double LAKE_WATER_EXTRA_CHANCE = 0.3;
// Taken off a plot's quality bonus; it equals the default season match bonus and so cancels it.
constexpr double WEATHER_DAMAGE = 0.1;

// The grow time less the whole part of its share, never below 0.
std::int64_t cut_grow_time(std::int64_t grow_time, double share) {
    // With 7200 seconds and a share of 0.3 the cut is 2160, leaving 5040. The cut is rounded down,
    // so 5 seconds at 0.1 lose nothing. Repeated cuts compound, as each works on the time already
    // shortened.
    const std::int64_t cut = saturate_to_int(std::floor(static_cast<double>(grow_time) * share));
    return std::max<std::int64_t>(0, grow_time - cut);
}

std::int64_t saturating_mul(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    std::int64_t out = 0;
    // On overflow the true sign is known from the factors: equal signs give the largest value,
    // different signs the smallest.
    if (__builtin_mul_overflow(a, b, &out)) {
        return (a > 0) == (b > 0) ? INT64_MAX : INT64_MIN;
    }
    return out;
}

std::string prices_text(const std::vector<std::int64_t>& prices) {
    std::string s = "[";
    for (std::size_t i = 0; i < prices.size(); ++i)
        s += (i ? ", " : "") + std::to_string(prices[i]);
    return s + "]";
}

} // namespace

// ---- unlocking --------------------------------------------------------------------------------

std::int64_t FarmingSystem::get_unlock_price(std::int64_t plot_index) const {
    const FarmConfig& c = config();
    _log.info(strf("get_unlock_price: plot_index=%lld, initial_plots=%lld, prices=%s",
                   static_cast<long long>(plot_index), static_cast<long long>(c.initial_plots),
                   prices_text(c.plot_prices).c_str()));
    // The plots open from the start are free, and returning here also keeps k from going negative.
    if (plot_index < c.initial_plots) return 0;
    const std::int64_t k = plot_index - c.initial_plots;
    const auto n = static_cast<std::int64_t>(c.plot_prices.size());
    if (k < n) return c.plot_prices[static_cast<std::size_t>(k)];
    // With 3 initial plots and the prices 100, 300, 500, 700, plot 6 costs 700, plot 7 has k = 4
    // and n = 4 and costs 900, and plot 8 costs 1100. back() relies on the list not being empty,
    // which the config reader ensures.
    return saturating_add(c.plot_prices.back(), saturating_mul(k - n + 1, UNLOCK_PRICE_STEP));
}

bool FarmingSystem::unlock_plot() {
    ++_state_revision;
    if (!can_unlock_plot()) return false;
    // Plots open in index order from 0, so the count of open plots is also the index of the next
    // one: with 3 open, plot 3 is unlocked.
    const std::int64_t index = _state.unlocked_plots;
    if (!spend_silver(get_unlock_price(index))) return false;
    _state.unlocked_plots += 1;
    plot_unlocked.emit(index);
    save_farming_data();
    return true;
}

// ---- planting ---------------------------------------------------------------------------------

bool FarmingSystem::can_plant(std::int64_t plot_index) const {
    // open_plot has to be tested first, because the result of plot_at is dereferenced without a
    // null check. can_harvest, water and fertilize_plot rely on the same order.
    return open_plot(plot_index) && plot_at(plot_index)->status == PlotStatus::Empty;
}

bool FarmingSystem::plant_crop(std::int64_t plot_index, const std::string& crop_id) {
    ++_state_revision;
    if (!can_plant(plot_index)) return false;
    const CropEntry* crop = get_crop_data(crop_id);
    if (!crop) return false;
    // A seed in stock is used before silver is spent. This is the last step that can refuse, so
    // once a seed or silver is gone the planting goes through.
    if (get_seed_count(crop_id) >= 1) {
        stock_take(_state.seeds_inventory, crop_id, 1);
    } else if (!spend_silver(crop->seed_price)) {
        return false;
    }

    const std::string season = get_crop_season(crop_id);
    const bool in_season = season == get_current_season();
    // Out of season a crop takes half as long again, rounded down: 7200 becomes 10800 seconds.
    const std::int64_t grow_time =
        in_season ? crop->grow_time : saturate_to_int(std::floor(static_cast<double>(crop->grow_time) * 1.5));

    // A run of one crop along the row counts up; the plot before the first of a row is
    // the last of the row above.
    std::int64_t same_crop_count = 0;
    // The count is fixed now and does not change when the neighbour does later. Planting one crop
    // on plots 4, 5 and 6 in that order, after a different one on plot 3, gives 0, 1 and 2, which
    // roll_quality turns into penalties of 0, 0.05 and 0.10 by default.
    if (const Plot* before = plot_at(plot_index - 1); before && before->crop_id == crop_id) {
        same_crop_count = saturating_add(before->same_crop_count, 1);
    }
    // Holds each season once, because its size is the counter of "four_seasons".
    if (std::find(_state.seasons_planted.begin(), _state.seasons_planted.end(), season) ==
        _state.seasons_planted.end()) {
        _state.seasons_planted.push_back(season);
    }

    Plot& plot = *plot_at(plot_index);
    // Clears what the previous crop left, such as bonuses and flags, so the fields have to be set
    // after it.
    plot = Plot::empty(plot_index);
    plot.status = PlotStatus::Planted;
    plot.crop_id = crop_id;
    plot.crop_season = season;
    plot.plant_time = _clock.unix_now();
    plot.grow_time = grow_time;
    // The crop's own time, before the season, the weather and watering change it.
    plot.base_grow_time = crop->grow_time;
    plot.watered_today = false;
    plot.same_crop_count = same_crop_count;
    // Must come after grow_time is set, as the weather shortens that value and may lower the
    // quality bonus.
    apply_weather_at_planting(plot);

    plot_updated.emit(plot_index);
    save_farming_data();
    return true;
}

void FarmingSystem::apply_weather_at_planting(Plot& plot) {
    ++_state_revision;
    const WeatherEffect* effect = get_weather_effect();
    if (!effect) return;
    if (effect->winter_only && get_current_season() != "winter") return;
    // Only a mark waters a plot; the growth step gives the marks.
    if (effect->auto_water) plot.watered_today = true;
    if (effect->grow_speedup > 0.0) {
        plot.weather_speedup = effect->grow_speedup;
        plot.grow_time = cut_grow_time(plot.grow_time, effect->grow_speedup);
    }
    // Random numbers are drawn only when the weather can do damage, so other weathers leave the
    // random sequence untouched.
    if (effect->damage_chance > 0.0 && _rng.randf() < effect->damage_chance)
        plot.quality_bonus -= WEATHER_DAMAGE;
}

// ---- watering ---------------------------------------------------------------------------------

bool FarmingSystem::use_lake_water(std::int64_t plot_index) { return water(plot_index, true, true); }

// Unlike use_lake_water, this passes growing_only as false, so lake water may also go on an open
// plot where nothing is growing.
bool FarmingSystem::water_crop(std::int64_t plot_index, bool use_lake_water) {
    ++_state_revision;
    return water(plot_index, use_lake_water, false);
}

// Shared by both entry points. growing_only matters only together with lake; normal water is
// accepted on an open, unmarked plot in any status.
bool FarmingSystem::water(std::int64_t plot_index, bool lake, bool growing_only) {
    ++_state_revision;
    // A plot that still counts as watered refuses more, so the time cut and the quality bonus
    // below are applied once per mark.
    if (!open_plot(plot_index) || is_plot_watered(plot_index)) return false;
    Plot& plot = *plot_at(plot_index);
    // Tested before anything is changed, so a refused call costs no water and leaves no mark.
    if (lake && (_state.lake_water_count <= 0 || (growing_only && !plot.is_growing()))) return false;

    note_water_reset_date();
    if (lake) {
        _state.lake_water_count -= 1;
        _state.lake_water_used_today = saturating_add(_state.lake_water_used_today, 1);
        lake_water_updated.emit(_state.lake_water_count);
    }
    // The mark is kept in a map by plot index, apart from the Plot itself, so it outlasts a
    // harvest or a removal.
    _state.plot_water_status[plot_index] = _clock.unix_now();
    if (lake) {
        plot.lake_watered = true;
        plot.quality_bonus += config().lake_water_quality_bonus;
    }
    // Only a growing plot gains time. By default lake water takes 30% off the current grow time
    // and normal water 10%, so 7200 becomes 5040 or 6480.
    if (plot.is_growing()) {
        plot.grow_time =
            cut_grow_time(plot.grow_time, lake ? config().lake_water_speedup : config().normal_water_speedup);
    }
    _state.total_water_count = saturating_add(_state.total_water_count, 1);
    check_achievement("diligent_gardener");
    plot_updated.emit(plot_index);
    save_farming_data();
    return true;
}

bool FarmingSystem::buy_lake_water() {
    ++_state_revision;
    const FarmConfig& c = config();
    // The limit is on purchases of the day, not on the water in stock. With a maximum of 25 the
    // 25th purchase passes at 24 and the next is refused. The same test keeps the plain increment
    // below from overflowing.
    if (_state.lake_water_bought_today >= c.lake_water_daily_max) return false;
    if (!spend_silver(c.lake_water_buy_price)) return false;
    _state.lake_water_count = saturating_add(_state.lake_water_count, 1);
    _state.lake_water_bought_today += 1;
    lake_water_updated.emit(_state.lake_water_count);
    save_farming_data();
    return true;
}

bool FarmingSystem::can_water(std::int64_t plot_index) const {
    return open_plot(plot_index) && !is_plot_watered(plot_index);
}

double FarmingSystem::get_plot_water_time(std::int64_t plot_index) const {
    auto it = _state.plot_water_status.find(plot_index);
    return it == _state.plot_water_status.end() ? 0.0 : it->second;
}

std::int64_t FarmingSystem::get_water_remaining_seconds(std::int64_t plot_index) const {
    if (!is_plot_watered(plot_index)) return 0;
    const double now = _clock.unix_now();
    // The wait runs to the next local midnight, not 24 hours from the watering: at 22:00 it is
    // normally 7200 seconds.
    return std::max<std::int64_t>(0, saturate_to_int(std::floor(_clock.next_local_midnight(now) - now)));
}

// ---- fertilizing ------------------------------------------------------------------------------

bool FarmingSystem::fertilize_plot(std::int64_t plot_index, const std::string& fertilizer_id) {
    ++_state_revision;
    if (!open_plot(plot_index) || !plot_at(plot_index)->is_growing()) return false;
    if (get_fertilizer_count(fertilizer_id) < 1) return false;
    // Looked up before any change, so an id in stock that the crop file does not know is neither
    // applied nor used up.
    const FertilizerEntry* fertilizer = get_fertilizer_info(fertilizer_id);
    if (!fertilizer) return false;
    _state.plot_fertilized_status[plot_index] = fertilizer_id;
    plot_at(plot_index)->quality_bonus += fertilizer->quality_bonus;
    stock_take(_state.fertilizers_inventory, fertilizer_id, 1);
    save_farming_data();
    plot_updated.emit(plot_index);
    return true;
}

// The fertilizer id lives in a map beside the plots, so emptying a Plot does not drop it;
// harvest_crop and remove_crop call this for that reason.
void FarmingSystem::clear_plot_fertilizer(std::int64_t plot_index) {
    ++_state_revision;
    _state.plot_fertilized_status.erase(plot_index);
}

// ---- growth -----------------------------------------------------------------------------------

double FarmingSystem::get_plot_progress(std::int64_t plot_index) const {
    const Plot* p = plot_at(plot_index);
    if (!p || !p->is_growing()) return 0.0;
    // Avoids dividing by zero when the speedups have cut the grow time to nothing.
    if (p->grow_time <= 0) return 1.0;
    // The lower bound covers a clock set back before the planting time. A result of 1.0 does not
    // yet mean Mature: update_plot_status makes that change, and it also needs the plot to be
    // watered.
    return std::clamp((_clock.unix_now() - p->plant_time) / static_cast<double>(p->grow_time), 0.0, 1.0);
}

std::int64_t FarmingSystem::get_plot_remaining_time(std::int64_t plot_index) const {
    const Plot* p = plot_at(plot_index);
    if (!p || !p->is_growing()) return 0;
    const double left = static_cast<double>(p->grow_time) - (_clock.unix_now() - p->plant_time);
    return std::max<std::int64_t>(0, saturate_to_int(std::floor(left)));
}

void FarmingSystem::update_plot_status() {
    ++_state_revision;
    const double now = _clock.unix_now();
    if (const WeatherEffect* effect = get_weather_effect(); effect && effect->auto_water) {
        note_water_reset_date();
        // The rain falls on every plot, the locked ones too.
        for (const Plot& p : _state.plots)
            _state.plot_water_status.emplace(p.index, now);
    }

    const double wither = static_cast<double>(config().wither_hours) * 3600.0;
    bool withered = false;
    for (Plot& p : _state.plots) {
        if (p.is_growing()) {
            // Time alone does not ripen a crop: a plot whose time is up stays as it is until a
            // later pass finds it watered.
            if (is_plot_watered(p.index) && now - p.plant_time >= static_cast<double>(p.grow_time)) {
                p.status = PlotStatus::Mature;
                plot_updated.emit(p.index);
            }
        } else if (p.status == PlotStatus::Mature && now - p.ripe_time() >= wither) {
            p.status = PlotStatus::Withered;
            withered = true;
            crop_withered.emit(p.index);
        }
    }

    const std::string date = today();
    if (withered) {
        _state.consecutive_no_wither_days = 0;
        _state.last_wither_date = date;
    } else if (_state.last_wither_date != date) {
        _state.consecutive_no_wither_days = saturating_add(_state.consecutive_no_wither_days, 1);
        _state.last_wither_date = date;
        check_achievement("no_wither");
    }
    save_farming_data();
}

// ---- harvest ----------------------------------------------------------------------------------

bool FarmingSystem::can_harvest(std::int64_t plot_index) const {
    return open_plot(plot_index) && plot_at(plot_index)->status == PlotStatus::Mature;
}

std::string FarmingSystem::roll_quality(const Plot& plot, const std::string& crop_season) {
    const FarmConfig& c = config();
    // Out of season the bonuses and penalties are ignored, and no random number is drawn.
    if (crop_season != get_current_season()) return "normal";
    double bonus = plot.quality_bonus + plot.event_bonus + c.quality_season_match_bonus;
    // By default each step of the run costs 0.05, up to 0.2: a count of 3 costs 0.15, and 4 or
    // more cost 0.2.
    bonus -= std::min(static_cast<double>(plot.same_crop_count) * c.quality_same_crop_penalty,
                      c.quality_same_crop_max_penalty);
    // Subtracting the bonus shifts the draw towards the better bands. With only the season bonus
    // of 0.1 and the default widths, a draw below 0.13 is legendary, below 0.25 rare, below 0.50
    // good, and the rest normal. A negative total works the other way.
    const double r = _rng.randf() - bonus;
    const double legendary = c.quality_legendary;
    const double rare = legendary + c.quality_rare;
    const double good = rare + c.quality_good;
    if (r < legendary) return "legendary";
    if (r < rare) return "rare";
    if (r < good) return "good";
    return "normal";
}

std::optional<HarvestResult> FarmingSystem::harvest_crop(std::int64_t plot_index) {
    ++_state_revision;
    if (!can_harvest(plot_index)) return std::nullopt;
    Plot& plot = *plot_at(plot_index);
    const CropEntry* crop = get_crop_data(plot.crop_id);
    if (!crop) return std::nullopt;

    std::string quality = roll_quality(plot, get_crop_season(plot.crop_id));
    // An unset flag counts as not degraded. The step down comes before the price, the stock key
    // and the legendary counter, so all of them use the lowered quality.
    if (plot.quality_degraded.value_or(false)) quality = quality_one_step_down(quality);
    std::int64_t amount = _rng.randi_range(crop->harvest_min, crop->harvest_max);
    if (plot.lake_watered && _rng.randf() < LAKE_WATER_EXTRA_CHANCE) amount += 1;

    // Taken before the plot is emptied, and the signal below is sent from this copy.
    HarvestResult result{crop->id, crop->display_name(), quality, amount, crop->price_for(quality)};
    stock_add(_state.crops_inventory, crop_stock_key(crop->id, quality), amount);
    if (std::find(_state.collected_crops.begin(), _state.collected_crops.end(), crop->id) ==
        _state.collected_crops.end()) {
        // Added before the rewards are paid, because the tiers are compared with the size of this
        // list.
        _state.collected_crops.push_back(crop->id);
        pay_collection_rewards();
    }
    // These count units, not harvests: a yield of 5 adds 5, while legendary_count below goes up by
    // 1 per harvest.
    _state.total_harvest_count = saturating_add(_state.total_harvest_count, amount);
    _state.daily_harvest_count = saturating_add(_state.daily_harvest_count, amount);
    if (quality == "legendary") {
        _state.legendary_count = saturating_add(_state.legendary_count, 1);
        check_achievement("legendary_master");
    }
    check_achievement("first_harvest");
    check_achievement("harvest_year");
    check_achievement("four_seasons");

    // The water mark stays on the plot until the day's reset.
    plot = Plot::empty(plot_index);
    clear_plot_fertilizer(plot_index);
    crop_harvested.emit(result.crop_id, result.quality, result.amount);
    plot_updated.emit(plot_index);
    save_farming_data();
    return result;
}

bool FarmingSystem::remove_crop(std::int64_t plot_index) {
    ++_state_revision;
    Plot* plot = plot_at(plot_index);
    // Works in any status but Empty, and gives nothing back for a crop still growing or ripe.
    if (!plot || plot->status == PlotStatus::Empty) return false;
    *plot = Plot::empty(plot_index);
    clear_plot_fertilizer(plot_index);
    plot_updated.emit(plot_index);
    save_farming_data();
    return true;
}

// ---- selling ----------------------------------------------------------------------------------

bool FarmingSystem::sell_crop(const std::string& crop_id, const std::string& quality, std::int64_t amount) {
    ++_state_revision;
    // A sale of nothing or less would pay the other way round.
    if (amount < 1 || get_crop_inventory_count(crop_id, quality) < amount) return false;
    const CropEntry* crop = get_crop_data(crop_id);
    if (!crop) return false;
    stock_take(_state.crops_inventory, crop_stock_key(crop_id, quality), amount);
    // The product is capped instead of wrapping, so a huge price or amount cannot turn the payment
    // negative by overflow.
    add_silver(saturating_mul(crop->price_for(quality), amount));
    save_farming_data();
    return true;
}

std::int64_t FarmingSystem::sell_all_crops() {
    ++_state_revision;
    std::int64_t total = 0;
    // Only adds up here; the stock is cleared after the loop, so the map does not change while it
    // is being walked.
    for (const auto& [key, count] : _state.crops_inventory) {
        std::string crop_id, quality;
        if (!split_crop_stock_key(key, crop_id, quality)) continue;
        const CropEntry* crop = get_crop_data(crop_id);
        if (!crop || count <= 0) continue;
        total = saturating_add(total, saturating_mul(crop->price_for(quality), count));
    }
    // Lots that could not be priced leave with the rest, unpaid.
    _state.crops_inventory.clear();
    if (total > 0) add_silver(total);
    save_farming_data();
    return total;
}

// ---- collection and achievements --------------------------------------------------------------

void FarmingSystem::pay_collection_rewards() {
    ++_state_revision;
    // Every tier already reached pays again with each further new crop.
    const auto collected = static_cast<std::int64_t>(_state.collected_crops.size());
    for (const CollectionTier& tier : config().collection_rewards) {
        if (collected < tier.count) continue;
        if (tier.silver != 0) add_silver(tier.silver);
        // The plot is free and bypasses get_unlock_price, but stays within max_plots; at the limit
        // only the silver is paid.
        if (tier.unlock_plot && _state.unlocked_plots < config().max_plots) _state.unlocked_plots += 1;
    }
}

std::int64_t FarmingSystem::achievement_counter(const std::string& achievement_id) const {
    if (achievement_id == "first_harvest") return _state.total_harvest_count;
    if (achievement_id == "four_seasons") return static_cast<std::int64_t>(_state.seasons_planted.size());
    if (achievement_id == "legendary_master") return _state.legendary_count;
    if (achievement_id == "diligent_gardener") return _state.total_water_count;
    if (achievement_id == "harvest_year") return _state.daily_harvest_count;
    if (achievement_id == "no_wither") return _state.consecutive_no_wither_days;
    // An unknown id reads as 0, the same as a counter that has not started.
    return 0;
}

void FarmingSystem::check_achievement(const std::string& achievement_id) {
    ++_state_revision;
    const auto& granted = _state.unlocked_achievements;
    if (std::find(granted.begin(), granted.end(), achievement_id) != granted.end()) return;
    const AchievementEntry* entry = _content.achievement(achievement_id);
    // The rule test matters for ids found only in the crop file: their threshold is 0 and so is
    // their counter, so the comparison below would grant them at once.
    if (!entry || !achievement_rule(achievement_id)) return;
    if (achievement_counter(achievement_id) < entry->threshold) return;
    // Recording the id is what makes the reward a single payment, as the search above then ends
    // later calls.
    _state.unlocked_achievements.push_back(achievement_id);
    if (entry->reward_silver != 0) add_silver(entry->reward_silver);
    _state.lake_water_count = saturating_add(_state.lake_water_count, entry->reward_lake_water);
    achievement_unlocked.emit(achievement_id);
    save_farming_data();
}

std::optional<AchievementProgress>
FarmingSystem::get_achievement_progress(const std::string& achievement_id) const {
    const AchievementEntry* entry = _content.achievement(achievement_id);
    if (!entry) return std::nullopt;
    AchievementProgress p;
    // Without a rule there is no counter to show, so current and target keep their initial values.
    if (achievement_rule(achievement_id)) {
        p.current = achievement_counter(achievement_id);
        p.target = entry->threshold;
    }
    const auto& granted = _state.unlocked_achievements;
    p.unlocked = std::find(granted.begin(), granted.end(), achievement_id) != granted.end();
    return p;
}

} // namespace sy

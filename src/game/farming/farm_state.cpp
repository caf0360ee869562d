/*
 * Turns a farm into its save record and back, and does the sums on its stocks. Reading starts from
 * a fresh farm and replaces a value only where the record holds one of the right kind, so a
 * partial record still gives a full farm; the field lookups all go through typed(). Writing emits
 * the same keys that reading looks up. The helpers at the end build and split crop stock keys and
 * change the counts held under them.
 */
#include "game/farming/farm_state.h"

#include <charconv>

namespace sy {

namespace {

// Indexed by the PlotStatus value, so the order must match the enum: Mature is 3 and gives
// "mature". parse_plot_status() loops over exactly five entries, so a new status needs that bound
// raised too. These texts are what saves store.
constexpr const char* STATUS_IDS[] = {"empty", "planted", "growing", "mature", "withered"};

// The value under key when it is of the wanted kind, else nullptr (the fresh value stands).
const json* typed(const json& rec, const char* key, bool (json::*is_kind)() const noexcept) {
    // A record that is not an object, such as a null in the plot list, has no keys to look up, so
    // each field read from it falls back.
    if (!rec.is_object()) return nullptr;
    auto it = rec.find(key);
    if (it == rec.end() || !((*it).*is_kind)()) return nullptr;
    return &*it;
}

std::int64_t whole(const json& rec, const char* key, std::int64_t fresh) {
    const json* v = typed(rec, key, &json::is_number);
    return v ? to_int(*v) : fresh;
}

double real(const json& rec, const char* key, double fresh) {
    const json* v = typed(rec, key, &json::is_number);
    return v ? to_real(*v) : fresh;
}

std::string text(const json& rec, const char* key, const std::string& fresh) {
    const json* v = typed(rec, key, &json::is_string);
    return v ? v->get<std::string>() : fresh;
}

// Takes no fallback, unlike its neighbours: absent and wrongly typed both give nullopt, which
// stays distinct from a stored false.
std::optional<bool> optional_flag(const json& rec, const char* key) {
    const json* v = typed(rec, key, &json::is_boolean);
    return v ? std::optional<bool>(v->get<bool>()) : std::nullopt;
}

std::vector<std::string> texts(const json& rec, const char* key, const std::vector<std::string>& fresh) {
    const json* v = typed(rec, key, &json::is_array);
    if (!v) return fresh;
    std::vector<std::string> out;
    for (const json& e : *v) {
        // Entries of another kind are left out, so the result can be shorter than the stored list.
        // A stored empty list stays empty and does not bring back fresh.
        if (e.is_string()) out.push_back(e.get<std::string>());
    }
    return out;
}

std::map<std::string, std::int64_t> counts(const json& rec, const char* key,
                                           const std::map<std::string, std::int64_t>& fresh) {
    const json* v = typed(rec, key, &json::is_object);
    if (!v) return fresh;
    std::map<std::string, std::int64_t> out;
    // A stored object replaces the whole stock and is not merged: fresh {a: 3} with a record of
    // {b: 2} gives just {b: 2}.
    for (auto it = v->begin(); it != v->end(); ++it)
        out[it.key()] = to_int(*it);
    return out;
}

// Plot-index keys are written as decimal text; anything else is dropped.
std::optional<std::int64_t> plot_key(const std::string& key) {
    std::int64_t n = 0;
    const char* end = key.data() + key.size();
    auto [p, ec] = std::from_chars(key.data(), end, n);
    // The whole key has to be consumed: "12" gives 12, while "12a" stops early, "" and "x" have no
    // digits, "-1" is negative, and a number beyond 64 bits sets ec.
    if (ec != std::errc() || p != end || n < 0) return std::nullopt;
    return n;
}

json count_record(const std::map<std::string, std::int64_t>& m) {
    json out = json::object();
    for (const auto& [k, v] : m)
        out[k] = v;
    return out;
}

} // namespace

const char* plot_status_id(PlotStatus status) { return STATUS_IDS[static_cast<int>(status)]; }

PlotStatus parse_plot_status(const std::string& text) {
    for (int i = 0; i < 5; ++i) {
        if (text == STATUS_IDS[i]) return static_cast<PlotStatus>(i);
    }
    return PlotStatus::Empty;
}

Plot Plot::empty(std::int64_t index) {
    Plot p;
    p.index = index;
    return p;
}

json Plot::to_record() const {
    json r = {{"index", index},
              {"status", plot_status_id(status)},
              {"crop_id", crop_id},
              {"crop_season", crop_season},
              {"plant_time", plant_time},
              {"grow_time", grow_time},
              {"base_grow_time", base_grow_time},
              {"lake_watered", lake_watered},
              {"quality_bonus", quality_bonus},
              {"same_crop_count", same_crop_count},
              {"weather_speedup", weather_speedup},
              {"event_bonus", event_bonus}};
    // The two optional flags are written only when they hold a value, so a plot that never had one
    // reads back as nullopt, not false.
    if (watered_today) r["watered_today"] = *watered_today;
    if (quality_degraded) r["quality_degraded"] = *quality_degraded;
    return r;
}

Plot Plot::from_record(const json& rec, std::int64_t position) {
    // A plot is known by its place in the list, whatever its record says.
    Plot p = empty(position);
    // Each fallback equals the default in Plot, so a list entry that is not an object becomes an
    // empty plot and the plots after it keep their positions.
    p.status = parse_plot_status(text(rec, "status", "empty"));
    p.crop_id = text(rec, "crop_id", "");
    p.crop_season = text(rec, "crop_season", "");
    p.plant_time = real(rec, "plant_time", 0.0);
    p.grow_time = whole(rec, "grow_time", 0);
    p.base_grow_time = whole(rec, "base_grow_time", 0);
    p.watered_today = optional_flag(rec, "watered_today");
    p.lake_watered = optional_flag(rec, "lake_watered").value_or(false);
    p.quality_bonus = real(rec, "quality_bonus", 0.0);
    p.same_crop_count = whole(rec, "same_crop_count", 0);
    p.weather_speedup = real(rec, "weather_speedup", 0.0);
    p.event_bonus = real(rec, "event_bonus", 0.0);
    p.quality_degraded = optional_flag(rec, "quality_degraded");
    return p;
}

FarmState FarmState::fresh(std::int64_t initial_plots, std::int64_t plot_count, std::int64_t lake_water) {
    FarmState s;
    s.unlocked_plots = initial_plots;
    s.lake_water_count = lake_water;
    for (std::int64_t i = 0; i < plot_count; ++i)
        s.plots.push_back(Plot::empty(i));
    return s;
}

FarmState FarmState::from_record(const json& rec, const FarmState& fresh) {
    FarmState s = fresh;
    s.unlocked_plots = whole(rec, "unlocked_plots", fresh.unlocked_plots);
    if (const json* plots = typed(rec, "plots", &json::is_array)) {
        // The plots copied from fresh must go first, or the record's would be appended behind
        // them. The list ends up with the record's length, even when that is zero or differs from
        // fresh. Without a "plots" array the copied ones stand.
        s.plots.clear();
        for (std::size_t i = 0; i < plots->size(); ++i)
            s.plots.push_back(Plot::from_record((*plots)[i], static_cast<std::int64_t>(i)));
    }
    s.lake_water_count = whole(rec, "lake_water_count", fresh.lake_water_count);
    s.lake_water_used_today = whole(rec, "lake_water_used_today", fresh.lake_water_used_today);
    s.lake_water_bought_today = whole(rec, "lake_water_bought_today", fresh.lake_water_bought_today);
    s.last_water_reset_time = real(rec, "last_water_reset_time", fresh.last_water_reset_time);
    s.last_water_reset_date = text(rec, "last_water_reset_date", fresh.last_water_reset_date);
    if (const json* marks = typed(rec, "plot_water_status", &json::is_object)) {
        s.plot_water_status.clear();
        for (auto it = marks->begin(); it != marks->end(); ++it) {
            // A bad key or value costs just that one mark. "4" and "04" both mean plot 4, and the
            // one visited later wins.
            if (auto i = plot_key(it.key()); i && it->is_number()) s.plot_water_status[*i] = to_real(*it);
        }
    }
    if (const json* marks = typed(rec, "plot_fertilized_status", &json::is_object)) {
        s.plot_fertilized_status.clear();
        for (auto it = marks->begin(); it != marks->end(); ++it) {
            if (auto i = plot_key(it.key()); i && it->is_string())
                s.plot_fertilized_status[*i] = it->get<std::string>();
        }
    }
    s.seeds_inventory = counts(rec, "seeds_inventory", fresh.seeds_inventory);
    s.crops_inventory = counts(rec, "crops_inventory", fresh.crops_inventory);
    s.fertilizers_inventory = counts(rec, "fertilizers_inventory", fresh.fertilizers_inventory);
    s.collected_crops = texts(rec, "collected_crops", fresh.collected_crops);
    s.unlocked_achievements = texts(rec, "unlocked_achievements", fresh.unlocked_achievements);
    s.total_harvest_count = whole(rec, "total_harvest_count", fresh.total_harvest_count);
    s.total_water_count = whole(rec, "total_water_count", fresh.total_water_count);
    s.consecutive_no_wither_days = whole(rec, "consecutive_no_wither_days", fresh.consecutive_no_wither_days);
    s.last_wither_date = text(rec, "last_wither_date", fresh.last_wither_date);
    s.legendary_count = whole(rec, "legendary_count", fresh.legendary_count);
    s.daily_harvest_count = whole(rec, "daily_harvest_count", fresh.daily_harvest_count);
    s.last_harvest_date = text(rec, "last_harvest_date", fresh.last_harvest_date);
    s.seasons_planted = texts(rec, "seasons_planted", fresh.seasons_planted);
    return s;
}

json FarmState::to_record() const {
    json plot_list = json::array();
    for (const Plot& p : plots)
        plot_list.push_back(p.to_record());
    json water = json::object();
    // JSON object keys are text, so plot indexes go out as decimal: plot 3 becomes "3", which
    // plot_key() turns back into 3.
    for (const auto& [i, t] : plot_water_status)
        water[std::to_string(i)] = t;
    json fertilized = json::object();
    for (const auto& [i, id] : plot_fertilized_status)
        fertilized[std::to_string(i)] = id;
    // The key names have to match those in from_record(); one renamed on a single side would load
    // as its fresh value without any notice.
    return {{"unlocked_plots", unlocked_plots},
            {"plots", std::move(plot_list)},
            {"lake_water_count", lake_water_count},
            {"lake_water_used_today", lake_water_used_today},
            {"lake_water_bought_today", lake_water_bought_today},
            {"last_water_reset_time", last_water_reset_time},
            {"last_water_reset_date", last_water_reset_date},
            {"plot_water_status", std::move(water)},
            {"plot_fertilized_status", std::move(fertilized)},
            {"seeds_inventory", count_record(seeds_inventory)},
            {"crops_inventory", count_record(crops_inventory)},
            {"fertilizers_inventory", count_record(fertilizers_inventory)},
            {"collected_crops", collected_crops},
            {"unlocked_achievements", unlocked_achievements},
            {"total_harvest_count", total_harvest_count},
            {"total_water_count", total_water_count},
            {"consecutive_no_wither_days", consecutive_no_wither_days},
            {"last_wither_date", last_wither_date},
            {"legendary_count", legendary_count},
            {"daily_harvest_count", daily_harvest_count},
            {"last_harvest_date", last_harvest_date},
            {"seasons_planted", seasons_planted}};
}

std::string crop_stock_key(const std::string& crop_id, const std::string& quality_id) {
    return crop_id + "_" + quality_id;
}

bool split_crop_stock_key(const std::string& key, std::string& crop_id, std::string& quality_id) {
    // Cutting at the last underscore lets a crop id contain underscores itself: "red_bean_fine"
    // gives "red_bean" and "fine". This undoes crop_stock_key() as long as the quality id has
    // none. When false is returned the outputs are untouched.
    const auto cut = key.rfind('_');
    if (cut == std::string::npos) return false;
    crop_id = key.substr(0, cut);
    quality_id = key.substr(cut + 1);
    return true;
}

void stock_add(std::map<std::string, std::int64_t>& stock, const std::string& key, std::int64_t amount) {
    // A missing key is created at 0 first, so adding 4 to it gives 4, and adding 0 leaves an entry
    // with count 0.
    stock[key] = saturating_add(stock[key], amount);
}

void stock_take(std::map<std::string, std::int64_t>& stock, const std::string& key, std::int64_t amount) {
    auto it = stock.find(key);
    if (it == stock.end()) return;
    it->second = saturating_add(it->second, -amount);
    // Taking 5 from 3 gives -2 and drops the key. The shortfall is not reported, so a caller that
    // needs the full amount has to check the count beforehand.
    if (it->second <= 0) stock.erase(it);
}

} // namespace sy

/*
 * Turns the parsed crop file into the typed entries and tunables that the farm rules read.
 * FarmContent::load drops the earlier content, builds the season groups in file order, then the
 * fertilizers, then the configuration, and last forces the plot counts into range. JSON objects
 * are read through a Reader, which logs a value of the wrong kind with its dotted path and falls
 * back to a default, so one bad key does not stop the load. Several lookups hand out pointers or
 * references into the stored content, and the next load invalidates them.
 */
#include "game/farming/farm_content.h"

#include <algorithm>

#include "platform/log.h"

namespace sy {

namespace {

// The columns are the achievement id, the key read inside the entry's "condition" object, and the
// threshold used when that key is missing. The ids must match the strings in
// FarmingSystem::achievement_counter; an id added here alone would be measured by a counter that
// stays at 0.
constexpr AchievementRule ACHIEVEMENT_RULES[] = {
    {"first_harvest", "harvest_count", 1},       {"four_seasons", "seasons_planted", 4},
    {"legendary_master", "legendary_count", 10}, {"diligent_gardener", "water_count", 100},
    {"harvest_year", "daily_harvest", 50},       {"no_wither", "no_wither_days", 30},
};

// Reads the keys of one object of the crop file; a key of the wrong kind is logged with
// its place in the file and leaves the default.
class Reader {
public:
    // Keeps references to the object and the log, so both must outlive the Reader; the path is its
    // own copy.
    Reader(const json& obj, std::string where, Log& log) : _obj(obj), _where(std::move(where)), _log(log) {}

    // A missing key and an explicit null give the default silently; only a value of another kind
    // is logged. A fractional number is accepted and converted by to_int.
    std::int64_t whole(const char* key, std::int64_t def) const {
        const json* v = find(key);
        if (!v) return def;
        if (v->is_number()) return to_int(*v);
        return bad(key, def);
    }
    double real(const char* key, double def) const {
        const json* v = find(key);
        if (!v) return def;
        if (v->is_number()) return to_real(*v);
        return bad(key, def);
    }
    bool flag(const char* key, bool def) const {
        const json* v = find(key);
        if (!v) return def;
        if (v->is_boolean()) return v->get<bool>();
        return bad(key, def);
    }
    std::string text(const char* key, const std::string& def) const {
        const json* v = find(key);
        if (!v) return def;
        if (v->is_string()) return v->get<std::string>();
        return bad(key, def);
    }
    // Returns the array inside the document itself, or the empty fallback, so callers can loop
    // over the result without testing for absence.
    const json& list(const char* key) const {
        const json* v = find(key);
        if (!v) return empty_array();
        if (v->is_array()) return *v;
        return bad(key, empty_array());
    }
    const json& object(const char* key) const {
        const json* v = find(key);
        if (!v) return empty_object();
        if (v->is_object()) return *v;
        return bad(key, empty_object());
    }
    bool has(const char* key) const { return find(key) != nullptr; }
    // Joins with a dot: a Reader at "spring" asked for "crops.0" gives "spring.crops.0", and the
    // top-level Reader with its empty path gives the key alone.
    std::string at(const std::string& key) const { return _where.empty() ? key : _where + "." + key; }

private:
    // Treats null like a missing key, which also makes has() false for it. A non-object yields
    // nullptr before any lookup is tried.
    const json* find(const char* key) const {
        if (!_obj.is_object()) return nullptr;
        auto it = _obj.find(key);
        return it == _obj.end() || it->is_null() ? nullptr : &*it;
    }
    // Hands back the very reference it was given. whole, real, flag and text copy it on return,
    // but list and object pass it on, so their fallback must outlive the call.
    template <class T> const T& bad(const char* key, const T& def) const {
        _log.warning(strf("%s: %s 类型错误，使用默认值", FarmContent::FILE, at(key).c_str()));
        return def;
    }

    const json& _obj;
    std::string _where;
    Log& _log;
};

// True means the caller has to skip the value, hence the "if (...) continue" at the call sites.
bool warn_not_object(const json& v, const std::string& where, Log& log) {
    if (v.is_object()) return false;
    log.warning(strf("%s: %s 不是对象，已跳过", FarmContent::FILE, where.c_str()));
    return true;
}

// The member initialisers of CropEntry serve as the defaults: each numeric field is passed in as
// its own fallback, so a crop without "grow_time" keeps 7200.
CropEntry read_crop(const json& rec, const std::string& where, Log& log) {
    const Reader r(rec, where, log);
    CropEntry c;
    c.id = r.text("id", "");
    c.name = r.text("name", "");
    c.seed_price = r.whole("seed_price", c.seed_price);
    c.grow_time = r.whole("grow_time", c.grow_time);
    c.harvest_min = r.whole("harvest_min", c.harvest_min);
    c.harvest_max = r.whole("harvest_max", c.harvest_max);
    const json& prices = r.object("sell_prices");
    // Needed only for its path, to name a bad price such as "spring.crops.0.sell_prices.rare".
    const Reader pr(prices, r.at("sell_prices"), log);
    for (auto it = prices.begin(); it != prices.end(); ++it) {
        if (it->is_number()) {
            c.sell_prices[it.key()] = to_int(*it);
        } else {
            // A skipped price leaves no entry in the map, so price_for later falls back for that
            // quality instead of finding a 0.
            log.warning(strf("%s: %s 类型错误，已跳过", FarmContent::FILE, pr.at(it.key()).c_str()));
        }
    }
    return c;
}

// Expects a freshly reset FarmConfig: current values act as defaults, and tiers and achievements
// are appended, so a second read into the same object would double them.
void read_config(const json& cfg, FarmConfig& c, Log& log) {
    const Reader r(cfg, "farming_config", log);
    c.initial_plots = r.whole("initial_plots", c.initial_plots);
    c.max_plots = r.whole("max_plots", c.max_plots);
    // An absent list keeps the default prices without a warning. A list that is present replaces
    // them whole, it is not merged.
    if (r.has("plot_prices")) {
        std::vector<std::int64_t> prices;
        for (const json& p : r.list("plot_prices")) {
            // Entries that are not numbers are dropped and the later ones move up: [100, "x", 300]
            // becomes [100, 300], so 300 is then the price of the second plot to unlock.
            if (p.is_number()) prices.push_back(to_int(p));
        }
        // The unlock price builds on the list's last price, so it can never be empty.
        if (prices.empty()) {
            log.warning(strf("%s: farming_config.plot_prices 为空，使用默认价格 [100, 300, 500, 700]",
                             FarmContent::FILE));
            prices = FarmConfig::default_plot_prices();
        }
        c.plot_prices = std::move(prices);
    }
    c.lake_water_daily_free = r.whole("lake_water_daily_free", c.lake_water_daily_free);
    c.lake_water_daily_max = r.whole("lake_water_daily_max", c.lake_water_daily_max);
    c.lake_water_buy_price = r.whole("lake_water_buy_price", c.lake_water_buy_price);
    c.lake_water_quality_bonus = r.real("lake_water_quality_bonus", c.lake_water_quality_bonus);
    c.lake_water_speedup = r.real("lake_water_speedup", c.lake_water_speedup);
    c.normal_water_speedup = r.real("normal_water_speedup", c.normal_water_speedup);
    c.mature_expire_hours = r.whole("mature_expire_hours", c.mature_expire_hours);
    c.wither_hours = r.whole("wither_hours", c.wither_hours);
    c.offline_max_hours = r.whole("offline_max_hours", c.offline_max_hours);
    c.quality_season_match_bonus = r.real("quality_season_match_bonus", c.quality_season_match_bonus);
    c.quality_same_crop_penalty = r.real("quality_same_crop_penalty", c.quality_same_crop_penalty);
    c.quality_same_crop_max_penalty =
        r.real("quality_same_crop_max_penalty", c.quality_same_crop_max_penalty);
    // The three values are the widths of neighbouring bands, not running totals;
    // FarmingSystem::roll_quality adds them up, 0.03, 0.15 and 0.40 with the defaults.
    const Reader base(r.object("quality_base"), r.at("quality_base"), log);
    c.quality_legendary = base.real("legendary", c.quality_legendary);
    c.quality_rare = base.real("rare", c.quality_rare);
    c.quality_good = base.real("good", c.quality_good);

    const json& weathers = r.object("weather_effects");
    for (auto it = weathers.begin(); it != weathers.end(); ++it) {
        const std::string where = r.at("weather_effects." + it.key());
        if (warn_not_object(*it, where, log)) continue;
        const Reader w(*it, where, log);
        // Starts from no effect at all, so a weather that names one key changes only that one.
        WeatherEffect e;
        e.auto_water = w.flag("auto_water", e.auto_water);
        e.grow_speedup = w.real("grow_speedup", e.grow_speedup);
        e.damage_chance = w.real("damage_chance", e.damage_chance);
        e.winter_only = w.flag("winter_only", e.winter_only);
        c.weather_effects[it.key()] = e;
    }

    const json& tiers = r.list("collection_rewards");
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // The index is that of the file, so the path in the log still fits when earlier entries
        // were skipped.
        const std::string where = r.at("collection_rewards." + std::to_string(i));
        if (warn_not_object(tiers[i], where, log)) continue;
        const Reader t(tiers[i], where, log);
        const Reader reward(t.object("reward"), t.at("reward"), log);
        CollectionTier tier;
        // A tier without a count keeps 999 and so pays nothing until that many different crops are
        // collected.
        tier.count = t.whole("count", tier.count);
        tier.silver = reward.whole("silver", 0);
        // The key's presence decides: any value other than null sets the flag.
        tier.unlock_plot = reward.has("unlock_plot");
        tier.title = reward.text("title", "");
        c.collection_rewards.push_back(std::move(tier));
    }

    const json& achievements = r.list("achievements");
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const std::string where = r.at("achievements." + std::to_string(i));
        if (warn_not_object(achievements[i], where, log)) continue;
        const Reader a(achievements[i], where, log);
        AchievementEntry e;
        e.id = a.text("id", "");
        e.name = a.text("name", "");
        e.desc = a.text("desc", "");
        // For an id without a rule the condition is not read and the threshold stays 0. The entry
        // is still stored and can be looked up, but check_achievement does not grant it.
        if (const AchievementRule* rule = achievement_rule(e.id)) {
            const Reader cond(a.object("condition"), a.at("condition"), log);
            e.threshold = cond.whole(rule->condition_key, rule->default_threshold);
        }
        const Reader reward(a.object("reward"), a.at("reward"), log);
        e.reward_silver = reward.whole("silver", 0);
        e.reward_lake_water = reward.whole("lake_water_bonus", 0);
        c.achievements.push_back(std::move(e));
    }
}

// Keeps the plot counts within what a screen and a save can hold.
void clamp_plots(FarmConfig& c, Log& log) {
    // The maximum has to be settled first because it is the upper bound for the initial count
    // below. With max_plots 500 and initial_plots 120, the maximum becomes 100 and then the
    // initial count becomes 100 as well; negative values become 0.
    const std::int64_t max_plots = std::clamp<std::int64_t>(c.max_plots, 0, FarmConfig::MAX_PLOTS_LIMIT);
    if (max_plots != c.max_plots) {
        log.warning(strf("%s: farming_config.max_plots=%lld 超出范围，改为 %lld", FarmContent::FILE,
                         static_cast<long long>(c.max_plots), static_cast<long long>(max_plots)));
        c.max_plots = max_plots;
    }
    const std::int64_t initial = std::clamp<std::int64_t>(c.initial_plots, 0, c.max_plots);
    if (initial != c.initial_plots) {
        log.warning(strf("%s: farming_config.initial_plots=%lld 超出范围，改为 %lld", FarmContent::FILE,
                         static_cast<long long>(c.initial_plots), static_cast<long long>(initial)));
        c.initial_plots = initial;
    }
}

} // namespace

std::string quality_name(const std::string& quality_id) {
    if (quality_id == "normal") return "普通";
    if (quality_id == "good") return "优质";
    if (quality_id == "rare") return "珍品";
    if (quality_id == "legendary") return "绝品";
    return quality_id;
}

std::string quality_one_step_down(const std::string& quality_id) {
    if (quality_id == "legendary") return "rare";
    if (quality_id == "rare") return "good";
    // Reached by "good", "normal" and any unknown id alike.
    return "normal";
}

const AchievementRule* achievement_rule(const std::string& achievement_id) {
    for (const AchievementRule& r : ACHIEVEMENT_RULES) {
        if (achievement_id == r.id) return &r;
    }
    return nullptr;
}

std::int64_t CropEntry::price_for(const std::string& quality_id) const {
    // A crop that lists only "normal": 20 sells its legendary harvest for 20 too; one with no
    // prices at all sells for 10.
    if (auto it = sell_prices.find(quality_id); it != sell_prices.end()) return it->second;
    if (auto it = sell_prices.find("normal"); it != sell_prices.end()) return it->second;
    return 10;
}

void FarmContent::load(const json& data, const std::vector<std::string>& key_order, Log& log) {
    // Resetting before the type check means that a file that is not an object leaves the defaults
    // and empty lists, not the content of an earlier load.
    _seasons.clear();
    _fertilizers.clear();
    _config = FarmConfig{};
    if (!data.is_object()) return;

    std::vector<std::string> keys = key_order;
    // An order that does not match the data falls back to the data's own.
    const bool order_matches =
        keys.size() == data.size() &&
        std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return data.contains(k); });
    // The data's own order is sorted by key, so autumn would precede spring. Order matters beyond
    // display, since find_crop returns the first match across the groups.
    if (!order_matches) {
        keys.clear();
        for (auto it = data.begin(); it != data.end(); ++it)
            keys.push_back(it.key());
    }

    const Reader top(data, "", log);
    for (const std::string& key : keys) {
        // These two keys have their own readers below. Any other top-level object becomes a season
        // group, with its key as the season id and as the fallback heading.
        if (key == "farming_config" || key == "fertilizers") continue;
        if (warn_not_object(data[key], key, log)) continue;
        const Reader g(data[key], key, log);
        SeasonGroup group;
        group.id = key;
        group.season_name = g.text("season_name", key);
        const json& crops = g.list("crops");
        for (std::size_t i = 0; i < crops.size(); ++i) {
            const std::string where = g.at("crops." + std::to_string(i));
            if (warn_not_object(crops[i], where, log)) continue;
            group.crops.push_back(read_crop(crops[i], where, log));
        }
        _seasons.push_back(std::move(group));
    }

    const json& fertilizers = top.list("fertilizers");
    for (std::size_t i = 0; i < fertilizers.size(); ++i) {
        const std::string where = "fertilizers." + std::to_string(i);
        if (warn_not_object(fertilizers[i], where, log)) continue;
        const Reader f(fertilizers[i], where, log);
        FertilizerEntry e;
        e.id = f.text("id", "");
        e.name = f.text("name", e.id);
        e.price = f.whole("price", 0);
        e.quality_bonus = f.real("quality_bonus", 0.0);
        e.description = f.text("description", "");
        _fertilizers.push_back(std::move(e));
    }

    read_config(top.object("farming_config"), _config, log);
    // Must follow read_config, as the limits apply to the values the file has just set.
    clamp_plots(_config, log);
}

// Returns the crop together with its group, so crop and crop_season agree on the same entry when
// an id occurs twice.
std::pair<const SeasonGroup*, const CropEntry*> FarmContent::find_crop(const std::string& crop_id) const {
    // A crop without an id is stored with "", and this test keeps an empty search from matching
    // it.
    if (crop_id.empty()) return {nullptr, nullptr};
    for (const SeasonGroup& g : _seasons) {
        for (const CropEntry& c : g.crops) {
            if (c.id == crop_id) return {&g, &c};
        }
    }
    return {nullptr, nullptr};
}

const CropEntry* FarmContent::crop(const std::string& crop_id) const { return find_crop(crop_id).second; }

std::string FarmContent::crop_season(const std::string& crop_id) const {
    const SeasonGroup* g = find_crop(crop_id).first;
    return g ? g->id : "";
}

const std::vector<CropEntry>& FarmContent::season_crops(const std::string& season_id) const {
    // Static, so that the reference returned for an unknown season stays valid after the call.
    static const std::vector<CropEntry> none;
    for (const SeasonGroup& g : _seasons) {
        if (g.id == season_id) return g.crops;
    }
    return none;
}

const FertilizerEntry* FarmContent::fertilizer(const std::string& fertilizer_id) const {
    for (const FertilizerEntry& f : _fertilizers) {
        if (f.id == fertilizer_id) return &f;
    }
    return nullptr;
}

const AchievementEntry* FarmContent::achievement(const std::string& achievement_id) const {
    for (const AchievementEntry& a : _config.achievements) {
        if (a.id == achievement_id) return &a;
    }
    return nullptr;
}

const WeatherEffect* FarmContent::weather_effect(const std::string& weather_id) const {
    auto it = _config.weather_effects.find(weather_id);
    return it == _config.weather_effects.end() ? nullptr : &it->second;
}

} // namespace sy

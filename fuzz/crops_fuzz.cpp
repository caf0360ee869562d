// Any text as the crop table: the file rule of content loaders, with the table written
// back in the file's own key order (season groups are read in that order).
#include "fuzz_support.h"
#include "game/core/data_manager.h"
#include "game/farming/farm_content.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
using ordered = nlohmann::ordered_json;

// Built from the parsed entry, not the raw JSON, so the text shows what the loader kept. Each
// inner pair starts with a string, which makes nlohmann read the braces as an object, and the
// ordered type keeps the keys in the order written here.
ordered crop_of(const CropEntry& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"seed_price", c.seed_price},
            {"grow_time", c.grow_time},
            {"harvest_min", c.harvest_min},
            {"harvest_max", c.harvest_max},
            {"sell_prices", c.sell_prices}};
}

// Undoes the loader's flattening: the three quality_ chances go back under quality_base, and an
// achievement's two reward fields under its reward.
ordered config_of(const FarmConfig& c) {
    // Made an object at once, so a config with no weather effects gives {} and not null; the
    // arrays below are typed early for the same reason.
    ordered weathers = ordered::object();
    for (const auto& [id, e] : c.weather_effects)
        weathers[id] = {{"auto_water", e.auto_water},
                        {"grow_speedup", e.grow_speedup},
                        {"damage_chance", e.damage_chance},
                        {"winter_only", e.winter_only}};
    ordered tiers = ordered::array();
    for (const CollectionTier& t : c.collection_rewards) {
        ordered reward = {{"silver", t.silver}, {"title", t.title}};
        // Written only when true, so a tier whose flag is false has no such key in the text.
        if (t.unlock_plot) reward["unlock_plot"] = true;
        tiers.push_back({{"count", t.count}, {"reward", reward}});
    }
    ordered achievements = ordered::array();
    for (const AchievementEntry& a : c.achievements) {
        ordered e = {{"id", a.id},
                     {"name", a.name},
                     {"desc", a.desc},
                     {"reward", {{"silver", a.reward_silver}, {"lake_water_bonus", a.reward_lake_water}}}};
        // The entry holds only the threshold; the key it belongs under comes from the rule for its
        // id. An id without a rule gets no condition, and its threshold then stays out of the
        // text.
        if (const AchievementRule* rule = achievement_rule(a.id))
            e["condition"] = {{rule->condition_key, a.threshold}};
        achievements.push_back(e);
    }
    return {{"initial_plots", c.initial_plots},
            {"max_plots", c.max_plots},
            {"plot_prices", c.plot_prices},
            {"lake_water_daily_free", c.lake_water_daily_free},
            {"lake_water_daily_max", c.lake_water_daily_max},
            {"lake_water_buy_price", c.lake_water_buy_price},
            {"lake_water_quality_bonus", c.lake_water_quality_bonus},
            {"lake_water_speedup", c.lake_water_speedup},
            {"normal_water_speedup", c.normal_water_speedup},
            {"mature_expire_hours", c.mature_expire_hours},
            {"wither_hours", c.wither_hours},
            {"offline_max_hours", c.offline_max_hours},
            {"quality_season_match_bonus", c.quality_season_match_bonus},
            {"quality_same_crop_penalty", c.quality_same_crop_penalty},
            {"quality_same_crop_max_penalty", c.quality_same_crop_max_penalty},
            {"quality_base",
             {{"legendary", c.quality_legendary}, {"rare", c.quality_rare}, {"good", c.quality_good}}},
            {"weather_effects", weathers},
            {"collection_rewards", tiers},
            {"achievements", achievements}};
}

std::string table_of(const FarmContent& farm) {
    ordered t = ordered::object();
    for (const SeasonGroup& g : farm.seasons()) {
        ordered crops = ordered::array();
        for (const CropEntry& c : g.crops)
            crops.push_back(crop_of(c));
        // Season ids become top-level keys in the order of seasons(). Should an id come twice, the
        // later group replaces the value but keeps the first one's place.
        t[g.id] = {{"season_name", g.season_name}, {"crops", crops}};
    }
    ordered fertilizers = ordered::array();
    for (const FertilizerEntry& f : farm.fertilizers())
        fertilizers.push_back({{"id", f.id},
                               {"name", f.name},
                               {"price", f.price},
                               {"quality_bonus", f.quality_bonus},
                               {"description", f.description}});
    t["fertilizers"] = fertilizers;
    t["farming_config"] = config_of(farm.config());
    // With the replace handler, bytes that are not valid UTF-8 come out as U+FFFD; the default
    // handler would throw here.
    return t.dump(2, ' ', false, json::error_handler_t::replace);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    // A null file means the table is absent. Each call sets or erases the entry before loading, so
    // nothing stored by an earlier call or input is read.
    check_content_rule(as_text(data, size), [&](const std::string* file, CaptureLog& log) {
        if (file)
            w.storage.content[FarmContent::FILE] = *file;
        else
            w.storage.content.erase(FarmContent::FILE);
        DataManager tables(log, w.storage, w.game->farming_system());
        const json object = tables.load_json_file(FarmContent::FILE);
        FarmContent farm;
        // A json object sorts its keys, so a file listing "b" before "a" would come back as "a",
        // "b"; the file's order is therefore fetched from tables separately. An empty object skips
        // the load, and the table then shows FarmContent as constructed.
        if (!object.empty())
            farm.load(object, tables.key_order_or_read(FarmContent::FILE).keys(object, {}), log);
        return table_of(farm);
    });
    return 0;
}

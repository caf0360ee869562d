/*
 * Builds the texts and rows that describe the farm to the player, reading the farming system
 * through const references. Small formatters for time, weather and percentages feed the larger
 * builders, which return strings or plain lists. An id without a match falls back to a usual name
 * or to the id itself, or its entry is skipped.
 */
#include "game/farming/farm_view.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace sy {

namespace {} // namespace

std::string farm_time_text(std::int64_t s) {
    if (s <= 0) return "完成";
    const std::int64_t h = s / 3600, m = s % 3600 / 60, r = s % 60;
    // Once hours show, the smaller units stay even at zero: 3600 gives 1h0m0s and 3725 gives
    // 1h2m5s, while 65 falls through to 1m5s.
    if (h > 0) return strf("%lldh%lldm%llds", ll(h), ll(m), ll(r));
    if (m > 0) return strf("%lldm%llds", ll(m), ll(r));
    return strf("%llds", ll(r));
}

std::string farm_quality_name(const std::string& quality_id) {
    for (const char* id : QUALITY_IDS)
        if (quality_id == id) return quality_name(quality_id);
    return quality_name("normal");
}

std::string farm_weather_name(const std::string& id) {
    if (id == "cloudy") return "阴天";
    if (id == "rainy") return "雨天";
    if (id == "windy") return "大风";
    if (id == "snowy") return "下雪";
    if (id == "firefly_night") return "萤火虫之夜";
    return "晴天";
}

// Cuts toward zero and does not round: 0.125 becomes 12.5 and then 12.
std::int64_t whole_percent(double fraction) { return saturate_to_int(std::trunc(fraction * 100.0)); }

std::string weather_effect_text(const WeatherEffect* e) {
    // No effect gives an empty text, which farm_info_lines() takes as the sign to leave its line
    // out.
    if (!e) return "";
    std::vector<std::string> parts;
    if (e->auto_water) parts.push_back("自动浇水");
    if (e->grow_speedup > 0) parts.push_back(strf("生长加速%lld%%", ll(whole_percent(e->grow_speedup))));
    if (e->damage_chance > 0) parts.push_back(strf("品质风险%lld%%", ll(whole_percent(e->damage_chance))));
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : " ") + p;
    return out;
}

std::vector<std::string> farm_info_lines(const FarmingSystem& farm, std::int64_t silver,
                                         const std::string& season_name, const std::string& weather_id) {
    std::vector<std::string> lines;
    lines.push_back(strf("银两: %lld", ll(silver)));
    // The weather name comes from the caller but the effect below comes from the farm, so
    // weather_id has to be the farm's current weather or the two lines disagree.
    lines.push_back("季节: " + season_name + "  天气: " + farm_weather_name(weather_id));
    if (const std::string effect = weather_effect_text(farm.get_weather_effect()); !effect.empty())
        lines.push_back("天气效果: " + effect);
    lines.push_back(farm_water_line(farm));
    lines.push_back(strf("影心湖水: %lld 次", ll(farm.get_lake_water_count())));
    lines.push_back(strf("农田: %lld 块", ll(farm.get_unlocked_plots_count())));
    lines.push_back(strf("今日收获: %lld 个", ll(farm.get_daily_harvest_count())));
    return lines;
}

std::string farm_water_line(const FarmingSystem& farm) {
    // One line stands for all plots: the first watered one in list order supplies the remaining
    // time.
    for (const Plot& p : farm.get_plots())
        if (farm.is_plot_watered(p.index))
            return "浇水生效剩余: " + farm_time_text(farm.get_water_remaining_seconds(p.index));
    return "今日浇水: 未浇水";
}

std::string fertilizer_button_text(const FarmingSystem& farm, std::int64_t plot_index) {
    // The order of the checks decides the text: a fertilized plot names its fertilizer even with
    // no stock left, and a plot without a growing crop says so before stock is looked at.
    if (farm.is_plot_fertilized(plot_index)) {
        const FertilizerEntry* f = farm.get_fertilizer_info(farm.get_plot_fertilizer(plot_index));
        return "已施肥: " + (f ? f->name : std::string("肥料"));
    }
    const PlotView v = farm.get_plot_view(plot_index);
    if (v.status != PlotStatus::Planted && v.status != PlotStatus::Growing) return "肥料(需种植作物)";
    const auto& stock = farm.get_all_fertilizers_inventory();
    if (std::none_of(stock.begin(), stock.end(), [](const auto& kv) { return kv.second > 0; }))
        return "肥料(无库存)";
    return FERTILIZE_TEXT;
}

std::string fertilizer_choice_text(const FarmingSystem& farm, const FertilizerEntry& f) {
    return strf("%s (品质+%lld%%) x%lld", (f.name.empty() ? f.id : f.name).c_str(),
                ll(whole_percent(f.quality_bonus)), ll(farm.get_fertilizer_count(f.id)));
}

SeedChoice seed_choice(const FarmingSystem& farm) {
    SeedChoice c;
    const auto& stock = farm.state().seeds_inventory;
    c.any_seeds = std::any_of(stock.begin(), stock.end(), [](const auto& kv) { return kv.second > 0; });
    // any_seeds looks at the raw stock, so it can be true while both lists stay empty, when the
    // only seeds are of crops that get_crop_data() does not find.
    if (!c.any_seeds) return c;
    const auto& season_crops = farm.get_season_crops(farm.get_current_season());
    for (const CropEntry& crop : season_crops) {
        const std::int64_t n = farm.get_seed_count(crop.id);
        if (n > 0) c.in_season.push_back({crop.id, crop.name, n, crop.grow_time});
    }
    for (const auto& [id, n] : stock) {
        if (n <= 0) continue;
        // Seeds of this season's crops were listed above, so they are passed over here.
        if (std::any_of(season_crops.begin(), season_crops.end(),
                        [&id = id](const CropEntry& e) { return e.id == id; }))
            continue;
        const CropEntry* crop = farm.get_crop_data(id);
        if (!crop) continue;
        // Out of season the grow time is shown half as long again, rounded down: 45 becomes 67.5
        // and then 67.
        c.other_seasons.push_back(
            {id, crop->name, n, saturate_to_int(std::floor(static_cast<double>(crop->grow_time) * 1.5))});
    }
    return c;
}

std::vector<WarehouseLot> warehouse_lots(const FarmingSystem& farm) {
    std::vector<WarehouseLot> lots;
    for (const auto& [key, count] : farm.get_all_crop_inventory()) {
        WarehouseLot lot;
        if (!split_crop_stock_key(key, lot.crop_id, lot.quality)) continue;
        lot.count = count;
        // The id serves as the name until crop data is found; an unknown crop is still listed,
        // with unit_price at its default.
        lot.name = lot.crop_id;
        if (const CropEntry* crop = farm.get_crop_data(lot.crop_id)) {
            lot.name = crop->display_name();
            const auto& prices = crop->sell_prices;
            // The lot's own quality sets the price, then "normal"; with neither, unit_price keeps
            // its default.
            if (auto it = prices.find(lot.quality); it != prices.end())
                lot.unit_price = it->second;
            else if (auto n = prices.find("normal"); n != prices.end())
                lot.unit_price = n->second;
        }
        lots.push_back(std::move(lot));
    }
    return lots;
}

std::vector<CollectionLine> collection_lines(const FarmingSystem& farm) {
    std::vector<CollectionLine> lines;
    const auto& collected = farm.get_collected_crops();
    for (const char* season : {"spring", "summer", "autumn", "winter"}) {
        std::string name = season;
        // Stays null when no group has this id; the season then still gets its heading, made from
        // the raw id, but no crop rows.
        const std::vector<CropEntry>* crops = nullptr;
        for (const SeasonGroup& g : farm.get_all_crops()) {
            if (g.id != season) continue;
            if (!g.season_name.empty()) name = g.season_name;
            crops = &g.crops;
            break;
        }
        lines.push_back({"[" + name + "]", true, false});
        if (!crops) continue;
        for (const CropEntry& crop : *crops) {
            const bool got = std::find(collected.begin(), collected.end(), crop.id) != collected.end();
            lines.push_back({got ? "* " + crop.name : "* ???", false, got});
        }
    }
    return lines;
}

std::string achievement_status_text(const FarmingSystem& farm, const AchievementEntry& entry) {
    const auto& granted = farm.get_unlocked_achievements();
    // A grant settles the text before progress is asked for, so an unlocked achievement does not
    // show counts.
    if (std::find(granted.begin(), granted.end(), entry.id) != granted.end()) return "[已解锁]";
    const AchievementProgress p = farm.get_achievement_progress(entry.id).value_or(AchievementProgress{});
    return strf("%lld/%lld", ll(p.current), ll(p.target));
}

} // namespace sy

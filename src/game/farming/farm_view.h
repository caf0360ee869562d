#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/farming/farming_system.h"

namespace sy {

// What the farm screens show, worked out from the farm service alone; the screens lay it
// out and turn taps into the service's rules.

// "完成" for 0 or less; else "%dh%dm%ds", "%dm%ds" or "%ds".
std::string farm_time_text(std::int64_t seconds);
// The four quality names; any other id reads 普通.
std::string farm_quality_name(const std::string& quality_id);
// sunny 晴天, cloudy 阴天, rainy 雨天, windy 大风, snowy 下雪, firefly_night 萤火虫之夜;
// any other id 晴天.
std::string farm_weather_name(const std::string& weather_id);
// "自动浇水", "生长加速N%", "品质风险N%" joined by a blank; "" for none or no effect.
std::string weather_effect_text(const WeatherEffect* effect);

// The information panel of the farm page, line by line.
std::vector<std::string> farm_info_lines(const FarmingSystem& farm, std::int64_t silver,
                                         const std::string& season_name, const std::string& weather_id);
// Its line on the day's watering (the time left on the first watered plot): the one that
// moves with the clock.
std::string farm_water_line(const FarmingSystem& farm);

// The tools menu's fertilizer button: "施肥(提升品质)" is the only form that acts.
inline constexpr const char* FERTILIZE_TEXT = "施肥(提升品质)";
std::string fertilizer_button_text(const FarmingSystem& farm, std::int64_t plot_index);
// A fertilizer choice button: "name (品质+N%) xCOUNT".
std::string fertilizer_choice_text(const FarmingSystem& farm, const FertilizerEntry& f);
// The whole percent of a fraction (0.15 -> 15).
std::int64_t whole_percent(double fraction);

// The seed choice: in-season seeds in the group's order, then the others in stock order.
struct SeedOffer {
    std::string crop_id;
    std::string name;
    std::int64_t count = 0;
    std::int64_t grow_time = 0; // before weather and water; × 1.5 out of season
};
struct SeedChoice {
    bool any_seeds = false;
    std::vector<SeedOffer> in_season;
    std::vector<SeedOffer> other_seasons;
};
SeedChoice seed_choice(const FarmingSystem& farm);

// A warehouse lot: the crop stock key split at its last underscore; the unit price is the
// entry's price for the quality, else its normal price, else 0 (what the list shows; the
// sale itself pays 10 in that last case).
struct WarehouseLot {
    std::string crop_id;
    std::string quality;
    std::string name;
    std::int64_t count = 0;
    std::int64_t unit_price = 0;
};
std::vector<WarehouseLot> warehouse_lots(const FarmingSystem& farm);

// The crop collection: a heading per season, then "* name" or "* ???" per crop.
struct CollectionLine {
    std::string text;
    bool heading = false;
    bool collected = false;
};
inline constexpr int COLLECTION_TOTAL = 20; // the codex lists twenty crops
std::vector<CollectionLine> collection_lines(const FarmingSystem& farm);

// "[已解锁]" or "current/target".
std::string achievement_status_text(const FarmingSystem& farm, const AchievementEntry& entry);

} // namespace sy

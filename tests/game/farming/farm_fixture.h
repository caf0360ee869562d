#pragma once
#include <string>

#include "game/farming/farming_system.h"
#include "support/scripted_random.h"
#include "support/test_game.h"

namespace sy::test {

// A crop file small enough to read in a test: one two-hour crop per season, and the
// weathers the rules tell apart.
inline json small_crop_file() {
    auto crop = [](const char* id, const char* name) {
        return json{{"id", id},
                    {"name", name},
                    {"seed_price", 20},
                    {"grow_time", 7200},
                    {"harvest_min", 2},
                    {"harvest_max", 5},
                    {"sell_prices", {{"normal", 10}, {"good", 20}, {"rare", 40}, {"legendary", 80}}}};
    };
    return {
        {"farming_config",
         {{"weather_effects",
           {{"sunny", {{"grow_speedup", 0.2}}},
            {"rainy", {{"auto_water", true}}},
            {"snowy", {{"grow_speedup", 0.5}, {"winter_only", true}}},
            {"windy", {{"damage_chance", 0.5}}}}}}},
        {"fertilizers", {{{"id", "ash"}, {"name", "草木灰"}, {"price", 50}, {"quality_bonus", 0.1}}}},
        {"spring", {{"season_name", "春季"}, {"crops", {crop("tea", "春茶")}}}},
        {"summer", {{"season_name", "夏季"}, {"crops", {crop("melon", "西瓜")}}}},
        {"autumn", {{"season_name", "秋季"}, {"crops", {crop("mum", "菊花")}}}},
        {"winter", {{"season_name", "冬季"}, {"crops", {crop("radish", "萝卜")}}}},
    };
}

// A farm of its own on a test game's clock, log, game state and saves, drawing from a
// scripted random source. It starts in spring under a weather the file does not know,
// with 1000 silver in slot 1 and a fresh farm.
class FarmFixture {
public:
    explicit FarmFixture(const json& crop_file = small_crop_file())
        : g(Content::Empty), farm(g.clock(), rng, g.log(), g.gm(), g.game().save_manager()) {
        g.player() = json{{"save_slot", 1}, {"silver", 1000}};
        g.gm().seasons()._current_season_name = "春季";
        g.gm().seasons()._current_weather_id = "cloudy";
        farm.load_farming_data(crop_file);
        g.game().save_manager().save_completed.connect([this](bool ok, int) { _saves += ok ? 1 : 0; });
        farm.initialize_player_data();
    }

    std::int64_t silver() { return get_int(g.player(), "silver"); }
    const Plot& plot(std::int64_t i) { return farm.get_plots().at(static_cast<std::size_t>(i)); }
    // Moves the clock on and takes the farm up again, as loading the slot does.
    void reopen_after(double seconds) {
        g.clock().advance(seconds);
        farm.initialize_player_data();
    }

    TestGame g;
    ScriptedRandom rng;
    FarmingSystem farm;
    // Slot writes that went through, once the background writer has finished them all.
    int saves() {
        g.settle_saves();
        return _saves;
    }

private:
    int _saves = 0;
};

} // namespace sy::test

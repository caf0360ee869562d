// The farm's content, its state record, loading, saving and the daily resets.
#include <gtest/gtest.h>

#include "game/farming/farm_fixture.h"

namespace sy::test {
namespace {

// The crop file holds one unnamed spring group with no crops and no farming_config section, so the
// values below can only come from the defaults in code. Whoever changes a default has to change it
// here as well.
TEST(FarmContent, AFileWithoutTunablesKeepsEveryDefault) {
    FarmFixture f(json{{"spring", {{"crops", json::array()}}}});
    const FarmConfig& c = f.farm.config();
    EXPECT_EQ(c.initial_plots, 3);
    EXPECT_EQ(c.max_plots, 25);
    EXPECT_EQ(c.plot_prices, (std::vector<std::int64_t>{100, 300, 500, 700}));
    EXPECT_EQ(c.lake_water_daily_free, 5);
    EXPECT_EQ(c.lake_water_daily_max, 25);
    EXPECT_EQ(c.lake_water_buy_price, 100);
    EXPECT_DOUBLE_EQ(c.lake_water_quality_bonus, 0.15);
    EXPECT_DOUBLE_EQ(c.lake_water_speedup, 0.3);
    EXPECT_DOUBLE_EQ(c.normal_water_speedup, 0.1);
    EXPECT_EQ(c.mature_expire_hours, 12);
    EXPECT_EQ(c.wither_hours, 24);
    EXPECT_DOUBLE_EQ(c.quality_season_match_bonus, 0.1);
    EXPECT_DOUBLE_EQ(c.quality_same_crop_penalty, 0.05);
    EXPECT_DOUBLE_EQ(c.quality_same_crop_max_penalty, 0.2);
    EXPECT_DOUBLE_EQ(c.quality_legendary, 0.03);
    EXPECT_DOUBLE_EQ(c.quality_rare, 0.12);
    EXPECT_DOUBLE_EQ(c.quality_good, 0.25);
    EXPECT_TRUE(c.weather_effects.empty());
    EXPECT_TRUE(f.farm.get_all_achievements().empty());

    // A new farm is sized from those same defaults: max_plots gives the 25 plots in the list,
    // initial_plots the 3 that are open, and lake_water_daily_free the 5 waters in hand.
    EXPECT_EQ(f.farm.get_plots().size(), 25u);
    EXPECT_EQ(f.farm.get_unlocked_plots_count(), 3);
    EXPECT_EQ(f.farm.get_lake_water_count(), 5);
    // The group without a name is headed by its key.
    EXPECT_EQ(f.farm.get_all_crops().at(0).season_name, "spring");
}

// Each case swaps in a whole farming_config with one fault and expects both a warning and a usable
// value, so a bad tunable never stops the farm from loading. A price list holding nothing but
// texts ends in the same warning as an empty one and gets the same four default prices.
TEST(FarmContent, BadTunablesAreLoggedAndTheDefaultsStand) {
    struct Case {
        const char* name;
        json config;
        const char* log;
        std::function<void(const FarmConfig&)> check;
    } cases[] = {
        {"empty price list",
         {{"plot_prices", json::array()}},
         "plot_prices 为空，使用默认价格 [100, 300, 500, 700]",
         [](const FarmConfig& c) {
             EXPECT_EQ(c.plot_prices, (std::vector<std::int64_t>{100, 300, 500, 700}));
         }},
        {"price list of texts",
         {{"plot_prices", {"a", "b"}}},
         "plot_prices 为空",
         [](const FarmConfig& c) { EXPECT_EQ(c.plot_prices.size(), 4u); }},
        {"plot count as text",
         {{"max_plots", "25"}},
         "farming_config.max_plots 类型错误",
         [](const FarmConfig& c) { EXPECT_EQ(c.max_plots, 25); }},
        {"more open plots than plots",
         {{"initial_plots", 40}, {"max_plots", 10}},
         "initial_plots=40 超出范围",
         [](const FarmConfig& c) {
             // A max_plots of 10 is good in itself and is kept. The 40 open plots are then cut to
             // that limit of 10 instead of falling back to the default of 3.
             EXPECT_EQ(c.max_plots, 10);
             EXPECT_EQ(c.initial_plots, 10);
         }},
        {"weather effect of the wrong kind",
         {{"weather_effects", {{"sunny", {{"grow_speedup", "fast"}}}}}},
         "weather_effects.sunny.grow_speedup 类型错误",
         [](const FarmConfig& c) { EXPECT_DOUBLE_EQ(c.weather_effects.at("sunny").grow_speedup, 0.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json file = small_crop_file();
        // This assignment replaces the section as a whole, so nothing small_crop_file() may have
        // set there mixes with the case.
        file["farming_config"] = c.config;
        FarmFixture f(file);
        EXPECT_TRUE(f.g.log().contains(LogLevel::Warning, c.log));
        c.check(f.farm.config());
    }
}

// The content is written as raw text because the order of the groups is what is tested, and a json
// value would have lost it before the farm saw it. Winter comes first in the text, so its herb
// wins in both the crop data and the season lookup.
TEST(FarmContent, ACropListedTwiceBelongsToTheFirstGroupOfTheFile) {
    TestGame g(Content::Empty);
    // Written winter first: the parse would sort autumn first.
    g.write_content("data/farming/crops.json", R"({
        "winter": {"crops": [{"id": "herb", "name": "冬药", "grow_time": 100}]},
        "autumn": {"crops": [{"id": "herb", "name": "秋药", "grow_time": 200}]}
    })");
    g.start();
    const FarmingSystem& farm = g.game().farming_system();
    ASSERT_NE(farm.get_crop_data("herb"), nullptr);
    EXPECT_EQ(farm.get_crop_data("herb")->name, "冬药");
    EXPECT_EQ(farm.get_crop_season("herb"), "winter");
    // An unknown crop gives a null pointer from one lookup and an empty text from the other, so
    // callers have to test the pointer before they use it.
    EXPECT_EQ(farm.get_crop_data("none"), nullptr);
    EXPECT_EQ(farm.get_crop_season("none"), "");
    // Both groups count as seasons, even though the only crop of the second is hidden by the
    // first.
    EXPECT_TRUE(g.log().contains("FarmingSystem: data loaded, seasons: 2, fertilizers: 0"));
}

TEST(FarmContent, SeasonNamesGiveSeasonIds) {
    FarmFixture f;
    const std::pair<const char*, const char*> cases[] = {
        {"春季", "spring"}, {"夏季", "summer"}, {"秋季", "autumn"},
        {"冬季", "winter"}, {"雨季", "spring"}, {"", "spring"},
    };
    for (const auto& [name, id] : cases) {
        // The name is changed under a running farm and the next call already sees it, so the
        // season id is worked out on demand. A name outside the four, like an empty one, gives
        // spring.
        f.g.gm().seasons()._current_season_name = name;
        EXPECT_EQ(f.farm.get_current_season(), id) << name;
    }
}

// The record is damaged in several ways, loaded, and saved again. Whole-number fields are cut, not
// rounded (12.7 gives 12, 7200.9 gives 7200), the status \"planted\" comes back as \"growing\",
// and the erased legendary_count returns as 0, which brings the size back to 22 keys.
TEST(FarmState, TheSaveRecordHasItsKeysAndReadsRealsAsWholeNumbers) {
    FarmFixture f;
    json rec = f.farm.get_save_data();
    EXPECT_EQ(rec.size(), 22u);
    rec["unlocked_plots"] = 4.0;
    rec["total_harvest_count"] = 12.7;
    rec["plots"][0]["grow_time"] = 7200.9;
    rec["plots"][0]["status"] = "planted";
    rec["plots"][0]["crop_id"] = "tea";
    // Planted at the current clock time, so none of the 7200 seconds of growth have passed when
    // the record is read back.
    rec["plots"][0]["plant_time"] = f.g.clock().unix_now();
    rec["seeds_inventory"] = {{"tea", 3.0}};
    rec["plot_water_status"] = {{"2", 5.5}, {"x", 1.0}};
    rec.erase("legendary_count");
    // This is the way in for a hand-made record: it goes into the player's data first, and
    // initialize_player_data() then builds the farm's state from it. Setting it alone leaves the
    // running farm as it was.
    f.g.player().set("farming_data", rec);
    f.farm.initialize_player_data();

    const json back = f.farm.get_save_data();
    EXPECT_EQ(back.size(), 22u);
    // The type is checked separately because json compares 4.0 and 4 as equal, so the next line
    // would also pass on a real.
    EXPECT_TRUE(back["unlocked_plots"].is_number_integer());
    EXPECT_EQ(back["unlocked_plots"], 4);
    EXPECT_EQ(back["total_harvest_count"], 12);
    EXPECT_EQ(back["legendary_count"], 0);
    EXPECT_EQ(back["plots"][0]["grow_time"], 7200);
    EXPECT_EQ(back["plots"][0]["status"], "growing");
    EXPECT_EQ(back["seeds_inventory"], (json{{"tea", 3}}));
    EXPECT_EQ(f.farm.get_seed_count("tea"), 3);
    // The same day keeps its marks; a key that names no plot never loads.
    EXPECT_EQ(back["plot_water_status"], (json{{"2", 5.5}}));
}

// Only an empty plot list is rebuilt to the full 25, and the 5 open plots of the record survive
// that. A list with entries keeps its length, however short.
TEST(FarmState, AnEmptyPlotListIsRebuiltAndAShortOneKept) {
    FarmFixture f;
    f.g.player().set("farming_data", {{"plots", json::array()}, {"unlocked_plots", 5}});
    f.farm.initialize_player_data();
    EXPECT_EQ(f.farm.get_plots().size(), 25u);
    EXPECT_EQ(f.farm.get_unlocked_plots_count(), 5);

    // Neither entry is an object, yet each still becomes an empty plot with its index taken from
    // its position. With 9 plots open and only 2 in the list, index 4 passes the open count but
    // has no plot behind it.
    f.g.player().set("farming_data", {{"plots", {1, "x"}}, {"unlocked_plots", 9}});
    f.farm.initialize_player_data();
    ASSERT_EQ(f.farm.get_plots().size(), 2u);
    EXPECT_EQ(f.plot(1).index, 1);
    EXPECT_EQ(f.plot(1).status, PlotStatus::Empty);
    // Open plots beyond the list take nothing.
    EXPECT_FALSE(f.farm.plant_crop(4, "tea"));
    EXPECT_FALSE(f.farm.water_plot(4));
}

TEST(FarmState, TheSlotsOwnSectionWinsOverTheRecordsCopy) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("save_slot", 2);
    FarmingSystem& farm = g.game().farming_system();
    farm.initialize_player_data();
    farm.add_seed("spring_tea", 4); // saves: the record's copy and the section agree
    // Saves are written in the background, so they have to be settled before the slot file is
    // read.
    g.settle_saves();
    json file = parse_json(g.read_user("saves/save_slot_2.dat")).value();
    EXPECT_EQ(file["farming_data"], file["player_data"]["farming_data"]);

    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::int64_t seeds;
    } cases[] = {
        {"the section differs from the copy",
         [](json& f) { f["farming_data"]["seeds_inventory"]["spring_tea"] = 9; }, 9},
        {"no section, though the copy has seeds", [](json& f) { f.erase("farming_data"); }, 0},
    };
    // Each case edits its own copy of the file and loads it in a new game, so nothing carries
    // over. With the section at 9 and the copy at 4, the farm has 9 seeds; with no section it
    // starts fresh at 0 and does not fall back on the copy.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json edited = file;
        c.edit(edited);
        TestGame h;
        h.write_user("saves/save_slot_2.dat", dump_json(edited));
        h.start();
        h.game().save_manager().load_game(2);
        const FarmingSystem& loaded = h.game().farming_system();
        EXPECT_EQ(loaded.get_seed_count("spring_tea"), c.seeds);
        EXPECT_EQ(loaded.get_plots().size(), 25u);
        EXPECT_EQ(loaded.get_unlocked_plots_count(), 3);
        EXPECT_EQ(loaded.get_lake_water_count(), 5);
    }
}

TEST(FarmState, ANewDateRefillsTheLakeWaterAndClearsTheMarks) {
    FarmFixture f;
    // One count above the daily 5 and one below it: both end at 5, so the refill sets the count
    // and neither adds to it nor keeps a surplus.
    const std::int64_t counts[] = {12, 0};
    for (const std::int64_t held : counts) {
        SCOPED_TRACE(held);
        // Taken from the running farm on each pass. On the second pass it therefore carries the
        // reset date the first pass ended on, and the same-date check still holds a day later.
        json rec = f.farm.get_save_data();
        rec["lake_water_count"] = held;
        rec["lake_water_used_today"] = 3;
        rec["lake_water_bought_today"] = 2;
        f.g.player().set("farming_data", rec);
        f.farm.initialize_player_data(); // same date: nothing changes
        EXPECT_EQ(f.farm.get_lake_water_count(), held);
        EXPECT_EQ(f.farm.get_lake_water_used_today(), 3);

        ASSERT_TRUE(f.farm.water_plot(0));
        f.g.player().set("farming_data", f.farm.get_save_data());
        f.reopen_after(24 * 3600);
        EXPECT_EQ(f.farm.get_lake_water_count(), 5);
        EXPECT_EQ(f.farm.get_lake_water_used_today(), 0);
        EXPECT_EQ(f.farm.get_lake_water_bought_today(), 0);
        EXPECT_FALSE(f.farm.is_plot_watered(0));
        // The reset stamps its own date and time, which is what keeps a second initialization on
        // that day from refilling again.
        EXPECT_EQ(f.farm.state().last_water_reset_date, f.g.clock().local_iso_date());
        EXPECT_DOUBLE_EQ(f.farm.state().last_water_reset_time, f.g.clock().unix_now());
    }
}

// The clock alone never clears a mark: at 00:01 the plot still counts as watered and refuses more
// water. The date is compared in initialize_player_data(), and only after that call can the plot
// be watered again.
TEST(FarmState, AMarkMadeBeforeMidnightLastsUntilTheNextDaysInitialization) {
    FarmFixture f;
    f.g.clock().advance(24 * 3600 - 60); // 23:59 local
    ASSERT_TRUE(f.farm.water_plot(1));
    f.g.clock().advance(120); // past midnight, no initialization yet
    EXPECT_TRUE(f.farm.is_plot_watered(1));
    EXPECT_FALSE(f.farm.water_plot(1));
    f.g.player().set("farming_data", f.farm.get_save_data());
    f.farm.initialize_player_data();
    EXPECT_FALSE(f.farm.is_plot_watered(1));
    EXPECT_TRUE(f.farm.water_plot(1));
}

TEST(FarmState, TheDaysHarvestCountStartsAgainOnANewDate) {
    FarmFixture f;
    json rec = f.farm.get_save_data();
    rec["daily_harvest_count"] = 40;
    // The date goes in with the count, because the count of 40 holds only while its date is the
    // current one.
    rec["last_harvest_date"] = f.g.clock().local_iso_date();
    f.g.player().set("farming_data", rec);
    f.farm.initialize_player_data();
    EXPECT_EQ(f.farm.get_daily_harvest_count(), 40);
    f.g.player().set("farming_data", f.farm.get_save_data());
    f.reopen_after(24 * 3600);
    EXPECT_EQ(f.farm.get_daily_harvest_count(), 0);
}

TEST(FarmState, EveryChangeWritesTheRecordAndTheSlot) {
    FarmFixture f;
    f.farm.add_seed("tea", 2);
    EXPECT_EQ(f.saves(), 1);
    // The copy in the player's record is brought up to date by the change itself, without a
    // separate call.
    EXPECT_EQ(f.g.player()["farming_data"], f.farm.get_save_data());
    f.farm.add_lake_water(3); // does not save
    EXPECT_EQ(f.saves(), 1);
    EXPECT_EQ(f.farm.get_lake_water_count(), 8);
    EXPECT_TRUE(f.g.storage().exists("saves/save_slot_1.dat"));

    // Without a slot in the record the farm writes slot 1.
    f.g.player().erase("save_slot");
    f.farm.add_fertilizer("ash", 1);
    EXPECT_EQ(f.saves(), 2);
}

} // namespace
} // namespace sy::test

// The farm's rules on a manual clock and a scripted random source.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/farming/farm_fixture.h"

namespace sy::test {
namespace {

// The manual clock counts in seconds; a double lets the tests write half hours such as 18.5 *
// HOUR.
constexpr double HOUR = 3600.0;

TEST(FarmUnlock, PricesFollowTheListThenRiseBy200) {
    FarmFixture f;
    // Indexes start at 0 and the first three plots are free. The list covers plots 3 to 6, and
    // each later one adds 200 to its last price: plot 7 costs 900, plot 24 costs 700 + 18 * 200 =
    // 4300.
    const std::pair<std::int64_t, std::int64_t> prices[] = {
        {0, 0}, {2, 0}, {3, 100}, {4, 300}, {5, 500}, {6, 700}, {7, 900}, {8, 1100}, {24, 700 + 18 * 200},
    };
    for (const auto& [plot, price] : prices)
        EXPECT_EQ(f.farm.get_unlock_price(plot), price) << plot;
    // The wording and list format of this log line are part of what is checked, so rewording it
    // breaks the test.
    EXPECT_TRUE(
        f.g.log().contains("get_unlock_price: plot_index=7, initial_plots=3, prices=[100, 300, 500, 700]"));

    // An empty list in the file stands for the default one.
    json file = small_crop_file();
    file["farming_config"]["plot_prices"] = json::array();
    FarmFixture empty(file);
    // Same as with the default list: 700 + 200.
    EXPECT_EQ(empty.farm.get_unlock_price(7), 900);
}

TEST(FarmUnlock, OpensTheNextPlotForItsPriceUpToTheLast) {
    FarmFixture f;
    std::vector<std::int64_t> opened;
    f.farm.plot_unlocked.connect([&](std::int64_t i) { opened.push_back(i); });
    // One silver short of the price of plot 3, then exactly the price: the comparison must let an
    // equal amount through.
    f.g.player().set("silver", 99);
    EXPECT_FALSE(f.farm.unlock_plot());
    f.g.player().set("silver", 100);
    EXPECT_TRUE(f.farm.unlock_plot());
    EXPECT_EQ(f.silver(), 0);
    EXPECT_EQ(f.farm.get_unlocked_plots_count(), 4);
    // The signal carries the zero-based index, so the fourth plot is reported as 3.
    EXPECT_EQ(opened, (std::vector<std::int64_t>{3}));
    // The refused attempt wrote nothing; one save belongs to the one success.
    EXPECT_EQ(f.saves(), 1);

    // Far more than the 48300 that plots 4 to 24 cost together, so the loop below stops at the
    // plot limit and not for lack of silver.
    f.g.player().set("silver", 1'000'000);
    while (f.farm.unlock_plot()) {
    }
    EXPECT_EQ(f.farm.get_unlocked_plots_count(), 25);
    EXPECT_FALSE(f.farm.can_unlock_plot());
    // Taken after the last plot has opened, to show that a refused unlock costs nothing.
    const std::int64_t left = f.silver();
    EXPECT_FALSE(f.farm.unlock_plot());
    EXPECT_EQ(f.silver(), left);
}

TEST(FarmPlanting, SeedsComeFromStockElseFromSilver) {
    FarmFixture f;
    f.g.player().set("silver", 19);
    EXPECT_FALSE(f.farm.plant_crop(0, "tea"));
    // A refused planting must not write the slot.
    EXPECT_EQ(f.saves(), 0);
    f.g.player().set("silver", 20);
    EXPECT_TRUE(f.farm.plant_crop(0, "tea"));
    EXPECT_EQ(f.silver(), 0);

    // Silver is at 0 here, so this planting can succeed only by taking the seed from stock.
    f.farm.add_seed("tea", 1);
    EXPECT_TRUE(f.farm.plant_crop(1, "tea"));
    EXPECT_EQ(f.farm.get_seed_count("tea"), 0);
    // The entry is erased when the last seed goes, not kept with a count of 0.
    EXPECT_FALSE(f.farm.state().seeds_inventory.count("tea"));

    EXPECT_FALSE(f.farm.plant_crop(1, "tea"));  // not empty
    EXPECT_FALSE(f.farm.plant_crop(3, "tea"));  // locked
    EXPECT_FALSE(f.farm.plant_crop(2, "none")); // no such crop
    EXPECT_FALSE(f.farm.plant_crop(-1, "tea"));
}

TEST(FarmPlanting, GrowTimeFollowsSeasonWeatherAndWater) {
    struct Case {
        const char* name;
        const char* season;
        const char* weather;
        // Empty for cases without water; nullptr gives an empty std::function, which tests as
        // false below.
        std::function<void(FarmingSystem&)> water;
        // Worked from 7200 s: out of season 7200 * 1.5 = 10800, with sun 10800 * 0.8 = 8640, plain
        // water 7200 * 0.9 = 6480, lake water 7200 * 0.7 = 5040.
        std::int64_t grow_time;
    } cases[] = {
        {"in season", "春季", "cloudy", nullptr, 7200},
        {"out of season", "夏季", "cloudy", nullptr, 10800},
        {"out of season in the sun", "夏季", "sunny", nullptr, 8640},
        {"snow speeds nothing outside winter", "春季", "snowy", nullptr, 7200},
        {"normal watering", "春季", "cloudy", [](FarmingSystem& farm) { EXPECT_TRUE(farm.water_plot(0)); },
         6480},
        {"lake water", "春季", "cloudy", [](FarmingSystem& farm) { EXPECT_TRUE(farm.use_lake_water(0)); },
         5040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FarmFixture f;
        // Season and weather are set before planting because the grow time is worked out from them
        // at that moment.
        f.g.gm().seasons()._current_season_name = c.season;
        f.g.gm().seasons()._current_weather_id = c.weather;
        ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
        // The base time keeps the file's value whatever the season, weather or water did to
        // grow_time.
        EXPECT_EQ(f.plot(0).base_grow_time, 7200);
        if (c.water) c.water(f.farm);
        EXPECT_EQ(f.plot(0).grow_time, c.grow_time);
    }

    // Winter lets the snow's speed-up in.
    FarmFixture w;
    w.g.gm().seasons()._current_season_name = "冬季";
    w.g.gm().seasons()._current_weather_id = "snowy";
    ASSERT_TRUE(w.farm.plant_crop(0, "radish"));
    // Half of 7200: the winter_only speed-up of 0.5 applies because the season is winter.
    EXPECT_EQ(w.plot(0).grow_time, 3600);
    EXPECT_DOUBLE_EQ(w.plot(0).weather_speedup, 0.5);
}

TEST(FarmPlanting, WindMayHarmTheCropAtPlanting) {
    FarmFixture f;
    f.g.gm().seasons()._current_weather_id = "windy";
    // Each planting in wind takes one draw, and harm needs a draw below the chance of 0.5: 0.49
    // harms plot 0, while 0.5 spares plot 1.
    f.rng.reals({0.49, 0.5});
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    ASSERT_TRUE(f.farm.plant_crop(1, "mum"));
    EXPECT_DOUBLE_EQ(f.plot(0).quality_bonus, -0.1);
    // The mum is out of season here and its bonus is still 0, so the season's part is not kept in
    // this field.
    EXPECT_DOUBLE_EQ(f.plot(1).quality_bonus, 0.0);
}

TEST(FarmPlanting, TheSameCropAlongTheRowCountsUpAndCostsQuality) {
    FarmFixture f;
    f.g.player().set("silver", 100000);
    // The farm reads its state from the player's record on initialization, so writing the record
    // and then initializing is how a test opens every plot.
    f.g.player().set("farming_data", {{"unlocked_plots", 25}});
    f.farm.initialize_player_data();
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(f.farm.plant_crop(i, "tea"));
    ASSERT_TRUE(f.farm.plant_crop(7, "mum"));
    // Checked once everything is planted: each plot keeps the count it got at its own planting, so
    // plot 0 stays at 0 while plot 6 has 6.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.plot(i).same_crop_count, i);
    // A different crop starts again at 0.
    EXPECT_EQ(f.plot(7).same_crop_count, 0);
}

TEST(FarmHarvest, TheSameCropPenaltyMovesTheBands) {
    // In season the bonus is 0.1 less the penalty, and good ends at r = 0.40: a draw just
    // either side of 0.5 - penalty tells the penalty to the hundredth.
    const std::pair<std::int64_t, double> cases[] = {{0, 0.0}, {1, 0.05}, {2, 0.10}, {5, 0.2}, {9, 0.2}};
    // The penalty is 0.05 for each count and stops at 0.2, so 5 gives 0.2 and not 0.25.
    for (const auto& [count, penalty] : cases) {
        // For count 1 the bonus is 0.1 - 0.05 = 0.05. A draw of 0.44 gives r = 0.39 and good, 0.46
        // gives 0.41 and normal. The 0.01 margin also keeps rounding errors away from the edge.
        for (const double side : {-0.01, 0.01}) {
            SCOPED_TRACE(std::to_string(count) + " " + std::to_string(side));
            FarmFixture f;
            ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
            // The count is edited in a saved record, which spares planting up to nine neighbours
            // and keeps other effects out.
            json rec = f.farm.get_save_data();
            rec["plots"][0]["same_crop_count"] = count;
            f.g.player().set("farming_data", rec);
            // The crop was never watered; it ripens because initialization, unlike the growth
            // step, does not ask for water.
            f.reopen_after(2 * HOUR);
            f.rng.reals({0.5 - penalty + side});
            const auto result = f.farm.harvest_crop(0);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->quality, side < 0 ? "good" : "normal");
        }
    }
}

TEST(FarmWatering, OneWateringAPlotADay) {
    FarmFixture f;
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    ASSERT_TRUE(f.farm.plant_crop(1, "tea"));
    EXPECT_TRUE(f.farm.water_plot(0));
    EXPECT_FALSE(f.farm.water_plot(0));
    // Either kind of water uses up the plot's watering for the day, so the other kind is refused
    // as well.
    EXPECT_FALSE(f.farm.use_lake_water(0));
    EXPECT_TRUE(f.farm.use_lake_water(1));
    EXPECT_FALSE(f.farm.water_plot(1));
    // A fresh farm holds five charges, and the refused attempts took none.
    EXPECT_EQ(f.farm.get_lake_water_count(), 4);
    EXPECT_EQ(f.farm.get_lake_water_used_today(), 1);
    // Plain and lake water both count towards the total; refused attempts do not.
    EXPECT_EQ(f.farm.get_total_water_count(), 2);
    EXPECT_TRUE(f.plot(1).lake_watered);
    EXPECT_DOUBLE_EQ(f.plot(1).quality_bonus, 0.15);

    // An empty open plot takes plain water but no lake water; a locked one takes none.
    EXPECT_FALSE(f.farm.use_lake_water(2));
    EXPECT_TRUE(f.farm.water_plot(2));
    EXPECT_FALSE(f.farm.water_plot(3));

    // Initialization reads the player's record and not the live farm, so the current state has to
    // be written there first or the reopening would lose it.
    f.g.player().set("farming_data", f.farm.get_save_data());
    f.reopen_after(24 * HOUR);
    EXPECT_TRUE(f.farm.water_plot(0));
}

TEST(FarmWatering, LakeWaterRunsOutAndCanBeBought) {
    FarmFixture f;
    // The reset date is today's; with an older date the daily reset could refill the lake water
    // that this test needs at 0.
    f.g.player().set("farming_data",
                     {{"lake_water_count", 0}, {"last_water_reset_date", f.g.clock().local_iso_date()}});
    f.farm.initialize_player_data();
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    EXPECT_FALSE(f.farm.use_lake_water(0));

    f.g.player().set("silver", 99);
    EXPECT_FALSE(f.farm.buy_lake_water());
    // Enough silver for 26 charges, so the refusal after 25 comes from the limit and not the
    // price; the 100 left over prove it.
    f.g.player().set("silver", 100 * 26);
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(f.farm.buy_lake_water());
    EXPECT_FALSE(f.farm.buy_lake_water());
    EXPECT_EQ(f.silver(), 100);
    EXPECT_EQ(f.farm.get_lake_water_count(), 25);
    EXPECT_TRUE(f.farm.use_lake_water(0));
}

TEST(FarmWatering, TheCountdownEndsAtLocalMidnightInAnyZone) {
    // Offsets in seconds: ahead of UTC, at it, behind it, and one that is not a whole hour.
    for (const int offset : {8 * 3600, 0, -5 * 3600, 5 * 3600 + 1800}) {
        SCOPED_TRACE(offset);
        FarmFixture f;
        f.g.clock().set_utc_offset(offset);
        // 18:30 local time on some day.
        const double midnight = f.g.clock().local_midnight(f.g.clock().unix_now());
        f.g.clock().set(midnight + 18.5 * HOUR);
        // The fixture initialized the farm under the earlier offset and time, so it is taken up
        // again before the day's watering is looked at.
        f.farm.initialize_player_data();
        EXPECT_EQ(f.farm.get_water_remaining_seconds(0), 0);
        ASSERT_TRUE(f.farm.water_plot(0));
        ASSERT_TRUE(f.farm.water_plot(1));
        // From 18:30 to midnight is 5 h 30 min, or 19800 s. Both plots show the same because the
        // countdown runs to the end of the day and not from the watering.
        EXPECT_EQ(f.farm.get_water_remaining_seconds(0), 5 * 3600 + 30 * 60);
        EXPECT_EQ(f.farm.get_water_remaining_seconds(1), 5 * 3600 + 30 * 60);
    }
}

TEST(FarmFertilizer, AddsItsBonusToAGrowingCrop) {
    FarmFixture f;
    EXPECT_FALSE(f.farm.fertilize_plot(0, "ash")); // nothing grows
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    EXPECT_FALSE(f.farm.fertilize_plot(0, "ash")); // none in stock
    f.farm.add_fertilizer("ash", 1);
    // An unknown id can be put in stock, so the refusal below comes from the missing entry and not
    // from an empty stock.
    f.farm.add_fertilizer("mystery", 1);
    EXPECT_FALSE(f.farm.fertilize_plot(0, "mystery")); // no such fertilizer
    EXPECT_TRUE(f.farm.fertilize_plot(0, "ash"));
    EXPECT_EQ(f.farm.get_plot_fertilizer(0), "ash");
    EXPECT_DOUBLE_EQ(f.plot(0).quality_bonus, 0.1);
    EXPECT_EQ(f.farm.get_fertilizer_count("ash"), 0);
    EXPECT_TRUE(f.farm.remove_crop(0));
    // The fertilizer goes with the crop; the next one on this plot starts without it.
    EXPECT_FALSE(f.farm.is_plot_fertilized(0));
}

TEST(FarmGrowth, TheGrowthStepRipensOnlyWateredCrops) {
    FarmFixture f;
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    ASSERT_TRUE(f.farm.plant_crop(1, "tea"));
    ASSERT_TRUE(f.farm.water_plot(1)); // 6480 s
    // One second short of ripe, which pins the edge: progress is 6479/6480 and one second remains.
    f.g.clock().advance(6480 - 1);
    f.farm.update_plot_status();
    EXPECT_EQ(f.plot(1).status, PlotStatus::Planted);
    EXPECT_DOUBLE_EQ(f.farm.get_plot_progress(1), 6479.0 / 6480.0);
    EXPECT_EQ(f.farm.get_plot_remaining_time(1), 1);

    std::vector<std::int64_t> updated;
    // Connected only now, so the updates from planting and watering are not in the list.
    f.farm.plot_updated.connect([&](std::int64_t i) { updated.push_back(i); });
    // 6480 + 7200 s since planting: the dry crop is past its 7200 s too, so water is the one thing
    // that separates the two plots.
    f.g.clock().advance(1 + 2 * HOUR);
    // saves() waits for the background writer, so writes from planting and watering are already in
    // this count and cannot be taken for the step's own.
    const int saves = f.saves();
    f.farm.update_plot_status();
    EXPECT_EQ(f.saves(), saves + 1);
    EXPECT_EQ(f.plot(1).status, PlotStatus::Mature);
    EXPECT_EQ(updated, (std::vector<std::int64_t>{1}));
    // Full progress and no time left, but without water it waits.
    EXPECT_EQ(f.plot(0).status, PlotStatus::Planted);
    EXPECT_DOUBLE_EQ(f.farm.get_plot_progress(0), 1.0);
    EXPECT_EQ(f.farm.get_plot_remaining_time(0), 0);

    // The next initialization needs no water.
    f.farm.initialize_player_data();
    // The same dry crop that the growth step left waiting is ripened here, by elapsed time alone.
    EXPECT_EQ(f.plot(0).status, PlotStatus::Mature);
}

TEST(FarmGrowth, RainWatersEveryPlotTheLockedOnesToo) {
    FarmFixture f;
    f.g.gm().seasons()._current_weather_id = "rainy";
    // Only three plots are open, yet the loop below expects all 25 to be watered.
    f.g.player().set("farming_data", {{"unlocked_plots", 3}});
    f.farm.initialize_player_data();
    f.farm.update_plot_status();
    for (std::int64_t i = 0; i < 25; ++i)
        EXPECT_TRUE(f.farm.is_plot_watered(i)) << i;
}

TEST(FarmGrowth, CatchUpAfterTheGameWasClosed) {
    struct Case {
        // Counted from the 7200 s of an unwatered crop in season; -1 means one hour before it is
        // ripe.
        double hours_past_ripe;
        PlotStatus status;
        bool degraded;
    } cases[] = {
        {-1, PlotStatus::Growing, false},
        {11, PlotStatus::Mature, false},
        {13, PlotStatus::Mature, true},
        {25, PlotStatus::Withered, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours_past_ripe);
        FarmFixture f;
        ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
        std::vector<std::int64_t> withered;
        // Connected before the reopening, since the catch-up itself sends the signal.
        f.farm.crop_withered.connect([&](std::int64_t i) { withered.push_back(i); });
        // A streak that the catch-up must leave alone: it neither counts the new day nor resets to
        // 0 when the crop withers.
        const json streak = {{"consecutive_no_wither_days", 7}, {"last_wither_date", "2025-12-30"}};
        json rec = f.farm.get_save_data();
        rec.update(streak);
        f.g.player().set("farming_data", rec);
        const int saves = f.saves();
        f.reopen_after(2 * HOUR + c.hours_past_ripe * HOUR);
        EXPECT_EQ(f.plot(0).status, c.status);
        // The flag is optional, and an unset one counts as not degraded. It appears between 11 and
        // 13 hours past ripe.
        EXPECT_EQ(f.plot(0).quality_degraded.value_or(false), c.degraded);
        EXPECT_EQ(withered.size(), c.status == PlotStatus::Withered ? 1u : 0u);
        EXPECT_EQ(f.farm.state().consecutive_no_wither_days, 7);
        // Taking up the farm changes plots but writes no slot.
        EXPECT_EQ(f.saves(), saves);
    }
}

TEST(FarmGrowth, ARipeCropLeftTooLongKeepsItsQualityThenWithers) {
    FarmFixture f;
    // The last wither date is the day before the clock's start, so today is not yet counted and
    // the first step may raise 3 to 4.
    f.g.player().set("farming_data", {{"consecutive_no_wither_days", 3}, {"last_wither_date", "2025-12-31"}});
    f.farm.initialize_player_data();
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    ASSERT_TRUE(f.farm.plant_crop(1, "tea"));
    ASSERT_TRUE(f.farm.water_plot(0));
    ASSERT_TRUE(f.farm.water_plot(1));
    f.g.clock().advance(6480);
    f.farm.update_plot_status(); // ripe now; the first step of the day counts the day
    EXPECT_EQ(f.farm.state().consecutive_no_wither_days, 4);
    // A second step on the same day must leave the streak as it is.
    f.farm.update_plot_status();
    EXPECT_EQ(f.farm.state().consecutive_no_wither_days, 4);

    // The catch-up would mark a crop as degraded after this long; the growth step of a running
    // game does not set the flag.
    f.g.clock().advance(13 * HOUR);
    f.farm.update_plot_status();
    EXPECT_EQ(f.plot(0).status, PlotStatus::Mature);
    EXPECT_FALSE(f.plot(0).quality_degraded.has_value());
    // A degraded crop would come out as rare with the same draw.
    f.rng.reals({0.01}); // legendary stays legendary
    ASSERT_TRUE(f.farm.harvest_crop(0));
    EXPECT_EQ(f.farm.get_crop_inventory_count("tea", "legendary"), 2);

    // 13 + 11 = 24 hours since the ripening step: withering begins at exactly 24, not just after
    // it.
    f.g.clock().advance(11 * HOUR); // 24 hours ripe, the next day
    f.farm.update_plot_status();
    EXPECT_EQ(f.plot(1).status, PlotStatus::Withered);
    // The streak falls to 0 on the day of withering, even though the day is a new one that would
    // otherwise have counted.
    EXPECT_EQ(f.farm.state().consecutive_no_wither_days, 0);
    EXPECT_EQ(f.farm.state().last_wither_date, f.g.clock().local_iso_date());
    // A withered crop cannot be harvested, only removed, which frees the plot.
    EXPECT_FALSE(f.farm.harvest_crop(1));
    EXPECT_TRUE(f.farm.remove_crop(1));
    EXPECT_EQ(f.plot(1).status, PlotStatus::Empty);
}

TEST(FarmHarvest, QualityBandsInAndOutOfSeason) {
    struct Case {
        const char* name;
        // The quality comes from r = u - bonus. In season the bonus is 0.1: 0.12 gives 0.02 and
        // legendary, 0.14 gives 0.04 and rare, 0.30 gives 0.20 and good, 0.55 gives 0.45 and
        // normal. Lake water adds 0.15, so 0.27 gives 0.02 and legendary again.
        double u;
        bool lake;
        bool degraded;
        const char* season_at_harvest;
        const char* quality;
    } cases[] = {
        {"legendary", 0.12, false, false, "春季", "legendary"},
        {"rare", 0.14, false, false, "春季", "rare"},
        {"good", 0.30, false, false, "春季", "good"},
        {"normal", 0.55, false, false, "春季", "normal"},
        {"lake water widens legendary", 0.27, true, false, "春季", "legendary"},
        {"left ripe too long: legendary to rare", 0.12, false, true, "春季", "rare"},
        {"degraded normal stays normal", 0.55, false, true, "春季", "normal"},
        {"the season turned", 0.01, false, false, "夏季", "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FarmFixture f;
        ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
        if (c.lake) {
            ASSERT_TRUE(f.farm.use_lake_water(0));
        }
        f.g.player().set("farming_data", f.farm.get_save_data());
        // 13 hours past ripe is long enough for the catch-up to set the degraded flag, but short
        // of withering.
        f.reopen_after(c.degraded ? 2 * HOUR + 13 * HOUR : 2 * HOUR);
        // Changed after the crop has ripened: the quality follows the season at harvest, while the
        // grow time was fixed in spring.
        f.g.gm().seasons()._current_season_name = c.season_at_harvest;
        // The first value feeds the quality roll; 0.99 is for the lake's extra unit and is high
        // enough to give none.
        f.rng.reals({c.u, 0.99});
        // Real and integer draws are added up, because the quality roll is a real and the amount
        // an integer.
        const auto draws = f.rng.real_draws + f.rng.int_ranges.size();
        const auto result = f.farm.harvest_crop(0);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->quality, c.quality);
        EXPECT_EQ(result->price, f.farm.get_crop_data("tea")->price_for(c.quality));
        EXPECT_EQ(result->crop_name, "春茶");
        // Out of season there is no roll: only the amount (and the lake's extra) is drawn.
        const int rolls = std::string(c.season_at_harvest) == "春季" ? 1 : 0;
        // One draw for the amount, one for the quality in season, one more after lake water: 3, 2
        // or, when the season has turned, 1.
        EXPECT_EQ(f.rng.real_draws + f.rng.int_ranges.size() - draws,
                  static_cast<std::size_t>(rolls + 1 + (c.lake ? 1 : 0)));
        EXPECT_EQ(f.plot(0).status, PlotStatus::Empty);
    }
}

TEST(FarmHarvest, AmountsAndTheLakesExtraUnit) {
    // The extra unit needs a draw below 0.3: 0.29 turns 5 into 6, above the file's maximum, and
    // 0.3 leaves 5.
    struct Case {
        bool lake;
        std::int64_t drawn;
        double extra;
        std::int64_t amount;
    } cases[] = {
        {false, 2, 0.0, 2}, {false, 5, 0.0, 5}, {true, 2, 0.99, 2}, {true, 5, 0.29, 6}, {true, 5, 0.3, 5},
    };
    for (const Case& c : cases) {
        FarmFixture f;
        ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
        if (c.lake) {
            ASSERT_TRUE(f.farm.use_lake_water(0));
        }
        f.g.player().set("farming_data", f.farm.get_save_data());
        f.reopen_after(2 * HOUR);
        // 0.99 stays in the normal band even with lake water (0.99 - 0.25 = 0.74), so all the
        // stock is found under one key.
        f.rng.reals({0.99, c.extra});
        f.rng.ints({c.drawn});
        const auto result = f.farm.harvest_crop(0);
        ASSERT_TRUE(result);
        // The range passed on is the file's harvest_min and harvest_max, both ends included,
        // whether or not lake water was used.
        EXPECT_EQ(f.rng.int_ranges.back(), (std::pair<std::int64_t, std::int64_t>{2, 5}));
        EXPECT_EQ(result->amount, c.amount) << c.lake << " " << c.drawn << " " << c.extra;
        EXPECT_EQ(f.farm.get_crop_inventory_count("tea", "normal"), c.amount);
        // The harvest counters add up units, not the number of harvests.
        EXPECT_EQ(f.farm.get_total_harvest_count(), c.amount);
        EXPECT_EQ(f.farm.get_daily_harvest_count(), c.amount);
    }
}

TEST(FarmHarvest, OnlyARipeCropOfAKnownEntryIsHarvested) {
    FarmFixture f;
    EXPECT_FALSE(f.farm.harvest_crop(0));
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    EXPECT_FALSE(f.farm.harvest_crop(0));
    json rec = f.farm.get_save_data();
    // A saved crop whose entry is not in the crop file: it still ripens, since the plot carries
    // its own times.
    rec["plots"][0]["crop_id"] = "gone";
    f.g.player().set("farming_data", rec);
    f.reopen_after(2 * HOUR);
    EXPECT_EQ(f.plot(0).status, PlotStatus::Mature);
    EXPECT_FALSE(f.farm.harvest_crop(0));
    // The refused harvest leaves the crop where it is instead of clearing the plot.
    EXPECT_EQ(f.plot(0).status, PlotStatus::Mature);
}

TEST(FarmSelling, SalesPayThePriceOfTheQuality) {
    json file = small_crop_file();
    // No price for good or legendary, and below an entry with no prices at all, to reach the
    // fallbacks.
    file["spring"]["crops"][0]["sell_prices"] = {{"normal", 7}, {"rare", 40}};
    file["spring"]["crops"].push_back({{"id", "bare"}});
    FarmFixture f(file);
    f.g.player().set("silver", 0);
    // Stock keys join crop id and quality with an underscore; "odd" has no quality part, and
    // "gone" is no crop of this file.
    f.g.player().set(
        "farming_data",
        {{"crops_inventory",
          {{"tea_rare", 2}, {"tea_good", 3}, {"bare_legendary", 1}, {"gone_normal", 4}, {"odd", 5}}}});
    f.farm.initialize_player_data();

    // More than the stock holds, then a count of 0, then an unknown crop: each is refused as a
    // whole, so both rare teas are still there to sell.
    EXPECT_FALSE(f.farm.sell_crop("tea", "rare", 3));
    EXPECT_FALSE(f.farm.sell_crop("tea", "rare", 0));
    EXPECT_FALSE(f.farm.sell_crop("gone", "normal", 1));
    EXPECT_TRUE(f.farm.sell_crop("tea", "rare", 2));
    EXPECT_EQ(f.silver(), 80);
    EXPECT_FALSE(f.farm.get_all_crop_inventory().count("tea_rare"));

    // good falls back to normal (7), an entry without prices sells at 10; the lots that
    // cannot be priced leave unpaid.
    EXPECT_EQ(f.farm.sell_all_crops(), 3 * 7 + 10);
    EXPECT_EQ(f.silver(), 80 + 31);
    EXPECT_TRUE(f.farm.get_all_crop_inventory().empty());
}

TEST(FarmCollection, TiersPayAgainForEveryLaterNewCrop) {
    json file = small_crop_file();
    // The second tier has no count. Its 1 silver must not turn up in the payments below, so such a
    // tier never pays.
    file["farming_config"]["collection_rewards"] = {
        {{"count", 2}, {"reward", {{"silver", 100}, {"unlock_plot", true}}}}, {{"reward", {{"silver", 1}}}}};
    FarmFixture f(file);
    f.g.player().set("silver", 1000);
    const char* crops[] = {"tea", "melon", "mum"};
    std::int64_t silver_before = 0;
    std::vector<std::int64_t> paid;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(f.farm.plant_crop(i, crops[i]));
    }
    f.g.player().set("farming_data", f.farm.get_save_data());
    // Melon and mum are out of season in spring and need 7200 * 1.5 = 10800 s, exactly these three
    // hours.
    f.reopen_after(3 * HOUR);
    for (int i = 0; i < 3; ++i) {
        silver_before = f.silver();
        ASSERT_TRUE(f.farm.harvest_crop(i));
        paid.push_back(f.silver() - silver_before);
    }
    // The first crop is below the tier; the second reaches 2 and is paid; the third is paid again
    // because its count of 3 is still at or above 2.
    EXPECT_EQ(paid, (std::vector<std::int64_t>{0, 100, 100}));
    // Two payments opened a plot each, 3 + 2 = 5, and took no silver for it: the sums above are
    // the full 100.
    EXPECT_EQ(f.farm.get_unlocked_plots_count(), 5);
    EXPECT_EQ(f.farm.get_collected_crops(), (std::vector<std::string>{"tea", "melon", "mum"}));

    // A crop already collected pays nothing more.
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    f.g.player().set("farming_data", f.farm.get_save_data());
    f.reopen_after(3 * HOUR);
    silver_before = f.silver();
    ASSERT_TRUE(f.farm.harvest_crop(0));
    EXPECT_EQ(f.silver(), silver_before);
}

TEST(FarmAchievements, GrantedOnceWithTheirRewards) {
    json file = small_crop_file();
    // Granting goes by id: first_harvest works without a condition, and made_up has no rule and
    // can never be reached.
    file["farming_config"]["achievements"] = {
        {{"id", "first_harvest"},
         {"name", "初次收获"},
         {"reward", {{"silver", 50}, {"lake_water_bonus", 2}}}},
        {{"id", "diligent_gardener"}, {"condition", {{"water_count", 2}}}},
        {{"id", "four_seasons"}, {"condition", {{"seasons_planted", 2}}}},
        {{"id", "made_up"}, {"name", "别的"}},
    };
    FarmFixture f(file);
    std::vector<std::string> granted;
    f.farm.achievement_unlocked.connect([&](const std::string& id) { granted.push_back(id); });

    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    ASSERT_TRUE(f.farm.plant_crop(1, "melon")); // out of season, but summer's crop
    ASSERT_TRUE(f.farm.water_plot(0));
    EXPECT_EQ(f.farm.get_achievement_progress("diligent_gardener")->current, 1);
    // The second watering reaches the target of 2, and the grant follows at once, without a
    // harvest or a growth step.
    ASSERT_TRUE(f.farm.water_plot(1));
    EXPECT_EQ(granted, (std::vector<std::string>{"diligent_gardener"}));

    // The melon needs the longest, 10800 * 0.9 = 9720 s or 2.7 hours; both plots were watered, so
    // one growth step ripens both.
    f.g.clock().advance(4 * HOUR);
    f.farm.update_plot_status();
    const std::int64_t before = f.silver();
    ASSERT_TRUE(f.farm.harvest_crop(0));
    EXPECT_EQ(f.silver(), before + 50);
    EXPECT_EQ(f.farm.get_lake_water_count(), 5 + 2);
    // four_seasons is looked at after a harvest, not at planting.
    EXPECT_EQ(granted, (std::vector<std::string>{"diligent_gardener", "first_harvest", "four_seasons"}));
    ASSERT_TRUE(f.farm.harvest_crop(1));
    // The second harvest meets the same conditions again and must grant nothing twice.
    EXPECT_EQ(granted.size(), 3u);
    EXPECT_EQ(f.farm.get_unlocked_achievements(), granted);

    const auto progress = f.farm.get_achievement_progress("first_harvest");
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->unlocked);
    // Without a condition in the file the target is 1.
    EXPECT_EQ(progress->target, 1);
    const auto other = f.farm.get_achievement_progress("made_up");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->current, 0);
    EXPECT_EQ(other->target, 0);
    EXPECT_FALSE(other->unlocked);
    // An id that the file does not list gives no progress at all, unlike made_up, which is listed
    // and shows 0 of 0.
    EXPECT_FALSE(f.farm.get_achievement_progress("harvest_year"));
}

TEST(FarmAchievements, TheNoWitherStreakCountsEachDayOnce) {
    json file = small_crop_file();
    file["farming_config"]["achievements"] = {
        {{"id", "no_wither"}, {"condition", {{"no_wither_days", 3}}}, {"reward", {{"silver", 7}}}}};
    FarmFixture f(file);
    const std::int64_t before = f.silver();
    for (int day = 0; day < 3; ++day) {
        // Two steps a day, one count: the streak must equal the number of days, not of steps. An
        // empty farm has nothing to wither, so its days count.
        f.farm.update_plot_status();
        f.farm.update_plot_status();
        EXPECT_EQ(f.farm.state().consecutive_no_wither_days, day + 1);
        f.g.clock().advance(24 * HOUR);
    }
    EXPECT_EQ(f.farm.get_unlocked_achievements(), (std::vector<std::string>{"no_wither"}));
    // The reward of 7 is paid once, although the second step of the third day still meets the
    // condition.
    EXPECT_EQ(f.silver(), before + 7);
}

// A save takes the farm's record made at its last change: every change must be one the
// record is made again for.
TEST(FarmSaveRecord, EveryChangeReachesTheNextSaveRecord) {
    struct Case {
        const char* what;
        // Brings the farm to the state the change needs; empty when a fresh farm will do.
        std::function<void(FarmFixture&)> before;
        std::function<void(FarmFixture&)> change;
    };
    // The assertion macros return from the enclosing function, so they need a lambda that returns
    // nothing; a failure ends this step but not the whole test.
    auto planted = [](FarmFixture& f) { ASSERT_TRUE(f.farm.plant_crop(0, "tea")); };
    auto ripe = [](FarmFixture& f) {
        ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
        f.reopen_after(2 * HOUR);
        // Fixes the later harvest: 0.99 gives normal quality, and the amount is 3, so there is
        // stock left to sell.
        f.rng.reals({0.99, 0.5});
        f.rng.ints({3});
    };
    auto harvested = [ripe](FarmFixture& f) {
        ripe(f);
        ASSERT_TRUE(f.farm.harvest_crop(0));
    };
    auto fertilized = [planted](FarmFixture& f) {
        planted(f);
        f.farm.add_fertilizer("ash", 1);
        ASSERT_TRUE(f.farm.fertilize_plot(0, "ash"));
    };
    const std::vector<Case> cases = {
        {"a plot unlocked", {}, [](FarmFixture& f) { ASSERT_TRUE(f.farm.unlock_plot()); }},
        {"a crop planted", {}, [](FarmFixture& f) { ASSERT_TRUE(f.farm.plant_crop(0, "tea")); }},
        {"a plot watered", planted, [](FarmFixture& f) { ASSERT_TRUE(f.farm.water_plot(0)); }},
        {"lake water used", planted, [](FarmFixture& f) { ASSERT_TRUE(f.farm.use_lake_water(0)); }},
        {"lake water bought", {}, [](FarmFixture& f) { f.farm.buy_lake_water(); }},
        {"a plot fertilized",
         [planted](FarmFixture& f) {
             planted(f);
             f.farm.add_fertilizer("ash", 1);
         },
         [](FarmFixture& f) { ASSERT_TRUE(f.farm.fertilize_plot(0, "ash")); }},
        {"a fertilizer cleared", fertilized, [](FarmFixture& f) { f.farm.clear_plot_fertilizer(0); }},
        {"a crop ripened", planted,
         [](FarmFixture& f) {
             f.g.clock().advance(2 * HOUR);
             f.farm.update_plot_status();
         }},
        {"a crop harvested", ripe, [](FarmFixture& f) { ASSERT_TRUE(f.farm.harvest_crop(0)); }},
        {"a crop removed", planted, [](FarmFixture& f) { ASSERT_TRUE(f.farm.remove_crop(0)); }},
        {"crops sold", harvested,
         [](FarmFixture& f) {
             const auto& stock = f.farm.get_all_crop_inventory();
             ASSERT_FALSE(stock.empty());
             std::string crop, quality;
             // The key is split into strings of its own before the sale, which may erase the entry
             // it came from.
             ASSERT_TRUE(split_crop_stock_key(stock.begin()->first, crop, quality));
             ASSERT_TRUE(f.farm.sell_crop(crop, quality, 1));
         }},
        {"every crop sold", harvested, [](FarmFixture& f) { EXPECT_GT(f.farm.sell_all_crops(), 0); }},
        {"seeds added", {}, [](FarmFixture& f) { f.farm.add_seed("tea", 3); }},
        {"a fertilizer added", {}, [](FarmFixture& f) { f.farm.add_fertilizer("ash", 2); }},
        {"lake water added", {}, [](FarmFixture& f) { f.farm.add_lake_water(2); }},
        {"a charge bought today counted", {}, [](FarmFixture& f) { f.farm.count_lake_water_bought(); }},
        {"the farm taken up again a day on", planted, [](FarmFixture& f) { f.reopen_after(86400.0); }},
    };
    for (const Case& c : cases) {
        FarmFixture f;
        if (c.before) c.before(f);
        // Asked for before the change so that a record already exists; a change that did not renew
        // it would then hand out this old one below.
        const json before = f.farm.save_record();
        c.change(f);
        // Guards the check below: if the change had no effect, an old record would match as well
        // and the case would prove nothing.
        EXPECT_NE(f.farm.get_save_data(), before) << c.what << ": the change changes nothing";
        // get_save_data describes the farm as it is now, so equality means the record was made
        // again after the change.
        EXPECT_EQ(f.farm.save_record(), f.farm.get_save_data()) << c.what;
    }
}

} // namespace
} // namespace sy::test

// What the farm screens and 李大娘's shop show and charge, on the farm fixture.
#include <gtest/gtest.h>

#include "game/farming/farm_fixture.h"
#include "game/farming/farm_view.h"
#include "game/farming/village_shop.h"

namespace sy::test {
namespace {

constexpr double HOUR = 3600.0;

// The fixture's farm with 李大娘's shop over it; tea sells at 15 normal and 30 good.
struct ShopFixture {
    // Overrides the first spring crop, which is tea. Rare and legendary are left without a price
    // on purpose, so the tests can reach the fallback price.
    static json crop_file() {
        json file = small_crop_file();
        file["spring"]["crops"][0]["seed_price"] = 30;
        file["spring"]["crops"][0]["sell_prices"] = {{"normal", 15}, {"good", 30}};
        return file;
    }
    // Has to stay above the shop: members are built in the order they are declared, and the shop
    // is built from this fixture's farm, log and clock.
    FarmFixture f{crop_file()};
    VillageShop shop{f.farm, f.g.gm(), f.g.log(), f.g.clock()};
};

TEST(FarmTexts, TimesWeathersAndQualities) {
    // Zero and negative times both read as done. Leading units that are zero are left out, but
    // once hours appear the minutes and seconds stay: 19800 is 5 hours and 30 minutes and still
    // ends in 0s.
    const std::pair<std::int64_t, const char*> times[] = {
        {-5, "完成"}, {0, "完成"}, {59, "59s"}, {90, "1m30s"}, {7200, "2h0m0s"}, {19800, "5h30m0s"}};
    for (const auto& [s, text] : times)
        EXPECT_EQ(farm_time_text(s), text) << s;
    EXPECT_EQ(farm_weather_name("firefly_night"), "萤火虫之夜");
    // An unknown weather reads as sunny and an unknown quality as normal, so a stray id still
    // gives the screen a text.
    EXPECT_EQ(farm_weather_name("hail"), "晴天");
    EXPECT_EQ(farm_quality_name("rare"), "珍品");
    EXPECT_EQ(farm_quality_name("mythic"), "普通");
    EXPECT_EQ(weather_effect_text(nullptr), "");
    // Filled by position: automatic watering, growth speedup, quality risk, winter_only. Parts
    // that are false or zero add no text, so rain shows two parts and snow one.
    const WeatherEffect rain{true, 0.05, 0.0, false};
    EXPECT_EQ(weather_effect_text(&rain), "自动浇水 生长加速5%");
    const WeatherEffect snow{false, 0.0, 0.08, true};
    EXPECT_EQ(weather_effect_text(&snow), "品质风险8%") << "shown even where winter_only keeps it off";
}

TEST(FarmTexts, TheWaterLineCountsDownToMidnight) {
    FarmFixture f;
    auto water_line = [&] { return farm_info_lines(f.farm, f.silver(), "春季", "cloudy").at(2); };
    EXPECT_EQ(water_line(), "今日浇水: 未浇水");
    // The fixture's clock starts at local midnight, so 18.5 hours later 5.5 hours of the day are
    // left, which is the 5h30m0s expected below.
    f.g.clock().advance(18.5 * HOUR); // 18:30 local
    ASSERT_TRUE(f.farm.plant_crop(1, "tea"));
    ASSERT_TRUE(f.farm.water_plot(1));
    EXPECT_EQ(water_line(), "浇水生效剩余: 5h30m0s");
    const auto lines = farm_info_lines(f.farm, 980, "春季", "cloudy");
    EXPECT_EQ(lines.front(), "银两: 980");
    EXPECT_EQ(lines.at(1), "季节: 春季  天气: 阴天");
    EXPECT_EQ(lines.back(), "今日收获: 0 个");
}

TEST(FarmTexts, TheFertilizerButtonSaysWhyItCannotAct) {
    FarmFixture f;
    EXPECT_EQ(fertilizer_button_text(f.farm, 0), "肥料(需种植作物)");
    ASSERT_TRUE(f.farm.plant_crop(0, "tea"));
    EXPECT_EQ(fertilizer_button_text(f.farm, 0), "肥料(无库存)");
    // Two are added so that one is left after fertilizing. The button then names the fertilizer in
    // use while there is still stock, and the choice text shows x1.
    f.farm.add_fertilizer("ash", 2);
    EXPECT_EQ(fertilizer_button_text(f.farm, 0), FERTILIZE_TEXT);
    ASSERT_TRUE(f.farm.fertilize_plot(0, "ash"));
    EXPECT_EQ(fertilizer_button_text(f.farm, 0), "已施肥: 草木灰");
    EXPECT_EQ(fertilizer_choice_text(f.farm, f.farm.get_all_fertilizers().at(0)), "草木灰 (品质+10%) x1");
}

TEST(FarmPages, SeedChoiceWarehouseAndCollection) {
    FarmFixture f;
    EXPECT_FALSE(seed_choice(f.farm).any_seeds);
    f.farm.add_seed("melon", 2); // summer's crop, in spring
    SeedChoice c = seed_choice(f.farm);
    ASSERT_TRUE(c.any_seeds);
    EXPECT_TRUE(c.in_season.empty());
    ASSERT_EQ(c.other_seasons.size(), 1u);
    EXPECT_EQ(c.other_seasons[0].grow_time, 10800);
    f.farm.add_seed("tea", 1);
    c = seed_choice(f.farm);
    ASSERT_EQ(c.in_season.size(), 1u);
    EXPECT_EQ(c.in_season[0].grow_time, 7200);

    // A lot of a crop no group lists shows its id at 0; a crop without prices shows 0 too.
    json file = small_crop_file();
    file["spring"]["crops"][0].erase("sell_prices");
    file.erase("winter");
    FarmFixture g(file);
    json rec = g.farm.get_save_data();
    // The quality is what follows the last underscore, so ghost_crop_rare splits into ghost_crop
    // and rare. The entry without an underscore gives no lot, which leaves two.
    rec["crops_inventory"] = {{"tea_good", 3}, {"ghost_crop_rare", 2}, {"nounderscore", 1}};
    g.g.player().set("farming_data", rec);
    g.farm.initialize_player_data();
    const auto lots = warehouse_lots(g.farm);
    ASSERT_EQ(lots.size(), 2u);
    EXPECT_EQ(lots[0].name, "ghost_crop");
    EXPECT_EQ(lots[0].quality, "rare");
    EXPECT_EQ(lots[0].unit_price, 0);
    EXPECT_EQ(lots[1].name, "春茶");
    EXPECT_EQ(lots[1].unit_price, 0);
    EXPECT_TRUE(g.farm.sell_crop("tea", "good", 3));
    EXPECT_EQ(g.silver(), 1030) << "the sale pays 10 where the list shows 0";

    const auto lines = collection_lines(g.farm);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "[winter]") << "a season missing from the file keeps its heading";
}

// A digit is appended and the result cut to the cap: 1 then 3 gives 13, while 1 then 5 under a cap
// of 1 gives 15 and is cut to 1. Backspace drops the last digit, so 12 becomes 1 and 1 becomes 0.
TEST(DigitKeypad, DigitsClearAndBackspaceUnderTheCap) {
    struct Case {
        std::int64_t amount;
        const char* key;
        std::int64_t cap;
        std::int64_t out;
    } cases[] = {
        {1, "5", 1, 1},
        {1, "3", 50, 13},
        {0, "7", 50, 7},
        {12, "←", 50, 1},
        {1, "←", 50, 0},
        {12, "C", 50, 0},
        {1, "9", 0, 0},
        {4, "5", 3, 3},
        {999, "9", INT64_MAX, 9999},
        {INT64_MAX / 5, "9", INT64_MAX, INT64_MAX},
    };
    // The last row guards the arithmetic: a tenfold of INT64_MAX / 5 does not fit in 64 bits, so
    // the press has to stop at the cap without overflowing.
    for (const Case& c : cases)
        EXPECT_EQ(DigitKeypad::press(c.amount, c.key, c.cap), c.out)
            << c.amount << " " << c.key << " " << c.cap;
}

TEST(VillageShop, SeedsCostSilverAndShortSilverChangesNothing) {
    ShopFixture s;
    s.f.g.player().set("silver", 50);
    // The cap is the whole number of seeds the silver covers at 30 each: 50 pays for 1 and 20 for
    // none.
    EXPECT_EQ(s.shop.seed_cap("tea"), 1);
    s.f.g.player().set("silver", 20);
    EXPECT_EQ(s.shop.seed_cap("tea"), 0);
    // Cleared so that the message checked below can only come from this purchase.
    s.f.g.log().clear();
    EXPECT_FALSE(s.shop.buy_seeds("tea", 1));
    EXPECT_TRUE(s.f.g.log().contains("银两不足"));
    EXPECT_EQ(s.f.farm.get_seed_count("tea"), 0);
    EXPECT_EQ(s.f.silver(), 20);

    s.f.g.player().set("silver", 100);
    EXPECT_TRUE(s.shop.buy_seeds("tea", 3));
    EXPECT_EQ(s.f.silver(), 10);
    EXPECT_EQ(s.f.farm.get_seed_count("tea"), 3);
    EXPECT_GE(s.f.saves(), 1);
}

// The list and the keypad price a crop differently. The list works from the normal price and drops
// the fraction, so rare shows 15 x 2.5 = 37.5 as 37, and good shows 22 although the file says 30.
// The keypad uses the file's price for that quality, or 10 if there is none, and sell() pays by
// it: 2 good teas bring 60.
TEST(VillageShop, TheSaleListShowsTheMultiplierAndTheKeypadWhatIsPaid) {
    ShopFixture s;
    const std::pair<const char*, std::int64_t> list[] = {
        {"normal", 15}, {"good", 22}, {"rare", 37}, {"legendary", 75}};
    for (const auto& [q, price] : list)
        EXPECT_EQ(s.shop.list_price("tea", q), price) << q;
    EXPECT_EQ(s.shop.keypad_price("tea", "good"), 30);
    EXPECT_EQ(s.shop.keypad_price("tea", "rare"), 10) << "a quality without a price";
    json rec = s.f.farm.get_save_data();
    rec["crops_inventory"] = {{"tea_good", 3}, {"ghost_rare", 2}};
    s.f.g.player().set("farming_data", rec);
    s.f.farm.initialize_player_data();
    EXPECT_TRUE(s.shop.sell("tea", "good", 2));
    EXPECT_EQ(s.f.silver(), 1060);
    EXPECT_EQ(s.shop.sale_cap("tea", "good"), 1);

    EXPECT_EQ(s.shop.crop_name("ghost"), "未知");
    EXPECT_EQ(s.shop.list_price("ghost", "rare"), 25);
    EXPECT_EQ(s.shop.keypad_price("ghost", "rare"), 10);
    // A crop missing from the file is still listed with prices, but the sale is refused and both
    // pieces stay in stock.
    EXPECT_FALSE(s.shop.sell("ghost", "rare", 2));
    EXPECT_EQ(s.shop.sale_cap("ghost", "rare"), 2);
}

TEST(VillageShop, LakeWaterTestsSilverFirstThenTheDaysLimit) {
    ShopFixture s;
    s.f.g.player().set("silver", 99);
    EXPECT_FALSE(s.shop.buy_lake_water());
    EXPECT_TRUE(s.f.g.log().contains("银两不足"));
    EXPECT_EQ(s.f.farm.get_lake_water_count(), 5);

    s.f.g.player().set("silver", 100000);
    // Uses up the day's limit of 25 at 100 silver each: 2500 silver is gone and the 5 free waters
    // have grown to 30.
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(s.shop.buy_lake_water()) << i;
    EXPECT_EQ(s.shop.lake_water_left_today(), 0);
    EXPECT_EQ(s.f.farm.get_lake_water_count(), 30);
    EXPECT_EQ(s.f.silver(), 100000 - 2500);
    // The failed purchase with 99 silver has already logged the silver message, which would
    // satisfy the last check of this test if it stayed in the log.
    s.f.g.log().clear();
    EXPECT_FALSE(s.shop.buy_lake_water());
    EXPECT_TRUE(s.f.g.log().contains("今日购买次数已达上限"));
    // The limit is still used up here, so getting the silver message shows that silver is tested
    // first.
    s.f.g.player().set("silver", 0);
    EXPECT_FALSE(s.shop.buy_lake_water());
    EXPECT_TRUE(s.f.g.log().contains("银两不足"));

    // The count starts again only when the farm is taken up on a later date.
    s.f.g.player().set("farming_data", s.f.farm.get_save_data());
    s.f.reopen_after(24 * HOUR);
    EXPECT_EQ(s.shop.lake_water_left_today(), 25);
}

// At midnight exactly a full day is left, shown as 24 hours and not as 0. Each part is padded to
// two digits.
TEST(VillageShop, TheCountdownReachesMidnight) {
    ShopFixture s;
    EXPECT_EQ(VillageShop::format_reset_time(s.shop.daily_reset_seconds()), "24时:00分:00秒");
    s.f.g.clock().advance(24 * HOUR - 1);
    EXPECT_EQ(VillageShop::format_reset_time(s.shop.daily_reset_seconds()), "00时:00分:01秒");
    EXPECT_EQ(VillageShop::format_reset_time(3 * 3600 + 5 * 60 + 9), "03时:05分:09秒");
}

} // namespace
} // namespace sy::test

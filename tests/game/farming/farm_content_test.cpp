// The shipped crop file read through the farm service, as a player meets it.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy::test {
namespace {

TEST(ShippedFarm, EveryCropPaysForItsSeedAndBetterQualitySellsHigher) {
    TestGame g;
    g.start();
    const FarmingSystem& farm = g.game().farming_system();
    std::size_t crops = 0;
    for (const SeasonGroup& group : farm.get_all_crops()) {
        for (const CropEntry& c : group.crops) {
            SCOPED_TRACE(c.id);
            ++crops;
            EXPECT_FALSE(c.name.empty());
            EXPECT_GT(c.seed_price, 0);
            EXPECT_GE(c.harvest_min, 1);
            EXPECT_LE(c.harvest_min, c.harvest_max);
            // Even out of season, where every lot is normal, a crop pays on average.
            EXPECT_GT((c.harvest_min + c.harvest_max) * c.price_for("normal"), 2 * c.seed_price);
            EXPECT_LT(c.price_for("normal"), c.price_for("good"));
            EXPECT_LT(c.price_for("good"), c.price_for("rare"));
            EXPECT_LT(c.price_for("rare"), c.price_for("legendary"));
        }
    }
    EXPECT_EQ(crops, 20u);

    for (const FertilizerEntry& f : farm.get_all_fertilizers()) {
        EXPECT_FALSE(f.name.empty()) << f.id;
        EXPECT_FALSE(f.description.empty()) << f.id;
        EXPECT_GT(f.quality_bonus, 0.0) << f.id;
    }
    for (const char* weather : {"sunny", "cloudy", "rainy", "snowy", "windy", "firefly_night"})
        EXPECT_TRUE(farm.config().weather_effects.count(weather)) << weather;
    for (const AchievementEntry& a : farm.get_all_achievements()) {
        EXPECT_FALSE(a.name.empty()) << a.id;
        EXPECT_FALSE(a.desc.empty()) << a.id;
    }
    // The codex's farmer titles name the tiers they stand for.
    std::map<std::int64_t, std::string> titles;
    for (const CollectionTier& t : farm.config().collection_rewards) {
        if (!t.title.empty()) titles[t.count] = t.title;
    }
    EXPECT_EQ(titles, (std::map<std::int64_t, std::string>{{5, "初学农夫"}, {15, "熟练农夫"}}));
    EXPECT_FALSE(g.log().contains(LogLevel::Warning, "crops.json"));
}

} // namespace
} // namespace sy::test

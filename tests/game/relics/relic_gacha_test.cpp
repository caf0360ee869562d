#include <gtest/gtest.h>

#include "relic_fixture.h"

namespace sy::test {
namespace {

struct Draws : RelicWorld {
    explicit Draws(const json& catalogue = small_catalogue()) : RelicWorld(catalogue) {
        player().set("silver", 1'000'000);
    }
};

// One roll against the running sums 0.02 / 0.12 / 0.35 of the default odds (summed in
// floating point, so the last two bounds lie a hair above their decimal value).
TEST(BannerDraw, OddsByRunningSums) {
    struct Case {
        double roll;
        const char* type;
        std::int64_t rarity; // 0 for the rewards
        std::int64_t pity_after;
    };
    const Case cases[] = {
        {0.0, "relic", 5, 0},        {0.0199, "relic", 5, 0},     {0.02, "relic", 4, 11},
        {0.1199, "relic", 4, 11},    {0.1201, "material", 0, 11}, {0.3499, "material", 0, 11},
        {0.3501, "currency", 0, 11}, {0.9999, "currency", 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        Draws w;
        w.state()["pity_counter"] = 10;
        w.rng.reals({c.roll});
        const json r = w.rm.perform_gacha();
        EXPECT_EQ(get_text(r, "type"), c.type);
        EXPECT_EQ(get_int(r, "rarity", 0), c.rarity);
        EXPECT_EQ(w.rm.get_pity_counter(), c.pity_after);
        EXPECT_EQ(w.rm.get_silver(), 1'000'000 - 500);
        EXPECT_EQ(w.rm.get_gacha_count(), 1);
        if (std::string(c.type) == "material") {
            EXPECT_EQ(
                r,
                json({{"type", "material"}, {"id", "rift_particle"}, {"name", "裂隙粒子"}, {"amount", 50}}));
            EXPECT_EQ(w.rm.get_rift_particles(), 50);
        } else if (std::string(c.type) == "currency") {
            EXPECT_EQ(r,
                      json({{"type", "currency"}, {"id", "soul_copper"}, {"name", "魂铜"}, {"amount", 50}}));
            EXPECT_EQ(w.rm.get_soul_copper(), 50);
        } else {
            EXPECT_TRUE(w.rm.get_owned_relics().contains(get_text(r, "id")));
            EXPECT_EQ(get_text(r, "rarity_name"), c.rarity == 5 ? "天铭" : "凡铭");
        }
    }
}

TEST(BannerDraw, PityAtEighty) {
    Draws w;
    w.state()["pity_counter"] = 79;
    EXPECT_EQ(w.rm.get_pity_remaining(), 1);
    w.rng.ints({1});
    const json r = w.rm.perform_gacha();
    EXPECT_EQ(w.rng.real_draws, 0) << "the certain draw rolls no odds";
    EXPECT_EQ(r, json({{"type", "relic"},
                       {"id", "t5"},
                       {"name", "丁"},
                       {"rarity", 5},
                       {"rarity_name", "天铭"},
                       {"is_up", false}}));
    EXPECT_EQ(w.rm.get_pity_counter(), 0);
    EXPECT_EQ(w.rm.get_pity_remaining(), 80);

    // From 0, the 80th draw in a row with only currency rolls is the 5-star.
    std::vector<double> rolls(79, 0.9);
    w.rng.reals(rolls);
    for (int i = 0; i < 79; ++i)
        EXPECT_EQ(get_text(w.rm.perform_gacha(), "type"), "currency");
    EXPECT_EQ(get_int(w.rm.perform_gacha(), "rarity"), 5);
    EXPECT_EQ(w.rm.get_gacha_count(), 81);
}

// The featured banner's 50/50, the guarantee it carries to any featured banner, and the
// standing banner that neither uses nor sets it.
TEST(BannerDraw, FiftyFiftyAndTheCarriedGuarantee) {
    Draws w;
    w.rm.set_current_banner("up");
    w.rng.reals({0.0, 0.5}); // a 5-star, then a lost 50/50
    w.rng.ints({1});         // the pool without the featured relic: s5, t5
    json r = w.rm.perform_gacha();
    EXPECT_EQ(get_text(r, "id"), "t5");
    EXPECT_FALSE(get_bool(r, "is_up"));
    EXPECT_TRUE(w.rm.is_guaranteed_up_next());

    w.rm.set_current_banner("permanent");
    w.rng.reals({0.01});
    r = w.rm.perform_gacha();
    EXPECT_EQ(get_int(r, "rarity"), 5);
    EXPECT_TRUE(w.rm.is_guaranteed_up_next()) << "the standing banner leaves it";

    w.rm.set_current_banner("lonely");
    w.state()["pity_counter"] = 79; // the guarantee also rides on the pity draw
    r = w.rm.perform_gacha();
    EXPECT_EQ(get_text(r, "id"), "up5");
    EXPECT_TRUE(get_bool(r, "is_up"));
    EXPECT_FALSE(w.rm.is_guaranteed_up_next());

    // A won 50/50 leaves the flag clear.
    w.rng.reals({0.0, 0.4999});
    r = w.rm.perform_gacha();
    EXPECT_TRUE(get_bool(r, "is_up"));
    EXPECT_FALSE(w.rm.is_guaranteed_up_next());

    // A pool that holds only the featured relic: a lost 50/50 still gives it, not marked.
    w.rng.reals({0.0, 0.7});
    r = w.rm.perform_gacha();
    EXPECT_EQ(get_text(r, "id"), "up5");
    EXPECT_FALSE(get_bool(r, "is_up"));
    EXPECT_TRUE(w.rm.is_guaranteed_up_next());
    EXPECT_TRUE(get_bool(r, "is_duplicate"));
    EXPECT_EQ(get_int(r, "converted_particles"), 2000);
}

// Empty pools pay "none", still charged, counted and recorded; a featured banner with an
// empty pool and a lost 50/50 does the same and sets the guarantee.
TEST(BannerDraw, EmptyPoolsGiveNone) {
    Draws w;
    w.rm.set_current_banner("empty_up");
    w.rng.reals({0.0, 0.9});
    EXPECT_EQ(w.rm.perform_gacha(), json({{"type", "none"}}));
    EXPECT_TRUE(w.rm.is_guaranteed_up_next());
    EXPECT_EQ(w.rm.get_pity_counter(), 0);
    EXPECT_EQ(w.rm.get_silver(), 1'000'000 - 500);
    const json records = w.rm.get_gacha_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(
        records[0],
        json({{"name", "未知"}, {"rarity", 0}, {"type", "none"}, {"timestamp", w.g.clock().unix_now()}}));

    // Without any catalogue: no banners, so every relic branch is "none"; rewards still pay.
    Draws bare(json(nullptr));
    EXPECT_EQ(bare.rm.get_current_banner(), json::object());
    bare.rng.reals({0.0, 0.05, 0.2});
    EXPECT_EQ(get_text(bare.rm.perform_gacha(), "type"), "none");
    EXPECT_EQ(get_text(bare.rm.perform_gacha(), "type"), "none");
    EXPECT_EQ(get_text(bare.rm.perform_gacha(), "type"), "material");
    EXPECT_EQ(bare.rm.get_rift_particles(), 50);
}

TEST(BannerDraw, PriceOfOneAndOfTen) {
    struct Case {
        const char* what;
        bool ten;
        std::int64_t silver;
        std::int64_t left; // -1: refused
    };
    const Case cases[] = {{"one, exactly the price", false, 500, 0},
                          {"one, a coin short", false, 499, -1},
                          {"ten, exactly the price", true, 4500, 0},
                          {"ten, a coin short", true, 4499, -1},
                          {"ten with change", true, 6000, 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draws w;
        w.player().set("silver", c.silver);
        w.state()["pity_counter"] = 5;
        w.rng.reals(std::vector<double>(10, 0.9));
        const json r = c.ten ? w.rm.perform_ten_gacha() : w.rm.perform_gacha();
        if (c.left < 0) {
            EXPECT_EQ(r, json({{"success", false}, {"error", "货币不足"}}));
            EXPECT_EQ(w.rm.get_silver(), c.silver);
            EXPECT_EQ(w.rm.get_gacha_count(), 0);
            EXPECT_EQ(w.rm.get_pity_counter(), 5);
            EXPECT_TRUE(w.rm.get_gacha_records().empty());
            continue;
        }
        EXPECT_FALSE(r.contains("success"));
        EXPECT_EQ(w.rm.get_silver(), c.left);
        const int n = c.ten ? 10 : 1;
        if (c.ten) {
            EXPECT_EQ(get_text(r, "type"), "multi");
            EXPECT_EQ(get_list(r, "results").size(), 10u);
        }
        EXPECT_EQ(w.rm.get_gacha_count(), n);
        EXPECT_EQ(w.rm.get_pity_counter(), 5 + n);
        EXPECT_EQ(w.rm.get_gacha_records().size(), static_cast<std::size_t>(n));
        EXPECT_EQ(w.rm.get_soul_copper(), 50 * n);
    }
}

// Each of the ten is a full draw: the pity can land in the middle and count on from there.
TEST(BannerDraw, TenDrawReachesThePityMidway) {
    Draws w;
    w.state()["pity_counter"] = 75;
    w.rng.reals(std::vector<double>(9, 0.9));
    std::vector<json> signalled;
    w.rm.gacha_result.connect([&](const json& r) { signalled.push_back(r); });
    const json results = w.rm.perform_ten_gacha()["results"];
    EXPECT_EQ(get_int(results[4], "rarity"), 5) << "the fifth draw is the 80th";
    for (int i : {0, 1, 2, 3, 5, 9})
        EXPECT_EQ(get_text(results[i], "type"), "currency");
    EXPECT_EQ(w.rm.get_pity_counter(), 5);
    EXPECT_EQ(signalled.size(), 10u);
}

TEST(BannerDraw, BannerChoiceAndHistoryCap) {
    Draws w;
    EXPECT_EQ(get_text(w.rm.get_current_banner(), "id"), "permanent");
    w.rm.set_current_banner("no_such_banner");
    EXPECT_EQ(w.rm.get_current_banner_id(), "no_such_banner");
    EXPECT_EQ(get_text(w.rm.get_current_banner(), "id"), "empty_up") << "the last banner stands in";

    json records = json::array();
    for (int i = 0; i < 1000; ++i)
        records.push_back({{"name", strf("旧%d", i)}, {"rarity", 0}, {"type", "currency"}, {"timestamp", i}});
    w.player().set("gacha_records", records);
    w.g.clock().set(1767200000.25);
    w.rng.reals({0.9});
    w.rm.perform_gacha();
    const json kept = w.rm.get_gacha_records();
    ASSERT_EQ(kept.size(), 1000u);
    EXPECT_EQ(get_text(kept[0], "name"), "旧1") << "the oldest went";
    EXPECT_EQ(kept[999],
              json({{"name", "魂铜"}, {"rarity", 0}, {"type", "currency"}, {"timestamp", 1767200000.25}}));
    w.rm.clear_gacha_records();
    EXPECT_TRUE(w.rm.get_gacha_records().empty());
}

TEST(BannerDraw, BadDrawConfigIsLoggedAndDefaulted) {
    json cat = small_catalogue();
    cat["gacha_config"]["probabilities"] = {{"5star", "many"}, {"4star", -0.5}, {"material", 0.5}};
    cat["gacha_config"]["guaranteed_5star_pulls"] = 0;
    cat["gacha_config"]["material_reward"] = {{"amount", -20}};
    cat["gacha_config"]["pool_4star"] = {"a4", "ghost", 7};
    Draws w(cat);
    const CaptureLog& log = w.g.log();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "probabilities.5star 不是数字"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "probabilities.4star=-0.5"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "guaranteed_5star_pulls=0"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "material_reward.amount 为负数"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"ghost\""));
    EXPECT_EQ(w.rm.get_pity_remaining(), 80);
    // 0.02 and 0.1 by default, the file's 0.5 for the material.
    w.rng.reals({0.11, 0.5});
    w.rng.ints({1}); // the second of the pool's text ids
    json r = w.rm.perform_gacha();
    EXPECT_EQ(get_text(r, "id"), "ghost");
    r = w.rm.perform_gacha();
    EXPECT_EQ(r, json({{"type", "material"}, {"id", "rift_particle"}, {"name", "裂隙粒子"}, {"amount", 0}}));
}

} // namespace
} // namespace sy::test

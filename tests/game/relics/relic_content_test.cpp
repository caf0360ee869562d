// The shipped relic catalogue against the names the rules and the draw key on.
#include <gtest/gtest.h>

#include <set>

#include "game/relics/effects/relic_effect_registry.h"
#include "relic_fixture.h"

namespace sy::test {
namespace {

// The count and the lookups work together: the size equals the table's length and each of its
// distinct ids is found, so a missing relic and an extra one both fail. A new relic needs a row
// here.
TEST(ShippedRelics, CatalogueHoldsTheSevenRelicsCleanly) {
    TestGame g;
    RelicManager& rm = g.game().relic_manager();
    rm.init_systems();
    // The check has to follow init_systems, since the load is what would write the warning.
    EXPECT_FALSE(g.log().contains(LogLevel::Warning, "残响数据"))
        << "the shipped file loads without a warning";

    struct Expect {
        const char* id;
        const char* profession; // "" for every profession
    };
    const Expect expected[] = {{"phoenix", ""},
                               {"cherry_blossom", "武士"},
                               {"dragon_soul", "锦衣卫"},
                               {"iron_wall_berserk", "特辖军"},
                               {"remove_armor", "特辖军"},
                               {"sword_heart", "武士"},
                               {"twin_dragon", "锦衣卫"}};
    EXPECT_EQ(rm.get_all_relics().size(), std::size(expected));
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.id);
        const json r = rm.get_relic_by_id(e.id);
        // An unknown id gives an empty object, so stop here rather than report every field of it
        // as wrong.
        ASSERT_FALSE(r.empty());
        EXPECT_FALSE(get_text(r, "name").empty());
        // The size counts bytes, and a Chinese character takes three in UTF-8, so 30 stands for
        // about ten characters.
        EXPECT_GE(get_text(r, "description").size(), 30u);
        const std::int64_t rarity = get_int(r, "rarity");
        EXPECT_TRUE(rarity == 4 || rarity == 5);
        EXPECT_EQ(get_text(r, "rarity_name"), rarity == 5 ? "天铭" : "凡铭");
        EXPECT_EQ(get_text(r, "profession"), e.profession);
        // get_text gives "" for an absent key as well, so the line above cannot tell a missing
        // profession from an empty one. This one can.
        EXPECT_EQ(r.contains("profession"), *e.profession != '\0')
            << "a relic for everyone has no profession";
        EXPECT_TRUE(get_object(r, "mechanic").size() > 0);
    }
    EXPECT_EQ(get_text(rm.get_relic_by_id("phoenix"), "name"), "不死鸟");
    EXPECT_EQ(get_text(rm.get_relic_by_id("iron_wall_berserk"), "name"), "铁壁·狂战");
    EXPECT_EQ(get_text(rm.get_relic_by_id("remove_armor"), "name"), "卸甲归乡");
    EXPECT_EQ(get_text(rm.get_relic_by_id("sword_heart"), "name"), "剑随我心");
    EXPECT_EQ(get_text(rm.get_relic_by_id("twin_dragon"), "name"), "双龙戏珠");
    EXPECT_EQ(get_text(rm.get_relic_by_id("dragon_soul"), "name"), "龙魂");
}

// Paying for a draw that yields nothing is what an empty pool or a stray id would do.
TEST(ShippedRelics, EveryPoolIsFilledWithRelicsOfItsRarity) {
    TestGame g;
    RelicManager& rm = g.game().relic_manager();
    rm.init_systems();
    // An id the catalogue lacks comes out as rarity 0, which fails the comparison with 4 and with
    // 5 alike. One helper thus finds stray ids and relics put in the wrong pool.
    auto rarity_of = [&rm](const json& id) { return get_int(rm.get_relic_by_id(to_text(id)), "rarity", 0); };

    const json& four = get_list(rm.get_gacha_config(), "pool_4star");
    // The loop below would pass without checking anything if the pool were empty; the banner list
    // and each five star pool are guarded the same way.
    ASSERT_FALSE(four.empty());
    for (const json& id : four)
        EXPECT_EQ(rarity_of(id), 4) << id;

    const json& banners = rm.get_all_banners();
    ASSERT_FALSE(banners.empty());
    std::set<std::string> banner_ids;
    bool has_permanent = false;
    for (const json& b : banners) {
        const std::string id = get_text(b, "id");
        SCOPED_TRACE(id);
        EXPECT_TRUE(banner_ids.insert(id).second) << "banner ids are unique";
        EXPECT_FALSE(get_text(b, "name").empty());
        const json& pool = get_list(b, "pool_5star");
        ASSERT_FALSE(pool.empty());
        for (const json& r : pool)
            EXPECT_EQ(rarity_of(r), 5) << r;
        // A permanent banner features no relic and must leave up_relic empty. Any other type has
        // to name a five star relic there.
        if (get_text(b, "type") == "permanent") {
            has_permanent = true;
            EXPECT_EQ(get_text(b, "up_relic"), "");
        } else {
            EXPECT_EQ(rarity_of(b["up_relic"]), 5);
        }
    }
    EXPECT_TRUE(has_permanent);
    EXPECT_TRUE(banner_ids.contains("permanent")) << "a new hero's banner exists";
}

// Every relic of the catalogue that has its rules made in this build gets an effect;
// the registry never makes one for an id the catalogue lacks.
TEST(ShippedRelics, RegistryKnowsOnlyCataloguedIds) {
    TestGame g;
    RelicManager& rm = g.game().relic_manager();
    rm.init_systems();
    // The ids are written out and not taken from the registry, so an effect that loses its
    // registration fails here. The loop after it goes the other way, from the registry to the
    // catalogue.
    for (const char* id : {"phoenix", "cherry_blossom", "dragon_soul", "iron_wall_berserk", "remove_armor",
                           "sword_heart", "twin_dragon"})
        EXPECT_NE(create_relic_effect(id, rm), nullptr) << id;
    for (const std::string& id : registered_relic_effects())
        EXPECT_FALSE(rm.get_relic_by_id(id).empty()) << id;
}

} // namespace
} // namespace sy::test

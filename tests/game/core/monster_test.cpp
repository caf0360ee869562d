/*
 * Checks how monster records are loaded, scaled to a level and turned into fighters, and how a
 * fighter takes damage and anger bonuses. MonsterFactory reads data/monsters.json into its tables
 * on load_monsters, and create_monster looks an entry up and builds a Monster from it. The scaling
 * tests mostly call apply_level_scaling directly on a hand-made entry, which needs no file. Tests
 * that use the tables must write the content first and then load or reload, because a written file
 * changes nothing by itself.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;

// A boss entry with round base values, so that a multiplier can be read off the results. Its own
// level, 7, differs from the levels asked for in the tests, which shows whether a result took the
// target level or kept its own.
json entry_with_tiers(json tiers, double start = 1.0) {
    return {{"id", "m"},
            {"name", "试验怪"},
            {"type", "野兽"},
            {"category", "boss"},
            {"introduction", "介绍"},
            {"level", 7},
            {"hp", 100},
            {"attack", 40},
            {"defense", 10},
            {"shield", 20},
            {"crit_rate", 12.5},
            {"skill1", "扑咬"},
            {"level_scaling",
             {{"enabled", true},
              {"type", "tiered"},
              {"base_level", 1},
              {"start_multiplier", start},
              {"tiers", tiers}}}};
}

// Both bounds belong to the band, and the cap is a multiplier of the base value, not an amount.
json tier(std::int64_t lo, std::int64_t hi, double factor, double cap) {
    return {{"level_range", {lo, hi}}, {"scaling_factor", factor}, {"max_multiplier", cap}};
}

struct ScaleCase {
    const char* what;
    json tiers;
    std::int64_t target;
    std::int64_t level;
    std::int64_t hp;
    std::int64_t attack;
};

// Inside a band the multiplier is 1 + (level - 1) * factor, held at the band's cap, and products
// are cut to whole numbers. Level 10 in the low band gives 1.18, so 118 life and 47 attack from
// 47.2. Level 25 in the high band would give 2.2 and is held at 2.0. At level 11 the multiplier is
// 1.15, and 100 times that lands just under 115 in binary floating point, hence 114.
TEST(MonsterScaling, TierBoundsGapsAndCaps) {
    const json one_band = json::array({tier(1, 30, 0.015, 1.5)});
    // Listed out of order on purpose: the walk orders them by their low bounds.
    const json two_bands = json::array({tier(21, 30, 0.05, 2.0), tier(1, 10, 0.02, 1.2)});
    // This band starts above level 1, so a target of 3 lies below it: the level is raised to 5 and
    // the start multiplier 1.0 applies.
    const json narrow = json::array({tier(5, 10, 0.1, 3.0)});
    const ScaleCase cases[] = {
        {"inside the band", one_band, 11, 11, 114, 46},
        {"top of the band", one_band, 30, 30, 143, 57},
        {"above every band", one_band, 40, 40, 150, 60},
        {"first level", two_bands, 1, 1, 100, 40},
        {"upper bound of the low band", two_bands, 10, 10, 118, 47},
        {"gap between bands takes the largest cap", two_bands, 15, 15, 200, 80},
        {"low bound of the high band", two_bands, 21, 21, 200, 80},
        {"capped inside the high band", two_bands, 25, 25, 200, 80},
        {"below the first band", narrow, 3, 5, 100, 40},
    };
    TestGame g(Content::Empty);
    MonsterFactory& mf = g.game().monster_factory();
    for (const ScaleCase& c : cases) {
        const json out = mf.apply_level_scaling(entry_with_tiers(c.tiers), c.target);
        EXPECT_EQ(get_int(out, "level"), c.level) << c.what;
        EXPECT_EQ(get_int(out, "hp"), c.hp) << c.what;
        EXPECT_EQ(get_int(out, "attack"), c.attack) << c.what;
    }
}

TEST(MonsterScaling, ScaledRecordCarriesTheOtherFieldsButNotTheGuideTexts) {
    TestGame g(Content::Empty);
    // Level 11 gives the multiplier 1.15: defense 11.5 is cut to 11 and shield becomes 23.
    const json out = g.game().monster_factory().apply_level_scaling(
        entry_with_tiers(json::array({tier(1, 30, 0.015, 1.5)})), 11);
    EXPECT_EQ(get_int(out, "defense"), 11);
    EXPECT_EQ(get_int(out, "shield"), 23);
    EXPECT_DOUBLE_EQ(get_real(out, "crit_rate"), 12.5); // rates never scale
    EXPECT_EQ(get_text(out, "skill1"), "扑咬");
    // The entry has neither mechanism nor hit, so these two values are defaults filled in by the
    // scaling.
    EXPECT_EQ(get_text(out, "mechanism"), "无特殊机制");
    EXPECT_DOUBLE_EQ(get_real(out, "hit"), 70.0);
    EXPECT_FALSE(out.contains("category"));
    EXPECT_FALSE(out.contains("introduction"));
    EXPECT_EQ(out.size(), 30u);
}

TEST(MonsterScaling, EntriesThatDoNotScaleKeepTheirOwnLevel) {
    TestGame g(Content::Empty);
    MonsterFactory& mf = g.game().monster_factory();
    json disabled = entry_with_tiers(json::array({tier(1, 30, 0.015, 1.5)}));
    disabled["level_scaling"]["enabled"] = false;
    // The whole entry comes back equal, guide texts and level_scaling included, unlike a scaled
    // record, which drops the texts.
    EXPECT_EQ(mf.apply_level_scaling(disabled, 50), disabled);
    json linear = entry_with_tiers(json::array({tier(1, 30, 0.015, 1.5)}));
    // Without a type the entry does not count as tiered, so its tiers are ignored even though
    // scaling is enabled.
    linear["level_scaling"].erase("type");
    EXPECT_EQ(mf.apply_level_scaling(linear, 50), linear);

    g.write_content("data/monsters.json",
                    json({{"monsters", {disabled, {{"id", "plain"}, {"level", 4}}}}}).dump());
    mf.load_monsters();
    // The level asked for has no effect on an entry that does not scale: 50 is requested and 7
    // stays.
    auto a = mf.create_monster("m", "", 50);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->level, 7);
    EXPECT_EQ(a->hp, 100);
    auto b = mf.create_monster("plain", "", 20);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->level, 4);
}

// Enabled tiered scaling with no tier at all: the start multiplier at the level asked for.
TEST(MonsterScaling, NoTiersUsesTheStartMultiplierAtTheRequestedLevel) {
    TestGame g(Content::Empty);
    const json out = g.game().monster_factory().apply_level_scaling(entry_with_tiers(json::array(), 1.5), 12);
    // With no band there is no low bound to raise the level to and no cap to apply, so 12 stands
    // and 100 * 1.5 gives 150.
    EXPECT_EQ(get_int(out, "level"), 12);
    EXPECT_EQ(get_int(out, "hp"), 150);
    EXPECT_EQ(get_int(out, "attack"), 60);
}

// Four elements are listed and three load: the bare 7 is skipped. The entry without an id is
// counted and can be found by name, but it adds nothing to the id list.
TEST(MonsterFactory, CreatesByIdElseByName) {
    TestGame g(Content::Empty);
    g.write_content("data/monsters.json", R"({"monsters": [
        {"id": "xi", "name": "希", "type": "灵异", "hp": 300, "shield": 40},
        {"name": "无号", "type": "灵异"},
        {"id": "dup", "name": "希", "hp": 1},
        7
    ]})");
    MonsterFactory& mf = g.game().monster_factory();
    mf.load_monsters();
    EXPECT_TRUE(g.log().contains("成功加载 3 个怪物"));
    EXPECT_EQ(mf.get_all_monsters().size(), 3u);
    EXPECT_EQ(mf.get_monster_ids().size(), 2u);
    EXPECT_EQ(get_int(mf.monsters_by_name["希"], "hp"), 1); // the later entry of a name wins
    EXPECT_EQ(mf.get_monsters_by_type("灵异").size(), 2u);
    // The third entry has no type. A Monster built without one shows 未知, but the type search does
    // not match on that default.
    EXPECT_TRUE(mf.get_monsters_by_type("未知").empty()); // no type matches nothing

    // When id and name point to different entries the id decides: this is the 300 life entry, not
    // 无号.
    auto xi = mf.create_monster("xi", "无号");
    ASSERT_TRUE(xi);
    EXPECT_EQ(xi->hp, 300);
    EXPECT_EQ(xi->current_shield, 40);
    EXPECT_TRUE(xi->is_alive());
    auto by_name = mf.create_monster_by_name("无号");
    ASSERT_TRUE(by_name);
    EXPECT_EQ(by_name->hp, 100);

    // An id that is given but unknown fails at once. The name is not tried, although 希 exists.
    EXPECT_FALSE(mf.create_monster("nobody", "希"));
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "警告：找不到怪物数据 (id=nobody, name=希)"));
    EXPECT_FALSE(mf.create_monster("", "", 5));
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "警告：找不到怪物数据 (id=, name=)"));
}

TEST(MonsterFactory, UnreadableFileLeavesTheTablesAlone) {
    TestGame g(Content::Empty);
    MonsterFactory& mf = g.game().monster_factory();
    mf.load_monsters();
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "警告：无法打开怪物数据文件 "));
    EXPECT_TRUE(mf.get_all_monsters().empty());

    g.write_content("data/monsters.json", R"({"monsters": [{"id": "a", "name": "甲"}]})");
    MonsterFactory& mf2 = g.game().monster_factory();
    mf2.load_monsters();
    ASSERT_EQ(mf2.get_all_monsters().size(), 1u);
    // JSON cut off in the middle fails to parse, and the entry loaded before has to survive the
    // failed reload.
    g.write_content("data/monsters.json", R"({"monsters": [)");
    mf2.reload();
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "错误：解析怪物数据文件失败 - "));
    EXPECT_EQ(mf2.get_all_monsters().size(), 1u);
    g.write_content("data/monsters.json", R"([{"id": "a"}])");
    mf2.reload();
    EXPECT_EQ(mf2.get_all_monsters().size(), 1u);
}

// One blow against a monster with 100 life; result is what take_damage returns, the part that got
// past the shield.
struct HitCase {
    const char* what;
    std::int64_t shield;
    double damage;
    bool is_true;
    double result;
    std::int64_t shield_after;
    std::int64_t hp_after;
    bool dead;
};

// A blow of 80 on a shield of 50 spends the shield and passes 30 on, leaving 70 life. Stored
// values stay whole while the returned damage keeps its fraction: 25.9 is returned, yet life drops
// by 25. Life stops at 0 when a blow goes below it.
TEST(Monster, TakeDamageThroughShieldAndAsTrueDamage) {
    const HitCase cases[] = {
        {"shield holds", 50, 30, false, 0, 20, 100, false},
        {"shield breaks", 50, 80, false, 30, 0, 70, false},
        {"true damage skips the shield", 50, 30, true, 30, 50, 70, false},
        {"fraction dropped on the shield", 20, 10.7, false, 0, 10, 100, false},
        {"no shield", 0, 25.9, false, 25.9, 0, 75, false},
        {"exactly to zero is not dead", 0, 100, false, 100, 0, 0, false},
        {"below zero is dead", 0, 150, false, 150, 0, 0, true},
        {"a negative blow does nothing", 0, -20, false, 0, 0, 100, false},
    };
    for (const HitCase& c : cases) {
        Monster m(json{{"hp", 100}, {"shield", c.shield}});
        EXPECT_DOUBLE_EQ(m.take_damage(c.damage, c.is_true), c.result) << c.what;
        EXPECT_EQ(m.current_shield, c.shield_after) << c.what;
        EXPECT_EQ(m.current_hp, c.hp_after) << c.what;
        EXPECT_EQ(m.is_dead, c.dead) << c.what;
        // At exactly 0 life is_dead is still false but is_alive is false too, so the two are not
        // opposites.
        if (c.hp_after == 0) {
            EXPECT_FALSE(m.is_alive()) << c.what;
        }
    }
}

TEST(Monster, AngerBonusFromTheBaseValues) {
    // The fixed type names no amounts here; the results are a fifth of 55 and three tenths of
    // 1000.
    Monster fixed(json{{"hp", 1000}, {"attack", 55}, {"angry_buff", {{"type", "fixed"}}}});
    EXPECT_EQ(fixed.get_angry_buff_bonus(), json({{"attack_bonus", 11}, {"hp_bonus", 300}}));
    Monster none(json{{"hp", 1000}, {"attack", 55}});
    EXPECT_EQ(none.get_angry_buff_bonus(), json({{"attack_bonus", 0}, {"hp_bonus", 0}}));

    Monster m(json{{"hp", 200},
                   {"attack", 30},
                   {"angry_buff", {{"type", "percentage"}, {"attack_bonus", 0.5}, {"hp_bonus", 0.25}}}});
    // Maximum life and attack are worked out from the base each time, so two calls still give 200
    // + 50 and 30 + 15. Current life goes 200, 250, 300 and ends above the maximum.
    m.apply_angry_buff();
    m.apply_angry_buff();
    EXPECT_EQ(m.max_hp, 250);
    EXPECT_EQ(m.current_hp, 300); // the life bonus is added each time
    EXPECT_EQ(m.current_attack, 45);
}

TEST(Monster, EmptyRecordKeepsDefaultsWithoutAFight) {
    Monster m{json::object()};
    EXPECT_EQ(m.type, "未知");
    EXPECT_EQ(m.hp, 100);
    // An empty record leaves the fight values unset, so current life is 0 beside a base life of
    // 100, and the ratio is 0.
    EXPECT_EQ(m.current_hp, 0);
    EXPECT_FALSE(m.is_alive());
    EXPECT_DOUBLE_EQ(m.get_hp_ratio(), 0.0);
    const json d = m.to_dict();
    EXPECT_EQ(d.size(), 30u);
    EXPECT_FALSE(d.contains("current_hp"));
    // Building a monster from its own dictionary and writing it out again must lose nothing.
    EXPECT_EQ(Monster(d).to_dict(), d);
}

} // namespace
} // namespace sy

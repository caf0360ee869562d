#include <gtest/gtest.h>

#include "game/gear/gear_records.h"
#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A fight from a given source with a sword, a shield and a robe worn.
struct WearFight : BattleFixture {
    explicit WearFight(const std::string& source, std::int64_t durability = 100,
                       json sturdy = json::object()) {
        record.set("equipment", {{"equipped", {{"主武器", {"铁剑"}}, {"护盾", {"木盾"}}, {"服饰", {"布衣"}}}},
                                 {"unequipped", {{"主武器", {"铁剑", "木剑"}}}}});
        record.set("equipment_durability", {{"铁剑", durability},
                                            {"木盾", durability},
                                            {"布衣", durability},
                                            {"柳叶飞刀袋", durability},
                                            {"袖箭", durability}});
        record.set("equipment_sturdy", std::move(sturdy));
        in_reach();
        start();
        // The wear reads only the source, so one exploration set-up serves every case.
        s()._battle_source = source;
    }
    std::int64_t durability(const char* name) { return GearRecords(record).durability_or(name, -99); }
};

// How many of n blows wear the main weapon, by source.
TEST(GearWear, RateBySource) {
    struct Case {
        const char* source;
        int blows;
        std::int64_t left;
    };
    const Case cases[] = {
        {"bounty", 7, 93},       {"floor", 4, 100},       {"floor", 5, 99},         {"floor", 12, 98},
        {"exploration", 9, 100}, {"exploration", 25, 98}, {"damage_test", 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.blows));
        WearFight f(c.source);
        for (int i = 0; i < c.blows; ++i)
            f.engine->_on_player_hit_wear();
        EXPECT_EQ(f.durability("铁剑"), c.left);
        EXPECT_EQ(f.durability("木盾"), 100);
    }
}

TEST(GearWear, EachBlowTakenWearsShieldAndClothing) {
    WearFight f("bounty");
    for (int i = 0; i < 3; ++i)
        f.engine->_apply_damage_to_player(0);
    EXPECT_EQ(f.durability("木盾"), 97);
    EXPECT_EQ(f.durability("布衣"), 97);
    EXPECT_EQ(f.durability("铁剑"), 100);
}

// Each frame's tick of poison is a blow taken, and wears like one.
TEST(GearWear, PoisonTicksWearEveryFrame) {
    WearFight f("bounty");
    f.s()._player_poison_damage_per_second = 20;
    f.s()._player_poison_end_time = f.s()._battle_timer + 30.5 * RULE_STEP; // 30 ticks
    for (int i = 0; i < 60; ++i) {
        f.s()._battle_timer += RULE_STEP;
        f.engine->_process_poison_damage(RULE_STEP);
    }
    EXPECT_EQ(f.durability("木盾"), 70);
    EXPECT_EQ(f.durability("布衣"), 70);
    EXPECT_EQ(f.durability("铁剑"), 100);
}

// Invincibility stops a blow before it wears anything.
TEST(GearWear, InvincibilityWearsNothing) {
    WearFight f("bounty");
    f.s()._player_invincible = true;
    f.s()._player_invincible_end_time = f.s()._battle_timer + 5.0;
    f.engine->_apply_damage_to_player(30);
    EXPECT_EQ(f.durability("木盾"), 100);
}

TEST(GearWear, BreakingAndLosing) {
    struct Case {
        const char* what;
        json sturdy;
        bool lost;
    };
    const Case cases[] = {
        {"untracked sturdiness keeps it", json::object(), false},
        {"sturdiness -1 keeps it", {{"铁剑", -1}}, false},
        {"sturdiness left keeps it", {{"铁剑", 3}}, false},
        {"spent sturdiness loses it", {{"铁剑", 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WearFight f("bounty", 1, c.sturdy);
        f.engine->_on_player_hit_wear();
        EXPECT_EQ(f.durability("铁剑"), 0);
        GearRecords gear(f.record);
        EXPECT_EQ(gear.first_worn("主武器"), c.lost ? "无" : "铁剑");
        // A broken piece wears no further and counts nothing.
        f.engine->_on_player_hit_wear();
        EXPECT_EQ(f.durability("铁剑"), 0);
    }
}

// Sub-weapons share one count; a broken one says so once and stays worn.
TEST(GearWear, SubWeaponsShareOneCount) {
    WearFight f("floor", 1);
    const char* order[] = {"柳叶飞刀袋", "袖箭", "柳叶飞刀袋", "袖箭"};
    for (const char* name : order)
        f.engine->_consume_sub_weapon_durability(name);
    EXPECT_EQ(f.durability("柳叶飞刀袋"), 1);
    EXPECT_EQ(f.durability("袖箭"), 1);
    f.engine->_consume_sub_weapon_durability("袖箭");
    EXPECT_EQ(f.durability("袖箭"), 0);
    EXPECT_EQ(f.lines_containing("袖箭 已损坏!"), 1);
    for (int i = 0; i < 5; ++i)
        f.engine->_consume_sub_weapon_durability("袖箭");
    EXPECT_EQ(f.lines_containing("袖箭 已损坏!"), 1);
}

} // namespace
} // namespace sy::test

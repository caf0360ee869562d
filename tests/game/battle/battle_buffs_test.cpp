/*
 * Checks how the running states of a battle become the buff lists of the hero and the monster. The
 * list tests write the fields of a bare BattleState by hand and compare the entries built from it,
 * without an engine. Times are stored as ends on the battle clock and shown as what is left: an
 * end of 14.3 at clock 10.0 reads 4.3s. Where the clock has to run, or a snapshot or the help
 * window is needed, BattleFixture is put in reach and started first.
 */
#include <gtest/gtest.h>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// The defaulted comparison lets whole vectors be compared at once, so a wrong order, a missing
// entry and an extra one all fail the same check.
struct Listed {
    std::string text;
    BuffColour colour;
    bool operator==(const Listed&) const = default;
};
std::vector<Listed> listed(const std::vector<BuffEntry>& entries) {
    std::vector<Listed> out;
    for (const BuffEntry& e : entries)
        out.push_back({e.text, e.colour});
    return out;
}

TEST(BattleBuffs, CatalogueHasEveryRowOnce) {
    EXPECT_EQ(BUFF_DESCRIPTIONS.size(), 32u);
    for (const BuffDescription& d : BUFF_DESCRIPTIONS) {
        // Compares addresses, not contents: if two rows had the same name, the lookup could return
        // just one of them and the other would fail here.
        EXPECT_EQ(find_buff_description(d.name), &d) << d.name;
        EXPECT_FALSE(d.desc.empty()) << d.name;
    }
    // 缴械 can stand in the monster's list yet has no row, so callers must be ready for a null
    // result.
    EXPECT_EQ(find_buff_description("缴械"), nullptr);
    const BuffDescription* snake = find_buff_description("蛇毒");
    ASSERT_NE(snake, nullptr);
    EXPECT_TRUE(snake->is_debuff);
    EXPECT_EQ(snake->desc, "每秒受到最大生命值2%的伤害");
}

// What each state puts in the lists, in their order and colours.
TEST(BattleBuffs, ListsInTheirOrderAndColours) {
    struct Case {
        const char* what;
        std::function<void(BattleState&)> set;
        std::vector<Listed> hero, monster;
    };
    using C = BuffColour;
    const Case cases[] = {
        {"nothing active", [](BattleState&) {}, {}, {}},
        {"relic stacks come first, in their own colours",
         [](BattleState& s) {
             // Written before the stacks but expected after them: the place in the list does not
             // follow the order of the assignments.
             s._player_pojun_buff = true;
             s._player_buffs.set_stacks("樱花", 3);
             s._player_buffs.set_stacks("龙魂", 2);
             s._player_buffs.set_stacks("剑心", 1);
         },
         {{"樱花(3)", C::Pink}, {"龙魂(2)", C::Gold}, {"剑心(1)", C::Purple}, {"破军", C::Purple}},
         {}},
        {"the barrier shows its shown value",
         [](BattleState& s) {
             s._player_max_barrier = 500.0;
             s._player_barrier = 250.4;
         },
         {{"屏障(250)", C::Purple}},
         {}},
        {"a stun lists on both sides",
         [](BattleState& s) {
             s._player_stunned = true;
             s._player_stun_end_time = 14.3;
             s._monster_stunned_until = 11.0;
         },
         {{"眩晕(4.3s)", C::Red}},
         {{"眩晕(1.0s)", C::Red}}},
        {"the 家 buff lists 三魂粉 and 家",
         [](BattleState& s) {
             s._player_invincible = true;
             s._player_invincible_end_time = 15.0;
             s._home_buff_active = true;
             s._home_buff_end_time = 15.0;
         },
         {{"三魂粉(5.0s)", C::Purple}, {"家(5.0s)", C::Purple}},
         {}},
        {"a disarmed monster is a buff in orange",
         [](BattleState& s) {
             // The strength of the cut, 0.3, does not reach the text; the entry shows the 2.5 s
             // left.
             s._monster_attack_debuff = 0.3;
             s._monster_attack_debuff_end_time = 12.5;
         },
         {},
         {{"缴械(2.5s)", C::Orange}}},
        {"the hero's states in order",
         [](BattleState& s) {
             s._player_plague_immune = true;
             s._kill_intent_stacks = 4;
             s._sleeve_arrow_damage_stacks = 2;
             s._fear_realm_end_time = 18.0;
             s._player_poison_damage_per_second = 5;
             s._player_poison_end_time = 11.0;
             s._player_poison_arrow_end_time = 19.0; // no rate: not running
             s._pigeon_reward_end_time = 20.0;
         },
         {{"蛇毒(1.0s)", C::Red},
          {"恐惧领域(8.0s)", C::Red},
          {"袖箭伤(2)", C::Purple},
          {"杀意(4)", C::Purple},
          {"识破(10.0s)", C::Purple},
          {"免疫", C::Purple}},
         {}},
        {"the monster's states in order",
         [](BattleState& s) {
             s._monster_angry = true;
             s._curse_end_time = 13.0;
             s._monster_whip_damage_percent = 3.0;
             s._monster_whip_end_time = 12.0;
             s._bleed_damage_percent = 2.0;
             s._bleed_end_time = 11.0;
             s._monster_invincible_until = 10.5;
             s._monster_buffs.set_end_time("寒冰", 16.0);
             // Ended one second before the clock of 10.0, so it must be left out although its
             // record is still there.
             s._monster_buffs.set_end_time("过期", 9.0);
         },
         {},
         {{"寒冰(6.0s)", C::Orange},
          {"无敌(0.5s)", C::Orange},
          {"流血(1.0s)", C::Red},
          {"沙皇之鞭(2.0s)", C::Red},
          {"诅咒(3.0s)", C::Red},
          {"愤怒", C::Orange}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleState s;
        // The end times in the table are read against this clock, so moving it shifts the expected
        // seconds.
        s._battle_timer = 10.0;
        c.set(s);
        EXPECT_EQ(listed(player_buff_entries(s)), c.hero);
        EXPECT_EQ(listed(monster_buff_entries(s)), c.monster);
    }
}

TEST(BattleBuffs, PenguinHasItsOwnEntries) {
    BattleState s;
    // The name switches the entries: invincibility is listed as 石甲 here, where the table above has
    // 无敌.
    s._monster = Monster(json{{"name", "凑企鹅"}});
    s._monster_invincible_until = 5.0;
    s._monster_hunger_until = 3.0;
    const auto entries = monster_buff_entries(s);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "石甲(5.0s)");
    EXPECT_EQ(entries[1].text, "饥饿(3.0s)");
    EXPECT_TRUE(entries[1].is_debuff);
}

TEST(BattleBuffs, TimedRecordExpiresInTheStepItsEndIsReached) {
    BattleFixture f;
    f.in_reach();
    f.start();
    BattleState& s = f.s();
    // The end lies between the checks at 0.45 s and 0.50 s, a little under the second, so a small
    // rounding error in the summed clock does not decide the test.
    s._player_buffs.set_end_time("传诏", 0.495);
    s._player_buffs.set_stacks("樱花", 2);
    f.seconds(0.45);
    EXPECT_EQ(player_buff_entries(s).front().name, "传诏");
    f.seconds(0.05);
    EXPECT_EQ(s._player_buffs.find("传诏"), nullptr);
    EXPECT_NE(s._player_buffs.find("樱花"), nullptr) << "stacks stay until their owner removes them";
    ASSERT_EQ(f.engine->snapshot().player_buffs.size(), 1u);
}

TEST(BattleBuffs, ReplacingKeepsThePlaceReAddingGoesLast) {
    BuffList list;
    list.set_stacks("a", 1);
    list.set_stacks("b", 1);
    list.set_stacks("a", 5);
    EXPECT_EQ(list.items()[0].first, "a");
    EXPECT_EQ(list.items()[0].second.stacks, 5);
    list.erase("a");
    // The erase left b alone, and setting an end time for a name that is not there appends a
    // record, which gives b, a.
    list.set_end_time("a", 3.0);
    EXPECT_EQ(list.items()[1].first, "a");
}

TEST(BattleBuffs, HelpOfAnEntryWithoutARow) {
    BattleFixture f;
    f.in_reach();
    f.start();
    // No 缴械 is running here either; the window opens with the name it was asked for, an empty text
    // and a false debuff flag.
    f.engine->open_buff_help("缴械");
    const BattleSnapshot snap = f.engine->snapshot();
    EXPECT_TRUE(snap.buff_help_open);
    EXPECT_EQ(snap.buff_detail.name, "缴械");
    EXPECT_EQ(snap.buff_detail.desc, "") << "the screen shows 暂无描述";
    EXPECT_FALSE(snap.buff_detail.is_debuff);
}

} // namespace
} // namespace sy::test

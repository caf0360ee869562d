/*
 * Exercises the 锦衣卫 kit on a fight whose random numbers are queued in advance and whose clock
 * starts at 10 s. The large table goes through run_kit_case, which builds a new fight for each
 * row, performs one action and compares tokens, cooldown and log. The tests after it build
 * SkillFight themselves to look at what a row doesn't show: stun end times, queued slashes,
 * replaced windows, the long-press flag and regeneration over several seconds.
 */
#include <gtest/gtest.h>

#include "skill_fight.h"

namespace sy::test {
namespace {

void kneeling(SkillFight& f) { f.s()._monster_kneeling_until = 12.0; }
// Fit only for `set`: relic is null until the factory passed to start has run, which is after
// `before_start`.
void free_window(SkillFight& f) { f.relic->free = true; }
// Meant for `before_start`, because level and gear shape the set-up: with the robe at 30 the fight
// opens with 30 tokens, as the long-press row that sets none and ends at 0 shows.
void robe_at_30(SkillFight& f) {
    f.record.set("level", 30);
    f.wear("服饰", "飞鱼锦绣袍");
}
// Writes the field directly with no cap, so a row can hold 30 tokens even where the fight opens
// with 15.
Set tokens(double n) { return resource_at(n); }

// Rows that leave out `resource_after` expect 0 tokens; those that leave out `set` begin with the
// amount the set-up gave. Damage is the base of 90 times the skill's factor: 153 is 90 × 1.7, 360
// is 90 × 4, 720 is 90 × 8, and a crit turns 360 into 540, times 1.5.
TEST(JinyiweiKit, CostsRefundsAndWaivers) {
    const std::string short_of_1 = "[color=red]诏狱令不足！需要1点[/color]";
    const std::string short_of_6 = "[color=red]诏狱令不足！需要6点[/color]";
    // Skill 2 needs its six tokens present before this waiver counts: with 5 it is refused, with 6
    // it runs and keeps all 6.
    const std::string guard2 =
        "[color=green]断月·云裳天子禁卫效果生效！对跪伏敌人技能二不消耗诏狱令！[/color]";
    // Skill 3 differs from skill 2 here: on a kneeling monster it runs even with 0 tokens, and the
    // weapon's own chance is not drawn.
    const std::string guard3 =
        "[color=green]断月·云裳天子禁卫效果生效！对跪伏敌人技能三不消耗诏狱令！[/color]";
    // Half a token for each crit: 6.5 − 6 + 3 × 0.5 = 2.0 for the three slashes, and 3 + 0.5 + 0.5
    // = 4.0 for a critical normal attack, which also earns its usual half.
    const std::string poxie = "[color=green]断月·云裳破邪生效！暴击恢复0.5诏狱令[/color]";
    // One refusal covers a missing robe, a broken one and a level under 30. The broken-robe row
    // holds only 15 tokens and still expects this line rather than the one about 30 tokens.
    const std::string robe_line = "[color=red]长按技能三需要装备飞鱼锦绣袍且满级！[/color]";
    // Draws are taken in a fixed order and must all be used up. A weapon's waiver for skill 3
    // draws before the crit; the stun of skill 1 and the 龙威 of the normal attack draw after it.
    // The crit takes its draw even at a rate of 0 or 100. A chance succeeds strictly below its
    // limit, so 0.09 passes and 0.1 fails. A free window lets skills 1 and 2 run on 0 tokens,
    // while skill 3 must still have its 15.
    const KitCase cases[] = {
        // 飞鱼突袭
        {.what = "skill 1 spends one",
         .key = "skill1",
         .set = tokens(1.0),
         .draws = {0.5, 0.9},
         .lines = {"[color=blue]飞鱼突袭，一刺穿心[/color]，造成[color=gold]153[/color]伤害"}},
        {.what = "skill 1 below one",
         .key = "skill1",
         .set = tokens(0.9),
         .ran = false,
         .resource_after = 0.9,
         .lines = {short_of_1}},
        {.what = "skill 1 free with none",
         .key = "skill1",
         .set = all({tokens(0), free_window}),
         .draws = {0.5, 0.9},
         .not_lines = {"诏狱令不足"}},
        // 绣春连斩
        {.what = "skill 2 spends six of 6.5",
         .key = "skill2",
         .set = tokens(6.5),
         .draws = {0.5, 0.5, 0.5},
         .resource_after = 0.5,
         .lines = {"[color=blue]绣春刀舞，连环三斩！[/color]"}},
        {.what = "three crits with 断月·云裳 give 1.5 back at once",
         .key = "skill2",
         .set = all({tokens(6.5), weapon("断月·云裳"), crits}),
         .draws = {0.1, 0.1, 0.1},
         .resource_after = 2.0,
         .lines = {poxie}},
        {.what = "skill 2 below six",
         .key = "skill2",
         .set = tokens(5.9),
         .ran = false,
         .resource_after = 5.9,
         .lines = {short_of_6}},
        {.what = "kneeling under 断月·云裳 spends none",
         .key = "skill2",
         .set = all({tokens(6), weapon("断月·云裳"), kneeling}),
         .draws = {0.5, 0.5, 0.5},
         .resource_after = 6.0,
         .lines = {guard2}},
        {.what = "kneeling still needs six present",
         .key = "skill2",
         .set = all({tokens(5), weapon("断月·云裳"), kneeling}),
         .ran = false,
         .resource_after = 5.0,
         .lines = {short_of_6},
         .not_lines = {"天子禁卫"}},
        {.what = "a broken 断月·云裳 waives nothing",
         .key = "skill2",
         .set = all({tokens(6), weapon("断月·云裳", 0), kneeling}),
         .draws = {0.5, 0.5, 0.5},
         .not_lines = {"天子禁卫"}},
        {.what = "skill 2 free with none",
         .key = "skill2",
         .set = all({tokens(0), free_window}),
         .draws = {0.5, 0.5, 0.5}},
        // 鸳鸯断魂
        {.what = "a tap spends 15",
         .key = "skill3",
         .set = tokens(15),
         .draws = {0.5},
         .lines = {"[color=blue]双刀出鞘，鸳鸯断魂！[/color]造成[color=gold]360[/color]伤害",
                   "[color=red]10秒内所有攻击化为真实伤害！[/color]",
                   "[color=purple]10秒内不会恢复任何诏狱令[/color]"}},
        {.what = "a tap below 15",
         .key = "skill3",
         .set = tokens(14.5),
         .ran = false,
         .resource_after = 14.5,
         .lines = {"[color=red]诏狱令不足！需要15点[/color]"}},
        {.what = "a long press spends 30",
         .key = "skill3",
         .hold = 1.0,
         .before_start = robe_at_30,
         .draws = {0.5},
         .lines = {"[color=blue]双刀出鞘，鸳鸯断魂！[/color]（长按）",
                   "造成[color=gold]720[/color]伤害，[color=red]5秒内所有攻击化为真实伤害[/color]"},
         .not_lines = {"10秒内不会恢复"}},
        {.what = "a long press below 30",
         .key = "skill3",
         .hold = 1.0,
         .before_start = robe_at_30,
         .set = tokens(29),
         .ran = false,
         .resource_after = 29.0,
         .lines = {"[color=red]诏狱令不足！需要30点[/color]"}},
        {.what = "a long press without the robe",
         .key = "skill3",
         .hold = 1.5,
         .set = tokens(30),
         .ran = false,
         .resource_after = 30.0,
         .lines = {robe_line}},
        {.what = "a long press with a broken robe",
         .key = "skill3",
         .hold = 1.0,
         .before_start =
             [](SkillFight& f) {
                 robe_at_30(f);
                 // The robe stays in its slot and the level stays 30, so durability is the one
                 // gear condition that fails.
                 f.record.edit("equipment_durability", [&](json& member) { member["飞鱼锦绣袍"] = 0; });
             },
         .ran = false,
         .resource_after = 15.0,
         .lines = {robe_line}},
        {.what = "a long press below level 30",
         .key = "skill3",
         .hold = 1.0,
         .before_start =
             [](SkillFight& f) {
                 robe_at_30(f);
                 // Has to follow robe_at_30, which would set the level back to 30.
                 f.record.set("level", 29);
             },
         .set = tokens(30),
         .ran = false,
         .resource_after = 30.0,
         .lines = {robe_line}},
        {.what = "a tap works without the robe",
         .key = "skill3",
         .hold = 0.99,
         .set = tokens(15),
         .draws = {0.5},
         .lines = {"[color=red]10秒内所有攻击化为真实伤害！[/color]"},
         .not_lines = {"需要装备飞鱼锦绣袍"}},
        {.what = "free, it still needs 15 present",
         .key = "skill3",
         .set = all({tokens(14), free_window}),
         .ran = false,
         .resource_after = 14.0,
         .lines = {"[color=red]诏狱令不足！需要15点[/color]"}},
        {.what = "free with 15 it spends none",
         .key = "skill3",
         .set = all({tokens(15), free_window}),
         .draws = {0.5},
         .resource_after = 15.0},
        {.what = "青鸾刀 waives it on a draw below 0.1",
         .key = "skill3",
         .set = all({tokens(0), weapon("青鸾刀")}),
         .draws = {0.09, 0.5},
         .lines = {"[color=green]青鸾刀专属特技生效！技能三不消耗诏狱令！[/color]"}},
        {.what = "青鸾刀 at 0.1 waives nothing",
         .key = "skill3",
         .set = all({tokens(0), weapon("青鸾刀")}),
         .draws = {0.1},
         .ran = false,
         .lines = {"[color=red]诏狱令不足！需要15点[/color]"}},
        {.what = "断月·云裳 on a kneeling monster",
         .key = "skill3",
         .set = all({tokens(0), weapon("断月·云裳"), kneeling}),
         .draws = {0.5},
         .lines = {guard3}},
        {.what = "断月·云裳 waives on a draw below 0.5",
         .key = "skill3",
         .set = all({tokens(16), weapon("断月·云裳")}),
         .draws = {0.49, 0.5},
         .resource_after = 16.0,
         .lines = {"[color=green]断月·云裳专属特技生效！技能三不消耗诏狱令！[/color]"}},
        {.what = "断月·云裳 at 0.5 pays",
         .key = "skill3",
         .set = all({tokens(16), weapon("断月·云裳")}),
         .draws = {0.5, 0.5},
         .resource_after = 1.0,
         .not_lines = {"专属特技生效"}},
        {.what = "a crit adds its own line",
         .key = "skill3",
         .set = all({tokens(15), crits}),
         .draws = {0.1},
         .lines = {"[color=blue]双刀出鞘，鸳鸯断魂！[/color]造成[color=gold]540[/color]伤害",
                   "[color=red]暴击！[/color]"}},
        // The normal attack
        {.what = "the normal attack gives back half a token",
         .key = "normal_attack",
         .set = tokens(3),
         .draws = {0.5},
         .resource_after = 3.5,
         .lines = {"刀光一闪，造成[color=gold]90[/color]伤害"}},
        {.what = "never past the maximum",
         .key = "normal_attack",
         .set = tokens(14.8),
         .draws = {0.5},
         .resource_after = 15.0},
        {.what = "龙威 kneels the monster on a draw below 0.1",
         .key = "normal_attack",
         .set = all({tokens(3), weapon("断月·云裳")}),
         .draws = {0.5, 0.09},
         .resource_after = 3.5,
         .lines = {"[color=purple]断月·云裳龙威生效！敌人跪伏1.5秒[/color]"}},
        {.what = "龙威 at 0.1 does not",
         .key = "normal_attack",
         .set = all({tokens(3), weapon("断月·云裳")}),
         .draws = {0.5, 0.1},
         .resource_after = 3.5,
         .not_lines = {"龙威"}},
        {.what = "a critical normal attack with 断月·云裳",
         .key = "normal_attack",
         .set = all({tokens(3), weapon("断月·云裳"), crits}),
         .draws = {0.1, 0.5},
         .resource_after = 4.0,
         .lines = {"刀光一闪，造成[color=gold]135[/color]伤害 [color=red]暴击[/color]!", poxie}},
    };
    for (const KitCase& c : cases)
        run_kit_case("锦衣卫", c);
}

// The stun lasts 5 s, from 10 to 15. The percentage text becomes a limit the draw must stay under:
// 30.00 % gives 0.3, so 0.299 stuns and 0.3 does not. With the entry missing, the draws 0.054 and
// 0.056 pin the fallback chance to about 5.5 %.
TEST(JinyiweiKit, StunOfTheThrustFollowsTheSheet) {
    struct Stun {
        const char* chance; // the sheet's text; nullptr: missing
        double draw;
        bool stunned;
    };
    for (const Stun c : {Stun{"30.00 %", 0.299, true}, Stun{"30.00 %", 0.3, false},
                         Stun{nullptr, 0.054, true}, Stun{nullptr, 0.056, false}}) {
        SCOPED_TRACE(std::string(c.chance ? c.chance : "missing") + " at " + std::to_string(c.draw));
        SkillFight f("锦衣卫", [&](SkillFight& g) {
            if (c.chance)
                g.hero.sheet["眩晕概率"] = c.chance;
            else
                g.hero.sheet.erase("眩晕概率");
        });
        f.rng.push({0.5, c.draw});
        f.press("skill1");
        EXPECT_EQ(f.s()._monster_stunned_until, c.stunned ? 15.0 : 0.0);
        EXPECT_EQ(f.logged("[color=blue]好机会！他被眩晕了！[/color]"), c.stunned);
    }
}

// A blow that never reaches the monster must still roll its stun. One pass adds a ghost with 1000
// life to take the hit, the other makes the monster invincible until 20, well past the clock at
// 10.
TEST(JinyiweiKit, TheThrustStunsEvenWhenItsBlowWasWasted) {
    for (const bool ghost : {false, true}) {
        SCOPED_TRACE(ghost ? "a ghost took it" : "the monster was invincible");
        SkillFight f("锦衣卫");
        if (ghost) {
            Summon g;
            g.name = "野鬼";
            g.hp = g.max_hp = 1000.0;
            f.s().monster_ai._summons.push_back(g);
        } else {
            f.s()._monster_invincible_until = 20.0;
        }
        f.rng.push({0.5, 0.0});
        f.press("skill1");
        EXPECT_EQ(f.s()._target_monster_hp, 10000.0);
        EXPECT_EQ(f.s()._monster_stunned_until, 15.0);
        EXPECT_TRUE(f.logged("[color=blue]好机会！他被眩晕了！[/color]"));
    }
}

// The cast fixes damage, crit and message of all three slashes and queues them with the time each
// is due; no frame runs here, so the queue is seen as the cast left it.
TEST(JinyiweiKit, SlashesAreReckonedAtTheCastAndHoldTheMonsterLongerThanTheyLast) {
    SkillFight f("锦衣卫");
    f.s()._sleeve_arrow_damage_stacks = 2;
    f.rng.push({0.5, 0.1, 0.5}); // only the second slash is a crit
    f.s()._player_crit_rate = 20.0;
    f.tap("skill2");
    const auto& q = f.s().skills._skill2_pending_damages;
    ASSERT_EQ(q.size(), 3u);
    // The first carries the sleeve arrows (+50 %): 90 × 1.5 × 1.5.
    EXPECT_EQ(q[0].damage, 202);
    EXPECT_EQ(q[1].damage, 243); // 90 × 1.8 × 1.5
    EXPECT_EQ(q[2].damage, 189);
    EXPECT_DOUBLE_EQ(q[0].time, 10.0);
    EXPECT_DOUBLE_EQ(q[1].time, 11.6);
    EXPECT_DOUBLE_EQ(q[2].time, 13.2);
    EXPECT_EQ(q[0].slash_message, "一斩，破空！");
    EXPECT_EQ(q[1].slash_message, "二斩，破势！");
    EXPECT_EQ(q[2].slash_message, "三斩，止息！");
    EXPECT_EQ(q[1].crit_text, " [color=red]暴击[/color]!");
    EXPECT_EQ(q[0].crit_text, "");
    EXPECT_EQ(f.s()._sleeve_arrow_damage_stacks, 0);
    // The hold ends 5.3 s after the cast, 2.1 s later than the last slash at 13.2.
    EXPECT_DOUBLE_EQ(f.s()._monster_disabled_by_skill2_until, 15.3);
}

TEST(JinyiweiKit, TrueDamageWindowsAreReplacedAndTheTapPausesRegeneration) {
    SkillFight f("锦衣卫", robe_at_30);
    f.press("skill3");
    EXPECT_EQ(f.s()._true_damage_end_time, 20.0);
    EXPECT_EQ(f.s().skills._no_regen_until, 20.0);
    // A long press released 3 s later: 5 s of true damage from then, not the 7 left; the
    // pause stays.
    f.s()._battle_timer = 12.0;
    f.resource() = 30.0;
    f.press("skill3", 1.0);
    EXPECT_EQ(f.s()._true_damage_end_time, 18.0);
    EXPECT_EQ(f.s().skills._no_regen_until, 20.0);
    EXPECT_FALSE(f.s().skills._skill3_is_long_press);
    // The relic heard both third skills with their multipliers.
    ASSERT_EQ(f.relic->skill_uses.size(), 2u);
    // 4 and 8 are the factors behind the 360 and 720 damage in the table.
    EXPECT_EQ(f.relic->skill_uses[0], std::make_pair(std::string("skill_3"), 4.0));
    EXPECT_EQ(f.relic->skill_uses[1], std::make_pair(std::string("skill_3"), 8.0));
}

TEST(JinyiweiKit, ARefusedLongPressKeepsItsFlagUntilTheNextRelease) {
    SkillFight f("锦衣卫");
    f.press("skill3", 1.2);
    EXPECT_TRUE(f.s().skills._skill3_is_long_press);
    EXPECT_EQ(f.last_used("skill3"), -999.0);
    // Held for no time, this is a tap; it needs no robe and finds the opening 15 tokens still
    // there.
    f.press("skill3");
    EXPECT_FALSE(f.s().skills._skill3_is_long_press);
    EXPECT_TRUE(f.cooled_down_from_now("skill3"));
}

// Tokens come from two sources: 1 every 2.5 s, which the tap stops until 20, and 0.5 a second from
// 绣春刀, which goes on.
TEST(JinyiweiKit, RegenerationPausedByTheTapLeavesTheXiuchunBonus) {
    SkillFight f("锦衣卫");
    f.wear("主武器", "绣春刀", 100);
    f.press("skill3");
    ASSERT_EQ(f.resource(), 0.0);
    f.seconds(5.0);
    EXPECT_NEAR(f.resource(), 2.5, 1e-9); // only 0.5 a second from the 绣春刀
    // The clock reaches 23. With the pause over at 20, the first token falls at 22.5 and the next
    // is not due before 25, hence one; 13 s × 0.5 gives the other 6.5.
    f.seconds(8.0);
    // 0.5 a second all along, and its own +1 once the pause has ended and 2.5 s run.
    EXPECT_NEAR(f.resource(), 6.5 + 1.0, 1e-9);
}

} // namespace
} // namespace sy::test

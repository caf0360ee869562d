/*
 * Checks the skills and the normal attack of the 武士 by playing them in a scripted fight. Most of
 * it sits in one table, where a row gives the key, the length of the hold, the state set
 * beforehand and the random draws, then what the log, the resource and the battle state must show.
 * Two further tests cover what a single press can't: how a new cast or another blow acts on an
 * effect already started. The expected times follow from a battle clock that stands at 10 s when a
 * fight begins, with the length of a hold added to it.
 */
#include <gtest/gtest.h>

#include "skill_fight.h"

namespace sy::test {
namespace {

// Sets the 气 held before the key is pressed. A skill1 row expects its gain on top of this, so
// qi(1) ends at 2 when no weapon effect fires.
Set qi(double n) { return resource_at(n); }
// Assigns the whole bonuses value, so a bonus put there by an earlier setter in the same all(...)
// would be lost. The seconds come off the 3 s hold that a full skill1 needs: with 1.5 off, a hold
// of 1.5 s is already full.
Set charge_reduce(double seconds) {
    return [seconds](SkillFight& f) { f.hero.bonuses = {{"skill1_charge_time_reduce", seconds}}; };
}
// Puts the stacks straight into the player's buffs. A skill3 cast spends one of them, and the buff
// leaves the list with its last stack.
Set hearts(std::int64_t stacks) {
    return [stacks](SkillFight& f) { f.s()._player_buffs.set_stacks("剑心", stacks); };
}

// TAP and DRAW are the opening words of the two forms of skill1, so they tell which branch a hold
// has reached; MARKED goes with the full draw. The colour tags are part of the match, so
// recolouring a message breaks these rows as well.
const std::string TAP = "[color=blue]居合·一闪！[/color]";
const std::string DRAW = "[color=blue]居合凌冽，无息一击！[/color][color=red]破防[/color]";
const std::string MARKED = "[color=purple]风雪印记已附加，持续10秒[/color]";

TEST(WushiKit, ActionsTable) {
    // The first draw serves the blow, a second one the weapon's chance. Those chances are strict:
    // 野太刀 fires at 0.19 but not at 0.2, 血樱·落花 at 0.14 but not at 0.15. The charge limit includes
    // its own value: 3 s is full, 2.9 s is not. Crit damage starts from 50 %, so three 气 turn the
    // tap's 180 into 180 × (1 + 0.5 + 1.5) = 540, while the full draw ignores them and gives 200 ×
    // 1.5 = 300.
    const KitCase cases[] = {
        // 居合·一闪
        {.what = "a tap: the second formula, one 气",
         .key = "skill1",
         .draws = {0.5},
         .resource_after = 1.0,
         .lines = {TAP, "造成[color=gold]180[/color]伤害"},
         .not_lines = {MARKED}},
        {.what = "held 2.9 s is still a tap",
         .key = "skill1",
         .hold = 2.9,
         .draws = {0.5},
         .resource_after = 1.0,
         .lines = {TAP},
         .not_lines = {MARKED}},
        {.what = "held 3 s ignores defense and marks",
         .key = "skill1",
         .hold = 3.0,
         .draws = {0.5},
         .resource_after = 1.0,
         .lines = {DRAW, MARKED, "造成[color=gold]200[/color]伤害"},
         .not_lines = {TAP},
         .check = [](SkillFight& f) { EXPECT_EQ(f.s()._wind_snow_mark_end_time, 23.0); }},
        {.what = "打刀 fully charges at 2 s",
         .key = "skill1",
         .hold = 2.0,
         .set = weapon("打刀"),
         .draws = {0.5},
         .resource_after = 1.0,
         .lines = {DRAW}},
        {.what = "打刀 at 1.9 s",
         .key = "skill1",
         .hold = 1.9,
         .set = weapon("打刀"),
         .draws = {0.5},
         .resource_after = 1.0,
         .lines = {TAP}},
        {.what = "a broken 打刀 waits the full 3 s",
         .key = "skill1",
         .hold = 2.0,
         .set = weapon("打刀", 0),
         .draws = {0.5},
         .resource_after = 1.0,
         .lines = {TAP}},
        {.what = "打刀 with 2 s off: every release is full",
         .key = "skill1",
         .set = all({weapon("打刀"), charge_reduce(2.0)}),
         .draws = {0.5},
         .resource_after = 1.0,
         .lines = {DRAW}},
        {.what = "the reduction alone",
         .key = "skill1",
         .hold = 1.5,
         .set = charge_reduce(1.5),
         .draws = {0.5},
         .resource_after = 1.0,
         .lines = {DRAW}},
        {.what = "three 气 add 150 crit damage to the tap",
         .key = "skill1",
         .set = all({qi(3), crits}),
         .draws = {0.1},
         .resource_after = 3.0,
         .lines = {"造成[color=gold]540[/color]伤害 [color=red]暴击[/color]!"}},
        {.what = "but nothing to the full draw",
         .key = "skill1",
         .hold = 3.0,
         .set = all({qi(3), crits}),
         .draws = {0.1},
         .resource_after = 3.0,
         .lines = {"造成[color=gold]300[/color]伤害 [color=red]暴击[/color]!"}},
        {.what = "野太刀 doubles the gain below 0.2",
         .key = "skill1",
         .set = all({qi(1), weapon("野太刀")}),
         .draws = {0.5, 0.19},
         .resource_after = 3.0,
         .lines = {"[color=green]野太刀专属特技生效！额外获得1.0点气[/color]"}},
        {.what = "野太刀 at 0.2",
         .key = "skill1",
         .set = all({qi(1), weapon("野太刀")}),
         .draws = {0.5, 0.2},
         .resource_after = 2.0,
         .not_lines = {"野太刀"}},
        {.what = "the gain stops at the maximum",
         .key = "skill1",
         .set = all({qi(2.5), weapon("野太刀")}),
         .draws = {0.5, 0.0},
         .resource_after = 3.0},
        {.what = "剑豪阵羽织 holds five",
         .key = "skill1",
         .before_start =
             [](SkillFight& f) {
                 // Level and robe go into the record before the fight starts. The rows above stop
                 // at a maximum of 3 气; with the robe, 4 + 1 is kept as 5.
                 f.record.set("level", 30);
                 f.wear("服饰", "剑豪阵羽织");
             },
         .set = qi(4),
         .draws = {0.5},
         .resource_after = 5.0},
        // 龙槌闪
        {.what = "龙槌闪 unmarked",
         .key = "skill2",
         .draws = {0.5},
         .lines = {"[color=blue]龙槌——一闪！[/color]造成[color=gold]180[/color]伤害",
                   "造成[color=gold]180[/color]伤害"},
         .not_lines = {"流血"}},
        {.what = "龙槌闪 under the mark doubles and bleeds",
         .key = "skill2",
         .set = [](SkillFight& f) { f.s()._wind_snow_mark_end_time = 15.0; },
         .draws = {0.5},
         .lines = {"[color=blue]龙槌——一闪！[/color][color=purple]风雪印记触发！[/color]",
                   "造成[color=gold]360[/color]伤害，敌人[color=red]流血3秒[/color]",
                   "造成[color=gold]360[/color]伤害"},
         .check =
             [](SkillFight& f) {
                 // A percentage of maximum life per second: 2.0 means 2 %, not a doubling. The
                 // doubling is seen in the damage, 180 becoming 360.
                 EXPECT_EQ(f.s()._bleed_damage_percent, 2.0);
                 // Three seconds from the blow at 10 s. The mark's own end at 15 s plays no part
                 // in it.
                 EXPECT_EQ(f.s()._bleed_end_time, 13.0);
                 EXPECT_EQ(f.s()._wind_snow_mark_end_time, 15.0); // not used up
             }},
        // 心之一方
        {.what = "心之一方 spends the 气 before its own blow",
         .key = "skill3",
         .set = all({qi(3), crits}),
         .draws = {0.1},
         .lines = {"[color=blue]无我无相，心之一方！[/color]造成[color=gold]472[/color]伤害 "
                   "[color=red]暴击[/color]!",
                   "[color=purple]20秒内暴击伤害+80%，普攻冷却0.1秒[/color]",
                   "[color=red]每秒流失8%最大生命值[/color]"},
         .check =
             [](SkillFight& f) {
                 // The state lasts 20 s from the cast at 10 s. The cast's own blow gets neither
                 // the 80 crit damage it grants nor the 150 that three 气 would have given: 90 ×
                 // 3.5 × 1.5 = 472.5, logged as 472.
                 EXPECT_EQ(f.s()._no_self_end_time, 30.0);
                 EXPECT_EQ(f.s()._no_self_life_drain_percent, 8.0);
                 EXPECT_EQ(f.s()._no_self_crit_bonus, 80.0);
                 // An ASSERT, because the index on the next line would read past the end if no use
                 // had been recorded.
                 ASSERT_EQ(f.relic->skill_uses.size(), 1u);
                 EXPECT_EQ(f.relic->skill_uses[0].second, 3.5);
             }},
        {.what = "村正",
         .key = "skill3",
         .set = weapon("村正"),
         .draws = {0.5},
         .lines = {"[color=green]村正专属特技生效！无我状态持续时间+5秒，每秒流失4%最大生命值[/color]",
                   "[color=purple]25秒内暴击伤害+80%，普攻冷却0.1秒[/color]",
                   "[color=red]每秒流失4%最大生命值[/color]"}},
        {.what = "血樱·落花",
         .key = "skill3",
         .set = weapon("血樱·落花"),
         .draws = {0.5},
         .lines = {"[color=green]血樱·落花专属特技生效！无我状态持续时间+10秒，每秒流失2%"
                   "最大生命值，暴击伤害+120%[/"
                   "color]",
                   "[color=purple]30秒内暴击伤害+120%，普攻冷却0.1秒[/color]",
                   "[color=red]每秒流失2%最大生命值[/color]"}},
        {.what = "村正 with two 剑心: no life lost, the weapon line unchanged",
         .key = "skill3",
         .set = all({weapon("村正"), hearts(2)}),
         .draws = {0.5},
         .lines = {"[color=cyan]剑心护体！本次技能三不流失生命值！[/color]",
                   "[color=green]村正专属特技生效！无我状态持续时间+5秒，每秒流失4%最大生命值[/color]",
                   "[color=purple]25秒内暴击伤害+80%，普攻冷却0.1秒[/color]"},
         .not_lines = {"[color=red]每秒流失"},
         .check =
             [](SkillFight& f) {
                 // The 剑心 stack brings the drain down to 0 even though the 村正 line in the log
                 // still speaks of 4 %. The state decides what is lost, and the weapon's 5 extra
                 // seconds are kept.
                 EXPECT_EQ(f.s()._no_self_life_drain_percent, 0.0);
                 // find() gives nullptr once the last stack is gone, as the next row expects, so
                 // the pointer has to be checked before it is followed.
                 ASSERT_NE(f.s()._player_buffs.find("剑心"), nullptr);
                 EXPECT_EQ(f.s()._player_buffs.find("剑心")->stacks, 1);
             }},
        {.what = "the last 剑心 goes",
         .key = "skill3",
         .set = hearts(1),
         .draws = {0.5},
         .not_lines = {"[color=red]每秒流失"},
         .check = [](SkillFight& f) { EXPECT_EQ(f.s()._player_buffs.find("剑心"), nullptr); }},
        // The normal attack
        {.what = "the normal attack",
         .key = "normal_attack",
         .set = qi(2),
         .draws = {0.5},
         .resource_after = 2.0,
         .lines = {"刀光一闪，造成[color=gold]90[/color]伤害"}},
        {.what = "妖异 curses below 0.15",
         .key = "normal_attack",
         .set = weapon("血樱·落花"),
         .draws = {0.5, 0.14},
         .lines = {"[color=purple]血樱·落花妖异特技生效！诅咒敌人5秒，攻击力降低20%[/color]"},
         .check = [](SkillFight& f) { EXPECT_EQ(f.s()._curse_end_time, 15.0); }},
        {.what = "妖异 at 0.15",
         .key = "normal_attack",
         .set = weapon("血樱·落花"),
         .draws = {0.5, 0.15},
         .not_lines = {"妖异"}},
    };
    for (const KitCase& c : cases)
        run_kit_case("武士", c);
}

// The crit bonus counts for blows after the cast. A later cast overwrites the end time, the bonus
// and the drain; it neither adds to the old numbers nor keeps the better ones.
TEST(WushiKit, NoSelfCountsFromTheNextBlowAndANewCastReplacesIt) {
    SkillFight f("武士");
    // With this weapon the state lasts 20 + 10 s, so a cast at 10 s ends at 40, and the bonus is
    // 120 instead of 80.
    f.wear("主武器", "血樱·落花", 100);
    f.rng.push(0.5);
    f.press("skill3");
    ASSERT_EQ(f.s()._no_self_end_time, 40.0);
    // 120 more crit damage on the next blows: 90 × (1 + 1.7).
    f.s()._player_crit_rate = 100.0;
    // 0.1 is the draw of the blow, a sure crit at a rate of 100. 0.5 goes to the weapon's curse
    // and stays above its 0.15, so the curse does not fire.
    f.rng.push({0.1, 0.5});
    f.tap("normal_attack");
    EXPECT_TRUE(f.logged("刀光一闪，造成[color=gold]243[/color]伤害 [color=red]暴击[/color]!"));
    // A new cast with another weapon restarts it with its own numbers.
    f.wear("主武器", "无");
    // Past the first end at 40. Without a weapon the cast runs the plain 20 s, to 80, and the less
    // favourable numbers take over: the bonus falls from 120 to 80 and the drain rises from 2 to
    // 8.
    f.s()._battle_timer = 60.0;
    f.press("skill3");
    EXPECT_EQ(f.s()._no_self_end_time, 80.0);
    EXPECT_EQ(f.s()._no_self_crit_bonus, 80.0);
    EXPECT_EQ(f.s()._no_self_life_drain_percent, 8.0);
}

// Bleeding does not stack. A hammer under the mark moves the end to 3 s after itself, 15 + 3 = 18
// and then 17 + 3 = 20. Both blows count because the mark runs until 23 s and is not spent by the
// first.
TEST(WushiKit, EveryMarkedHammerRestartsTheBleedWhichRunsOnTheClock) {
    SkillFight f("武士");
    f.press("skill1", 3.0); // the mark, at 13 s until 23 s
    f.s()._battle_timer = 15.0;
    f.tap("skill2");
    EXPECT_EQ(f.s()._bleed_end_time, 18.0);
    f.s()._battle_timer = 17.0;
    f.tap("skill2");
    EXPECT_EQ(f.s()._bleed_end_time, 20.0);
    EXPECT_EQ(f.lines_containing("风雪印记触发"), 2);
    // 2 % of 10000 a second for 3 s (to within one 1/60 s rule step).
    const double before = f.s()._target_monster_hp;
    // Runs from 17 s to 21 s, past the end at 20, so the clock has to stop the bleed. Life was
    // read after both hammers, which keeps their own damage out of the difference. Had the first
    // bleed gone on beside the second until 18, about 800 would be lost instead of 600.
    f.seconds(4.0);
    EXPECT_NEAR(before - f.s()._target_monster_hp, 600.0, 200.0 / 60.0 + 0.5);
}

} // namespace
} // namespace sy::test

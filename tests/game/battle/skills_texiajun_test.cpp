/*
 * Checks the 特辖军 kit: a barrier made from defense, a lash that wears the monster down, and a field
 * that opens with a blow and a heal. Small setters write the live fight state, and the table hands
 * them to run_kit_case for one action per row. The tests below it cover several actions or elapsed
 * time: a second field, the lash's total loss, life drained inside the field, and a resource that
 * stays at 0.
 */
#include <gtest/gtest.h>

#include "skill_fight.h"

namespace sy::test {
namespace {

// Written over the state after set-up, so the barrier can be worked out from a known figure: ten
// times defense, 12 giving 120.
Set defense(std::int64_t d) {
    return [d](SkillFight& f) { f.s()._player_defense = d; };
}
Set barrier(double now, double max) {
    return [=](SkillFight& f) {
        f.s()._target_player_barrier = now;
        f.s()._player_max_barrier = max;
    };
}
Set life(double hp) {
    return [hp](SkillFight& f) { f.s()._target_player_hp = hp; };
}

const std::string STEEL = "[color=blue]钢铁之躯，无人能伤我！[/color]";

TEST(TexiajunKit, ActionsTable) {
    // The gain is added to the barrier left, and the maximum rises only when the sum passes it: 50
    // + 120 = 170 lifts 100 to 170, while 120 leaves 500 alone. With 黑铁战斧 the gain is 120 × 1.2 =
    // 144, so 194.
    auto barrier_is = [](double now, double max) {
        return [=](SkillFight& f) {
            EXPECT_EQ(f.s()._target_player_barrier, now);
            EXPECT_EQ(f.s()._player_max_barrier, max);
        };
    };
    // End times are 10 plus the duration: 18 for the plain 8 s, 25 and 26 for the weapons that add
    // 7 and 8.
    auto field_ends = [](double end) {
        return [=](SkillFight& f) { EXPECT_EQ(f.s()._fear_realm_end_time, end); };
    };
    // No row sets a resource, and each expects its action to run and leave 0. Skill 1 takes no
    // draw, the others one for the crit. Factors on the base of 90 are 2 for skill 2 and 3 for
    // skill 3.
    const KitCase cases[] = {
        // 钢铁之躯
        {.what = "defense 12 gives 120",
         .key = "skill1",
         .set = all({defense(12), barrier(50, 100)}),
         .lines = {STEEL, "获得[color=gold]120[/color]屏障值！"},
         .not_lines = {"黑铁战斧"},
         .check = barrier_is(170, 170)},
        {.what = "黑铁战斧 adds a fifth",
         .key = "skill1",
         .set = all({defense(12), barrier(50, 100), weapon("黑铁战斧")}),
         .lines = {"[color=green]黑铁战斧专属特技生效，屏障值+20%[/color]",
                   "获得[color=gold]144[/color]屏障值！"},
         .check = barrier_is(194, 194)},
        {.what = "the bar's maximum never shrinks",
         .key = "skill1",
         .set = all({defense(12), barrier(0, 500)}),
         .check = barrier_is(120, 500)},
        // 沙皇之鞭
        {.what = "沙皇之鞭 tears for 3 s",
         .key = "skill2",
         .draws = {0.5},
         .lines = {"[color=blue]皇家威严，策之以鞭！[/color]造成[color=gold]180[/color]伤害",
                   "[color=red]撕裂敌人！每秒损失3%最大生命值[/color]"},
         .not_lines = {"惩戒之斧"},
         .check =
             [](SkillFight& f) {
                 EXPECT_EQ(f.s()._monster_whip_end_time, 13.0);
                 EXPECT_EQ(f.s()._monster_whip_damage_percent, 3.0);
             }},
        {.what = "惩戒之斧 makes it 6 s",
         .key = "skill2",
         .set = weapon("惩戒之斧"),
         .draws = {0.5},
         .lines = {"[color=green]惩戒之斧专属特技生效！沙皇之鞭持续时间+3秒[/color]"},
         .check = [](SkillFight& f) { EXPECT_EQ(f.s()._monster_whip_end_time, 16.0); }},
        // 血色红场
        {.what = "血色红场 near full life still announces the whole half",
         .key = "skill3",
         .set = life(900),
         .draws = {0.5},
         .lines = {"[color=blue]血色红场，恐惧领域展开！[/color]造成[color=gold]270[/color]伤害",
                   "恢复[color=gold]500[/color]点生命值！",
                   "[color=red]恐惧领域！8秒内怪物攻击力-20%[/color]"},
         .check =
             [field_ends](SkillFight& f) {
                 EXPECT_EQ(f.s()._target_player_hp, 1000.0);
                 field_ends(18.0)(f);
                 ASSERT_EQ(f.relic->skill_uses.size(), 1u);
                 EXPECT_EQ(f.relic->skill_uses[0].second, 3.0);
             }},
        {.what = "the field it opens does not count for its own blow",
         .key = "skill3",
         .set = all({life(100), crits}),
         .draws = {0.1},
         .lines = {"[color=blue]血色红场，恐惧领域展开！[/color]造成[color=gold]405[/color]伤害 "
                   "[color=red]暴击[/color]!"},
         .check = [](SkillFight& f) { EXPECT_EQ(f.s()._target_player_hp, 600.0); }},
        {.what = "裁决·轻语: 15 s",
         .key = "skill3",
         .set = weapon("裁决·轻语"),
         .draws = {0.5},
         .lines = {"[color=green]裁决·轻语专属特技生效，恐惧领域持续时间+7秒[/color]",
                   "[color=red]恐惧领域！15秒内怪物攻击力-20%[/color]"},
         .check = field_ends(25.0)},
        {.what = "沙皇鞭刃: 16 s",
         .key = "skill3",
         .set = weapon("沙皇鞭刃"),
         .draws = {0.5},
         .lines = {"[color=green]沙皇鞭刃专属特技生效，恐惧领域持续时间+8秒[/color]",
                   "[color=red]恐惧领域！16秒内怪物攻击力-20%[/color]"},
         .check = field_ends(26.0)},
        {.what = "a broken 沙皇鞭刃: 8 s",
         .key = "skill3",
         .set = weapon("沙皇鞭刃", 0),
         .draws = {0.5},
         .not_lines = {"专属特技"},
         .check = field_ends(18.0)},
        // The normal attack
        {.what = "重器出击",
         .key = "normal_attack",
         .draws = {0.5},
         .lines = {"[color=blue]重器出击[/color]造成[color=gold]90[/color]伤害"}},
        {.what = "the field's 80 crit damage",
         .key = "normal_attack",
         .set = all({crits,
                     [](SkillFight& f) {
                         // 70 plus the field's 80 is 150, so the crit deals 90 × 2.5 = 225. In the
                         // row where skill 3 opens the field itself, its crit stays at 270 × 1.5 =
                         // 405.
                         f.s()._player_crit_damage = 70.0;
                         f.s()._fear_realm_end_time = 20.0;
                     }}),
         .draws = {0.1},
         .lines = {"[color=blue]重器出击[/color]造成[color=gold]225[/color]伤害 [color=red]暴击[/color]!"}},
    };
    for (const KitCase& c : cases)
        run_kit_case("特辖军", c);
}

// A new field replaces the end time and adds nothing of the old one: 25.5 + 8 = 33.5, where
// extending from 26 would give 34.
TEST(TexiajunKit, ASecondFieldRestartsWithItsOwnDuration) {
    SkillFight f("特辖军");
    f.wear("主武器", "沙皇鞭刃", 100);
    f.press("skill3");
    ASSERT_EQ(f.s()._fear_realm_end_time, 26.0);
    f.wear("主武器", "无");
    f.s()._battle_timer = 25.5; // inside the field, its cooldown of 15 s done
    f.press("skill3");
    EXPECT_EQ(f.s()._fear_realm_end_time, 33.5);
}

TEST(TexiajunKit, TheLashTearsThreePercentASecond) {
    for (const bool axe : {false, true}) {
        SCOPED_TRACE(axe ? "惩戒之斧" : "bare");
        SkillFight f("特辖军");
        if (axe) f.wear("主武器", "惩戒之斧", 100);
        f.tap("skill2");
        // Read after the blow, so that only the tearing is counted.
        const double before = f.s()._target_monster_hp;
        // Longer than either window, so the loss has stopped on its own by the end.
        f.seconds(8.0);
        // 300 of 10000 a second, for 3 s or 6 s (to within one 1/60 s rule step).
        EXPECT_NEAR(before - f.s()._target_monster_hp, axe ? 1800.0 : 900.0, 300.0 / 60.0 + 0.5);
    }
}

// The heal is a fifth of the damage cut to a whole number: 90 gives 18; attack 14 on defense 10
// deals 4, whose fifth is 0.8, and that leaves nothing to heal or log.
TEST(TexiajunKit, TheNormalAttackDrinksLifeOnlyInsideTheField) {
    struct Case {
        const char* what;
        std::int64_t attack;
        double field_end;
        const char* line; // nullptr: nothing healed, nothing logged
        double hp_after;
    };
    const Case cases[] = {
        {"a fifth of 90 inside the field", 100, 20.0, "[color=green]恐惧领域吸血！恢复18生命值[/color]",
         518.0},
        {"nothing outside it", 100, 0.0, nullptr, 500.0},
        {"a blow of 4 drinks nothing", 14, 20.0, nullptr, 500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillFight f("特辖军");
        f.s()._target_player_hp = 500.0;
        f.s()._player_attack = c.attack;
        // The clock is at 10, so an end of 20 means inside the field and 0 means it is closed.
        f.s()._fear_realm_end_time = c.field_end;
        f.tap("normal_attack");
        EXPECT_EQ(f.s()._target_player_hp, c.hp_after);
        EXPECT_EQ(f.lines_containing("恐惧领域吸血"), c.line ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(f.logged(c.line));
        }
    }
}

// Uses all four keys in one fight; the resource must stay at 0 and the snapshot must offer an
// empty line for it.
TEST(TexiajunKit, BloodRageIsNeverRaisedByTheKit) {
    SkillFight f("特辖军");
    for (const char* key : {"skill1", "skill2", "skill3", "normal_attack"})
        f.use(key);
    EXPECT_EQ(f.resource(), 0.0);
    EXPECT_EQ(f.engine->snapshot().resource_line, "");
}

} // namespace
} // namespace sy::test

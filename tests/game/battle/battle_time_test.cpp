// Times on the battle clock that end on an exact number of 1/60 s steps are reached in that
// step, whatever frame they started on: the clock's sum of steps falls a hair short of the
// exact time on most start frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/battle/battle_time.h"
#include "skill_fight.h"

namespace sy::test {
namespace {

constexpr int START_FRAMES[] = {1, 6, 7, 29, 61, 100, 377};

struct TimedCase {
    const char* what;
    const char* profession;
    Set before_start;
    int frames;                                     // steps between the two moments
    std::function<void(SkillFight&)> first, second; // the act, and the one that much later
    std::function<void(SkillFight&)> check;         // what the second must have done
};

void step_frames(SkillFight& f, int n) {
    for (int i = 0; i < n; ++i)
        f.engine->step(1.0 / 60.0);
}

TEST(BattleTime, AnExactStepCountIsReachedFromAnyStartFrame) {
    const TimedCase cases[] = {
        {"a normal attack 1.0 s after the last",
         "锦衣卫",
         {},
         60,
         [](SkillFight& f) { f.tap("normal_attack"); },
         [](SkillFight& f) { f.tap("normal_attack"); },
         [](SkillFight& f) {
             EXPECT_TRUE(f.cooled_down_from_now("normal_attack")) << "the second was refused";
         }},
        {"柳叶飞刀袋 thrown 5.0 s after the last", "锦衣卫",
         [](SkillFight& f) {
             f.record.edit("equipment", [&](json& member) {
                 member["equipped"]["副武器"] = {"柳叶飞刀袋", "无", "无"};
             });
         },
         300,
         [](SkillFight& f) {
             f.engine->toggle_sub_weapons();
             f.s().sub_weapons._sub_weapon_cooldowns["柳叶飞刀袋"] = -999.0;
             f.engine->use_sub_weapon(0);
         },
         [](SkillFight& f) { f.engine->use_sub_weapon(0); },
         [](SkillFight& f) {
             EXPECT_EQ(f.lines_containing("冷却中"), 0);
             EXPECT_EQ(f.s().sub_weapons._sub_weapon_quantities["柳叶飞刀袋"], 13);
         }},
        {"居合·一闪 held 3.0 s",
         "武士",
         {},
         180,
         [](SkillFight& f) { f.engine->skill_down("skill1"); },
         [](SkillFight& f) { f.engine->skill_up("skill1"); },
         [](SkillFight& f) {
             EXPECT_EQ(f.lines_containing("居合凌冽，无息一击！"), 1) << "taken as a plain draw";
             EXPECT_EQ(f.vibrations(), 1) << "the full charge is felt";
         }},
        {"鸳鸯断魂 held 1.0 s", "锦衣卫",
         [](SkillFight& f) {
             f.record.set("level", 30);
             f.wear("服饰", "飞鱼锦绣袍", 500);
         },
         60, [](SkillFight& f) { f.engine->skill_down("skill3"); },
         [](SkillFight& f) { f.engine->skill_up("skill3"); },
         [](SkillFight& f) { EXPECT_EQ(f.lines_containing("（长按）"), 1) << "taken as a tap"; }},
    };
    for (const TimedCase& c : cases) {
        for (const int start : START_FRAMES) {
            SCOPED_TRACE(std::string(c.what) + ", from frame " + std::to_string(start));
            SkillFight f(c.profession, c.before_start);
            f.s()._battle_timer = 0.0;
            step_frames(f, start);
            c.first(f);
            step_frames(f, c.frames);
            c.second(f);
            c.check(f);
        }
    }
}

// The allowance never makes a time count a step early.
TEST(BattleTime, OneStepShortIsNotReached) {
    double t = 0.0;
    for (int i = 0; i < 29; ++i)
        t += 1.0 / 60.0;
    const double start = t;
    for (int i = 0; i < 179; ++i)
        t += 1.0 / 60.0;
    EXPECT_FALSE(battle_time::elapsed(t, start, 3.0));
    EXPECT_TRUE(battle_time::before(t, start + 3.0));
    t += 1.0 / 60.0;
    EXPECT_TRUE(battle_time::elapsed(t, start, 3.0));
    EXPECT_TRUE(battle_time::reached(t, start + 3.0));
}

} // namespace
} // namespace sy::test

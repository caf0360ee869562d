/*
 * Fights a single table-made monster with the battle engine and checks when its actions come, what
 * they log and what state they leave. Some tests let the clock run and read the log lines with the
 * times they came at; others set the timer and the monster's timestamps by hand and call one
 * engine step directly. Chance is fixed by queueing draws beforehand, so a test that queues
 * differing draws depends on the order in which the engine takes them. Life exists twice, as a
 * target value that blows change and as a shown value that follows it, so tests that set a
 * monster's life write both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A fight against one monster whose blows do 4 damage (attack 49 against defense 45),
// never crit and, with every draw at 0.99, are never offered a parry.
struct MonsterFight : BattleFixture {
    // The monster's entry must be in the table and its name in the record before start(). The
    // extra keys are merged last and win over the defaults: {"attack", 100} replaces 49 while hp
    // stays 1000.
    explicit MonsterFight(const std::string& name, json extra = json::object()) {
        json entry = {{"name", name}, {"hp", 1000}, {"attack", 49}, {"defense", 10}};
        entry.update(extra);
        monsters.table[name] = entry;
        record.set("battle_monster", {{"name", name}, {"level", 5}});
        in_reach();
        start();
        engine->drain_events(); // the opening lines
    }
    // Queues one value many times over, so a test need not know how many draws each action takes
    // or in what order.
    void draws(double v, int n = 4000) {
        for (int i = 0; i < n; ++i)
            rng.push(v);
    }
    // Steps frame by frame, keeping each new log line with the clock it came at.
    std::vector<std::pair<double, std::string>> run(double seconds) {
        std::vector<std::pair<double, std::string>> out;
        // Rounds to whole frames, so a length given as a fraction still lands exactly: 72.5 s is
        // 4350 steps, 8.0 - 1.0 / 60.0 is 479 and 1.0 / 60.0 is a single step.
        const int n = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < n; ++i) {
            // The log is read after each single step, so a line carries the clock of the frame
            // that produced it. Stepping further before reading would blur the times.
            engine->step(1.0 / 60.0);
            for (const std::string& l : log_events())
                out.emplace_back(s()._battle_timer, l);
        }
        return out;
    }
};

// The whole seconds at which lines containing text came.
std::vector<int> times_of(const std::vector<std::pair<double, std::string>>& lines, const std::string& text) {
    // Rounding to the nearest second absorbs the error of summed frames: 3.99 and 4.02 both give
    // 4. Repeats are kept, so two ghosts striking in the same second give that second twice.
    std::vector<int> out;
    for (const auto& [t, l] : lines)
        if (l.find(text) != std::string::npos) out.push_back(static_cast<int>(std::lround(t)));
    return out;
}

// Both ends count: every(4, 72, 4) gives 4, 8 and so on up to 72, eighteen values. The step must
// be positive, or the loop would not end.
std::vector<int> every(int from, int to, int step) {
    std::vector<int> out;
    for (int t = from; t <= to; t += step)
        out.push_back(t);
    return out;
}

// Each row gets a fresh fight of 72.5 s. The half second past 72 leaves room for an action that
// comes a frame late, yet ends before one due at 73. The lists are compared whole, so an extra
// action fails a row just as a missing one does.
TEST(MonsterAi, CadencesByName) {
    struct Case {
        const char* monster;
        const char* line; // what one action logs when it lands
        std::vector<int> at;
    };
    const Case cases[] = {
        // 土匪's skill 1 goes to the parry and lands with its own line when not offered.
        {"土匪", "土匪劈砍", every(4, 72, 4)},
        {"土匪", "怪物强力技能！造成", {20, 40, 60}},
        {"土匪", "[color=yellow]土匪[/color]攻击", every(1, 72, 1)},
        {"反叛军", "反叛军拿出火铳", {60}},
        {"毒蛇", "毒蛇缠绕", every(15, 72, 15)},
        {"毒蛇", "毒蛇放毒", {20, 40, 60}},
        {"凑企鹅", "企鹅咒", every(10, 72, 10)},
        // A name without rules of its own: the plain row, everything at once.
        {"野狼", "怪物技能！造成", every(4, 72, 4)},
        {"野狼", "怪物强力技能！造成", {20, 40, 60}},
        {"野狼", "[color=yellow]野狼[/color]攻击", every(1, 72, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.monster) + " " + c.line);
        MonsterFight f(c.monster);
        f.draws(0.99);
        EXPECT_EQ(times_of(f.run(72.5), c.line), c.at);
    }
}

// The stun covers 15.5 s to 23.5 s, in which skill 1 and the blow fall due at 16 and skill 2 at
// 20. On release each comes once, in the order skill 2, skill 1, blow. The beats missed meanwhile,
// such as the blows of 17 to 23, are not made up, hence exactly three lines.
TEST(MonsterAi, OverdueActionsRunInOrderInTheFirstFreeTurn) {
    MonsterFight f("土匪");
    f.draws(0.99);
    f.run(15.5);
    f.s()._monster_stunned_until = 23.5;
    // Up to the step before the stun's end: the step that reaches 23.5 s is free.
    const auto held = f.run(8.0 - 1.0 / 60.0);
    EXPECT_TRUE(times_of(held, "土匪").empty()) << "a stunned monster does nothing";
    const auto lines = f.run(1.0 / 60.0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].second.find("怪物强力技能"), std::string::npos);
    EXPECT_NE(lines[1].second.find("土匪劈砍"), std::string::npos);
    EXPECT_NE(lines[2].second.find("[color=yellow]土匪[/color]攻击"), std::string::npos);
}

// A pending parry stops the monster's own actions, while its ghosts keep their own rhythm. The
// attack timestamp staying at 0 shows that the held turns do not count as taken. Two ghosts over
// 25 s give 50 blows.
TEST(MonsterAi, APendingParryHoldsTheMonsterButNotItsGhosts) {
    MonsterFight f("山贼");
    BattleState& s = f.s();
    f.engine->_xi_summon_ghosts();
    ASSERT_EQ(s.monster_ai._summons.size(), 2u);
    s.parry._parry_active = true; // a cue that never opens
    f.draws(0.5);
    const auto lines = f.run(25.0);
    EXPECT_TRUE(times_of(lines, "山贼").empty());
    EXPECT_EQ(s._player_poison_arrow_end_time, 0.0) << "no arrow while held";
    EXPECT_EQ(s.monster_ai._monster_last_attack_time, 0.0);
    EXPECT_EQ(times_of(lines, "[color=yellow]野鬼[/color]一击").size(), 50u) << "two ghosts, once a second";
}

TEST(MonsterAi, AtMostTwoGhostsLive) {
    MonsterFight f("希", {{"attack", 100}, {"defense", 50}, {"shield", 30}});
    BattleState& s = f.s();
    f.engine->_xi_summon_ghosts();
    ASSERT_EQ(s.monster_ai._summons.size(), 2u);
    // This reference points into the summon vector and would dangle if a later summoning made the
    // vector grow, so it is read only before the next skill call.
    const Summon& g = s.monster_ai._summons[0];
    EXPECT_EQ(g.name, "野鬼");
    // A ghost gets four fifths of its summoner: life 1000 gives 800, shield 30 gives 24, attack
    // 100 gives 80 and defense 50 gives 40.
    EXPECT_EQ(g.hp, 800.0);
    EXPECT_EQ(g.shield, 24.0);
    EXPECT_EQ(g.attack, 80);
    EXPECT_EQ(g.defense, 40);
    EXPECT_EQ(s.monster_ai._summons[1].id, 2);

    // With two alive the summoning only refuses.
    s._battle_timer = 30.0;
    // The refusal must come before a parry is started, because losing that parry is what brings
    // the ghosts.
    f.engine->_monster_skill1();
    EXPECT_FALSE(s.parry._parry_active);
    EXPECT_EQ(f.lines_containing("已有2只鬼魂存活，不再召唤！"), 1);

    // One killed: a lost summoning brings one more and says so.
    s.monster_ai._summons[0].hp = 0.0;
    // A life of zero is enough for a ghost to count as dead, though nothing has removed its entry.
    // With one still alive the skill goes ahead, and the loss fills only the gap: 2 - 1 = 1.
    f.engine->_monster_skill1();
    ASSERT_TRUE(s.parry._parry_active);
    s.parry._parry_window_end_time = s._battle_timer; // the window runs out at once
    f.engine->_update_parry_ui();
    EXPECT_EQ(s.monster_ai.living_summons(), 2u);
    EXPECT_EQ(f.lines_containing("召唤了1只野鬼！"), 1);
}

// These cases fit a chance of 140 less the evasion, held between 5 and 95: evasion 100 gives 40,
// evasion 0 gives 140 and is cut to 95, evasion 300 is raised to 5. A draw equal to the chance
// still hits, which the pairs 0.40 and 0.401 pin down.
TEST(MonsterAi, GhostHitChanceFollowsTheHerosEvasion) {
    struct Case {
        const char* evasion;
        double draw;
        bool hits;
    };
    const Case cases[] = {
        {"45 %", 0.95, true},  {"45 %", 0.951, false},  {"0 %", 0.951, false}, // capped at 95
        {"135 %", 0.05, true}, {"135 %", 0.051, false}, {"300 %", 0.05, true}, // floored at 5
        {"100 %", 0.40, true}, {"100 %", 0.401, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.evasion) + " " + std::to_string(c.draw));
        MonsterFight f("希", {{"attack", 100}});
        f.hero.sheet["闪避"] = c.evasion;
        f.engine->_xi_summon_ghosts();
        // With one ghost left, the draw under test decides exactly one blow and so one line. A
        // second ghost would take draws of its own.
        f.s().monster_ai._summons.resize(1);
        f.s()._battle_timer = 5.0;
        f.rng.push({c.draw, 0.99});
        // The exact result is 80 - 22.5 = 57.5, and the line shows 57, so the fraction is dropped
        // and not rounded up.
        f.engine->_process_summon_attack(0.0);
        // 80 attack less half of defense 45: 57.
        EXPECT_EQ(f.lines_containing("[color=yellow]野鬼[/color]一击，造成[color=red]57[/color]伤害！"),
                  c.hits ? 1 : 0);
        EXPECT_EQ(f.lines_containing("[color=yellow]野鬼[/color]失手"), c.hits ? 0 : 1);
    }
}

// The last tick was at 9.0, the clock stands at 10.0 and the hunger lasts until 12.0, so one tick
// is due. It takes 50 from a life of 40 and must end the fight by itself, without a blow from the
// hero. Which popup follows depends on the drops, so either is accepted.
TEST(MonsterAi, AHungerTickCanWinTheFight) {
    MonsterFight f("凑企鹅");
    BattleState& s = f.s();
    f.draws(0.99);
    s._battle_timer = 10.0;
    s._monster_hunger_until = 12.0;
    s.monster_ai._penguin_hunger_last_damage_time = 9.0;
    s._target_monster_hp = s._monster_hp = 40.0; // a tick takes 50
    f.engine->_process_monster_attack(0.0);
    EXPECT_FALSE(s._battle_active);
    EXPECT_EQ(s._monster_hp, 0.0);
    EXPECT_TRUE(s.popups._show_no_drop_popup || s.popups._show_drop_reward_popup) << "the victory step ran";
}

TEST(MonsterAi, MechanismsComeOnTheirPeriods) {
    {
        MonsterFight f("凑企鹅");
        f.draws(0.5); // every hunger roll succeeds, no blow is offered a parry
        const auto lines = f.run(51.0);
        EXPECT_EQ(times_of(lines, "凑企鹅饿得"), std::vector<int>{30});
        EXPECT_EQ(times_of(lines, "缩进石甲"), std::vector<int>{50});
        // The clock is a sum of many 1/60 steps, so end times are compared with a tolerance. The
        // shell comes at 50 and lasts 5 s.
        EXPECT_NEAR(f.s()._monster_invincible_until, 55.0, 1e-6);
        // Four ticks of 50 on a life of 1000, no more.
        EXPECT_EQ(f.s()._target_monster_hp, 800.0);
    }
    {
        MonsterFight f("铁面千户");
        f.draws(0.99);
        const auto lines = f.run(41.0);
        EXPECT_EQ(times_of(lines, "我，就是你的囚笼！"), std::vector<int>{40});
        // The cage works through a flag that makes the hero's next attack miss. It is still set
        // here, one second after the line at 40.
        EXPECT_TRUE(f.s()._player_next_attack_miss);
    }
    {
        MonsterFight f("疫鬼");
        f.draws(0.99);
        // The immunity absorbs one mark and is then spent: the mark at 30 is turned away, the one
        // at 60 lands and runs 5 s, to 65.
        f.s()._player_plague_immune = true;
        const auto lines = f.run(61.0);
        EXPECT_EQ(times_of(lines, "免疫效果抵挡了瘟疫标记"), std::vector<int>{30});
        EXPECT_EQ(times_of(lines, "施加瘟疫标记"), std::vector<int>{60});
        EXPECT_NEAR(f.s()._player_plague_end_time, 65.0, 1e-6);
    }
}

TEST(MonsterAi, PlagueGhostsMarkedSkillHitsHarder) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        MonsterFight f("疫鬼", {{"attack", 145}}); // base 100 against defense 45
        f.s()._battle_timer = 20.0;
        // The mark is judged by its end time against the clock: 21.0 lies ahead of 20.0, so it is
        // running. Unmarked, the base of 145 - 45 = 100 becomes 220; marked, it becomes 371.
        if (marked) f.s()._player_plague_end_time = 21.0;
        f.rng.push({0.0, 0.99}); // no crit, no parry offered
        f.engine->_monster_skill1();
        EXPECT_EQ(f.lines_containing(marked ? "疫病攻击，造成[color=red]371[/color]伤害！"
                                            : "疫病攻击，造成[color=red]220[/color]伤害！"),
                  1);
    }
}

// The bound is strict: at 100 of 1000 nothing happens, and the skill's timestamp stays at 0, so a
// refused heal does not use up its turn. At 99 it heals 200, giving 299, and only then is the time
// noted.
TEST(MonsterAi, BirdDoctorHealsOnlyWhenNearlyDead) {
    MonsterFight f("鸟嘴医生");
    BattleState& s = f.s();
    s._battle_timer = 80.0;
    s._monster_hp = s._target_monster_hp = 100.0; // exactly a tenth
    f.engine->_monster_skill3();
    EXPECT_EQ(s._target_monster_hp, 100.0);
    EXPECT_EQ(s.monster_ai._monster_last_skill3_time, 0.0);
    s._monster_hp = s._target_monster_hp = 99.0;
    f.engine->_monster_skill3();
    EXPECT_EQ(s._target_monster_hp, 299.0);
    EXPECT_EQ(f.lines_containing("医者！鸟嘴医生恢复200生命值！"), 1);
    EXPECT_EQ(s.monster_ai._monster_last_skill3_time, 80.0);
}

// Both monsters have a stun chance of 100. The blow of 希 lands at once and stuns; that of 土匪 is
// handed to the parry first and lands only because none is offered, and that path brings no stun.
TEST(MonsterAi, OnlyBlowsThatLandAtOnceStun) {
    for (const char* name : {"希", "土匪"}) {
        SCOPED_TRACE(name);
        MonsterFight f(name, {{"stun_chance", 100}});
        f.draws(0.99);
        f.run(1.0);
        const bool lands_at_once = std::string(name) == "希";
        EXPECT_EQ(f.s()._player_stunned, lands_at_once);
        EXPECT_EQ(f.lines_containing("[color=red]\"该死！头好晕。\"[/color]"), lands_at_once ? 1 : 0);
    }
}

TEST(MonsterAi, FearRealmSparesTheStun) {
    MonsterFight f("野狼", {{"stun_chance", 100}});
    f.record.set("profession", "特辖军");
    // The realm ends at 100.0, far beyond the one second fought. With a stun chance of 100 the
    // stun is sure to be tried, so the immunity line has to appear.
    f.s()._fear_realm_end_time = 100.0;
    f.draws(0.99);
    f.run(1.0);
    EXPECT_FALSE(f.s()._player_stunned);
    EXPECT_EQ(f.lines_containing("恐惧领域生效，免疫眩晕！"), 1);
}

// The new poison neither adds to the old one nor extends it: the end is 20 + 5 = 25, not 21 + 5 =
// 26, and the damage is 20 a second, not 27.
TEST(MonsterAi, SnakePoisonReplacesARunningOne) {
    MonsterFight f("毒蛇");
    BattleState& s = f.s();
    s._battle_timer = 20.0;
    s._player_poison_end_time = 21.0;
    s._player_poison_damage_per_second = 7;
    f.engine->_monster_skill2();
    EXPECT_DOUBLE_EQ(s._player_poison_end_time, 25.0);
    EXPECT_EQ(s._player_poison_damage_per_second, 20);
    EXPECT_EQ(f.lines_containing("毒蛇放毒！造成4伤害！你中了蛇毒！"), 1);
}

// Two seconds at full life prove that the fight goes on by itself. After the life falls to 299 of
// 1000, the very next step ends it, without waiting for a further blow.
TEST(MonsterAi, PigeonEndsOnItsTurnOnceItsLifeIsLow) {
    MonsterFight f("鸠鸠");
    BattleState& s = f.s();
    f.draws(0.99);
    f.run(2.0);
    ASSERT_TRUE(s._battle_active);
    s._monster_hp = s._target_monster_hp = 299.0; // below 30 %
    f.run(1.0 / 60.0);
    EXPECT_FALSE(s._battle_active);
    EXPECT_TRUE(s.monster_ai._pigeon_end_triggered);
    EXPECT_TRUE(s.popups._show_pigeon_end_popup);
}

TEST(MonsterAi, PigeonsStrikeTakesAThirdOfLife) {
    MonsterFight f("鸠鸠");
    BattleState& s = f.s();
    f.draws(0.99);
    s._battle_timer = 60.0;
    // Marks the blow and the first two skills as just used, so that only the strike due at 60 s
    // can act. It takes 300 of the hero's 1000 life, leaving 700.
    s.monster_ai._monster_last_attack_time = s.monster_ai._monster_last_skill1_time =
        s.monster_ai._monster_last_skill2_time = 60.0;
    f.engine->_process_monster_attack(0.0);
    EXPECT_EQ(s._target_player_hp, 700.0);
    EXPECT_EQ(f.lines_containing("夺走你300点生命"), 1);
}

} // namespace
} // namespace sy::test

/*
 * Checks how the battle engine takes skill input: which keys it accepts, when a use counts, and
 * what each use leaves in cooldowns, resource, vibration and log. The tests prepare a hero, start
 * a fight, then write battle state directly and move _battle_timer by hand, so timing is exact and
 * needs no real waiting. A skill takes a press and a release, and the release decides what
 * happens; held presses are also examined by _update_ui, while queued slashes land as frames run.
 * Outcomes are read back mainly from last_used stamps and exact log lines, so changing a log text
 * breaks tests here. The fight clock stands at 10.0 when a SkillFight is ready, which is why many
 * expected times are counted from 10.
 */
#include <gtest/gtest.h>

#include "skill_fight.h"

namespace sy::test {
namespace {

TEST(SkillControls, CooldownsAtSetUp) {
    struct Case {
        const char* what;
        const char* profession;
        json bonuses;
        // Unlike the skill bonuses, which are plain numbers, this reduction reaches the engine as
        // sheet text with a unit, so "0.4 秒" has to be read as 0.4 to give 1.0 - 0.4 = 0.6.
        const char* normal_reduce;
        double skill1, skill2, skill3, normal;
    };
    const Case cases[] = {
        {"锦衣卫", "锦衣卫", json::object(), "0.0 秒", 1.0, 1.0, 1.0, 1.0},
        {"武士", "武士", json::object(), "0.0 秒", 15.0, 2.0, 40.0, 1.0},
        {"特辖军 with 不灭战魂 at 10",
         "特辖军",
         {{"skill1_cooldown_reduce", 5.0}, {"skill2_cooldown_reduce", 3.0}},
         "0.0 秒",
         10.0,
         3.0,
         15.0,
         1.0},
        {"符咒术士 takes the default row", "符咒术士", json::object(), "0.0 秒", 10.0, 8.0, 30.0, 1.0},
        {"no reduction goes below 0.1 s",
         "锦衣卫",
         {{"skill1_cooldown_reduce", 0.95}, {"skill3_cooldown_reduce", 5.0}},
         "1.5 秒",
         0.1,
         1.0,
         0.1,
         0.1},
        {"飞鱼刃's 0.4 s off the normal attack", "锦衣卫", json::object(), "0.4 秒", 1.0, 1.0, 1.0, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda changes the hero during set-up, before the cooldowns are worked out. The same
        // edits made after construction would not be what this test measures.
        SkillFight f(c.profession, [&](SkillFight& g) {
            g.hero.bonuses = c.bonuses;
            g.hero.sheet["普攻冷却减少"] = c.normal_reduce;
        });
        const auto& cds = f.s().skills._skill_cooldowns;
        EXPECT_DOUBLE_EQ(cds.at("skill1").cooldown, c.skill1);
        EXPECT_DOUBLE_EQ(cds.at("skill2").cooldown, c.skill2);
        EXPECT_DOUBLE_EQ(cds.at("skill3").cooldown, c.skill3);
        EXPECT_NEAR(cds.at("normal_attack").cooldown, c.normal, 1e-9);
        // The stamp -999.0 means not used yet. It lies so far before the clock that even the
        // longest cooldown here, 40 s, has run out when the fight begins. Later tests compare
        // against it to prove that a key did nothing.
        for (const auto& [key, cd] : cds)
            EXPECT_EQ(cd.last_used, -999.0) << key;
    }
}

// 诏狱令 starts full while the other resources start at 0. Its limit is 15 plus the sheet bonus of
// 2.1, giving 17.1, and an intact robe at level 30 adds another 15 for 32.1. The bonus is set for
// all rows, yet 气 stays at 3.0, so it must not leak into other professions.
TEST(SkillControls, ResourceAtSetUp) {
    struct Case {
        const char* what;
        const char* profession;
        std::int64_t level;
        const char* clothing;
        int durability; // -1: no entry
        const char* name;
        double max, start;
    };
    const Case cases[] = {
        {"诏狱令 with 锦衣卫魂 at 3", "锦衣卫", 10, "飞鱼锦绣袍", -1, "诏狱令", 17.1, 17.1},
        {"the robe at 30 adds 15", "锦衣卫", 30, "飞鱼锦绣袍", -1, "诏狱令", 32.1, 32.1},
        {"a broken robe adds nothing", "锦衣卫", 30, "飞鱼锦绣袍", 0, "诏狱令", 17.1, 17.1},
        {"气", "武士", 30, "无", -1, "气", 3.0, 0.0},
        {"剑豪阵羽织 at 30 holds 5", "武士", 30, "剑豪阵羽织", 20, "气", 5.0, 0.0},
        {"剑豪阵羽织 below 30", "武士", 29, "剑豪阵羽织", 20, "气", 3.0, 0.0},
        {"血怒", "特辖军", 30, "铁血禁卫铠", -1, "血怒", 999.0, 0.0},
        {"符咒术士 has none", "符咒术士", 30, "无", -1, "", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillFight f(c.profession, [&](SkillFight& g) {
            g.record.set("level", c.level);
            g.hero.sheet["zhao_ling_limit_bonus"] = 2.1;
            // A missing durability entry and a durability of 0 are different cases: without an
            // entry the robe still gives its 15, with 0 it gives nothing. The call without the
            // third argument keeps the entry absent.
            if (c.durability < 0)
                g.wear("服饰", c.clothing);
            else
                g.wear("服饰", c.clothing, c.durability);
        });
        const SkillState& k = f.s().skills;
        EXPECT_EQ(k._special_resource_name, c.name);
        EXPECT_NEAR(k._special_resource_max, c.max, 1e-9);
        EXPECT_NEAR(k._special_resource_current, c.start, 1e-9);
    }
}

// Both conditions are needed to act while stunned: 锦衣卫 with the field running is still refused,
// and so is 特辖军 without it.
TEST(SkillControls, StunRefusesEveryKeyExceptTheFearFieldOfTheTexiajun) {
    struct Case {
        const char* profession;
        bool fear;
        bool usable;
    };
    for (const Case c : {Case{"锦衣卫", true, false}, Case{"武士", false, false},
                         Case{"特辖军", false, false}, Case{"特辖军", true, true}}) {
        SCOPED_TRACE(std::string(c.profession) + (c.fear ? " in the field" : ""));
        SkillFight f(c.profession);
        f.s()._player_stunned = true;
        // The clock is at 10.0, so the stun has 2 s left and the field, if set, outlasts it. The
        // final check moves to exactly 12.0 without clearing the stunned flag, so the end time
        // itself must count as free. It asks for skill2 because that key has not been used and no
        // cooldown can interfere.
        f.s()._player_stun_end_time = 12.0;
        if (c.fear) f.s()._fear_realm_end_time = 15.0;
        for (const char* key : {"skill1", "skill2", "skill3", "normal_attack"})
            EXPECT_EQ(f.engine->_can_use_skill(key), c.usable) << key;
        f.use("normal_attack");
        // An accepted use stamps the current clock, 10.0; a refused one leaves the stamp at
        // -999.0.
        EXPECT_EQ(f.last_used("normal_attack") == 10.0, c.usable);
        // The stun ends at its end time.
        f.s()._battle_timer = 12.0;
        EXPECT_TRUE(f.engine->_can_use_skill("skill2"));
    }
}

// While the effect runs, the gap between normal attacks is 0.1 s instead of 1 s: refused 0.05 s
// after the strike, allowed at 0.1 s.
TEST(SkillControls, NoSelfLetsTheWushiStrikeEveryTenthOfASecond) {
    SkillFight f("武士");
    f.s()._no_self_end_time = 30.0;
    f.tap("normal_attack");
    ASSERT_TRUE(f.cooled_down_from_now("normal_attack"));
    f.s()._battle_timer += 0.05;
    EXPECT_FALSE(f.engine->_can_use_skill("normal_attack"));
    f.s()._battle_timer += 0.05;
    EXPECT_TRUE(f.engine->_can_use_skill("normal_attack"));
    // Outside 无我 the full second again.
    f.s()._battle_timer = 40.0;
    // At 40.0 the effect that ended at 30.0 is over and the last strike is long past, so this tap
    // is accepted and restarts the cooldown. Half a second later the key would be ready under the
    // 0.1 s gap but not under the full second.
    f.tap("normal_attack");
    f.s()._battle_timer += 0.5;
    EXPECT_FALSE(f.engine->_can_use_skill("normal_attack"));
}

// The miss flag is spent by the use it spoils. That use still stamps the cooldown, but it takes no
// resource, queues no slashes, starts no timed effect and writes no action line.
TEST(SkillControls, ForcedMissCostsTheCooldownAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {{"skill1", "飞鱼突袭，一刺穿心"},
                                                         {"skill2", "绣春刀舞"},
                                                         {"skill3", "双刀出鞘"},
                                                         {"normal_attack", "刀光一闪"}};
    for (const auto& [key, action_line] : cases) {
        SCOPED_TRACE(key);
        SkillFight f("锦衣卫");
        f.s()._player_next_attack_miss = true;
        const double tokens = f.resource();
        f.use(key);
        EXPECT_TRUE(f.logged("[color=red]攻击落空！[/color]"));
        EXPECT_FALSE(f.s()._player_next_attack_miss);
        EXPECT_TRUE(f.cooled_down_from_now(key));
        EXPECT_EQ(f.resource(), tokens);
        EXPECT_TRUE(f.s().skills._skill2_pending_damages.empty());
        EXPECT_EQ(f.s()._true_damage_end_time, 0.0);
        EXPECT_EQ(f.lines_containing(action_line), 0);
        // The next use acts.
        f.s()._battle_timer += 1.0;
        // The second use comes exactly 1.0 s after the first, on the cooldown boundary, so a ready
        // check that demanded more than the full cooldown would fail here. The miss count staying
        // at 1 shows the flag did not survive.
        f.use(key);
        EXPECT_EQ(f.lines_containing(action_line), 1);
        EXPECT_EQ(f.lines_containing("攻击落空"), 1);
    }
}

// Readiness is judged when the key goes down, not when it comes up. The press at 10.5 falls inside
// the cooldown begun at 10.0 and is dropped, so the release at 11.5 has no press to complete,
// although the skill is ready by then.
TEST(SkillControls, APressTheEngineIgnoredMakesItsReleaseDoNothing) {
    SkillFight f("锦衣卫");
    f.press("skill1");
    ASSERT_TRUE(f.cooled_down_from_now("skill1"));
    const double tokens = f.resource();
    // The line count is compared afterwards because an ignored press must stay silent too, without
    // even a refusal message.
    const auto lines = f.engine->log().lines().size();
    // Pressed while cooling down, released once it is ready again.
    f.s()._battle_timer += 0.5;
    f.engine->skill_down("skill1");
    f.s()._battle_timer += 1.0;
    f.engine->skill_up("skill1");
    EXPECT_EQ(f.resource(), tokens);
    EXPECT_EQ(f.last_used("skill1"), 10.0);
    EXPECT_EQ(f.engine->log().lines().size(), lines);
    // A release without any press does nothing either.
    f.engine->skill_up("skill3");
    EXPECT_EQ(f.last_used("skill3"), -999.0);
}

// The reach check comes before any cost or effect: the barrier stays at its maximum and the stamp
// at -999.0, so the player can try again at once.
TEST(SkillControls, OutOfReachLogsAndStartsNoCooldown) {
    SkillFight f("特辖军");
    f.s()._enemy_attracted = false;
    f.s()._enemy_distance = 4.0;
    f.press("skill1");
    EXPECT_TRUE(f.logged("[color=red]敌人不在攻击范围内！[/color]"));
    EXPECT_EQ(f.last_used("skill1"), -999.0);
    EXPECT_EQ(f.s()._target_player_barrier, f.s()._player_max_barrier);
}

TEST(SkillControls, ButtonsThatAreNotShownTakeNoPress) {
    SkillFight f("锦衣卫");
    f.s().skills._skill_buttons_hidden = true;
    EXPECT_TRUE(f.engine->snapshot().skills_hidden);
    for (const char* key : {"skill1", "skill2", "skill3", "normal_attack"}) {
        f.use(key);
        EXPECT_EQ(f.last_used(key), -999.0) << key;
    }
    // Cleared so that the second half tests the popup alone; otherwise the hidden flag would
    // refuse the presses by itself.
    f.s().skills._skill_buttons_hidden = false;
    // A popup in place of the view.
    f.s().popups._show_escape_popup = true;
    // Setting the popup flag by hand does not change a view that is already built. The rebuild
    // puts the popup in its place and takes the buttons away.
    f.engine->_setup_ui();
    for (const char* key : {"skill1", "skill2", "skill3", "normal_attack"}) {
        f.use(key);
        EXPECT_EQ(f.last_used(key), -999.0) << key;
    }
}

TEST(SkillControls, APopupEndsAHeldPressWithoutAnAction) {
    SkillFight f("武士");
    f.engine->skill_down("skill1");
    // The escape popup takes the view, buttons and all, and gives it back on cancel.
    f.engine->escape_pressed();
    ASSERT_FALSE(f.s()._ui_created);
    f.engine->popup_button(PopupButton::CancelEscape);
    ASSERT_TRUE(f.s()._ui_created);
    // Five seconds exceed the 3 s a bare charge needs, so a press that had survived the popup
    // would vibrate at the next refresh and act on release.
    f.s()._battle_timer += 5.0;
    f.engine->_update_ui();
    EXPECT_EQ(f.vibrations(), 0);
    f.engine->skill_up("skill1");
    EXPECT_EQ(f.last_used("skill1"), -999.0);
    // The next press works as ever.
    f.press("skill1", 3.0);
    EXPECT_TRUE(f.cooled_down_from_now("skill1"));
    EXPECT_EQ(f.vibrations(), 0); // no refresh ran while it was held
}

// Charge time is 3 s, or 2 s with 打刀, less the bonus, and the buzz comes on the first refresh at
// or after it. The parry vibration setting is off in all rows to show that it does not govern this
// signal.
TEST(SkillControls, FullChargeVibratesOncePerPressWhateverTheParrySetting) {
    struct Case {
        const char* what;
        const char* weapon;
        double reduce;
        double quiet_until, buzz_at; // hold times
    };
    const Case cases[] = {
        {"3 s bare", "无", 0.0, 2.9, 3.0},
        {"2 s with 打刀", "打刀", 0.0, 1.9, 2.0},
        {"无我无相 takes 1.5 s off", "无", 1.5, 1.4, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillFight f("武士", [&](SkillFight& g) {
            g.hero.parry_vibration = false;
            g.hero.bonuses = {{"skill1_charge_time_reduce", c.reduce}};
        });
        // Worn after set-up, so the charge time has to follow the weapon currently held rather
        // than one remembered from the start of the fight.
        f.wear("主武器", c.weapon, 100);
        f.engine->skill_down("skill1");
        f.s()._battle_timer = 10.0 + c.quiet_until;
        f.engine->_update_ui();
        EXPECT_EQ(f.vibrations(), 0);
        f.s()._battle_timer = 10.0 + c.buzz_at;
        f.engine->_update_ui();
        // A second refresh at the same instant, still fully charged, must not buzz again; nor may
        // the release below.
        f.engine->_update_ui();
        EXPECT_EQ(f.vibrations(), 1);
        EXPECT_EQ(f.vibrator.calls().front(), 100);
        f.engine->skill_up("skill1");
        EXPECT_EQ(f.vibrations(), 1);
    }
}

// 打刀 needs 2 s and the bonus takes off 3 s, so nothing is left to wait for. The buzz therefore has
// to come from the press itself, as no refresh runs here, and a release with no hold time counts
// as fully charged.
TEST(SkillControls, DatoWithAFullChargeReductionVibratesAtOnceAndAlwaysFullyCharges) {
    SkillFight f("武士", [](SkillFight& g) { g.hero.bonuses = {{"skill1_charge_time_reduce", 3.0}}; });
    f.wear("主武器", "打刀", 50);
    f.engine->skill_down("skill1");
    EXPECT_EQ(f.vibrations(), 1);
    f.engine->skill_up("skill1");
    EXPECT_TRUE(f.logged("[color=purple]风雪印记已附加，持续10秒[/color]"));
    // The vibration is reported twice over: as a call on the vibrator and as an event in the
    // engine's queue, both with 100 ms.
    std::vector<BattleEvent> events = f.engine->drain_events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const BattleEvent& e) {
        const auto* v = std::get_if<VibrateEvent>(&e);
        return v && v->duration_ms == 100;
    }));
}

TEST(SkillControls, LongPressVibratesOnlyWithTheUnlockedRobe) {
    for (const bool robe : {false, true}) {
        SCOPED_TRACE(robe ? "robe at 30" : "no robe");
        // Level 30 is set in both runs, so the robe is the only difference between them.
        SkillFight f("锦衣卫", [&](SkillFight& g) {
            g.record.set("level", 30);
            if (robe) g.wear("服饰", "飞鱼锦绣袍");
        });
        f.engine->skill_down("skill3");
        // Just under the threshold: 0.99 s of holding is silent even with the robe, 1.0 s is a
        // long press.
        f.s()._battle_timer = 10.99;
        f.engine->_update_ui();
        EXPECT_EQ(f.vibrations(), 0);
        f.s()._battle_timer = 11.0;
        f.engine->_update_ui();
        EXPECT_EQ(f.vibrations(), robe ? 1 : 0);
        f.engine->skill_up("skill3");
        // Without the robe the release after 1 s is still a long press, which is refused.
        EXPECT_EQ(f.logged("[color=red]长按技能三需要装备飞鱼锦绣袍且满级！[/color]"), !robe);
        EXPECT_EQ(f.logged("[color=blue]双刀出鞘，鸳鸯断魂！[/color]（长按）"), robe);
    }
}

// Damage on this path is a multiple of 90: 1.5 times for skill 1 (135), 2 times for skill 2 (180),
// 3.5 times for skill 3 (315) and 1 time for the normal attack.
TEST(SkillControls, OtherProfessionsTakeTheDefaultPath) {
    struct Case {
        const char* what;
        const char* profession; // nullptr: no profession in the record
        const char* key;
        const char* line;
        double cooldown;
    };
    const Case cases[] = {
        {"符咒术士 skill 1", "符咒术士", "skill1",
         "[color=blue]技能一[/color]，造成[color=gold]135[/color]伤害", 10.0},
        {"符咒术士 skill 3", "符咒术士", "skill3",
         "[color=blue]技能三[/color]，造成[color=gold]315[/color]伤害", 30.0},
        {"the normal attack", "符咒术士", "normal_attack",
         "[color=blue]普攻[/color]，造成[color=gold]90[/color]伤害", 1.0},
        // Without a profession the log names the 锦衣卫's skills, as the names table says.
        {"no profession", nullptr, "skill2", "[color=blue]绣春连斩[/color]，造成[color=gold]180[/color]伤害",
         8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructor gets an empty string in place of the null pointer, and the lambda then
        // erases the key, so the engine meets a missing profession rather than an empty one.
        SkillFight f(c.profession ? c.profession : "", [&](SkillFight& g) {
            if (!c.profession) g.record.erase("profession");
        });
        f.use(c.key);
        EXPECT_TRUE(f.logged(c.line));
        EXPECT_TRUE(f.cooled_down_from_now(c.key));
        EXPECT_NEAR(f.s().skills._skill_cooldowns.at(c.key).cooldown, c.cooldown, 1e-9);
        EXPECT_EQ(f.resource(), 0.0);
    }
}

// Button texts and log names fall back separately. 符咒术士 has its own button texts but logs the
// generic 技能一, while 剑客 uses fallbacks for both, spelled 技能1 on the button and 技能一 in the log.
TEST(SkillControls, SkillNamesByProfession) {
    struct Case {
        const char* profession;
        std::vector<std::string> buttons;
        std::string log_skill1;
    };
    const Case cases[] = {
        {"锦衣卫", {"飞鱼突袭", "绣春连斩", "鸳鸯断魂", "普攻"}, "飞鱼突袭"},
        {"武士", {"居合·一闪", "龙槌闪", "心之一方", "普攻"}, "居合·一闪"},
        {"特辖军", {"钢铁之躯", "沙皇之鞭", "血色红场", "普攻"}, "钢铁之躯"},
        {"符咒术士", {"符咒攻击", "符咒连锁", "咒术奥义", "普攻"}, "技能一"},
        {"剑客", {"技能1", "技能2", "技能3", "普攻"}, "技能一"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profession);
        SkillFight f(c.profession);
        const BattleSnapshot snap = f.engine->snapshot();
        // Asserted rather than expected, because the loop indexes four entries and would read past
        // the end of a shorter list.
        ASSERT_EQ(snap.skills.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(snap.skills[i].text, c.buttons[i]);
        EXPECT_EQ(f.engine->_get_skill_name("skill1"), c.log_skill1);
        EXPECT_EQ(f.engine->_get_skill_name("normal_attack"), "普攻");
        EXPECT_EQ(f.engine->_get_skill_name("skill4"), "未知技能");
    }
}

TEST(SkillControls, AttractBringsTheMonsterInReachAndMayAngerIt) {
    // The two draws sit on either side of the limit: 0.49 angers the monster, 0.5 itself does not.
    for (const double anger_draw : {0.49, 0.5}) {
        SCOPED_TRACE(anger_draw);
        BattleFixture f;
        // Draws are used in the order they are pushed, so these two must be queued before start()
        // and the next pair before attract(). An extra draw in either call would shift the values
        // and change the outcome.
        f.rng.push({0.9, 0.9}); // 6.4 m away, beyond the 2.5 m reach
        f.start();
        ASSERT_TRUE(f.engine->snapshot().attract_shown);
        f.rng.push({0.5, anger_draw}); // halfway from 0.5 m to the reach
        f.engine->attract();
        BattleState& s = f.s();
        EXPECT_DOUBLE_EQ(s._enemy_distance, 1.5);
        EXPECT_TRUE(s._enemy_attracted);
        EXPECT_FALSE(f.engine->snapshot().attract_shown);
        EXPECT_EQ(f.lines_containing("[color=blue]成功吸引山贼！[/color]"), 1);
        EXPECT_EQ(f.lines_containing("[color=green]可以打到，开始吧！[/color]"), 1);
        const bool angry = anger_draw < 0.5;
        EXPECT_EQ(s._monster_angry, angry);
        EXPECT_EQ(s._monster_max_hp, angry ? 650.0 : 500.0);
        // Anger raises the maximum and the current hit points together, 500 + 150 = 650, so the
        // monster stays at full health.
        EXPECT_EQ(s._target_monster_hp, angry ? 650.0 : 500.0);
        EXPECT_EQ(s._monster_angry_attack_bonus, angry ? 8 : 0);
        EXPECT_EQ(f.lines_containing("[color=red]攻击力+8，生命值+150！[/color]"), angry ? 1 : 0);
        // The button is gone: a second press does nothing.
        f.engine->attract();
        EXPECT_EQ(f.lines_containing("成功吸引"), 1);
    }
}

// Overlapping casts share one queue and one running total. The completion line waits until the
// queue is empty, so the first cast ending while slashes of the second remain must not print its
// own 486.
TEST(SkillControls, TwoSlashCastsASecondApartEndInOneCompletionLine) {
    SkillFight f("锦衣卫");
    f.tap("skill2");
    EXPECT_EQ(f.s().skills._skill2_pending_damages.size(), 3u);
    EXPECT_FALSE(f.logged("[color=blue]一斩，破空！[/color]")); // from the next frame on
    f.seconds(1.1);
    f.tap("skill2");
    EXPECT_EQ(f.lines_containing("[color=blue]一斩，破空！[/color]"), 1);
    f.seconds(5.0);
    EXPECT_EQ(f.lines_containing("[color=blue]一斩，破空！[/color]"), 2);
    EXPECT_EQ(f.lines_containing("[color=blue]三斩，止息！[/color]"), 2);
    EXPECT_EQ(f.lines_containing("造成[color=gold]189[/color]伤害"), 2);
    // 135 + 162 + 189 twice.
    EXPECT_EQ(f.lines_containing("绣春连斩完成！"), 1);
    EXPECT_TRUE(f.logged("绣春连斩完成！总计[color=gold]972[/color]伤害"));
    EXPECT_TRUE(f.s().skills._skill2_pending_damages.empty());
    // A later cast counts from zero again.
    f.resource() = 15.0;
    f.tap("skill2");
    f.seconds(4.0);
    EXPECT_TRUE(f.logged("绣春连斩完成！总计[color=gold]486[/color]伤害"));
}

// Frames keep running under the help popup, but slashes are due by battle time, which stands
// still. Even the first slash, normally landing on the next frame, stays queued through 5 s and
// all three land after closing.
TEST(SkillControls, SlashesWaitWhileThePopupStopsTheClock) {
    SkillFight f("锦衣卫");
    f.tap("skill2");
    f.engine->open_buff_help("真实伤害");
    f.seconds(5.0);
    EXPECT_EQ(f.s().skills._skill2_pending_damages.size(), 3u);
    f.engine->close_buff_help();
    f.seconds(4.0);
    EXPECT_TRUE(f.s().skills._skill2_pending_damages.empty());
}

} // namespace
} // namespace sy::test

namespace sy::test {
namespace {

TEST(SkillControls, ASlashThatKillsEndsTheFightInThatFrame) {
    SkillFight f("锦衣卫");
    // Both hit point fields are set so that they agree. At 100 the first slash of 135 is enough to
    // kill, and the result is held at 0 rather than falling to -35.
    f.s()._target_monster_hp = f.s()._monster_hp = 100.0;
    f.tap("skill2");
    ASSERT_TRUE(f.s()._battle_active);
    // One frame at 60 per second is enough for the first slash to land; the fight has to end
    // within that same frame, not the one after.
    f.seconds(1.0 / 60.0);
    EXPECT_FALSE(f.s()._battle_active);
    EXPECT_EQ(f.s()._target_monster_hp, 0.0);
    // The rest stays queued and never lands: the clock has stopped.
    EXPECT_EQ(f.s().skills._skill2_pending_damages.size(), 2u);
}

} // namespace
} // namespace sy::test

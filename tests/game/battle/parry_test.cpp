/*
 * Hands blows straight to the parry and checks how they are offered, won, lost or dropped. A blow
 * is first judged for an offer, then waits through a cue, then opens a window in which the buttons
 * count; the outcome brings a counter with its rewards or lets the blow land. Some skills chain
 * several such parries with a short pause between them and settle only at the end of the chain.
 * Tests reach the open window by stepping frames and then set the battle clock by hand, so a press
 * falls on an exact time. The monster is kept stunned, so that its own actions do not interfere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A fight whose monster stands still (stunned for good) so that only the blows a test hands
// to the parry happen. The hero has 1000 life, attack 100 and defense 45.
struct ParryFight : BattleFixture {
    // The stun and the clock are set after the start. At 10 s the clock is already past the 2 s
    // that a plain blow needs before its first offer.
    explicit ParryFight(const std::string& name = "土匪", json extra = json::object()) {
        json entry = {{"name", name}, {"hp", 1000}, {"attack", 49}, {"defense", 10}};
        entry.update(extra);
        monsters.table[name] = entry;
        record.set("battle_monster", {{"name", name}, {"level", 5}});
        in_reach();
        start();
        s()._monster_stunned_until = 1e9;
        s()._battle_timer = 10.0;
    }
    ParryState& p() { return s().parry; }
    // A blow handed over. A plain blow draws its chance: give the draw (0.3 or below
    // offers it at the common chance).
    void blow(const std::string& kind, double window, std::int64_t damage, std::optional<double> draw = {}) {
        if (draw) rng.push(*draw);
        engine->_trigger_parry(kind, window, 1.0, damage, false);
    }
    // Battle frames until a pending parry is resolved.
    void until_resolved() {
        for (int i = 0; i < 600 && p()._parry_active; ++i)
            engine->step(1.0 / 60.0);
    }
    // Real time until the button is up (the 0.8-s cue).
    void until_open() {
        for (int i = 0; i < 120 && p().phase() != ParryPhase::Open; ++i)
            engine->step(1.0 / 60.0);
        ASSERT_EQ(p().phase(), ParryPhase::Open);
    }
    // Derived from the end of the window: an end at 11.3 with a length of 0.5 means that the
    // button appeared at 10.8.
    double shown_at() { return p()._parry_window_end_time - p()._parry_window_duration; }
    // Presses at an exact time after the button appeared.
    void press_at(double since, ParryButton b = ParryButton::Right) {
        // Moves the clock without a step, so nothing else happens in between and the time is not
        // bound to whole frames. This is what lets 0.449 and 0.45 be told apart.
        s()._battle_timer = shown_at() + since;
        engine->parry_press(b);
    }
};

// Counted from the appearance, a press is perfect up to and including 0.15 s, plain after that and
// lost from 0.45 s on, the end of this window. A late press settles the parry as lost at once, and
// the blow of 80 takes the life from 1000 to 920.
TEST(Parry, TimingFromTheButtonsAppearance) {
    struct Case {
        double since;
        const char* verdict; // nullptr: lost
    };
    const Case cases[] = {
        {0.0, "[color=gold]完美振刀！[/color]"},
        {0.15, "[color=gold]完美振刀！[/color]"},
        {0.16, "[color=yellow]振刀成功！[/color]"},
        {0.449, "[color=yellow]振刀成功！[/color]"},
        {0.45, nullptr}, // the window's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        ParryFight f;
        f.blow("skill1", 0.45, 80, 0.0);
        EXPECT_EQ(f.p().phase(), ParryPhase::Cue);
        EXPECT_FALSE(f.engine->snapshot().parry.right.shown);
        f.until_open();
        EXPECT_TRUE(f.engine->snapshot().parry.right.shown);
        const double hp = f.s()._target_player_hp;
        f.press_at(c.since);
        EXPECT_FALSE(f.p()._parry_active);
        if (c.verdict) {
            EXPECT_EQ(f.lines_containing(c.verdict), 1);
            EXPECT_EQ(f.s()._target_player_hp, hp);
        } else {
            EXPECT_EQ(f.lines_containing("[color=gray]振刀失败[/color]"), 1);
            EXPECT_EQ(f.lines_containing("土匪劈砍，造成[color=red]80[/color]伤害！"), 1);
            EXPECT_EQ(f.s()._target_player_hp, hp - 80.0);
        }
        EXPECT_FALSE(f.engine->snapshot().parry.right.shown);
    }
}

TEST(Parry, AWindowRunsOutOnTheBattleClock) {
    ParryFight f;
    f.blow("normal", 0.5, 30, 0.0);
    f.until_open();
    // The two stretches add up to the window of 0.5 s. The parry is still alive after the first
    // and lost after the second, with no press at all.
    f.seconds(0.4);
    EXPECT_TRUE(f.p()._parry_active);
    f.seconds(0.1);
    EXPECT_FALSE(f.p()._parry_active);
    EXPECT_EQ(f.lines_containing("[color=yellow]土匪[/color]攻击，造成[color=red]30[/color]伤害！"), 1);
    f.engine->parry_press(ParryButton::Right);
    EXPECT_EQ(f.lines_containing("振刀成功"), 0) << "a hidden button takes no press";
}

TEST(Parry, APerfectWinCountersStunsAndEarnsAStack) {
    ParryFight f("反叛军");
    BattleState& s = f.s();
    s._monster_stunned_until = 0.0; // the counter's stun is what shows
    // The stun is lifted for this test, so the monster's last actions are dated far ahead to keep
    // any of them from falling due during the parry.
    s.monster_ai._monster_last_attack_time = s.monster_ai._monster_last_skill1_time =
        s.monster_ai._monster_last_skill2_time = s.monster_ai._monster_last_skill3_time = 1e6;
    f.blow("normal", 0.5, 30, 0.0);
    f.until_open();
    f.press_at(0.1);
    // The perfect counter takes 250 from 1000.
    EXPECT_EQ(s._target_monster_hp, 750.0) << "2.5 x attack 100";
    EXPECT_EQ(f.lines_containing("反击造成[color=red]250[/color]伤害！"), 1);
    EXPECT_NEAR(s._monster_stunned_until, s._battle_timer + 3.0, 1e-9);
    EXPECT_EQ(f.lines_containing("[color=cyan]反叛军眩晕3.0秒[/color]"), 1);
    EXPECT_DOUBLE_EQ(s._monster_attack_debuff, 0.2);
    EXPECT_EQ(f.lines_containing("缴械！反叛军攻击力-20%持续10秒"), 1);
    EXPECT_EQ(s._kill_intent_stacks, 1);
    EXPECT_EQ(f.lines_containing("[color=orange]杀意+1[/color] (绝境振刀资源)"), 1);
    // A win dates the last offer 5 s ahead. Together with the usual gap of 2 s, this holds plain
    // blows off for 7 s.
    EXPECT_NEAR(f.p()._parry_last_trigger_time, s._battle_timer + 5.0, 1e-9);
    EXPECT_EQ(s._screen_shake_intensity, 15);
    EXPECT_EQ(f.vibrator.calls(), std::vector<int>{200});
}

TEST(Parry, PlainBlowsKeepTheirGapAndChance) {
    ParryFight f;
    // The first offer needs 2 s since the start; the chance is a strict bound.
    f.s()._battle_timer = 1.9;
    // No draw is given, because the gap alone refuses the blow: 1.9 s is short of 2.
    f.blow("normal", 0.5, 10);
    EXPECT_FALSE(f.p()._parry_active);
    f.s()._battle_timer = 2.0;
    // 0.31 is refused and 0.3 is offered at the same clock time, so a refused chance does not
    // start the gap anew.
    f.blow("normal", 0.5, 10, 0.31);
    EXPECT_FALSE(f.p()._parry_active);
    f.blow("normal", 0.5, 10, 0.3);
    ASSERT_TRUE(f.p()._parry_active);
    // A second blow while one is pending lands at once with its own line.
    f.blow("skill1", 0.45, 33);
    EXPECT_EQ(f.lines_containing("土匪劈砍，造成[color=red]33[/color]伤害！"), 1);
    // Lost: the gap still counts from the offer.
    f.until_open();
    f.seconds(0.5);
    ASSERT_FALSE(f.p()._parry_active);
    // The offer was made at 2.0, so the gap is over at 4.0, although the parry was lost later than
    // the offer.
    f.s()._battle_timer = 4.0;
    f.blow("normal", 0.5, 10, 0.0);
    EXPECT_TRUE(f.p()._parry_active) << "2 s after the offer";
}

TEST(Parry, AWinHoldsPlainBlowsOffForSevenSecondsButNotBossSkills) {
    ParryFight f("鸟嘴医生");
    f.blow("normal", 0.4, 10, 0.5); // a boss normal blow is offered at 0.5
    ASSERT_TRUE(f.p()._parry_active);
    f.until_open();
    f.press_at(0.2);
    const double won = f.s()._battle_timer;
    // The win set the last offer to won + 5, so at 6.9 only 1.9 s of the gap have passed and the
    // blow is refused; at 7.0 the full 2 s have.
    f.s()._battle_timer = won + 6.9;
    f.blow("normal", 0.4, 10);
    EXPECT_FALSE(f.p()._parry_active);
    f.s()._battle_timer = won + 7.0;
    f.blow("normal", 0.4, 10, 0.5);
    EXPECT_TRUE(f.p()._parry_active);
    // Boss skill blows draw nothing and keep no gap, even from an offer just made.
    f.engine->_cancel_pending_parry();
    f.blow("skill2", 0.35, 50);
    EXPECT_TRUE(f.p()._parry_active);
}

// The first fight wins with both buttons, the second wins perfectly and the third fails, having
// pressed only one of them.
TEST(Parry, DualModeNeedsBothButtons) {
    {
        ParryFight f("山贼");
        f.s().sub_weapons._sub_weapon_expanded = true;
        f.blow("skill1", 1.5, 60); // the dual blow draws no chance
        ASSERT_TRUE(f.p()._parry_dual_mode);
        EXPECT_FALSE(f.s().sub_weapons._sub_weapon_expanded) << "the left button covers the panel";
        f.until_open();
        EXPECT_TRUE(f.engine->snapshot().parry.left.shown);
        // The first of the two presses settles nothing; the verdict waits for the other button.
        // The buttons may come in either order, as the next fight shows.
        f.press_at(0.3, ParryButton::Right);
        EXPECT_TRUE(f.p()._parry_active);
        f.press_at(0.8, ParryButton::Left);
        EXPECT_FALSE(f.p()._parry_active);
        EXPECT_EQ(f.lines_containing("[color=yellow]振刀成功！[/color]"), 1);
    }
    {
        ParryFight f("山贼");
        f.blow("skill1", 1.5, 60);
        f.until_open();
        f.press_at(0.05, ParryButton::Left);
        // Both presses fall within 0.15 s, which makes the whole parry perfect.
        f.press_at(0.15, ParryButton::Right);
        EXPECT_EQ(f.lines_containing("[color=gold]完美振刀！[/color]"), 1);
    }
    {
        ParryFight f("山贼");
        f.blow("skill1", 1.5, 60);
        f.until_open();
        f.press_at(0.2, ParryButton::Right);
        // Pressing the same button twice does not stand in for the other one. The window runs out,
        // and the blow of 60 leaves 940.
        f.press_at(0.3, ParryButton::Right);
        f.seconds(1.5);
        EXPECT_FALSE(f.p()._parry_active);
        EXPECT_EQ(f.lines_containing("山贼连斩，造成[color=red]60[/color]伤害！"), 1);
        EXPECT_EQ(f.s()._target_player_hp, 940.0);
    }
}

TEST(Parry, LowLifeBuysADesperateParryWithAStack) {
    // Won: it counters and rewards but earns no stack back.
    {
        ParryFight f;
        // The bound includes its edge: 200 of 1000 already counts as low.
        f.s()._player_hp = f.s()._target_player_hp = 200.0; // exactly 20 %
        f.s()._kill_intent_stacks = 2;
        // The offer spends one stack, 2 to 1, and the win leaves it at 1, where an ordinary win
        // would have brought one back.
        f.blow("normal", 0.5, 40); // no chance is drawn
        ASSERT_TRUE(f.p()._parry_desperate_mode);
        EXPECT_EQ(f.s()._kill_intent_stacks, 1);
        EXPECT_EQ(f.lines_containing("[color=gray]杀意消耗，剩余1层[/color]"), 1);
        f.until_open();
        f.press_at(0.3);
        EXPECT_EQ(f.lines_containing("反击造成"), 1);
        EXPECT_EQ(f.s()._kill_intent_stacks, 1);
        EXPECT_FALSE(f.p()._parry_desperate_mode);
    }
    // Lost (山贼's chop needs both buttons): twice the blow and a 2-s stun.
    {
        ParryFight f("山贼");
        f.s()._player_hp = f.s()._target_player_hp = 150.0;
        f.s()._kill_intent_stacks = 1;
        f.blow("skill1", 1.5, 50);
        ASSERT_TRUE(f.p()._parry_desperate_mode && f.p()._parry_dual_mode);
        f.until_open();
        const double end = f.p()._parry_window_end_time;
        // One button is not enough for this chop, so the window runs out. The blow of 50 is
        // doubled to 100, and 150 becomes 50.
        f.press_at(0.2, ParryButton::Left);
        f.until_resolved();
        EXPECT_EQ(f.lines_containing("[color=red]绝境振刀失败！[/color]"), 1);
        EXPECT_EQ(f.lines_containing("[color=red]承受100伤害！眩晕2秒！[/color]"), 1);
        EXPECT_EQ(f.s()._target_player_hp, 50.0);
        EXPECT_TRUE(f.s()._player_stunned);
        // The loss is noticed by the first frame at or after the window's end, so the stun may
        // start up to one frame late.
        EXPECT_NEAR(f.s()._player_stun_end_time, end + 2.0, 1.0 / 60.0 + 1e-9);
    }
    // No stack: a plain blow lands at once; a boss skill is still offered and spends none.
    {
        ParryFight f("鸠鸠");
        f.s()._player_hp = f.s()._target_player_hp = 200.0;
        // Low life without a stack closes the way to a parry for a plain blow: it lands at once,
        // 200 - 40 = 160. The boss skill that follows is still offered, but not as a desperate
        // one.
        f.blow("normal", 0.4, 40);
        EXPECT_FALSE(f.p()._parry_active);
        EXPECT_EQ(f.s()._target_player_hp, 160.0);
        f.blow("skill1", 0.45, 40);
        EXPECT_TRUE(f.p()._parry_active);
        EXPECT_FALSE(f.p()._parry_desperate_mode);
    }
}

// From 19 the win brings the last stack and its line. At 20 the value stays and the line must be
// missing as well.
TEST(Parry, KillIntentStopsAtTwenty) {
    for (const std::int64_t before : {19, 20}) {
        SCOPED_TRACE(before);
        ParryFight f;
        f.s()._kill_intent_stacks = before;
        f.blow("normal", 0.5, 10, 0.0);
        f.until_open();
        f.press_at(0.3);
        EXPECT_EQ(f.s()._kill_intent_stacks, 20);
        EXPECT_EQ(f.lines_containing("杀意+"), before == 19 ? 1 : 0);
    }
}

// The doubled counter of 100 first empties the shield of 40, and the remaining 60 reach the life:
// 1000 - 60 = 940. Each part has a line of its own.
TEST(Parry, ABossCounterIsDoubledThroughTheShield) {
    ParryFight f("鸟嘴医生", {{"shield", 40}});
    BattleState& s = f.s();
    s._player_attack = 20;
    f.blow("skill2", 0.35, 50);
    f.until_open();
    f.press_at(0.1); // 2.5 x 20, doubled: 100
    EXPECT_EQ(s._target_monster_shield, 0.0);
    EXPECT_EQ(s._target_monster_hp, 940.0);
    EXPECT_EQ(f.lines_containing("反击对护盾造成[color=cyan]40[/color]伤害！"), 1);
    EXPECT_EQ(f.lines_containing("反击造成[color=red]60[/color]伤害！"), 1);
    EXPECT_EQ(f.lines_containing("[color=cyan]Boss受到双倍反击伤害！[/color]"), 1);
    EXPECT_EQ(f.lines_containing("眩晕"), 0) << "bosses are not stunned";
    EXPECT_TRUE(s._player_plague_immune);
}

// With the target life at 0 there is nothing left to counter, so no counter line may appear. The
// stun and this monster's own reward, 50 life for the hero, come all the same.
TEST(Parry, ACounterOnADeadMonsterStillStunsAndRewards) {
    ParryFight f("孤魂");
    BattleState& s = f.s();
    s._monster_stunned_until = 0.0;
    s._target_monster_hp = 0.0; // the shown life still eases down
    s._target_player_hp = 500.0;
    f.blow("normal", 0.5, 10, 0.0);
    f.until_open();
    f.press_at(0.3);
    EXPECT_EQ(f.lines_containing("反击"), 0);
    EXPECT_EQ(f.lines_containing("[color=cyan]孤魂眩晕2.0秒[/color]"), 1);
    EXPECT_EQ(f.lines_containing("[color=green]吸收残魂，恢复50生命值！[/color]"), 1);
    EXPECT_EQ(s._target_player_hp, 550.0);
}

TEST(Parry, ACounterThatEmptiesTheLifeWins) {
    ParryFight f;
    // The counter of 250 is more than the 100 left. The life stops at 0 and the press itself ends
    // the fight, with no further frame needed.
    f.s()._target_monster_hp = f.s()._monster_hp = 100.0;
    f.blow("normal", 0.5, 10, 0.0);
    f.until_open();
    f.press_at(0.3);
    EXPECT_EQ(f.s()._monster_hp, 0.0);
    EXPECT_FALSE(f.s()._battle_active);
    EXPECT_TRUE(f.s().popups._show_no_drop_popup || f.s().popups._show_drop_reward_popup) << "won";
}

// Each won step only opens the next after a pause; the big stun and the single stack come after
// the fifth. The pause matters to callers, since no parry is pending during it.
TEST(Parry, IronFacesFiveStepsStunHimForEightSeconds) {
    ParryFight f("铁面千户");
    BattleState& s = f.s();
    f.blow("skill1", 0.45, 90);
    EXPECT_EQ(f.lines_containing("铁面千户施展闻风丧胆！需要连续振刀5次！[/color] (1/5)"), 1);
    EXPECT_EQ(f.p()._parry_pending_damage, 0) << "a step costs no life";
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        f.until_open();
        f.press_at(0.3);
        EXPECT_EQ(f.lines_containing("[color=yellow]振刀成功！[/color] (" + std::to_string(step) + "/5)"), 1);
        if (step < 5) {
            EXPECT_EQ(f.p()._tie_mian_parry.step, step + 1);
            EXPECT_FALSE(f.p()._parry_active) << "a pause before the next step";
            // The pause lasts less than 0.3 s, so the next step has started its cue by now.
            f.seconds(0.3);
            EXPECT_TRUE(f.p()._parry_active);
            EXPECT_EQ(
                f.lines_containing("[color=purple]继续振刀！[/color] (" + std::to_string(step + 1) + "/5)"),
                1);
        }
    }
    EXPECT_EQ(f.lines_containing("[color=purple]铁面千户露出破绽！[/color]"), 1);
    EXPECT_NEAR(s._monster_stunned_until, s._battle_timer + 8.0, 1e-9);
    EXPECT_EQ(s._kill_intent_stacks, 1) << "the steps earn none, the whole sequence one";
    EXPECT_EQ(f.p()._tie_mian_parry.step, 0);
    EXPECT_FALSE(s._player_pojun_buff) << "no reward of a plain win";
    // Five short pulses, one for each step, and a long one for the finished sequence.
    EXPECT_EQ(f.vibrator.calls(), (std::vector<int>{80, 80, 80, 80, 80, 200}));
}

TEST(Parry, ALostStepOfXiBringsTheGhostsAndCostsNoLife) {
    ParryFight f("希");
    BattleState& s = f.s();
    s._battle_timer = 20.0;
    // A direct call goes past the stun that holds the monster's own turns. With no ghost alive the
    // skill is free to start its sequence of three.
    f.engine->_monster_skill1();
    ASSERT_TRUE(f.p()._parry_active);
    f.until_open();
    f.press_at(1.0);
    f.seconds(0.3);
    f.until_open();
    // One step won and the second left to run out gives 1 of 3. The loss ends the sequence at
    // once: two ghosts come, the step counter returns to 0 and the hero's life stays whole.
    f.until_resolved(); // step 2 runs out
    EXPECT_EQ(f.lines_containing("[color=gray]振刀失败！[/color] (1/3成功)"), 1);
    EXPECT_EQ(f.lines_containing("[color=purple]希成功召唤野鬼！[/color]"), 1);
    EXPECT_EQ(s.monster_ai.living_summons(), 2u);
    EXPECT_EQ(s._target_player_hp, 1000.0);
    EXPECT_EQ(f.p()._xi_parry.step, 0);
    // The continuation the lost step left behind never comes.
    f.seconds(1.0);
    // One second is well beyond the pause between steps, so a leftover continuation would have
    // shown itself.
    EXPECT_FALSE(f.p()._parry_active);
}

TEST(Parry, XiParriedThriceSummonsNothing) {
    ParryFight f("希");
    f.s()._battle_timer = 20.0;
    f.engine->_monster_skill1();
    for (int step = 1; step <= 3; ++step) {
        f.until_open();
        f.press_at(0.1);
        if (step < 3) f.seconds(0.3);
    }
    EXPECT_EQ(f.lines_containing("[color=purple]成功打断希的唤鬼！[/color]"), 1);
    EXPECT_TRUE(f.s().monster_ai._summons.empty());
    EXPECT_EQ(f.s()._kill_intent_stacks, 1);
    // A finished sequence holds plain blows off just as an ordinary win does, by dating the last
    // offer 5 s ahead.
    EXPECT_NEAR(f.p()._parry_last_trigger_time, f.s()._battle_timer + 5.0, 1e-9);
}

TEST(Parry, PigeonsFourStepsAlternateSidesAndHealInFull) {
    ParryFight f("鸠鸠");
    BattleState& s = f.s();
    s._target_player_hp = s._player_hp = 400.0; // above a fifth: no end
    f.blow("skill2", 0.4, 0);
    const char* letters[] = {"鸠", "占", "鹊", "巢"};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        f.until_open();
        const ParryView v = f.engine->snapshot().parry;
        EXPECT_EQ(v.right.text, letters[step]);
        // The button only changes place, 340 on even steps and 20 on odd ones. It remains the
        // right button throughout, which is why the presses need not alternate.
        EXPECT_EQ(v.right.x, step % 2 == 0 ? 340 : 20);
        EXPECT_FALSE(v.left.shown);
        f.press_at(0.2);
        EXPECT_EQ(f.lines_containing(std::string("振刀成功！") + letters[step] + "[/color] (" +
                                     std::to_string(step + 1) + "/4)"),
                  1);
        if (step < 3) f.seconds(0.3);
    }
    EXPECT_EQ(s._target_player_hp, 1000.0);
    // The shown life is filled together with the target, so the full bar is there at once and does
    // not ease upward.
    EXPECT_EQ(s._player_hp, 1000.0);
    EXPECT_TRUE(s._player_invincible);
    EXPECT_NEAR(s._player_invincible_end_time, s._battle_timer + 2.0, 1e-9);
    EXPECT_EQ(f.lines_containing("[color=green]恢复满血！无敌2秒！[/color]"), 1);
    EXPECT_EQ(f.lines_containing("反击"), 0) << "a sequence brings no counter";
}

TEST(Parry, ATearDownAbandonsASequenceWithNoRewardOrPenalty) {
    ParryFight f("铁面千户");
    BattleState& s = f.s();
    f.blow("skill1", 0.45, 90);
    f.until_open();
    f.press_at(0.3);
    ASSERT_EQ(f.p()._tie_mian_parry.step, 2);
    // One step has been won and the second waits in its pause. The teardown must clear both the
    // step counter and that waiting step.
    f.engine->escape_pressed(); // the escape popup clears the view
    ASSERT_TRUE(s.popups._show_escape_popup);
    EXPECT_EQ(f.p()._tie_mian_parry.step, 0);
    f.seconds(2.0);
    f.engine->popup_button(PopupButton::CancelEscape);
    // Two seconds outlast the pause, a cue and the window of a step, so anything left of the
    // sequence would have come up and cost or earned something.
    f.seconds(2.0);
    EXPECT_FALSE(f.p()._parry_active) << "the waiting step never comes";
    EXPECT_EQ(s._target_player_hp, 1000.0);
    EXPECT_EQ(s._kill_intent_stacks, 0);
    EXPECT_EQ(f.lines_containing("稳住身形"), 0);
    EXPECT_EQ(f.lines_containing("露出破绽"), 0);
}

TEST(Parry, ATearDownDuringTheCueDropsTheBlow) {
    ParryFight f;
    f.blow("normal", 0.5, 70, 0.0);
    // Stops halfway through the cue of 0.8 s, before a button has been shown. The blow of 70 is
    // then dropped: it neither lands nor counts as a lost parry.
    f.seconds(0.4);
    f.engine->escape_pressed();
    f.seconds(1.0);
    f.engine->popup_button(PopupButton::CancelEscape);
    f.seconds(2.0);
    EXPECT_FALSE(f.p()._parry_active);
    EXPECT_FALSE(f.engine->snapshot().parry.right.shown);
    EXPECT_EQ(f.s()._target_player_hp, 1000.0);
    EXPECT_EQ(f.lines_containing("振刀失败"), 0);
}

TEST(Parry, AContinuationThatFindsAParryPendingWaitsForTheNextOutcome) {
    ParryFight f("铁面千户");
    f.blow("skill1", 0.45, 90);
    f.until_open();
    f.press_at(0.3);
    // A normal blow during the pause takes the parry; the step waits for its outcome.
    f.s()._battle_timer += 3.0;
    // The clock was moved on by 3 s so that the gap since the last offer no longer refuses this
    // blow. It is pending when the pause runs out, so step 2 is not announced.
    f.blow("normal", 0.4, 20, 0.1);
    ASSERT_TRUE(f.p()._parry_active);
    f.seconds(0.3);
    EXPECT_EQ(f.lines_containing("继续振刀"), 0);
    f.until_open();
    // Winning the normal blow is taken for the waiting step, and the count goes on at 2 of 5.
    f.press_at(0.3);
    EXPECT_EQ(f.lines_containing("[color=yellow]振刀成功！[/color] (2/5)"), 1) << "counted as step 2";
}

TEST(Parry, SoundsAndEffectsAreEvents) {
    ParryFight f;
    f.engine->drain_events();
    f.blow("normal", 0.5, 10, 0.0);
    f.until_open();
    f.press_at(0.3);
    std::vector<std::string> sounds, visuals;
    // Sounds and effects are collected in one pass, because draining empties the queue. The
    // effects are compared in order: two for the cue, one for the button's appearance, then the
    // hiding and two more for the win.
    for (const BattleEvent& e : f.engine->drain_events()) {
        if (const auto* snd = std::get_if<SoundEvent>(&e)) sounds.push_back(snd->path);
        if (const auto* v = std::get_if<VisualEvent>(&e)) visuals.push_back(v->kind);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"assets/audio/bgm/parry_hint.mp3",
                                                "assets/audio/bgm/parry_success.mp3"}));
    EXPECT_EQ(visuals,
              (std::vector<std::string>{"parry_cue_flash", "parry_edge_glow", "parry_button_pop",
                                        "parry_buttons_hide", "parry_success_flash", "parry_burst"}));
}

// The parry is won, so a pulse would be due; only the hero's setting keeps it from being sent.
TEST(Parry, VibrationObeysTheSetting) {
    ParryFight f;
    f.hero.parry_vibration = false;
    f.blow("normal", 0.5, 10, 0.0);
    f.until_open();
    f.press_at(0.3);
    EXPECT_TRUE(f.vibrator.calls().empty());
}

TEST(Parry, UnparriedBlowsLandWithTheirLines) {
    struct Case {
        const char* monster;
        const char* kind;
        bool crit;
        const char* line;
    };
    const Case cases[] = {
        {"熊", "skill1", true, "熊冲击扑杀，造成[color=red]12[/color]伤害[color=red]暴击[/color]！"},
        {"毒蛇", "skill1", true, "毒蛇缠绕！造成12伤害！"},
        {"凑企鹅", "skill2", false, "凑企鹅念起古怪的企鹅咒，造成[color=red]12[/color]伤害！"},
        {"鸟嘴医生", "skill1", false, "[color=pink]黑死病[/color]，造成[color=red]12[/color]伤害！"},
        {"孤魂", "normal", true,
         "[color=yellow]孤魂[/color]攻击，造成[color=red]12[/color]伤害[color=red]暴击[/color]！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParryFight f(c.monster);
        // Calls the landing step directly, without an offer or a window. The damage handed in is
        // final: a critical blow still takes 12, leaving 988, and the flag only changes the
        // wording, which the line of 毒蛇 does not show at all.
        f.engine->_apply_parry_failed_damage(c.kind, 12, c.crit);
        EXPECT_EQ(f.lines_containing(c.line), 1);
        EXPECT_EQ(f.s()._target_player_hp, 988.0);
    }
}

} // namespace
} // namespace sy::test

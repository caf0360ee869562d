/*
 * Drives whole fights through the engine and compares clock, life, resource and log lines with
 * exact numbers. Frame time passed to step is cut into fixed rule steps of RULE_STEP, 1/60 s; a
 * rule step advances _battle_timer, ends expired states, deals timed damage, eases the shown life
 * and then runs the relic. Tests write BattleState fields directly after start and let f.seconds
 * play the time. The _target_ fields hold the true life, while _player_hp and _monster_hp are the
 * displayed values that trail behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A started fight in reach, against a 山贼 of 500 life that stands still (stunned for
// good), so only the timed effects touch the hero.
struct Fight : BattleFixture {
    // The profession has to be in the record before start, while the stun is set on the state of
    // the started fight. Draining drops the events of the start, so later event checks see only
    // what the test caused.
    explicit Fight(const char* profession = "锦衣卫") {
        record.set("profession", profession);
        in_reach();
        start();
        s()._monster_stunned_until = 1e9;
        engine->drain_events();
    }
};

// Each of the nine flags stops everything; the other four leave the fight running.
TEST(BattleLoop, GateHoldsTheClockThroughEachStoppingPopup) {
    struct Case {
        // A pointer to member lets one loop raise a different flag in each new fight, so no flag
        // carries over to the next case.
        bool PopupFlags::*flag;
        bool stops;
    };
    const Case cases[] = {
        {&PopupFlags::_show_escape_popup, true},
        {&PopupFlags::_show_victory_popup, true},
        {&PopupFlags::_show_defeat_popup, true},
        {&PopupFlags::_show_pigeon_end_popup, true},
        {&PopupFlags::_show_no_drop_popup, true},
        {&PopupFlags::_show_whip_confirm_popup, true},
        {&PopupFlags::_show_whip_end_confirm_popup, true},
        {&PopupFlags::_show_floor_next_popup, true},
        {&PopupFlags::_show_buff_detail_popup, true},
        {&PopupFlags::_show_drop_reward_popup, false},
        {&PopupFlags::_show_player_attr_popup, false},
        {&PopupFlags::_show_monster_attr_popup, false},
        {&PopupFlags::_show_relic_detail_popup_flag, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Fight f;
        BattleState& s = f.s();
        // 20 a second is a third of a point per step, rounded up to 1. Sixty steps cost 60 life,
        // hence 940 where the clock runs and 1000 where it stands.
        s._player_poison_damage_per_second = 20;
        s._player_poison_end_time = 5.0;
        s.popups.*cases[i].flag = true;
        f.seconds(1.0);
        if (cases[i].stops) {
            EXPECT_EQ(s._battle_timer, 0.0);
            EXPECT_EQ(s._target_player_hp, 1000.0) << "no damage over time";
        } else {
            EXPECT_NEAR(s._battle_timer, 1.0, 1e-9);
            EXPECT_EQ(s._target_player_hp, 940.0);
        }
    }
    // An inactive battle holds the clock as well, with no popup raised.
    Fight stopped;
    stopped.s()._battle_active = false;
    stopped.seconds(1.0);
    EXPECT_EQ(stopped.s()._battle_timer, 0.0);
}

TEST(BattleLoop, BuffHelpStopsTheClockAndThePoisonKeepsItsTime) {
    Fight f;
    BattleState& s = f.s();
    s._player_poison_damage_per_second = 20;
    // The end lies between two steps, so floating-point error in the clock cannot decide whether
    // the last tick counts. From 2.0 to 5.0 there are 180 steps of 1 point each, which gives the
    // 180 lost after the help closes.
    s._player_poison_end_time = 5.005;
    f.seconds(2.0);
    const double hp = s._target_player_hp;
    f.engine->open_buff_help("蛇毒");
    EXPECT_EQ(f.engine->snapshot().buff_detail.name, "蛇毒");
    EXPECT_TRUE(f.engine->snapshot().buff_detail.is_debuff);
    f.seconds(30.0);
    f.engine->close_buff_help();
    EXPECT_NEAR(s._player_poison_end_time - s._battle_timer, 3.005, 1e-9);
    EXPECT_EQ(s._target_player_hp, hp);
    f.seconds(3.0);
    EXPECT_EQ(s._target_player_hp, hp - 180.0);
}

// Opening the help drops the 120 pending damage together with the parry. The sequence goes back to
// step 0, but its run number moves on by one instead of being reset.
TEST(BattleLoop, OpeningTheBuffHelpEndsAPendingParryAndTheSequences) {
    Fight f;
    ParryState& p = f.s().parry;
    p._parry_active = true;
    p._parry_window_end_time = 3.0;
    p._parry_pending_damage = 120;
    p._xi_parry.step = 2;
    const auto run = p._xi_parry.run;
    f.engine->open_buff_help("破军");
    EXPECT_FALSE(p._parry_active);
    EXPECT_EQ(p._parry_pending_damage, 0);
    EXPECT_EQ(p._xi_parry.step, 0);
    EXPECT_EQ(p._xi_parry.run, run + 1);
    EXPECT_TRUE(f.engine->snapshot().view_built) << "the help lies over the view";
}

// A hero tick is a whole number rounded up in every 1/60 s step.
TEST(BattleLoop, HeroTicksRoundUpEveryStep) {
    struct Case {
        std::int64_t rate;
        double per_second;
    };
    // The rounding is per step, not per second: 130 / 60 is about 2.17, so 3 a step and 180 a
    // second. Even a rate of 1 costs 60.
    for (const Case& c : {Case{20, 60.0}, Case{130, 180.0}, Case{1, 60.0}}) {
        SCOPED_TRACE(c.rate);
        Fight f;
        BattleState& s = f.s();
        s._player_poison_arrow_damage_per_second = c.rate;
        s._player_poison_arrow_end_time = 100.0;
        f.seconds(1.0);
        EXPECT_EQ(s._target_player_hp, 1000.0 - c.per_second);
    }
}

TEST(BattleLoop, MonsterTicksAreFractionsAndEndWithTheirLine) {
    Fight f;
    BattleState& s = f.s();
    s._monster_max_hp = s._target_monster_hp = 1000.0;
    // This value is a fraction of the maximum life per second: 0.09 × 1000 is 90 a second, or 1.5
    // a step, and 450 over 300 steps. Rounding up as for the hero would take 600. The tolerance of
    // 1.6 allows for one step more or less at the end.
    s._monster_bleed_damage_percent = 0.09;
    s._monster_bleed_end_time = 5.0;
    f.seconds(6.0);
    EXPECT_NEAR(s._target_monster_hp, 550.0, 1.6) << "about 450 over the five seconds";
    EXPECT_EQ(s._monster_bleed_damage_percent, 0.0);
    EXPECT_EQ(f.lines_containing("[color=gray]流血效果结束[/color]"), 1);
}

// Within one step: the clock moves first, buffs expire before damage, the shown values
// ease before the relic's step, and the first kill ends the step.
TEST(BattleLoop, TimedEffectsRunInTheirOrderWithinAStep) {
    struct Recorder final : RelicEffectBase {
        explicit Recorder(const RelicLookup& r) : RelicEffectBase("recorder", r) {}
        // Samples the displayed life and the clock at the moment the relic's turn comes, which
        // shows what has already happened in that step.
        void process(BattleEngine& b, double) override {
            seen_hp.push_back(b.state()._player_hp);
            seen_clock.push_back(b.state()._battle_timer);
        }
        std::vector<double> seen_hp, seen_clock;
    };
    Recorder* rec = nullptr;
    BattleFixture f;
    f.relics.equipped = "recorder";
    f.in_reach();
    f.start([&rec](const std::string& id, const RelicLookup& r) -> std::unique_ptr<RelicEffectBase> {
        if (id != "recorder") return nullptr;
        auto e = std::make_unique<Recorder>(r);
        rec = e.get();
        return e;
    });
    ASSERT_NE(rec, nullptr);
    BattleState& s = f.s();
    // Invincibility ending with this step no longer stops the poison of this step.
    s._player_invincible = true;
    // The clock moves to RULE_STEP before expiry is checked, so the protection is already over
    // when the poison ticks: 30 / 60 rounds up to 1, leaving 999. The second poison would add 10
    // but ends at the same moment, so exactly 999 proves both rules.
    s._player_invincible_end_time = RULE_STEP;
    s._player_poison_damage_per_second = 30;
    s._player_poison_end_time = 10.0;
    // A state whose end the clock reaches in this step deals nothing.
    s._player_poison_arrow_damage_per_second = 600;
    s._player_poison_arrow_end_time = RULE_STEP;
    f.engine->step(RULE_STEP);
    EXPECT_EQ(s._target_player_hp, 999.0);
    EXPECT_EQ(f.lines_containing("无敌状态"), 0);
    ASSERT_EQ(rec->seen_hp.size(), 1u);
    EXPECT_LT(rec->seen_hp[0], 1000.0) << "eased before the relic's step";
    EXPECT_DOUBLE_EQ(rec->seen_clock[0], RULE_STEP);

    // Three monster states that each would kill: one victory, the later ones never run.
    s._target_monster_hp = 1.0;
    s._bleed_damage_percent = s._monster_bleed_damage_percent = s._monster_whip_damage_percent = 50.0;
    s._bleed_end_time = s._monster_bleed_end_time = s._monster_whip_end_time = 10.0;
    f.engine->step(RULE_STEP);
    EXPECT_EQ(s._monster_hp, 0.0);
    EXPECT_FALSE(s._battle_active);
    EXPECT_EQ(f.lines_containing("宵小狂徒"), 0) << "the victory popup tore the view down";
    EXPECT_EQ(s._monster_bleed_damage_percent, 50.0);
    EXPECT_EQ(s._monster_whip_damage_percent, 50.0);
    EXPECT_EQ(rec->seen_hp.size(), 1u) << "the relic's step did not run after the kill";
    // The victory line has to be counted in the events, since the log's own lines went away with
    // the view.
    int victories = 0;
    for (const std::string& l : f.log_events())
        victories += l.find("宵小狂徒") != std::string::npos;
    EXPECT_EQ(victories, 1);
}

TEST(BattleLoop, InvincibleHeroLogsEachRefusedTick) {
    Fight f;
    BattleState& s = f.s();
    s._player_invincible = true;
    s._player_invincible_end_time = 1.0;
    s._player_poison_damage_per_second = 30;
    s._player_poison_end_time = 1.0;
    // Half a second is 30 steps, and a refused tick writes its own line, so 30 lines appear. Both
    // end times lie later, so neither state runs out during the count.
    f.seconds(0.5);
    EXPECT_EQ(s._target_player_hp, 1000.0);
    EXPECT_EQ(f.lines_containing("无敌状态，免疫伤害！"), 30);
}

// The display rate does not change the fight.
TEST(BattleLoop, SameFightAtAnyDisplayRate) {
    // Holds what must agree between display rates, including the displayed life, which would drift
    // if easing followed frames instead of rule steps.
    struct Result {
        double timer, hero, monster, resource, shown_hero;
        std::size_t lines;
    };
    // The end times are spread over the nine seconds, so a step gained, lost or reordered at some
    // rate would change a total. Both sides keep life left, since a victory or defeat popup would
    // stop the clock before 9.0.
    auto fight = [](double hz) {
        Fight f;
        BattleState& s = f.s();
        s._player_poison_damage_per_second = 45;
        s._player_poison_end_time = 4.0;
        s._no_self_life_drain_percent = 3.0;
        s._no_self_end_time = 6.5;
        s._bleed_damage_percent = 4.0;
        s._bleed_end_time = 3.0;
        s._monster_whip_damage_percent = 2.5;
        s._monster_whip_end_time = 7.0;
        s.skills._special_resource_current = 3.0;
        s._blood_rage_stacks = 2;
        s._blood_rage_end_times = {1.5, 4.25};
        f.seconds(9.0, hz);
        return Result{s._battle_timer,      s._target_player_hp,
                      s._target_monster_hp, s.skills._special_resource_current,
                      s._player_hp,         f.engine->log().lines().size()};
    };
    const Result at60 = fight(60.0);
    EXPECT_NEAR(at60.timer, 9.0, 1e-9);
    EXPECT_LT(at60.hero, 1000.0);
    EXPECT_LT(at60.monster, 500.0);
    // At 30 Hz a frame holds two rule steps; at 144 and 50 Hz it holds about 0.42 and 1.2, so
    // these two depend on the leftover being carried over.
    for (double hz : {30.0, 144.0, 50.0}) {
        SCOPED_TRACE(hz);
        const Result r = fight(hz);
        EXPECT_DOUBLE_EQ(r.timer, at60.timer);
        EXPECT_DOUBLE_EQ(r.hero, at60.hero);
        EXPECT_DOUBLE_EQ(r.monster, at60.monster);
        EXPECT_DOUBLE_EQ(r.resource, at60.resource);
        EXPECT_DOUBLE_EQ(r.shown_hero, at60.shown_hero);
        EXPECT_EQ(r.lines, at60.lines);
    }
}

TEST(BattleLoop, LeftoverTimeIsCarriedAndLongFramesAreNotCaughtUp) {
    Fight f;
    // One frame of 0.01 is shorter than a step of about 0.0167. The second brings the sum to 0.02,
    // which pays for one step and leaves about 0.0033.
    f.engine->step(0.01);
    EXPECT_EQ(f.s()._battle_timer, 0.0) << "less than a rule step";
    f.engine->step(0.01);
    EXPECT_DOUBLE_EQ(f.s()._battle_timer, RULE_STEP);
    f.engine->step(60.0);
    EXPECT_LT(f.s()._battle_timer, 0.3) << "a frame after a long pause runs a quarter second at most";
    // Neither a NaN nor a negative frame time may move the clock past the limit. The comparison
    // below would also fail if the clock itself became NaN.
    f.engine->step(std::nan(""));
    f.engine->step(-1.0);
    EXPECT_LT(f.s()._battle_timer, 0.3);
}

TEST(BattleLoop, ShownValuesEaseAndSnapWithinHalfAPoint) {
    Fight f;
    BattleState& s = f.s();
    // A gap of 0.4 is under half a point, so the displayed value takes the target in a single
    // step. The gap of 400 further down shrinks gradually to about 19.9 after one second.
    s._target_player_hp = 999.6;
    f.engine->step(RULE_STEP);
    EXPECT_EQ(s._player_hp, 999.6);
    s._target_monster_hp = 100.0;
    f.seconds(1.0);
    EXPECT_NEAR(s._monster_hp - 100.0, 400.0 * std::exp(-3.0), 0.5) << "one second leaves e^-3 of the gap";
    // With no time passed, easing returns the current value.
    EXPECT_EQ(BattleEngine::_lerp_value(10.0, 20.0, 0.0), 10.0);
}

TEST(BattleLoop, JinyiweiRegenerationAndTheXiuchunBlade) {
    struct Case {
        const char* what;
        bool blade;
        double no_regen_until;
        double after_five_seconds;
    };
    // The two sources add up: over five seconds the hero's own gives 2.0 and the blade 2.5,
    // together 4.5. _no_regen_until blocks only the first, so the blocked case still gains 2.5.
    const Case cases[] = {
        {"own regeneration only", false, 0.0, 2.0},
        {"blocked, blade only", true, 10.0, 2.5},
        {"both", true, 0.0, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleFixture f;
        if (c.blade) {
            f.record.set("equipment", {{"equipped", {{"主武器", {"绣春刀"}}}}});
            // The blade is given remaining durability as well as its place in the slot.
            f.record.set("equipment_durability", {{"绣春刀", 50}});
        }
        f.in_reach();
        f.start();
        SkillState& k = f.s().skills;
        EXPECT_EQ(k._special_resource_max, 15.0);
        k._special_resource_current = 0.0;
        k._no_regen_until = c.no_regen_until;
        f.seconds(5.0);
        EXPECT_DOUBLE_EQ(k._special_resource_current, c.after_five_seconds);
    }
}

TEST(BattleLoop, SwordHaoriHealsAtMostOnceAWindow) {
    BattleFixture f;
    f.record.update(
        {{"profession", "武士"}, {"level", 30}, {"equipment", {{"equipped", {{"服饰", {"剑豪阵羽织"}}}}}}});
    f.in_reach();
    f.start();
    BattleState& s = f.s();
    s._monster_stunned_until = 1e9;
    f.seconds(12.0);
    // Both the true and the displayed life are set, so the displayed one does not lag behind at
    // the old value. The heal of 500 then gives 550.
    s._target_player_hp = s._player_hp = 50.0;
    f.engine->step(RULE_STEP);
    EXPECT_EQ(f.lines_containing("剑豪阵羽织特效触发！"), 1);
    EXPECT_EQ(f.lines_containing("剑豪阵羽织恢复：500生命值"), 1);
    EXPECT_EQ(s._target_player_hp, 550.0);
    // The counter t only yields eighteen passes of half a second; the battle clock runs from about
    // 12 to 21. Life is pushed back to 50 each time, so only the waiting time can hold back a
    // second heal. The last 1.5 seconds carry the clock past 22.
    for (double t = 13.0; t < 22.0; t += 0.5) {
        s._target_player_hp = 50.0;
        f.seconds(0.5);
    }
    EXPECT_EQ(f.lines_containing("剑豪阵羽织特效触发！"), 1) << "no new window before 22 s";
    s._target_player_hp = 50.0;
    f.seconds(1.5);
    EXPECT_EQ(f.lines_containing("剑豪阵羽织特效触发！"), 2);
}

TEST(BattleLoop, BloodRageStacksExpireWithTheirLine) {
    Fight f;
    BattleState& s = f.s();
    s._blood_rage_stacks = 3;
    // One end time per stack. The two that end at 1.0 go together and share a single line naming 2
    // stacks, not one line each.
    s._blood_rage_end_times = {1.0, 1.0, 2.0};
    f.seconds(1.1);
    EXPECT_EQ(s._blood_rage_stacks, 1);
    EXPECT_EQ(f.lines_containing("[color=gray]血怒消失2层[/color]"), 1);
}

// 战斗恢复 heals its points once a second, never above the maximum, and not under 蛇毒.
TEST(BattleLoop, BattleRecoveryHealsOverSeconds) {
    BattleFixture f;
    // The rate is read from the sheet's text, so 9 points a second: 960 + 27 is 987, and the next
    // 27 are cut off at 1000.
    f.hero.sheet["战斗恢复"] = "9.0 点";
    f.in_reach();
    f.start();
    BattleState& s = f.s();
    s._monster_stunned_until = 1e9;
    s._target_player_hp = s._player_hp = 960.0;
    f.seconds(3.0);
    EXPECT_EQ(s._target_player_hp, 987.0);
    f.seconds(3.0);
    EXPECT_EQ(s._target_player_hp, 1000.0);
    s._target_player_hp = 900.0;
    s._player_poison_damage_per_second = 1;
    s._player_poison_end_time = s._battle_timer + 100.0;
    f.seconds(3.0);
    EXPECT_EQ(s._target_player_hp, 900.0 - 180.0) << "only the poison";
    // The end time is still far ahead, so a rate of zero is enough to let healing resume: 720 + 2
    // × 9 is 738.
    s._player_poison_damage_per_second = 0;
    f.seconds(2.0);
    EXPECT_EQ(s._target_player_hp, 738.0);
}

TEST(BattleLoop, RealTimeWaitsRunWhileTheClockStands) {
    Fight f;
    int fired = 0;
    // Waits on real_time count frame time rather than the battle clock, so this one fires once
    // while the popup keeps the clock at 0.
    f.engine->real_time().after(0.8, [&fired] { ++fired; });
    f.s().popups._show_escape_popup = true;
    f.seconds(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(f.s()._battle_timer, 0.0);
}

TEST(BattleLoop, AZeroLifeMonsterNeverGivesNaN) {
    BattleFixture f;
    // A maximum of zero would make the bar's share 0 / 0. The fight still starts with a warning, a
    // percentage bleed runs on it, and the bar must read 0.
    f.monsters.table["山贼"]["hp"] = 0;
    f.in_reach();
    f.start();
    EXPECT_TRUE(f.console.contains(LogLevel::Warning, "生命值上限"));
    f.s()._bleed_damage_percent = 5.0;
    f.s()._bleed_end_time = 3.0;
    f.seconds(0.5);
    const BattleSnapshot snap = f.engine->snapshot();
    EXPECT_EQ(snap.monster_hp.fill(), 0.0);
    EXPECT_FALSE(std::isnan(f.s()._monster_hp));
}

} // namespace
} // namespace sy::test

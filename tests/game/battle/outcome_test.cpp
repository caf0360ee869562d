/*
 * Ends fights in each possible way and checks what the ending leaves behind: the life and shield
 * carried over, the counters, the bounty and abyss reports, the popup and the next screen. A fight
 * is set up for one source, brought to its end by a kill, a fall or an escape, and then led
 * through its popups by button presses until a scene change is sent. The popup comes first and the
 * confirming button does the leaving, so the presses must follow the order of the popups. Later
 * tests cover the whip mode, repeated victory reports and a relic that prevents the defeat.
 */
#include <gtest/gtest.h>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A fight from one source against 山贼 (a boss here, so the boss counter can move), with the
// hero's bars standing at 640/1000 life and 30/80 shield when the fight ends.
struct EndFight : BattleFixture {
    // The record must be complete before start(), because each source names its monster under keys
    // of its own. A relic factory has an effect only with a relic equipped, so passing one also
    // equips "test".
    explicit EndFight(const std::string& source, const char* monster = "山贼",
                      BattleEngine::RelicFactory relic = {}) {
        if (relic) relics.equipped = "test";
        monsters.table["山贼"]["type"] = "boss";
        monsters.table["鸠鸠"] = {{"name", "鸠鸠"}, {"hp", 300}, {"attack", 14}, {"type", "boss"}};
        if (source == "floor") {
            record.set("battle_source", "floor");
            record.set("battle_floor", 7);
            abyss.floor_record = {{"name", monster}, {"level", 7}};
        } else if (source == "bounty") {
            record.set("battle_source", "bounty");
            record.set("battle_monster_name", monster);
            record.set("bounty_type", "黑风寨");
        } else if (source == "damage_test") {
            record.set("damage_test_mode", true);
            record.set("test_monster_name", monster);
        } else {
            record.set("battle_monster", {{"name", monster}, {"level", 5}});
        }
        // 9 serves as a marker: a reset writes 3, so a 9 found afterwards proves that the training
        // keys were left alone.
        record.set("test_monster_level", 9);
        // Writes -1 to the four keys of every source, so that any other value found later was
        // written by the ending under test.
        for (const char* prefix : {"exploration", "floor", "bounty"})
            for (const char* rest : {"_battle_hp", "_battle_max_hp", "_battle_shield", "_battle_max_shield"})
                record.set(std::string(prefix) + rest, -1.0);
        in_reach();
        start(std::move(relic));
        // The maxima are replaced after the start, so the expected numbers do not hang on the
        // hero's own stats.
        BattleState& st = s();
        st._player_max_hp = 1000.0;
        st._player_max_shield = 80.0;
    }
    // The bars as the fight leaves them.
    void bars() {
        // Sets the shown values, which are the ones carried out of the fight. No frame may be
        // stepped between this and the ending, or they would start to move toward their targets.
        s()._player_hp = 640.0;
        s()._player_shield = 30.0;
    }
    // Takes two calls: the first brings the life down, the second notices the death and starts the
    // victory.
    void kill() {
        engine->_apply_damage_to_monster(1'000'000);
        engine->_check_monster_death_and_counter();
    }
    // Needs no second call, unlike kill(): the damage step itself leads to the defeat popup.
    void fall() { engine->_apply_damage_to_player(1'000'000); }
    void press(PopupButton b) { engine->popup_button(b); }
    BattlePopup popup() { return engine->snapshot().popup; }
    std::vector<std::string> scenes() {
        // Draining empties the queue, so a second call returns only the scene changes sent since
        // the first. The check for double presses depends on that.
        std::vector<std::string> out;
        for (const BattleEvent& e : engine->drain_events())
            if (const auto* c = std::get_if<SceneChangeEvent>(&e)) out.push_back(c->screen);
        return out;
    }
    json carried(const std::string& prefix) const {
        json out = json::array();
        for (const char* rest : {"_battle_hp", "_battle_max_hp", "_battle_shield", "_battle_max_shield"})
            out.push_back(record.view().at(prefix + rest));
        return out;
    }
};

// Both lists follow the order of carried(): life, greatest life, shield, greatest shield.
const json SHOWN = json::array({640.0, 1000.0, 30.0, 80.0});
const json FULL = json::array({-1.0, -1.0, -1.0, -1.0});

// Every end by source: what it writes, what it counts and reports, where it goes.
TEST(Outcome, EachEndBySource) {
    enum class End { Victory, Defeat, Escape, FloorNext, FloorExit };
    struct Case {
        const char* source;
        End end;
        json carried; // the source's four keys afterwards (null: all stay -1)
        std::int64_t escapes, defeats, bosses;
        std::vector<std::string> reports;
        std::int64_t floor;
        const char* screen;
    };
    // A defeat while exploring carries a life of 0 but keeps the shield at 30, whereas a lost
    // bounty or floor leaves all four keys at -1.
    const Case cases[] = {
        {"exploration", End::Victory, SHOWN, 0, 0, 1, {}, 1, "exploration"},
        {"exploration", End::Defeat, {0, 1000.0, 30.0, 80.0}, 0, 1, 0, {}, 1, "exploration"},
        {"exploration", End::Escape, SHOWN, 1, 0, 0, {}, 1, "exploration"},
        {"bounty", End::Victory, SHOWN, 0, 0, 1, {"defeated:黑风寨"}, 1, "bounty"},
        {"bounty", End::Defeat, FULL, 0, 1, 0, {"failed:黑风寨"}, 1, "bounty"},
        {"bounty", End::Escape, SHOWN, 1, 0, 0, {}, 1, "bounty"},
        {"floor", End::FloorNext, SHOWN, 0, 0, 0, {}, 8, "abyss"},
        {"floor", End::FloorExit, FULL, 0, 0, 0, {}, 7, "abyss"},
        {"floor", End::Defeat, FULL, 0, 1, 0, {}, 7, "abyss"},
        {"damage_test", End::Victory, nullptr, 0, 0, 0, {}, 1, "still_water_mind"},
        {"damage_test", End::Defeat, nullptr, 0, 0, 0, {}, 1, "still_water_mind"},
        {"damage_test", End::Escape, nullptr, 0, 0, 0, {}, 1, "still_water_mind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(static_cast<int>(c.end)));
        EndFight f(c.source);
        f.bars();
        switch (c.end) {
        case End::Victory:
            f.kill();
            // Only sources that offer the whip mode stop at the no-drop notice when nothing falls.
            // A bounty goes straight to the victory popup, so this press is conditional.
            if (f.popup() == BattlePopup::NoDrop) f.press(PopupButton::NoDropConfirm);
            ASSERT_EQ(f.popup(), BattlePopup::Victory);
            f.press(PopupButton::VictoryConfirm);
            break;
        case End::Defeat:
            f.fall();
            f.s()._player_shield = 30.0; // the fall sets the life bar alone
            ASSERT_EQ(f.popup(), BattlePopup::Defeat);
            f.press(PopupButton::DefeatConfirm);
            break;
        case End::Escape:
            f.engine->escape_pressed();
            ASSERT_EQ(f.popup(), BattlePopup::Escape);
            f.press(PopupButton::ConfirmEscape);
            break;
        case End::FloorNext:
        case End::FloorExit:
            f.kill();
            // The floor is reported as completed at the kill, before the player chooses. Leaving
            // therefore keeps that report, but the floor number stays 7, while going on raises it
            // to 8.
            EXPECT_EQ(f.abyss.completed, std::vector<std::int64_t>{7});
            ASSERT_EQ(f.popup(), BattlePopup::FloorNext);
            f.press(c.end == End::FloorNext ? PopupButton::FloorNextConfirm : PopupButton::FloorNextExit);
            break;
        }
        if (std::string(c.source) == "damage_test") {
            // A damage test has no keys of its own, so the exploration keys are checked for having
            // stayed untouched.
            EXPECT_EQ(f.carried("exploration"), FULL);
        } else {
            const std::string prefix = c.source;
            EXPECT_EQ(f.carried(prefix), c.carried.is_null() ? FULL : c.carried);
        }
        EXPECT_EQ(get_int(f.record, "total_escapes", 0), c.escapes);
        EXPECT_EQ(get_int(f.record, "total_defeats", 0), c.defeats);
        EXPECT_EQ(get_int(f.record, "elite_bosses_defeated", 0), c.bosses);
        EXPECT_EQ(f.bounty.reports, c.reports);
        EXPECT_EQ(get_int(f.record, "battle_floor", 1), c.floor);
        // The training keys are reset by every escape and by every end of a damage test.
        const bool reset = std::string(c.source) == "damage_test" || c.end == End::Escape;
        EXPECT_EQ(get_int(f.record, "test_monster_level", 0), reset ? 3 : 9);
        EXPECT_FALSE(get_bool(f.record, "damage_test_mode", false));
        // Titles are checked once at each end except after a damage test or when leaving from a
        // won floor.
        const bool counted = std::string(c.source) != "damage_test" && c.end != End::FloorExit;
        EXPECT_EQ(f.hero.title_checks, counted ? 1 : 0);
        EXPECT_EQ(f.scenes(), std::vector<std::string>{c.screen});
        EXPECT_EQ(f.engine->snapshot().leaving_to, c.screen);
        // The fade takes no second press.
        f.press(PopupButton::VictoryConfirm);
        f.press(PopupButton::DefeatConfirm);
        f.press(PopupButton::ConfirmEscape);
        EXPECT_TRUE(f.scenes().empty());
    }
}

// Each of the three fights is brought to its popup and the whole text compared. The damage test
// passes through two, as its victory text shows only after the no-drop notice is confirmed.
TEST(Outcome, PopupTexts) {
    EndFight f("damage_test");
    f.kill();
    BattleSnapshot snap = f.engine->snapshot();
    EXPECT_EQ(snap.popup_title, "【战斗结束】");
    EXPECT_EQ(snap.popup_lines, std::vector<std::string>{"怪物没掉落任何物品"});
    ASSERT_EQ(snap.popup_buttons.size(), 2u);
    EXPECT_EQ(snap.popup_buttons[0].text, "确定");
    EXPECT_EQ(snap.popup_buttons[1].text, "鞭尸");
    f.press(PopupButton::NoDropConfirm);
    snap = f.engine->snapshot();
    EXPECT_EQ(snap.popup_title, "【战斗胜利】");
    EXPECT_EQ(snap.popup_lines, (std::vector<std::string>{"击败了 山贼", "", "伤害测试不会获得任何奖励"}));

    EndFight b("bounty");
    b.log_events();
    b.fall();
    snap = b.engine->snapshot();
    EXPECT_EQ(snap.popup_title, "【战斗失败】");
    EXPECT_EQ(snap.popup_lines, std::vector<std::string>{"你被 山贼 击败了"});
    EXPECT_EQ(b.log_events().back(), "[color=red]你被击败了！[/color]");

    EndFight e("exploration");
    e.engine->escape_pressed();
    snap = e.engine->snapshot();
    EXPECT_EQ(snap.popup_title, "【确认逃跑】");
    EXPECT_EQ(snap.popup_lines, (std::vector<std::string>{"确定要逃跑吗？", "逃跑后将失去当前战斗进度"}));
    ASSERT_EQ(snap.popup_buttons.size(), 2u);
    EXPECT_EQ(snap.popup_buttons[0].button, PopupButton::ConfirmEscape);
    EXPECT_EQ(snap.popup_buttons[1].text, "继续战斗");
}

// Floor 200 is followed by 201; the abyss screen decides what that floor holds.
TEST(Outcome, NextFloorAfterTheLast) {
    EndFight f("floor");
    // The fight began on floor 7 and the number is changed afterwards, so the title of floor 200
    // shows that the record is read at the kill and not at the start.
    f.record.set("battle_floor", 200);
    f.kill();
    const BattleSnapshot snap = f.engine->snapshot();
    EXPECT_EQ(snap.popup_title, "【通关第200层！】");
    EXPECT_EQ(snap.popup_lines, std::vector<std::string>{"下一层：201层"});
    EXPECT_FALSE(snap.escape_shown);
    f.engine->escape_pressed(); // no escape button on a floor
    EXPECT_FALSE(f.s().popups._show_escape_popup);
    f.press(PopupButton::FloorNextConfirm);
    EXPECT_EQ(get_int(f.record, "battle_floor", 0), 201);
    // A floor victory never counts toward the boss counter.
    EXPECT_EQ(get_int(f.record, "elite_bosses_defeated", 0), 0);
}

// The stun ends at 2.0, so after 2.5 s the escape is possible again. While the popup stands, a
// second of frames must not move the clock; once cancelled, the clock goes on from the same value
// and no escape is counted.
TEST(Outcome, EscapeWhileStunnedAndACancelledEscape) {
    EndFight f("exploration");
    f.s()._player_stunned = true;
    f.s()._player_stun_end_time = 2.0;
    f.engine->escape_pressed();
    EXPECT_FALSE(f.s().popups._show_escape_popup);
    EXPECT_EQ(f.lines_containing("[color=red]你被眩晕了，无法逃跑！[/color]"), 1);

    f.seconds(2.5);
    const double before = f.s()._battle_timer;
    f.engine->escape_pressed();
    ASSERT_EQ(f.popup(), BattlePopup::Escape);
    f.seconds(1.0);
    EXPECT_DOUBLE_EQ(f.s()._battle_timer, before); // the clock stands under the popup
    f.press(PopupButton::CancelEscape);
    EXPECT_EQ(f.popup(), BattlePopup::None);
    EXPECT_TRUE(f.engine->snapshot().view_built);
    f.seconds(1.0);
    EXPECT_NEAR(f.s()._battle_timer, before + 1.0, 1e-9);
    EXPECT_EQ(get_int(f.record, "total_escapes", 0), 0);
}

// The whip mode: offered after the drops, a refilled life to beat down, kills counted, then
// the victory.
TEST(Outcome, WhipMode) {
    EndFight f("exploration");
    f.kill();
    ASSERT_EQ(f.popup(), BattlePopup::NoDrop);
    f.press(PopupButton::WhipBody);
    ASSERT_EQ(f.popup(), BattlePopup::WhipConfirm);
    EXPECT_EQ(f.engine->snapshot().popup_title, "【鞭尸确认】");
    f.press(PopupButton::CancelWhip);
    EXPECT_EQ(f.popup(), BattlePopup::NoDrop); // the notice that offered it shows again
    f.press(PopupButton::WhipBody);
    f.press(PopupButton::ConfirmWhip);

    BattleState& s = f.s();
    EXPECT_EQ(f.popup(), BattlePopup::None);
    EXPECT_TRUE(s._battle_active);
    EXPECT_TRUE(s.outcome._whip_mode);
    EXPECT_EQ(f.engine->snapshot().escape_text, "结束鞭尸");
    const double max = s._monster_max_hp;
    EXPECT_DOUBLE_EQ(s._target_monster_hp, max);

    // The first whip kill needs the whole life: blows go past the shield and are not clamped.
    s._target_monster_shield = 1000.0;
    // A third of the life rounded up past the whole number, so that two blows fall short and three
    // are enough. With a life of 1000 that is 334: 668 after two, 1002 after three.
    const auto third = static_cast<std::int64_t>(max / 3.0) + 1;
    f.engine->_apply_damage_to_monster(third);
    f.engine->_apply_damage_to_monster(third);
    EXPECT_EQ(s.outcome._whip_kill_count, 0);
    f.engine->_apply_damage_to_monster(third);
    EXPECT_EQ(s.outcome._whip_kill_count, 1);
    // A kill refills the life at once, ready for the next round.
    EXPECT_DOUBLE_EQ(s._target_monster_hp, max);
    EXPECT_EQ(f.lines_containing("[color=gold]鞭尸第 1 次！[/color]"), 1);
    // Damage over time kills too, but adds nothing to the total.
    s._target_monster_hp = 1.0;
    s._monster_poison_damage_percent = 1.0;
    s._monster_poison_end_time = s._battle_timer + 1.0;
    f.seconds(1.0 / 60.0);
    EXPECT_EQ(s.outcome._whip_kill_count, 2);
    EXPECT_TRUE(s._battle_active);
    s._monster_poison_damage_percent = 0.0;

    // In this mode the escape button asks whether to end the whipping and does not offer an
    // escape.
    f.engine->escape_pressed();
    ASSERT_EQ(f.popup(), BattlePopup::WhipEndConfirm);
    const BattleSnapshot snap = f.engine->snapshot();
    EXPECT_EQ(snap.popup_title, "【鞭尸结束】");
    // The total counts the blows in full, 3 * 334 = 1002 on a life of 1000, and leaves the poison
    // out although its kill is in the count of 2.
    EXPECT_EQ(snap.popup_lines, (std::vector<std::string>{
                                    "鞭尸次数: 2", "鞭尸总伤害: " + std::to_string(3 * third), "解气了？"}));
    // Ending the mode leads on to the victory popup of the fight won before, which then leaves the
    // battle as usual.
    f.press(PopupButton::WhipEndConfirm);
    EXPECT_FALSE(s.outcome._whip_mode);
    ASSERT_EQ(f.popup(), BattlePopup::Victory);
    f.press(PopupButton::VictoryConfirm);
    EXPECT_EQ(f.scenes(), std::vector<std::string>{"exploration"});
}

// However many rules report the kill, the drops are rolled and credited once.
TEST(Outcome, OneVictoryAFight) {
    EndFight f("exploration");
    f.s()._monster_data["drop"] = "银两10";
    // Starts from a known amount, so that 10 afterwards means one credit and 20 would mean two.
    f.record.set("silver", 0);
    f.kill();
    // A reflection or a tick reporting the same kill again changes nothing.
    f.engine->_on_monster_defeated();
    EXPECT_EQ(get_int(f.record, "silver", 0), 10);
    EXPECT_EQ(f.s().outcome._drop_reward_items, json::array({"银两10"}));
}

// Bounty and floor victories offer no whip mode.
TEST(Outcome, WhipOnlyAfterExplorationAndTests) {
    EndFight f("bounty");
    f.kill();
    EXPECT_EQ(f.popup(), BattlePopup::Victory);
    // Presses a button that this popup does not offer; the engine has to ignore it and not rely on
    // the screen to hide it.
    f.press(PopupButton::WhipBody);
    EXPECT_FALSE(f.s().popups._show_whip_confirm_popup);
}

// A relic that saves the hero leaves the defeat step without a trace.
struct SavingRelic final : RelicEffectBase {
    explicit SavingRelic(const RelicLookup& r) : RelicEffectBase("test", r) {}
    std::optional<bool> can_trigger_dragon_body() const override { return true; }
    // Reports a save without touching the engine, so the single point of life expected after the
    // fall is given by the engine's own step and not by the relic.
    std::optional<bool> trigger_dragon_body_save(BattleEngine&) override { return true; }
};

TEST(Outcome, ARelicSaveIsNoDefeat) {
    EndFight f("bounty", "山贼",
               [](const std::string&, const RelicLookup& r) { return std::make_unique<SavingRelic>(r); });
    // The blow is far above the hero's life. With the save the life stands at 1, the fight goes on
    // and no popup opens.
    f.fall();
    EXPECT_EQ(f.popup(), BattlePopup::None);
    EXPECT_TRUE(f.s()._battle_active);
    EXPECT_DOUBLE_EQ(f.s()._target_player_hp, 1.0);
    EXPECT_FALSE(f.s().popups._show_defeat_popup);
}

} // namespace
} // namespace sy::test

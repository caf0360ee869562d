/*
 * Plays battles from start to end on the real game objects and checks what they leave in the
 * player's record. A test writes the source of the battle and its monster into the record, calls
 * begin() to build the services and the engine, lets fight() trade blows until a popup shows, then
 * presses the popup buttons in order. Exploration, floor and bounty battles bring the hero's life
 * back under keys of their own; a damage test brings back nothing.
 */
#include <gtest/gtest.h>

#include "game/battle/battle_engine.h"
#include "game/battle/game_battle_services.h"
#include "game/exploration/abyss_system.h"
#include "game/exploration/bounty_system.h"
#include "game/game.h"
#include "support/test_game.h"

namespace sy::test {
namespace {

// Whole fights on the shipped content through the game's own services, from set-up to the
// fade back, the record checked afterwards.
struct WholeFight {
    // The order of these members matters. They are destroyed from last to first, so the engine
    // goes before the services it was built on, and those go before the game.
    TestGame g;
    std::unique_ptr<GameBattleServices> wiring;
    std::unique_ptr<BattleEngine> engine;

    // new_game() comes before the two set() calls, which replace the profession and level of the
    // fresh hero.
    WholeFight(const char* profession, std::int64_t level) {
        g.start();
        g.gm().new_game();
        g.player().set("profession", profession);
        g.player().set("level", level);
    }
    PlayerRecord& p() { return g.player(); }
    // To be called once the record holds the battle's source and monster. The services are made
    // first because the engine is built from them.
    BattleEngine& begin() {
        wiring = std::make_unique<GameBattleServices>(g.game());
        engine = std::make_unique<BattleEngine>(wiring->services());
        return *engine;
    }
    // The player draws the monster in when it stands out of reach, then taps the normal
    // attack once a second and the monster strikes back, until a popup ends the fight.
    BattlePopup fight(double limit = 600.0) {
        BattleEngine& e = *engine;
        if (!e.state().in_reach()) e.attract();
        for (double t = 0.0; t < limit; t += 1.0) {
            if (e.snapshot().popup != BattlePopup::None) break;
            e.skill_tap("normal_attack");
            // The tap may have ended the fight. Leaving here keeps a beaten monster from striking
            // back and lowering the life that is compared later.
            if (!e.gate_open()) break;
            // The monster's blow is worked out and applied by hand, once a second, so the exchange
            // doesn't wait for the monster to attack by itself.
            const DamageResult back = e._calculate_monster_damage(1.0);
            e._apply_damage_to_player(back.damage);
            // One second in 60 steps, cut short as soon as the gate closes.
            for (int i = 0; i < 60 && e.gate_open(); ++i)
                e.step(1.0 / 60.0);
        }
        // When the limit runs out this is None, so the caller's check fails instead of the loop
        // running on.
        return e.snapshot().popup;
    }
    void press(PopupButton b) { engine->popup_button(b); }
    std::string left_for() const { return engine->snapshot().leaving_to; }
};

TEST(WholeFight, ExplorationVictoryWithDrops) {
    WholeFight f("锦衣卫", 40);
    f.p().set("battle_source", "exploration");
    f.p().set("battle_monster", {{"name", "山贼"}, {"level", 1}});
    const std::int64_t silver = get_int(f.p(), "silver", 0);
    f.begin();
    const BattlePopup end = f.fight();
    ASSERT_TRUE(end == BattlePopup::DropReward) << static_cast<int>(end); // 银两35 always drops
    const BattleSnapshot snap = f.engine->snapshot();
    EXPECT_EQ(snap.popup_title, "【获得奖励】");
    EXPECT_EQ(snap.popup_lines.front(), "获得 银两35");
    // The 35 silver are in the record while the reward popup is still open. No button has been
    // pressed yet, so confirming is not what pays them.
    EXPECT_EQ(get_int(f.p(), "silver", 0), silver + 35);
    const double shown = f.engine->state()._player_hp;
    f.press(PopupButton::DropsConfirm);
    f.press(PopupButton::VictoryConfirm);
    EXPECT_EQ(f.left_for(), "exploration");
    // Fallbacks such as −5.0 and −1 differ from the expected values, so a missing key fails the
    // check instead of passing for a result.
    EXPECT_DOUBLE_EQ(get_real(f.p(), "exploration_battle_hp", -5.0), shown);
    EXPECT_EQ(get_int(f.p(), "elite_bosses_defeated", -1), 0);
    EXPECT_EQ(get_int(f.p(), "total_defeats", -1), 0);
}

TEST(WholeFight, ExplorationDefeatCarriesNoLife) {
    WholeFight f("武士", 1);
    f.p().set("battle_source", "exploration");
    f.p().set("battle_monster", {{"name", "山贼"}, {"level", 90}});
    f.begin();
    ASSERT_EQ(f.fight(), BattlePopup::Defeat);
    f.press(PopupButton::DefeatConfirm);
    EXPECT_EQ(f.left_for(), "exploration");
    // A defeat in exploration stores 0.0, whereas a lost bounty stores −1.0.
    EXPECT_EQ(get_real(f.p(), "exploration_battle_hp", -5.0), 0.0);
    EXPECT_EQ(get_int(f.p(), "total_defeats", 0), 1);
}

TEST(WholeFight, FloorVictoryAndTheNextFloor) {
    WholeFight f("锦衣卫", 60);
    f.p().set("battle_source", "floor");
    f.p().set("battle_floor", 1);
    f.begin();
    ASSERT_EQ(f.fight(), BattlePopup::FloorNext);
    // The floor is reported at the kill, before any choice.
    const json progress = get_object(f.p(), "abyss_progress");
    EXPECT_EQ(progress.value("completed_floors", json()), json::array({1}));
    const double shown = f.engine->state()._player_hp;
    f.press(PopupButton::FloorNextConfirm);
    EXPECT_EQ(f.left_for(), "abyss");
    // Confirming moves battle_floor from 1 to 2 and leads back to the abyss, with the life kept
    // under floor_battle_hp.
    EXPECT_EQ(get_int(f.p(), "battle_floor", 0), 2);
    EXPECT_DOUBLE_EQ(get_real(f.p(), "floor_battle_hp", -5.0), shown);
}

// The same bounty with both outcomes, decided by the levels: 60 against 1, then 1 against 90. It
// is accepted under the name, level and type that the record then gives to the battle.
TEST(WholeFight, BountyWonAndLost) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win);
        WholeFight f("特辖军", win ? 60 : 1);
        const std::int64_t level = win ? 1 : 90;
        f.g.game().bounty_system().set_bounty_accepted("black_market", "山贼", level);
        f.p().set("battle_source", "bounty");
        f.p().set("battle_monster_name", "山贼");
        f.p().set("battle_monster_level", level);
        f.p().set("bounty_type", "black_market");
        f.begin();
        const BattlePopup end = f.fight();
        ASSERT_EQ(end, win ? BattlePopup::Victory : BattlePopup::Defeat);
        f.press(win ? PopupButton::VictoryConfirm : PopupButton::DefeatConfirm);
        EXPECT_EQ(f.left_for(), "bounty");
        const json& status = f.g.game().bounty_system().player_faction_data["bounty_status"]["black_market"];
        EXPECT_EQ(get_text(status, "status", ""), win ? "defeated" : "failed");
        // A win carries the remaining life, a loss the marker −1.0. The fallback of 0.0 matches
        // neither, so the key must have been written.
        EXPECT_EQ(get_real(f.p(), "bounty_battle_hp", 0.0), win ? f.engine->state()._player_hp : -1.0);
    }
}

// A damage test against a monster that never strikes: no rewards, nothing carried, the
// training keys back as every fight leaves them.
TEST(WholeFight, DamageTestWithWhipMode) {
    WholeFight f("锦衣卫", 40);
    f.p().set("damage_test_mode", true);
    f.p().set("test_monster_name", "山贼");
    f.p().set("test_monster_level", 1);
    f.p().set("monster_no_attack", true);
    // A copy from before the fight, which the loop at the end compares with the record.
    const json before = f.p();
    f.begin();
    ASSERT_EQ(f.fight(), BattlePopup::NoDrop);
    // Two presses turn the mode on from the NoDrop popup: the body first, then the confirmation.
    f.press(PopupButton::WhipBody);
    f.press(PopupButton::ConfirmWhip);
    ASSERT_TRUE(f.engine->state().outcome._whip_mode);
    // Stops at the first counted kill, which is why exactly 1 is expected below. Thirty rounds of
    // a second each bound the wait.
    for (int i = 0; i < 30 && f.engine->state().outcome._whip_kill_count == 0; ++i) {
        f.engine->skill_tap("normal_attack");
        for (int k = 0; k < 60; ++k)
            f.engine->step(1.0 / 60.0);
    }
    EXPECT_EQ(f.engine->state().outcome._whip_kill_count, 1);
    // Escape ends the mode. Its own popup and then the victory popup must be confirmed, in that
    // order, before the battle is left.
    f.engine->escape_pressed();
    f.press(PopupButton::WhipEndConfirm);
    f.press(PopupButton::VictoryConfirm);
    EXPECT_EQ(f.left_for(), "still_water_mind");
    EXPECT_FALSE(get_bool(f.p(), "damage_test_mode", true));
    EXPECT_EQ(get_text(f.p(), "test_monster_name", "x"), "");
    // The level goes back to 3, not to the 1 set above.
    EXPECT_EQ(get_int(f.p(), "test_monster_level", 0), 3);
    // With json() as the fallback on both sides, a key absent before and after counts as
    // unchanged.
    for (const char* key : {"silver", "exploration_battle_hp", "total_defeats", "elite_bosses_defeated"})
        EXPECT_EQ(f.p().view().value(key, json()), before.value(key, json())) << key;
}

} // namespace
} // namespace sy::test

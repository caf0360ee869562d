#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/json.h"

namespace sy {

class BattleEngine;
class RelicLookup;
struct PointerEvent;

// The skill id the battle hands to on_skill_use after every profession's third skill.
inline constexpr const char* RELIC_SKILL3_ID = "skill_3";

// What on_skill_use answers (the battle does not use it).
struct SkillUseResult {
    double damage_multiplier = 1.0;
    double cost_multiplier = 1.0;
};

// The battle's side of a relic: the hooks a fight calls on the effect of the equipped relic.
// One object per fight, made by the services' relic_effects maker from the relic's id; the
// relic effect classes implement it. `battle` is always the fight that owns the effect; an
// effect reads and writes its BattleState and calls its operations (_add_battle_message,
// the damage operations, the death check, _setup_ui).
//
// Where the battle calls each hook:
//   on_battle_start     once, at the first build of the view (battle_setup.cpp)
//   create_ui           at every later build: the effect re-arms its view state
//   process, update_ui  every rule step while the clock runs, after the easing
//   handle_input        every pointer event, before any control (BattleEngine::pointer)
//   on_button           a press on one of the effect's own controls (relic_button)
//   on_player_attack    every hero hit on a monster that is not invincible
//   check_fatal_damage  every blow on the hero that is not invincible, damage over time
//                       included; true drops the blow whole. Again in the defeat handler
//                       with the maximum HP as the blow
//   on_player_damage    every blow that check_fatal_damage let through; the answer is the
//                       blow the barrier, shield and life then take
//   on_skill_use        after every profession's third skill, with RELIC_SKILL3_ID and the
//                       skill's multiplier, before the death check
//   can_trigger_dragon_body / trigger_dragon_body_save   in the defeat handler
//   _get*_modifier      the damage formulas and the hero's attribute popup
//   is_skill_free       the 锦衣卫's skills
//   reset_state         the reset of the buff states, which runs before any effect exists
// The battle never calls can_activate, on_battle_end, on_monster_kill or cleanup_ui.
//
// Views: the UI draws an effect from get_ui_elements (a view model of plain values) and
// plays its one-shot VisualEvents; nothing of the rules lives in a control.
class RelicEffect {
public:
    RelicEffect() = default;
    virtual ~RelicEffect() = default;
    RelicEffect(const RelicEffect&) = delete;
    RelicEffect& operator=(const RelicEffect&) = delete;

    virtual bool can_activate(BattleEngine&) { return true; }
    // By default an effect builds its controls at the start, and at the end drops them and
    // its state.
    virtual void on_battle_start(BattleEngine& battle) { create_ui(battle); }
    virtual void on_battle_end(BattleEngine& battle) {
        cleanup_ui(battle);
        reset_state();
    }
    // Every hero hit on the monster; the result is the damage from then on.
    virtual std::int64_t on_player_attack(BattleEngine&, std::int64_t damage, bool /*is_crit*/) {
        return damage;
    }
    // Every blow on the hero that reaches barrier, shield and life.
    virtual std::int64_t on_player_damage(BattleEngine&, std::int64_t damage) { return damage; }
    // After a third skill, before the death check.
    virtual SkillUseResult on_skill_use(BattleEngine&, const std::string& /*skill_id*/,
                                        double /*multiplier*/) {
        return {};
    }
    virtual void on_monster_kill(BattleEngine&) {}
    // Every rule step while the clock runs, after the shown values have eased.
    virtual void process(BattleEngine&, double /*delta*/) {}
    // The battle view was built again: the effect re-arms its own controls' state.
    virtual void create_ui(BattleEngine&) {}
    // Every refresh of the view.
    virtual void update_ui(BattleEngine&) {}
    virtual void cleanup_ui(BattleEngine&) {}
    virtual void reset_state() {}
    // The effect's view model for its controls.
    virtual json get_ui_elements() const { return json::object(); }

    // A press on one of the effect's own buttons (its view names them).
    virtual void on_button(BattleEngine&, const std::string& /*button*/) {}

    // Optional operations: nullopt means the effect has none, and the battle goes on as
    // without it.
    virtual std::optional<double> get_attack_modifier() const { return std::nullopt; }
    virtual std::optional<double> get_defense_modifier() const { return std::nullopt; }
    virtual std::optional<double> get_damage_bonus_modifier() const { return std::nullopt; }
    virtual std::optional<double> get_damage_reduction_modifier() const { return std::nullopt; }
    // True when the effect saves the hero from this blow.
    virtual std::optional<bool> check_fatal_damage(BattleEngine&, std::int64_t /*damage*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> can_trigger_dragon_body() const { return std::nullopt; }
    virtual std::optional<bool> trigger_dragon_body_save(BattleEngine&) { return std::nullopt; }
    // Sees every pointer event of the battle; true marks it handled.
    virtual std::optional<bool> handle_input(BattleEngine&, const PointerEvent&) { return std::nullopt; }
    // A primary press at this canvas point would be the effect's (handle_input takes it), so
    // no control there gets it; asked without pressing, for the keys that stand for controls.
    virtual bool claims_press(const BattleEngine&, double /*x*/, double /*y*/) const { return false; }
    // The 锦衣卫's skills cost nothing now (only the twin-dragon effect answers).
    virtual std::optional<bool> is_skill_free() const { return std::nullopt; }
    // A relic mode has taken the parry buttons away: they neither show nor take a press.
    virtual bool hides_parry_buttons() const { return false; }
};

// Makes the effect of a relic id, reading the relic through the lookup; null when the id
// has no effect, and the fight then runs without one.
using RelicEffectMaker =
    std::function<std::unique_ptr<RelicEffect>(const std::string& relic_id, const RelicLookup& relics)>;

} // namespace sy

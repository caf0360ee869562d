/*
 * Replaces one lethal blow per battle with a revival at a share of the maximum HP. on_battle_start
 * arms it through reset_state, check_fatal_damage tests and fires it, and process moves the clock
 * copy and the flash forward. The flash is a stored state shown by get_ui_elements, while the fire
 * is sent once as an event.
 */
#include "game/relics/effects/phoenix_effect.h"

#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

namespace {
// The one-shot fire burst at the screen's centre, for the view's particle layer.
json fire_burst() {
    // The negative gravity keeps the flames rising, since y grows downwards on the screen.
    return {{"x", BASE_WIDTH / 2},
            {"y", BASE_HEIGHT / 2},
            {"amount", 100},
            {"lifetime", 1.0},
            {"speed_scale", 1.5},
            {"explosiveness", 0.95},
            {"emission_sphere_radius", 50},
            {"direction", {0, -1}},
            {"spread_degrees", 30},
            {"velocity", {200, 400}},
            {"gravity", {0, -50}},
            {"scale", {8, 16}},
            {"colors", {{1.0, 1.0, 0.4, 1.0}, {1.0, 0.5, 0.1, 1.0}, {0.6, 0.05, 0.0, 0.0}}},
            {"texture", {{"size", 16}, {"from", {1.0, 1.0, 0.7, 1.0}}, {"to", {1.0, 0.3, 0.1, 0.0}}}}};
}
} // namespace

PhoenixEffect::PhoenixEffect(const RelicLookup& relics)
    : RelicEffectBase(ID, relics), _cooldown(to_real(get_mechanic("cooldown", 180.0), 180.0)) {}

void PhoenixEffect::on_battle_start(BattleEngine& battle) {
    reset_state();
    create_ui(battle);
}

void PhoenixEffect::on_battle_end(BattleEngine& battle) { cleanup_ui(battle); }

// The far past stands for no trigger yet: at clock 0 it is 999 s ago, so any cooldown up to that
// length counts as over.
void PhoenixEffect::reset_state() {
    RelicEffectBase::reset_state();
    _can_trigger = true;
    _last_trigger_time = -999.0;
}

// The lethal test comes last, so a harmless blow never uses the revival up.
std::optional<bool> PhoenixEffect::check_fatal_damage(BattleEngine& battle, std::int64_t damage) {
    if (!_can_trigger) return false;
    if (!battle_time::elapsed(_battle_timer, _last_trigger_time, _cooldown)) return false;
    if (!_is_lethal(battle, damage)) return false;
    _trigger_phoenix(battle);
    return true;
}

// Disarms before anything else; _can_trigger stays false until the next reset_state, even after
// the cooldown has run out.
void PhoenixEffect::_trigger_phoenix(BattleEngine& battle) {
    _can_trigger = false;
    _last_trigger_time = _battle_timer;
    BattleState& s = battle.state();
    // A share outside 0..1 (bad content) would revive above the maximum or at no life.
    const double share = std::clamp(to_real(get_mechanic("revive_health_percent", 0.8), 0.8), 0.0, 1.0);
    // Whole points, and at least 1 even for a share of 0: a maximum of 333 at 0.8 gives 266.4, so
    // 266.
    const double hp = std::max(1.0, std::trunc(s._player_max_hp * share));
    // The target and the current value are set together, so neither keeps the HP from before the
    // blow.
    s._target_player_hp = hp;
    s._player_hp = hp;
    battle._add_battle_message("[color=red]「不死鸟！浴火重生！」[/color]");
    battle._add_battle_message(strf("[color=orange]回复%lld生命值！[/color]", static_cast<long long>(hp)));
    _flash.begin(_battle_timer);
    battle.emit(VisualEvent{"phoenix_fire", fire_burst()});
}

void PhoenixEffect::process(BattleEngine& battle, double) {
    _take_clock(battle);
    // Runs on the clock just taken, the same one that _trigger_phoenix started the flash with.
    _flash.step(_battle_timer);
    update_ui(battle);
}

// A rebuilt view starts with its flash hidden.
void PhoenixEffect::create_ui(BattleEngine&) { _flash.hide(); }
void PhoenixEffect::cleanup_ui(BattleEngine&) { _flash.hide(); }

json PhoenixEffect::get_ui_elements() const { return {{"flash", _flash.view()}}; }

// Counted from the last trigger: fired at 50 with a cooldown of 180, it gives 120 at clock 110.
// While armed it is 0.
double PhoenixEffect::get_cooldown_remaining() const {
    if (_can_trigger) return 0.0;
    return std::max(0.0, _cooldown - (_battle_timer - _last_trigger_time));
}

// Can turn false while the effect is still disarmed, so it does not tell whether a revival is
// available.
bool PhoenixEffect::is_on_cooldown() const {
    return !_can_trigger && !battle_time::elapsed(_battle_timer, _last_trigger_time, _cooldown);
}

} // namespace sy

/*
 * Counts the hero's critical hits towards a single stay of death per battle. on_player_attack
 * fills the stacks and sets the ready flag, check_fatal_damage turns ready into active when a blow
 * would kill, and process defeats the hero once the clock reaches the end time. Ready is cleared
 * as active is set, and the combat hooks, the buff icons and get_ui_elements all read these two
 * flags. Times are measured on _battle_timer, the copy of the battle clock that process takes, so
 * the active state ends only while process keeps being called.
 */
#include "game/relics/effects/dragon_soul_effect.h"

#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

namespace {
constexpr const char* SOUL_BUFF = "龙魂";
constexpr const char* BODY_BUFF = "龙体";

// The one-shot gold burst, from the 龙体 marker's centre.
json gold_burst(double x, double y) {
    // Direction and gravity are in screen space, where y grows downwards: the sparks start upwards
    // and the positive gravity pulls them back.
    return {{"x", x},
            {"y", y},
            {"amount", 80},
            {"lifetime", 0.8},
            {"speed_scale", 2.0},
            {"explosiveness", 0.95},
            {"emission_sphere_radius", 0},
            {"direction", {0, -1}},
            {"spread_degrees", 60},
            {"velocity", {300, 500}},
            {"gravity", {0, 120}},
            {"scale", {4, 8}},
            {"colors", {{1.0, 0.85, 0.3, 1.0}, {1.0, 0.85, 0.3, 0.0}}},
            {"texture", {{"size", 16}, {"from", {1.0, 0.95, 0.6, 1.0}}, {"to", {1.0, 0.8, 0.2, 0.0}}}}};
}
} // namespace

// The maximum is held at 1 or more. With 0, on_player_attack would take the empty count as already
// full and return before it could ready the body.
DragonSoulEffect::DragonSoulEffect(const RelicLookup& relics)
    : RelicEffectBase(ID, relics),
      _max_stacks(std::max<std::int64_t>(1, to_int(get_mechanic("max_stacks", 10), 10))),
      _dragon_body_duration(to_real(get_mechanic("base_duration", 10.0), 10.0)) {}

// Decides only the bonus seconds and the messages; stacks, readiness and the body itself work for
// every profession.
bool DragonSoulEffect::is_profession_match(const BattleEngine& battle) const {
    return battle.profession() == "锦衣卫";
}

// The marker and border flags are not touched here; create_ui and cleanup_ui clear them.
void DragonSoulEffect::reset_state() {
    RelicEffectBase::reset_state();
    _dragon_soul_stacks = 0;
    _dragon_body_ready = false;
    _dragon_body_active = false;
    _dragon_body_triggered = false;
    _dragon_body_end_time = 0.0;
}

// Only critical hits count, and the stacks are never spent: the body readies once a battle.
std::int64_t DragonSoulEffect::on_player_attack(BattleEngine& battle, std::int64_t damage, bool is_crit) {
    // Full stacks leave here too, so the block that readies the body runs once until a reset: with
    // a maximum of 10, the tenth critical hit lifts 9 to 10 and goes on, the eleventh returns at
    // once.
    if (!is_crit || _dragon_soul_stacks >= _max_stacks) return damage;
    ++_dragon_soul_stacks;
    _update_buff_display(battle);
    battle._add_battle_message(strf("[color=gold]龙魂+1（%lld/%lld）[/color]",
                                    static_cast<long long>(_dragon_soul_stacks),
                                    static_cast<long long>(_max_stacks)));
    if (_dragon_soul_stacks >= _max_stacks && !_dragon_body_ready && !_dragon_body_active) {
        _dragon_body_ready = true;
        // Set only at this moment, so a view rebuilt later shows no marker and
        // _trigger_dragon_body then sends no burst.
        _marker_built = true;
        _update_buff_display(battle);
        battle._add_battle_message("[color=gold]龙魂已满！龙体待命！[/color]");
    }
    return damage;
}

// True means the body has already started and HP has been set to 1. While it runs the answer is
// false, because on_player_damage turns the blows into 0 by itself.
std::optional<bool> DragonSoulEffect::check_fatal_damage(BattleEngine& battle, std::int64_t damage) {
    if (!_dragon_body_ready || _dragon_body_active) return false;
    if (!_is_lethal(battle, damage)) return false;
    battle._add_battle_message("[color=gold]检测到致命伤害！龙体触发！[/color]");
    _trigger_dragon_body(battle);
    return true;
}

// Every blow that reaches the hero while the body runs does nothing, poison ticks included.
std::int64_t DragonSoulEffect::on_player_damage(BattleEngine&, std::int64_t damage) {
    return _dragon_body_active ? 0 : damage;
}

// Switches from ready to active, fixes the end time and prepares the view. It relies on
// _battle_timer and the cached layout being fresh from process or create_ui.
void DragonSoulEffect::_trigger_dragon_body(BattleEngine& battle) {
    BattleState& s = battle.state();
    _dragon_body_active = true;
    _dragon_body_ready = false;
    is_active = true;
    s._target_player_hp = 1.0;
    if (_marker_built) {
        // The burst starts at the middle of the marker: a slot at x 100 and 140 wide gives x 170.
        const json r = _marker_rect();
        battle.emit(VisualEvent{"dragon_gold", gold_burst(get_real(r, "x") + get_real(r, "w") / 2.0,
                                                          get_real(r, "y") + get_real(r, "h") / 2.0)});
        _marker_built = false;
    }
    // The held amount loses its fraction and a negative one counts as none: 3.7 gives 3 more
    // seconds, so a base of 10 s runs for 13 s.
    const bool jinyiwei = is_profession_match(battle);
    // The 诏狱令 held add seconds; they are not spent.
    const double bonus = jinyiwei ? std::max(0.0, std::trunc(s.skills._special_resource_current)) : 0.0;
    const double duration = _dragon_body_duration + bonus;
    // An absolute time on the battle clock, not a countdown, so process needs no delta.
    _dragon_body_end_time = _battle_timer + duration;
    _dragon_body_duration = duration;
    battle._add_battle_message("[color=gold]「龙体尽显，魂断意在！」[/color]");
    if (jinyiwei)
        battle._add_battle_message(strf("[color=gold]锦衣卫专属：龙体持续时间+%lld秒（剩余诏狱令）[/color]",
                                        static_cast<long long>(bonus)));
    battle._add_battle_message(strf("[color=gold]龙体状态激活！持续%.0f秒[/color]", duration));
    _border_shown = true;
    _border_alpha = 0.3;
    _status_text = strf("龙体状态！剩余时间：%.1fs", duration);
    _update_buff_display(battle);
    relic_shake(battle, 30, 0.5);
    battle.vibrate_direct(300);
}

// The body's time is up: a heal during it does not matter, the hero falls.
void DragonSoulEffect::_end_dragon_body(BattleEngine& battle) {
    BattleState& s = battle.state();
    // The flag falls first, so that _update_buff_display drops the body's icon and
    // on_player_damage stops swallowing blows.
    _dragon_body_active = false;
    is_active = false;
    // Both HP values go to 0 together, whereas the trigger sets just the target value.
    s._target_player_hp = 0.0;
    s._player_hp = 0.0;
    battle._add_battle_message("[color=red]龙体消散...[/color]");
    _border_shown = false;
    _update_buff_display(battle);
    // Called last, when flags, HP and buffs already show the ended state.
    battle._on_player_defeated();
}

// The same test as in trigger_dragon_body_save, but without using the save up.
std::optional<bool> DragonSoulEffect::can_trigger_dragon_body() const {
    return _dragon_body_active && !_dragon_body_triggered;
}

// Works once per battle, and only while the body is active: the first call sets HP to 1 and
// returns true, later ones return false until reset_state clears the flag.
std::optional<bool> DragonSoulEffect::trigger_dragon_body_save(BattleEngine& battle) {
    if (!_dragon_body_active || _dragon_body_triggered) return false;
    _dragon_body_triggered = true;
    battle.state()._target_player_hp = 1.0;
    battle._add_battle_message("[color=gold]龙体护佑！生命值归零不死！[/color]");
    return true;
}

void DragonSoulEffect::process(BattleEngine& battle, double) {
    // The clock comes first, since the end test and the remaining time below both use the copy.
    _take_clock(battle);
    if (_dragon_body_active) {
        if (battle_time::reached(_battle_timer, _dragon_body_end_time)) {
            _end_dragon_body(battle);
        } else {
            const double remaining = std::max(0.0, _dragon_body_end_time - _battle_timer);
            // The border fades with the time left and pulses on top of it: at half the duration it
            // swings around 0.2, between 0.1 and 0.3. Near the end the sine can take it below 0,
            // which get_ui_elements clamps.
            _border_alpha =
                0.4 * share_of(remaining, _dragon_body_duration) + 0.1 * std::sin(4.0 * _battle_timer);
            _status_text = strf("龙体状态！剩余时间：%.1fs", remaining);
        }
    }
    update_ui(battle);
}

void DragonSoulEffect::update_ui(BattleEngine& battle) { _view.take(battle); }

// The border stays hidden after a rebuild even if the body is running, while the status line,
// which depends on the active flag, still shows.
void DragonSoulEffect::create_ui(BattleEngine& battle) {
    _marker_built = false;
    _border_shown = false;
    _view.take(battle);
    _update_buff_display(battle);
    if (!is_profession_match(battle))
        battle._add_battle_message("[color=yellow]龙魂为锦衣卫专属残响，当前职业效果欠佳[/color]");
}

void DragonSoulEffect::cleanup_ui(BattleEngine& battle) {
    _marker_built = false;
    _border_shown = false;
    battle.state()._player_buffs.erase(SOUL_BUFF);
    battle.state()._player_buffs.erase(BODY_BUFF);
}

// At most one of the two icons is present. The soul icon gives way while the body is active
// although the count is kept, so it returns when the body ends.
void DragonSoulEffect::_update_buff_display(BattleEngine& battle) const {
    BuffList& buffs = battle.state()._player_buffs;
    if (_dragon_soul_stacks > 0 && !_dragon_body_active)
        buffs.set_stacks(SOUL_BUFF, _dragon_soul_stacks);
    else
        buffs.erase(SOUL_BUFF);
    if (_dragon_body_active)
        buffs.set_stacks(BODY_BUFF, 1);
    else
        buffs.erase(BODY_BUFF);
}

json DragonSoulEffect::_marker_rect() const { return relic_slot_rect(_view.layout, 140.0); }

// A popup hides the status line and the marker but not the border.
json DragonSoulEffect::get_ui_elements() const {
    const BattleLayout& l = _view.layout;
    return {{"status",
             {{"visible", _dragon_body_active && !_view.popup_up},
              {"text", _status_text},
              {"rect", rect_view(20.0, l.log_bottom - 60.0, BASE_WIDTH - 40.0, 24.0)}}},
            {"border",
             {{"visible", _border_shown && _dragon_body_active},
              {"alpha", std::clamp(_border_alpha, 0.0, 1.0)},
              {"color", {0.8, 0.6, 0.2}}}},
            {"marker",
             {{"visible", _marker_built && _dragon_body_ready && !_view.popup_up},
              {"text", "龙体"},
              {"rect", _marker_rect()}}},
            {"stacks", _dragon_soul_stacks},
            {"max_stacks", _max_stacks},
            {"ready", _dragon_body_ready},
            {"active", _dragon_body_active}};
}

} // namespace sy

/*
 * Runs a mode in which the hero's barrier, shield or life is spent to hit the monster. The main
 * button opens the mode, pointer input on the square starts and ends holds, and process drains the
 * layer in force while a hold lasts. A short press becomes a tap with its own cost and damage; a
 * longer one releases what the drain has gathered. Running out of life, by drain or by a blow,
 * leads to a spell of invincibility and closes the mode. Times are read from the clock copy taken
 * at the start of process, and the view is given json built from cached state.
 */
#include "game/relics/effects/remove_armor_effect.h"

#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

namespace {
constexpr const char* LAYER_KEYS[] = {"barrier", "shield", "hp"};

json release_burst(double x, double y, const std::string& layer) {
    return {{"x", x},          {"y", y},        {"count", 24}, {"size", 22}, {"distance", {300, 400}},
            {"duration", 0.8}, {"layer", layer}};
}

json layer_colour(const std::string& layer) {
    if (layer == "shield") return {0.3, 0.55, 1.0};
    if (layer == "hp") return {0.9, 0.2, 0.2};
    return {0.8, 0.8, 0.8};
}
} // namespace

// The cooldown is read once here and kept, whereas the multipliers are read again at each use and
// so follow the relic's level.
RemoveArmorEffect::RemoveArmorEffect(const RelicLookup& relics)
    : RelicEffectBase(ID, relics), _cooldown(to_real(get_mechanic("cooldown", 10.0), 10.0)) {
    _reset_tallies();
}

bool RemoveArmorEffect::is_profession_match(const BattleEngine& battle) const {
    return battle.profession() == "特辖军";
}

double RemoveArmorEffect::square_centre_x() { return BASE_WIDTH / 2.0; }
double RemoveArmorEffect::square_centre_y(const BattleLayout& layout) { return layout.log_bottom - 150.0; }

void RemoveArmorEffect::reset_state() {
    RelicEffectBase::reset_state();
    _active = false;
    _is_holding = false;
    _accumulated_value = 0.0;
    _accumulated_damage = 0;
    _vibration_intensity = 0.0;
    _reset_tallies();
}

// Writes all three keys, so the map holds each layer from construction on. _accumulated_value is
// not touched here: callers that start afresh zero it themselves.
void RemoveArmorEffect::_reset_tallies() {
    for (const char* k : LAYER_KEYS)
        _consumed_resources[k] = 0.0;
    _accumulated_damage = 0;
}

// Worked out afresh at every use, so a drain moves on as soon as a layer is empty.
HeroLayer RemoveArmorEffect::_layer_in_force(BattleEngine& battle) const {
    BattleState& s = battle.state();
    // Barrier is 0, shield 1 and life 2. A layer with no maximum or nothing left is passed over,
    // and life is the answer even when it is empty, so callers must check its value.
    for (int i = 0; i < 2; ++i) {
        const HeroLayer layer = hero_layer(s, i);
        if (layer.max > 0.0 && *layer.value > 0.0) return layer;
    }
    return hero_layer(s, 2);
}

double RemoveArmorEffect::_tap_multiplier(const HeroLayer& layer) const {
    const std::string k = layer.key;
    if (k == "barrier") return to_real(get_mechanic("barrier_multiplier", 1.0), 1.0);
    if (k == "shield") return to_real(get_mechanic("shield_multiplier", 10.0), 10.0);
    return to_real(get_mechanic("hp_multiplier", 20.0), 20.0);
}

double RemoveArmorEffect::_hold_multiplier(const HeroLayer& layer) const {
    const std::string k = layer.key;
    if (k == "barrier") return to_real(get_mechanic("barrier_hold_multiplier", 3.0), 3.0);
    if (k == "shield") return to_real(get_mechanic("shield_hold_multiplier", 12.0), 12.0);
    return to_real(get_mechanic("hp_hold_multiplier", 25.0), 25.0);
}

void RemoveArmorEffect::on_button(BattleEngine& battle, const std::string& button) {
    // Both controls hide under any popup; the 卸甲 button hides in the mode, the exit out of it.
    if (!_ui_built || battle.state().popups.any()) return;
    if (button == BUTTON_MAIN && !_active)
        _on_main_btn_pressed(battle);
    else if (button == BUTTON_EXIT && _active)
        _on_exit_btn_pressed(battle);
}

void RemoveArmorEffect::_on_main_btn_pressed(BattleEngine& battle) {
    BattleState& s = battle.state();
    if (!s._battle_active || battle_time::before(_battle_timer, _cooldown_end_time)) return;
    const HeroLayer layer = _layer_in_force(battle);
    // Life is never spent below 1, so with only that left there is nothing to burn. Refusing here
    // comes before the cooldown is set, so the failed press costs nothing.
    if (std::string(layer.key) == "hp" && *layer.value <= 1.0) {
        battle._add_battle_message("[color=red]生命值不足！[/color]");
        return;
    }
    relic_shake(battle, 10, 0.2);
    battle.vibrate_direct(100);
    _active = true;
    is_active = true;
    // Counted from entry, so the time spent in the mode already runs the cooldown down.
    _cooldown_end_time = _battle_timer + _cooldown;
    _accumulated_value = 0.0;
    _is_holding = false;
    _vibration_intensity = 0.0;
    battle._add_battle_message("[color=orange]卸甲归乡！[/color]");
    _show_action_ui();
    hide_skill_buttons(battle, true);
    battle._setup_ui();
}

void RemoveArmorEffect::_show_action_ui() {
    _action_built = true;
    _reset_tallies();
}

void RemoveArmorEffect::_on_exit_btn_pressed(BattleEngine& battle) {
    // The drained layers are already paid for, so the gathered damage is dealt before the mode
    // closes; _end_state deals none.
    if (_accumulated_value > 0.0) _execute_hold_release(battle);
    _end_state(battle);
}

// Presses inside the square start a hold; any release ends one, wherever it lands, so a
// finger that slid off the square never keeps burning life. Only releases inside the
// square are kept from the controls underneath.
bool RemoveArmorEffect::claims_press(const BattleEngine& battle, double x, double y) const {
    if (!_active || battle.state().popups.any()) return false;
    const BattleLayout l = battle.layout();
    // Up to 75 pixels from the centre on each axis, edges included. The square that is drawn is
    // 140 wide, so presses just outside its border still count.
    return std::abs(x - square_centre_x()) <= HIT_SIZE / 2.0 &&
           std::abs(y - square_centre_y(l)) <= HIT_SIZE / 2.0;
}

std::optional<bool> RemoveArmorEffect::handle_input(BattleEngine& battle, const PointerEvent& event) {
    if (!_active || battle.state().popups.any() || !event.primary) return false;
    if (event.kind == PointerEvent::Kind::Motion) return false;
    const bool inside = claims_press(battle, event.x, event.y);
    if (event.kind == PointerEvent::Kind::Press) {
        if (!inside) return false;
        _start_hold();
        battle.vibrate_direct(30);
        return true;
    }
    if (_is_holding) _end_hold(battle);
    return inside;
}

void RemoveArmorEffect::_start_hold() {
    _hold_start_time = _battle_timer;
    // Starting the drain timer at the press makes the first drain come one full interval later,
    // not at once.
    _last_consume_time = _battle_timer;
    _is_holding = true;
    _accumulated_value = 0.0;
    _vibration_intensity = 0.0;
    _reset_tallies();
    _drain_text = "消耗中: 0";
}

void RemoveArmorEffect::_process_hold(BattleEngine& battle) {
    HeroLayer layer = _layer_in_force(battle);
    // Each tick takes 2 % of the layer's maximum, so the interval sets the pace: a full barrier
    // lasts about 5 s, a full shield 7.5 s and full life about 10 s.
    const std::string key = layer.key;
    const double interval = key == "barrier"  ? CONSUME_INTERVAL_BARRIER
                            : key == "shield" ? CONSUME_INTERVAL_SHIELD
                                              : CONSUME_INTERVAL_HP;
    if (!battle_time::elapsed(_battle_timer, _last_consume_time, interval)) return;
    // Set to the present time, not moved on by one interval, so a long frame gives one tick and
    // the missed ones are not made up.
    _last_consume_time = _battle_timer;
    double amount = 0.0;
    if (key == "hp") {
        // Stops at exactly 1 life. With a maximum of 1000 and 21 life left, one tick takes 20 and
        // leaves 1; the next finds nothing to take and goes into the branch below.
        amount = std::min(layer.max * CONSUME_PER_INTERVAL, *layer.value - 1.0);
        if (amount <= 0.0) {
            // The gathered blow goes out first, since the buff that follows closes the mode.
            _execute_hold_release(battle);
            _is_holding = false;
            _trigger_home_buff(battle);
            return;
        }
    } else {
        amount = std::min(layer.max * CONSUME_PER_INTERVAL, *layer.value);
    }
    *layer.value -= amount;
    const double mult = _hold_multiplier(layer);
    _consumed_resources[key] += amount;
    _accumulated_value += amount;
    // Each tick is multiplied by the rate of the layer it came from and cut to a whole number, so
    // a hold that crosses from barrier to shield adds up both rates. With a barrier maximum of
    // 1000 and a multiplier of 3, a tick spends 20 and adds 60 damage.
    _accumulated_damage += saturate_to_int(std::trunc(amount * mult));
    _drain_text =
        strf("消耗中: %.0f (伤害: %lld)", _accumulated_value, static_cast<long long>(_accumulated_damage));
    // Grows by 0.02 a tick and is full after 50 ticks; over that run the pulse argument rises from
    // 20 to 50 and the shake from 3 to 7.
    _vibration_intensity = std::min(1.0, _vibration_intensity + 0.02);
    battle.vibrate_direct(static_cast<int>(20 + 30 * _vibration_intensity));
    relic_shake(battle, static_cast<int>(3 + 4 * _vibration_intensity), 0.08);
}

void RemoveArmorEffect::_end_hold(BattleEngine& battle) {
    // The clock copy moves only in process, so a press and release between two process calls
    // measure 0 and count as a tap.
    const double held = _battle_timer - _hold_start_time;
    if (!battle_time::reached(held, TAP_THRESHOLD))
        _execute_tap(battle);
    else
        _execute_hold_release(battle);
    _is_holding = false;
    _vibration_intensity = 0.0;
}

void RemoveArmorEffect::_execute_hold_release(BattleEngine& battle) {
    // A hold let go before its first drain has nothing to deal and gives no blow, flash or
    // message.
    if (_accumulated_value <= 0.0) return;
    const std::int64_t damage = _accumulated_damage;
    std::string spent;
    // Same order as LAYER_KEYS, since the loop uses one index for both; each format takes a single
    // double.
    static const char* const FORMATS[] = {"%.0f屏障", "%.0f护盾", "%.0f生命"};
    for (int i = 0; i < 3; ++i) {
        const double v = _consumed_resources[LAYER_KEYS[i]];
        if (v <= 0.0) continue;
        if (!spent.empty()) spent += "、";
        spent += strf(FORMATS[i], v);
    }
    battle._apply_damage_to_monster(damage, false);
    battle._check_monster_death_and_counter();
    relic_shake(battle, 20, 0.4);
    battle.vibrate_direct(250);
    // Asked after the drain, so a hold that emptied the barrier flashes in the colour of the next
    // layer that still has something left.
    _flash_layer = _layer_in_force(battle).key;
    _flash.begin(_battle_timer);
    const BattleLayout l = battle.layout();
    battle.emit(VisualEvent{"remove_armor_burst",
                            release_burst(square_centre_x(), square_centre_y(l), _flash_layer)});
    battle._add_battle_message(
        strf("[color=gold]卸甲爆发！[/color]消耗%s，造成[color=gold]%lld[/color]伤害！", spent.c_str(),
             static_cast<long long>(damage)));
    // Cleared only after the message has used the tallies; a later exit then finds nothing to
    // release a second time.
    _accumulated_value = 0.0;
    _reset_tallies();
}

void RemoveArmorEffect::_execute_tap(BattleEngine& battle) {
    HeroLayer layer = _layer_in_force(battle);
    // A share of what is left, not of the maximum, so repeated taps cost less and less. A shield
    // of 500 gives up 50, which at a multiplier of 10 deals 500 damage.
    double amount = *layer.value * TAP_SHARE;
    if (std::string(layer.key) == "hp") {
        // Keeps 1 life: at 1.05 life the share would be 0.105, so the tap takes only the 0.05
        // above 1.
        amount = std::min(amount, *layer.value - 1.0);
        if (amount <= 0.0) {
            battle._add_battle_message("[color=red]生命值不足！[/color]");
            return;
        }
    }
    *layer.value -= amount;
    const std::int64_t damage = saturate_to_int(std::trunc(amount * _tap_multiplier(layer)));
    battle._apply_damage_to_monster(damage, false);
    battle._check_monster_death_and_counter();
    relic_shake(battle, 10, 0.15);
    battle.vibrate_direct(80);
    battle._add_battle_message(
        strf("[color=orange]点按！[/color]消耗%.0f%s，造成[color=gold]%lld[/color]伤害！", amount, layer.name,
             static_cast<long long>(damage)));
}

void RemoveArmorEffect::_trigger_home_buff(BattleEngine& battle) {
    BattleState& s = battle.state();
    s._player_invincible = true;
    s._player_invincible_end_time = _battle_timer + HOME_DURATION;
    s._home_buff_active = true;
    s._home_buff_end_time = _battle_timer + HOME_DURATION;
    // The text states 5 seconds outright, so it must be changed together with HOME_DURATION.
    battle._add_battle_message("[color=gold]「家」[/color]获得5秒无敌！");
    relic_shake(battle, 25, 0.5);
    battle.vibrate_direct(300);
    _end_state(battle);
}

// Closes the mode for the exit button and the buff alike. Both paths release any gathered damage
// before they get here.
void RemoveArmorEffect::_end_state(BattleEngine& battle) {
    _active = false;
    is_active = false;
    _is_holding = false;
    _vibration_intensity = 0.0;
    battle.state().parry._parry_desperate_mode = false;
    _action_built = false;
    hide_skill_buttons(battle, false);
    battle._setup_ui();
}

// Barrier and shield give their whole parts first; a blow that would still take the last
// of the life gives 家 instead.
std::int64_t RemoveArmorEffect::on_player_damage(BattleEngine& battle, std::int64_t damage) {
    if (!_active) return damage;
    BattleState& s = battle.state();
    double left = static_cast<double>(damage);
    for (double* layer : {&s._target_player_barrier, &s._target_player_shield}) {
        if (!(*layer > 0.0) || !(left > 0.0)) continue;
        // A fraction stays in the layer. A blow of 100 against barrier 30.7 and shield 50 takes 30
        // and 50, leaves 0.7 barrier, and 20 goes on to life.
        const double absorbed = std::min(std::trunc(*layer), left);
        *layer -= absorbed;
        left -= absorbed;
    }
    // With 20 left, a hero at 20 life or less is saved by the buff; above that the 20 is returned
    // for the caller to apply.
    if (left >= s._target_player_hp) {
        if (_accumulated_value > 0.0) _execute_hold_release(battle);
        _is_holding = false;
        _trigger_home_buff(battle);
        // The blow is swallowed whole at the price of all life but 1; what barrier and shield
        // absorbed stays lost.
        s._target_player_hp = 1.0;
        return 0;
    }
    return static_cast<std::int64_t>(left);
}

void RemoveArmorEffect::process(BattleEngine& battle, double) {
    // The clock comes first because the drain, the flash and the cooldown display all measure on
    // it. The drain precedes the flash step, so a flash begun in this call still shows at full
    // opacity.
    _take_clock(battle);
    if (_active && _is_holding) _process_hold(battle);
    _flash.step(_battle_timer);
    update_ui(battle);
}

// A rebuild keeps the mode and its cooldown and builds the action layer anew. A hold that
// ran through the popup lost its release with the old controls, so it stops here.
void RemoveArmorEffect::create_ui(BattleEngine& battle) {
    _ui_built = true;
    _flash.hide();
    if (_active) {
        is_active = true;
        _is_holding = false;
        _accumulated_value = 0.0;
        _show_action_ui();
    }
    _view.take(battle);
    if (!is_profession_match(battle))
        battle._add_battle_message("[color=yellow]卸甲归乡为特辖军专属残响，当前职业效果欠佳[/color]");
}

void RemoveArmorEffect::update_ui(BattleEngine& battle) {
    _view.take(battle);
    if (_active) hide_skill_buttons(battle, true);
    const HeroLayer layer = _layer_in_force(battle);
    const double cur = *layer.value;
    _bar = {{"layer", layer.key},
            {"text", strf("%s: %.0f/%.0f", layer.name, cur, layer.max)},
            {"fill", std::clamp(share_of(cur, layer.max), 0.0, 1.0)},
            {"rect", rect_view((BASE_WIDTH - 240.0) / 2.0, _view.layout.skill_row_top + 10.0, 240.0, 30.0)}};
}

void RemoveArmorEffect::cleanup_ui(BattleEngine&) {
    _ui_built = false;
    _action_built = false;
    _flash.hide();
}

std::optional<double> RemoveArmorEffect::get_damage_bonus_modifier() const {
    // Half a percent per point gathered: 200 points give 1 + 2 x 0.5 = 2.0.
    if (_active && _accumulated_value > 0.0) return 1.0 + (_accumulated_value / 100.0) * 0.5;
    return 1.0;
}

json RemoveArmorEffect::get_ui_elements() const {
    const BattleLayout& l = _view.layout;
    // There is no battle to ask here, so the layout and popup state come from the cached view and
    // the time from the clock copy.
    const double left = std::max(0.0, _cooldown_end_time - _battle_timer);
    const json main = relic_main_button(l, 140.0, "卸甲", _ui_built && !_active, _view.popup_up, left);
    const double cx = square_centre_x(), cy = square_centre_y(l);
    json action = {
        {"visible", _ui_built && _action_built && _active && !_view.popup_up},
        {"square",
         {{"rect", rect_view(cx - 70.0, cy - 70.0, 140.0, 140.0)},
          {"hit_rect", rect_view(cx - HIT_SIZE / 2.0, cy - HIT_SIZE / 2.0, HIT_SIZE, HIT_SIZE)},
          {"text", "卸甲"}}},
        {"exit_btn",
         {{"rect", rect_view(BASE_WIDTH - 130.0, l.skill_row_top + 60.0, 110.0, 50.0)}, {"text", "退出"}}},
        {"bar", _bar},
        {"drain",
         {{"visible", _is_holding},
          {"text", _drain_text},
          {"rect", rect_view((BASE_WIDTH - 240.0) / 2.0, l.skill_row_top + 44.0, 240.0, 20.0)}}},
        {"holding", _is_holding}};
    json flash = _flash.view();
    // The flash object carries one fixed colour; the layer noted at the last release replaces it.
    flash["color"] = layer_colour(_flash_layer);
    return {{"main_btn", main}, {"action_container", action}, {"flash", flash}};
}

} // namespace sy

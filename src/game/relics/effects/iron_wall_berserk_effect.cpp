/*
 * Holds the player's current stance and turns it into attack and defense factors, a cost on each
 * attack and a repair on each hit taken. Button presses arrive in on_button, which drops those a
 * hidden control could not receive, and then pass _switch_allowed, the one gate for battle state
 * and cooldown. The combat hooks return the damage unchanged, as the stance's percentages are
 * given out through the two modifier getters. get_ui_elements builds the view from the stance, the
 * cached layout and the clock copy that process refreshes.
 */
#include "game/relics/effects/iron_wall_berserk_effect.h"

#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

namespace {
constexpr int SWITCH_VIBRATION_MS = 50;
// Meant for a real stance: NONE would also read 狂战, which on_button prevents by refusing an exit
// without a stance.
const char* stance_name(IronWallBerserkEffect::Stance s) {
    return s == IronWallBerserkEffect::Stance::IRON_WALL ? "铁壁" : "狂战";
}
} // namespace

// Each number has its own default, so a mechanic object that lacks one key still supplies the
// others.
IronWallBerserkEffect::IronWallBerserkEffect(const RelicLookup& relics)
    : RelicEffectBase(ID, relics), _cooldown(to_real(get_mechanic("cooldown", 3.0), 3.0)) {
    const json iron = get_mechanic("iron_wall", json::object());
    const json berserk = get_mechanic("berserk", json::object());
    _defense_bonus = get_real(iron, "defense_bonus", 0.3);
    _attack_penalty = get_real(iron, "attack_penalty", 0.4);
    _regen_on_hit = get_real(iron, "barrier_regen_on_hit", 0.01);
    _attack_bonus = get_real(berserk, "attack_bonus", 0.6);
    _defense_penalty = get_real(berserk, "defense_penalty", 0.5);
    _cost_per_attack = get_real(berserk, "barrier_cost_per_attack", 0.05);
}

bool IronWallBerserkEffect::is_profession_match(const BattleEngine& battle) const {
    return battle.profession() == "特辖军";
}

// The cooldown end outlives a reset, as it outlives every rebuild.
void IronWallBerserkEffect::reset_state() {
    RelicEffectBase::reset_state();
    _current_stance = Stance::NONE;
}

// A factor around 1: with the default numbers 铁壁 gives 0.6, 狂战 1.6 and no stance 1.0.
std::optional<double> IronWallBerserkEffect::get_attack_modifier() const {
    switch (_current_stance) {
    case Stance::IRON_WALL:
        return 1.0 - _attack_penalty;
    case Stance::BERSERK:
        return 1.0 + _attack_bonus;
    default:
        return 1.0;
    }
}

// The opposite trade to the attack factor: by default 1.3 in 铁壁 and 0.5 in 狂战.
std::optional<double> IronWallBerserkEffect::get_defense_modifier() const {
    switch (_current_stance) {
    case Stance::IRON_WALL:
        return 1.0 + _defense_bonus;
    case Stance::BERSERK:
        return 1.0 - _defense_penalty;
    default:
        return 1.0;
    }
}

// Unknown button names fall through without effect and without starting the cooldown.
void IronWallBerserkEffect::on_button(BattleEngine& battle, const std::string& button) {
    // A hidden control takes no press: both hide under any popup, the exit without a stance.
    if (!_ui_built || battle.state().popups.any()) return;
    if (button == BUTTON_STANCE)
        _on_stance_switch_pressed(battle);
    else if (button == BUTTON_EXIT && _current_stance != Stance::NONE)
        _on_exit_stance_pressed(battle);
}

// More than a test: a true answer has already started the next cooldown, so call it once per press
// and carry out the switch afterwards. With 3 s, a press accepted at 10.0 sets the end to 13.0;
// one at 12.0 is refused and leaves that end as it was.
bool IronWallBerserkEffect::_switch_allowed(BattleEngine& battle) {
    if (!battle.state()._battle_active) return false;
    if (battle_time::before(_battle_timer, _cooldown_end_time)) {
        battle._add_battle_message("[color=gray]姿态切换冷却中...[/color]");
        return false;
    }
    _cooldown_end_time = _battle_timer + _cooldown;
    return true;
}

// The numbers in these lines are the relic's fixed words, whatever its level gives.
void IronWallBerserkEffect::_on_stance_switch_pressed(BattleEngine& battle) {
    if (!_switch_allowed(battle)) return;
    // From no stance the first press gives 铁壁; after that the presses alternate between the two.
    // NONE is reached only through the exit button or a reset.
    if (_current_stance == Stance::IRON_WALL) {
        _current_stance = Stance::BERSERK;
        battle._add_battle_message("[color=red]狂战姿态！势不可挡！[/color]");
        battle._add_battle_message("[color=red]攻击力+60%，防御力-50%[/color]");
    } else {
        _current_stance = Stance::IRON_WALL;
        battle._add_battle_message("[color=cyan]铁壁姿态！固若金汤！[/color]");
        battle._add_battle_message("[color=cyan]防御力+30%，攻击力-40%[/color]");
    }
    is_active = true;
    // Refreshes the cached layout and popup flag at once instead of waiting for the next process.
    _view.take(battle);
    battle.vibrate_direct(SWITCH_VIBRATION_MS);
}

void IronWallBerserkEffect::_on_exit_stance_pressed(BattleEngine& battle) {
    if (!_switch_allowed(battle)) return;
    // The message has to come before the stance is cleared, since it names the stance being left.
    battle._add_battle_message(
        strf("[color=gray]退出%s姿态，恢复正常状态[/color]", stance_name(_current_stance)));
    _current_stance = Stance::NONE;
    is_active = false;
    _view.take(battle);
    battle.vibrate_direct(SWITCH_VIBRATION_MS);
}

std::int64_t IronWallBerserkEffect::on_player_attack(BattleEngine& battle, std::int64_t damage, bool) {
    if (_current_stance == Stance::BERSERK) _pay_berserk_cost(battle);
    return damage;
}

std::int64_t IronWallBerserkEffect::on_player_damage(BattleEngine& battle, std::int64_t damage) {
    if (_current_stance == Stance::IRON_WALL) _regen_iron_wall(battle);
    return damage;
}

// The first layer that has something pays, and only it; life never goes below 1.
void IronWallBerserkEffect::_pay_berserk_cost(BattleEngine& battle) {
    BattleState& s = battle.state();
    const bool texiajun = is_profession_match(battle);
    for (int i = 0; i < 3; ++i) {
        const HeroLayer layer = hero_layer(s, i);
        double room = 0.0;
        // The barrier pays only for 特辖军; for other professions the search begins at the shield.
        if (i == 0 && !texiajun) continue;
        if (i < 2) {
            if (!(layer.max > 0.0 && *layer.value > 0.0)) continue;
            room = *layer.value;
        } else {
            // Life keeps its last point: at 4 of 100 the room is 3, so a cost of 5 takes 3 and
            // leaves 1. At 1 or less nothing is paid and the attack still goes through.
            if (!(*layer.value > 1.0)) return;
            room = *layer.value - 1.0;
        }
        const double cost = std::min(layer.max * _cost_per_attack, room);
        // A share of 0 gives no cost, and then no message either.
        if (cost > 0.0) {
            *layer.value -= cost;
            battle._add_battle_message(
                strf("[color=red]狂战消耗%s：-%.0f[/color]", layer.name, std::round(cost)));
        }
        // Ends the search even when the cost was 0, so a later layer is never charged in place of
        // this one.
        return;
    }
}

// The first layer below its maximum mends; the line gives the amount before the cap.
void IronWallBerserkEffect::_regen_iron_wall(BattleEngine& battle) {
    BattleState& s = battle.state();
    const bool texiajun = is_profession_match(battle);
    for (int i = 0; i < 3; ++i) {
        const HeroLayer layer = hero_layer(s, i);
        // As with the cost, the barrier takes part only for 特辖军.
        if (i == 0 && !texiajun) continue;
        if (i < 2 && !(layer.max > 0.0)) continue;
        if (!(*layer.value < layer.max)) continue;
        const double amount = layer.max * _regen_on_hit;
        *layer.value = std::min(*layer.value + amount, layer.max);
        battle._add_battle_message(strf("[color=cyan]铁壁回复%s：+%.0f[/color]", layer.name, amount));
        return;
    }
}

void IronWallBerserkEffect::process(BattleEngine& battle, double) {
    // Presses and the countdown both measure against this copy, so it is renewed before the view.
    _take_clock(battle);
    update_ui(battle);
}

void IronWallBerserkEffect::create_ui(BattleEngine& battle) {
    _ui_built = true;
    _view.take(battle);
    if (!is_profession_match(battle))
        battle._add_battle_message("[color=yellow]铁壁·狂战为特辖军专属残响，当前职业效果欠佳[/color]");
}

void IronWallBerserkEffect::update_ui(BattleEngine& battle) { _view.take(battle); }

// Hides the controls and blocks presses, but keeps the stance: its factors, cost and repair go on.
void IronWallBerserkEffect::cleanup_ui(BattleEngine&) { _ui_built = false; }

json IronWallBerserkEffect::get_ui_elements() const {
    const BattleLayout& l = _view.layout;
    const bool shown = _ui_built;
    // Clamped at 0, because the end time lies in the past whenever no cooldown runs.
    const double left = std::max(0.0, _cooldown_end_time - _battle_timer);
    json main = relic_main_button(l, 120.0, "姿态切换", shown, _view.popup_up, left);
    const bool cooling = left > 0.0;
    // The shared button has no enabled key of its own; this effect adds one and greys out both
    // buttons while the common cooldown runs.
    main["enabled"] = !cooling;
    const char* style = "grey";
    if (_current_stance == Stance::IRON_WALL) {
        main["text"] = "守·铁壁";
        style = "blue";
    } else if (_current_stance == Stance::BERSERK) {
        main["text"] = "攻·狂战";
        style = "red";
    }
    main["style"] = style;
    // A reference into main, so main must stay unchanged while the exit button is placed from it,
    // 10 to the right of the main button.
    const json& r = main["rect"];
    json exit_btn = {
        {"visible", shown && _current_stance != Stance::NONE && !_view.popup_up},
        {"enabled", !cooling},
        {"text", "退出姿态"},
        {"rect", rect_view(get_real(r, "x") + get_real(r, "w") + 10.0, get_real(r, "y"), 80.0, 50.0)}};
    // Unlike the buttons, the label and the tint stay visible under a popup. The percentages in
    // the texts are fixed and do not follow the loaded numbers.
    json label = {{"visible", shown && _current_stance != Stance::NONE},
                  {"text", "当前姿态：无"},
                  {"style", "none"},
                  {"rect", rect_view(0.0, l.skill_row_top + 120.0, BASE_WIDTH, 24.0)}};
    json tint = {{"visible", shown && _current_stance != Stance::NONE}, {"alpha", 0.3}};
    if (_current_stance == Stance::IRON_WALL) {
        label["text"] = "当前姿态：铁壁    防御+30% 攻击-40%";
        label["style"] = "iron_wall";
        tint["color"] = {0.2, 0.5, 0.8};
    } else if (_current_stance == Stance::BERSERK) {
        label["text"] = "当前姿态：狂战    攻击+60% 防御-50%";
        label["style"] = "berserk";
        tint["color"] = {0.8, 0.3, 0.2};
    } else {
        tint["color"] = {0.0, 0.0, 0.0};
    }
    // The stance goes out as its enum number: 0 none, 1 铁壁, 2 狂战.
    return {{"main_btn", main},
            {"exit_btn", exit_btn},
            {"stance_label", label},
            {"tint", tint},
            {"stance", static_cast<int>(_current_stance)}};
}

} // namespace sy

/*
 * Runs a timed mode off _battle_timer, the battle clock that process copies in on each step. The
 * main button opens the mode and sets its end time, the two slash buttons deal damage and raise
 * the combo while it is open, and process closes it once the end time is reached. Closing turns
 * the combo into healing and opens the free-skill window. The view reads the same timers, so
 * nothing drawn keeps a countdown of its own. Presses count only between create_ui and cleanup_ui.
 */
#include "game/relics/effects/twin_dragon_effect.h"

#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

TwinDragonEffect::TwinDragonEffect(const RelicLookup& relics)
    : RelicEffectBase(ID, relics),
      _damage_reduction(std::clamp(to_real(get_mechanic("damage_reduction", 0.5), 0.5), 0.0, MAX_REDUCTION)),
      _duration(to_real(get_mechanic("duration", 10.0), 10.0)),
      _cooldown(to_real(get_mechanic("cooldown", 120.0), 120.0)),
      _heal_per_combo(std::max<std::int64_t>(0, to_int(get_mechanic("heal_per_combo", 2), 2))) {
    // Each field of a button falls back alone.
    const json left = get_mechanic("left_button", json::object());
    const json right = get_mechanic("right_button", json::object());
    // Only multiplier and cooldown time are given, so cd keeps its initial 0 and the slash starts
    // ready. With the defaults the quick one deals 0.8 per 0.4 s, a rate of 2.0, and the heavy one
    // 1.5 per 0.8 s, a rate of 1.875.
    _left = {get_real(left, "damage", 0.8), get_real(left, "cooldown", 0.4)};
    _right = {get_real(right, "damage", 1.5), get_real(right, "cooldown", 0.8)};
}

// A mismatch does not block the mode. It adds a notice in create_ui and withholds the resource
// refill at the end.
bool TwinDragonEffect::is_profession_match(const BattleEngine& battle) const {
    return battle.profession() == "锦衣卫";
}

// The main cooldown outlives a reset.
void TwinDragonEffect::reset_state() {
    // A running mode is dropped here without going through _end_twin_dragon, so its combo pays no
    // healing and no free-skill window opens.
    RelicEffectBase::reset_state();
    _active = false;
    _end_time = 0.0;
    _combo_count = 0;
    _left.cd = _right.cd = 0.0;
    _free_skill_end_time = 0.0;
}

void TwinDragonEffect::on_button(BattleEngine& battle, const std::string& button) {
    // Every control hides under a popup; the main one in the mode, the slashes out of it.
    if (!_ui_built || battle.state().popups.any()) return;
    // A main press during the mode matches no branch and is ignored, so it can't restart the timer
    // or clear the combo.
    if (button == BUTTON_MAIN && !_active)
        _on_main_btn_pressed(battle);
    else if (button == BUTTON_LEFT)
        _on_slash_pressed(battle, false);
    else if (button == BUTTON_RIGHT)
        _on_slash_pressed(battle, true);
}

void TwinDragonEffect::_on_main_btn_pressed(BattleEngine& battle) {
    if (!battle.state()._battle_active || battle_time::before(_battle_timer, _cooldown_end_time)) return;
    relic_shake(battle, 15, 0.3);
    battle.vibrate_direct(200);
    _active = true;
    is_active = true;
    // With the defaults, a press at timer 30 ends the mode at 40 and frees the main button at 150,
    // 110 s after the mode closed.
    _end_time = _battle_timer + _duration;
    _combo_count = 0;
    _left.cd = _right.cd = 0.0;
    // The cooldown counts from the press, not from the end of the mode.
    _cooldown_end_time = _battle_timer + _cooldown;
    battle._add_battle_message("[color=gold]阴山出笼，龙吟神隐！[/color]");
    hide_skill_buttons(battle, true);
    battle._setup_ui();
}

void TwinDragonEffect::_on_slash_pressed(BattleEngine& battle, bool heavy) {
    BattleState& s = battle.state();
    if (!s._battle_active || !_active) return;
    Slash& slash = heavy ? _right : _left;
    if (slash.cd > 0.0) return;
    // Tested before the cooldown is set, so a press out of reach costs neither the cooldown nor a
    // combo.
    if (!s.in_reach()) {
        battle._add_battle_message("[color=red]敌人不在攻击范围内！[/color]");
        return;
    }
    relic_shake(battle, heavy ? 12 : 8, heavy ? 0.2 : 0.15);
    battle.vibrate_direct(heavy ? 150 : 80);
    slash.cd = slash.cd_time;
    const DamageResult hit = battle._calculate_player_damage_with_multiplier(slash.damage_mult);
    battle._apply_damage_to_monster(hit.damage, hit.is_crit);
    ++_combo_count;
    // Both formats take the same arguments in the same order: damage, critical text, combo. A
    // change to one must be made to the other and to the call below.
    const char* fmt = heavy ? "[color=red]重斩！[/color]造成[color=gold]%lld[/color]伤害%s 连击×%lld"
                            : "[color=cyan]快斩！[/color]造成[color=gold]%lld[/color]伤害%s 连击×%lld";
    battle._add_battle_message(strf(fmt, static_cast<long long>(hit.damage),
                                    BattleEngine::crit_text(hit.is_crit).c_str(),
                                    static_cast<long long>(_combo_count)));
    // Comes after the count and the message, so the killing slash is already part of the combo.
    battle._check_monster_death_and_counter();
}

// Every blow while the mode runs, damage over time included; never below 0.
std::int64_t TwinDragonEffect::on_player_damage(BattleEngine& battle, std::int64_t damage) {
    if (!_active) return damage;
    // The cast drops the fraction in the hero's favour: at a reduction of 0.5 a blow of 25 becomes
    // 12 and a blow of 1 becomes 0.
    const auto reduced = std::max<std::int64_t>(
        0, static_cast<std::int64_t>(static_cast<double>(damage) * (1.0 - _damage_reduction)));
    battle._add_battle_message(strf("[color=cyan]双龙护体！伤害减免%lld%% (%lld → %lld)[/color]",
                                    static_cast<long long>(std::lround(_damage_reduction * 100.0)),
                                    static_cast<long long>(damage), static_cast<long long>(reduced)));
    return reduced;
}

// The guard lets one mode pay out once. _combo_count is left standing afterwards and goes back to
// 0 at the next main press or at a reset.
void TwinDragonEffect::_end_twin_dragon(BattleEngine& battle) {
    if (!_active) return;
    BattleState& s = battle.state();
    _active = false;
    is_active = false;
    // Multiplied as doubles and then saturated, because a signed integer product could overflow.
    // 23 combos at 2 each heal 46, before the cap at full life.
    const std::int64_t heal =
        saturate_to_int(static_cast<double>(_combo_count) * static_cast<double>(_heal_per_combo));
    const double hp = std::min(s._player_max_hp, s._player_hp + static_cast<double>(heal));
    s._player_hp = hp;
    s._target_player_hp = hp;
    const bool jinyiwei = is_profession_match(battle);
    if (jinyiwei) s.skills._special_resource_current = s.skills._special_resource_max;
    // Counted from the step that notices the end, not from _end_time: noticed at 40.02, the window
    // runs to 50.02. The buff entry below gets the same moment, so both run out together.
    _free_skill_end_time = _battle_timer + FREE_SKILL_SECONDS;
    s._player_buffs.set_end_time("传诏", _free_skill_end_time);
    battle._add_battle_message(
        strf("[color=gold]双刀归鞘，恢复%lld生命值！[/color]", static_cast<long long>(heal)));
    // The 10 seconds in this text are typed by hand and have to follow FREE_SKILL_SECONDS.
    if (jinyiwei) battle._add_battle_message("[color=cyan]诏狱令已恢复！技能10秒内不消耗诏狱令！[/color]");
    hide_skill_buttons(battle, false);
    battle._setup_ui();
}

void TwinDragonEffect::process(BattleEngine& battle, double delta) {
    // The clock is taken first because the end test, the healing step and the view all work from
    // _battle_timer.
    _take_clock(battle);
    if (_active) {
        _left.cd = std::max(0.0, _left.cd - delta);
        _right.cd = std::max(0.0, _right.cd - delta);
        if (battle_time::reached(_battle_timer, _end_time)) _end_twin_dragon(battle);
    }
    // Runs after a possible end, so on the closing step _active is already false and the skill row
    // is not hidden again.
    update_ui(battle);
}

void TwinDragonEffect::create_ui(BattleEngine& battle) {
    _ui_built = true;
    _view.take(battle);
    if (!is_profession_match(battle))
        battle._add_battle_message("[color=yellow]双龙戏珠为锦衣卫专属残响，当前职业效果欠佳[/color]");
}

void TwinDragonEffect::update_ui(BattleEngine& battle) {
    _view.take(battle);
    if (_active) hide_skill_buttons(battle, true);
}

// Only the controls go; the mode, its combo and its timers carry on.
void TwinDragonEffect::cleanup_ui(BattleEngine&) { _ui_built = false; }

// Holds a value in either state: 0.0 outside the mode, not an empty optional.
std::optional<double> TwinDragonEffect::get_damage_reduction_modifier() const {
    return _active ? _damage_reduction : 0.0;
}

std::optional<bool> TwinDragonEffect::is_skill_free() const {
    return battle_time::before(_battle_timer, _free_skill_end_time);
}

// The button is 100 high and centred on the log area: a log from 300 to 500 has its middle at 400,
// so the button starts at 350. While cooling, the seconds left replace the name.
json TwinDragonEffect::_slash_view(const Slash& slash, const char* name, double x) const {
    const BattleLayout& l = _view.layout;
    const double mid = (l.log_top + l.log_bottom) / 2.0;
    const bool cooling = slash.cd > 0.0;
    return {{"visible", _ui_built && _active && !_view.popup_up},
            {"enabled", !cooling},
            {"text", cooling ? strf("%.1fs", slash.cd) : std::string(name)},
            {"rect", rect_view(x, mid - 50.0, 100.0, 100.0)}};
}

json TwinDragonEffect::get_ui_elements() const {
    const BattleLayout& l = _view.layout;
    const double left = std::max(0.0, _cooldown_end_time - _battle_timer);
    // Feeds the status text and the border alike. With 2.5 s left of 10 the border's alpha is 0.25
    // * 0.4 = 0.1.
    const double mode_left = std::max(0.0, _end_time - _battle_timer);
    json status = {
        {"visible", _ui_built && _active && !_view.popup_up},
        {"text", strf("连击数：%lld    状态：双刀斩 %.1fs", static_cast<long long>(_combo_count), mode_left)},
        {"rect", rect_view(20.0, l.skill_row_top + 5.0, BASE_WIDTH - 40.0, 30.0)}};
    // A duration of 0 or less draws nothing rather than dividing by it.
    const double gold = _active ? std::min(0.4, share_of(mode_left, _duration) * 0.4) : 0.0;
    // The main button and the slashes swap on _active. The right slash starts at BASE_WIDTH - 130
    // and is 100 wide, which leaves the same margin of 30 as on the left.
    return {{"main_btn", relic_main_button(l, 140.0, "龙吟", _ui_built && !_active, _view.popup_up, left)},
            {"left_btn", _slash_view(_left, "快斩", 30.0)},
            {"right_btn", _slash_view(_right, "重斩", BASE_WIDTH - 130.0)},
            {"status_label", status},
            {"golden_border", {{"alpha", gold}, {"color", {1.0, 0.8, 0.0}}}}};
}

} // namespace sy

/*
 * Runs a timed mode in which the player slides along a series of directed paths, each finished
 * slide striking the monster with that path's multiplier. The main button opens the mode,
 * handle_input turns pointer movement into slide progress, and a release far enough along
 * completes the path. The next path is shown by a delayed real-time callback, guarded by a serial
 * number so that a stale one does nothing. The mode's end and the flash follow the battle clock
 * copied in process, and closing the mode may grant a buff stack.
 */
#include "game/relics/effects/sword_heart_effect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

namespace {
constexpr std::array<const char*, 4> PATH_NAMES = {"一斩之退邪", "二斩之魂飞", "三斩之魄散", "四斩之神退"};
constexpr double BAR_W = 380.0, BAR_H = 100.0;
// The diagonals have unit length, so a slide needs the same distance in every direction.
constexpr double SQRT_HALF = 0.70710678118654752440;

struct Direction {
    double angle; // degrees, screen y down
    double ux, uy;
};
// Any other direction is drawn and slid as "right".
Direction direction_of(const std::string& d) {
    // Screen y grows downwards, so up is a negative angle and a negative y step.
    if (d == "up") return {-90.0, 0.0, -1.0};
    if (d == "up_right") return {-45.0, SQRT_HALF, -SQRT_HALF};
    if (d == "down_right") return {45.0, SQRT_HALF, SQRT_HALF};
    return {0.0, 1.0, 0.0};
}

double bar_centre_x() { return BASE_WIDTH / 2.0; }
double bar_centre_y() { return BASE_HEIGHT / 2.0 - 80.0; }

std::vector<SwordHeartEffect::SwordPath> built_in_paths() {
    return {{2.0, "right"}, {3.0, "up"}, {4.0, "up_right"}, {5.0, "down_right"}};
}
} // namespace

std::string SwordHeartEffect::path_name(std::size_t index) {
    // Tuning data may list more paths than there are names; the extra ones share the fallback
    // name.
    return index < PATH_NAMES.size() ? PATH_NAMES[index] : "剑斩";
}

SwordHeartEffect::SwordHeartEffect(const RelicLookup& relics)
    : RelicEffectBase(ID, relics), _duration(to_real(get_mechanic("duration", 15.0), 15.0)),
      _cooldown(to_real(get_mechanic("cooldown", 120.0), 120.0)) {
    const json paths = get_mechanic("sword_paths", json::array());
    if (paths.is_array())
        for (const json& p : paths)
            _paths.push_back({get_real(p, "damage", 2.0), get_text(p, "direction", "right")});
    // The list must not stay empty: get_ui_elements indexes it and takes a remainder by its size.
    if (_paths.empty()) _paths = built_in_paths();
}

bool SwordHeartEffect::is_profession_match(const BattleEngine& battle) const {
    return battle.profession() == "武士";
}

void SwordHeartEffect::reset_state() {
    RelicEffectBase::reset_state();
    _active = false;
    _current_path_index = 0;
    _paths_completed = 0;
    _is_sliding = false;
    _slide_progress = 0.0;
    _stop_vibration();
}

void SwordHeartEffect::on_button(BattleEngine& battle, const std::string& button) {
    if (!_ui_built || battle.state().popups.any() || _active) return;
    if (button == BUTTON_MAIN) _on_main_btn_pressed(battle);
}

void SwordHeartEffect::_on_main_btn_pressed(BattleEngine& battle) {
    // A press before battle starts or during the cooldown is dropped without a message.
    if (!battle.state()._battle_active || battle_time::before(_battle_timer, _cooldown_end_time)) return;
    relic_shake(battle, 15, 0.3);
    battle.vibrate_parry(200);
    _glow_built = true;
    _glow_start = _battle_timer;
    _active = true;
    is_active = true;
    _end_time = _battle_timer + _duration;
    // Both times count from the press. With a duration of 15 and a cooldown of 120, the button is
    // ready 105 s after the mode runs out.
    _cooldown_end_time = _battle_timer + _cooldown;
    _current_path_index = 0;
    _paths_completed = 0;
    battle._add_battle_message("[color=cyan]剑随我意——[/color]");
    _show_current_path();
    hide_skill_buttons(battle, true);
    battle._setup_ui();
}

const SwordHeartEffect::SwordPath* SwordHeartEffect::_path_shown() const {
    return _current_path_index < _paths.size() ? &_paths[_current_path_index] : nullptr;
}

// Puts the current path up fresh: border, progress and slide are reset, and clearing the waiting
// flag lets presses start a slide again.
void SwordHeartEffect::_show_current_path() {
    const SwordPath* path = _path_shown();
    if (!path) return;
    _awaiting_next_path = false;
    _border = "normal";
    _slide_direction = path->direction;
    _slide_progress = 0.0;
    _is_sliding = false;
}

// Every press and release is the mode's while it runs, wherever it lands: no control
// underneath gets one. A slide may start anywhere on the screen.
bool SwordHeartEffect::claims_press(const BattleEngine& battle, double, double) const {
    return _active && !battle.state().popups.any();
}

std::optional<bool> SwordHeartEffect::handle_input(BattleEngine& battle, const PointerEvent& event) {
    // Under a popup or outside the mode the event is left to others, and only the primary pointer
    // can slide.
    if (!claims_press(battle, event.x, event.y) || !event.primary) return false;
    switch (event.kind) {
    case PointerEvent::Kind::Press:
        // Between a completed path and the next, the bar in view is already spent.
        if (_awaiting_next_path) return true;
        _is_sliding = true;
        _slide_start_x = event.x;
        _slide_start_y = event.y;
        _slide_progress = 0.0;
        _is_vibrating = true;
        _vibration_timer = 0.0;
        battle.vibrate_parry(30);
        return true;
    case PointerEvent::Kind::Motion:
        if (_is_sliding) _update_slide_progress(event.x, event.y);
        // Motion is followed but not claimed, unlike press and release.
        return false;
    case PointerEvent::Kind::Release:
        if (_is_sliding) {
            // The progress last computed decides, so a slide that came back below 70 % fails.
            if (_slide_progress >= COMPLETE_SHARE)
                _complete_current_path(battle);
            else
                _border = "red";
        }
        // Runs after success and failure alike, so the next try starts from zero.
        _is_sliding = false;
        _slide_progress = 0.0;
        _stop_vibration();
        return true;
    }
    return false;
}

void SwordHeartEffect::_update_slide_progress(double x, double y) {
    const Direction d = direction_of(_slide_direction);
    // The movement is projected on the path's direction, so drifting sideways adds nothing. On
    // "up_right", moving 100 right and 100 up counts as about 141 pixels; moving backwards is
    // negative and clamps to 0.
    const double along = (x - _slide_start_x) * d.ux + (y - _slide_start_y) * d.uy;
    _slide_progress = std::clamp(along / SLIDE_LENGTH, 0.0, 1.0);
    // A red border left by a failed try turns green again once the new slide passes a tenth.
    if (_slide_progress > 0.1) _border = "green";
}

void SwordHeartEffect::_complete_current_path(BattleEngine& battle) {
    const SwordPath* path = _path_shown();
    if (!path) return;
    const double m = path->damage;
    // Kept because the message needs the finished path's name, and the strike and counter handling
    // come in between.
    const std::size_t index = _current_path_index;
    relic_shake(battle, 18, 0.35);
    battle.vibrate_parry(200);
    _stop_vibration();
    const Direction d = direction_of(path->direction);
    _flash.begin(_battle_timer);
    battle.emit(VisualEvent{"sword_heart_burst",
                            {{"x", bar_centre_x() + 165.0 * d.ux},
                             {"y", bar_centre_y() + 165.0 * d.uy},
                             {"count", 24},
                             {"size", 20},
                             {"distance", {150, 250}},
                             {"duration", 0.7}}});
    _border = "gold";
    const DamageResult hit = battle._calculate_player_damage_with_multiplier(m);
    battle._apply_damage_to_monster(hit.damage, hit.is_crit);
    ++_paths_completed;
    battle._add_battle_message(strf("[color=cyan]%s！[/color]伤害[color=gold]%lld[/color]（%.0f%%）%s",
                                    path_name(index).c_str(), static_cast<long long>(hit.damage), m * 100.0,
                                    BattleEngine::crit_text(hit.is_crit).c_str()));
    battle._check_monster_death_and_counter();
    ++_current_path_index;
    // After the last path the series starts over, so it can be run through again while time
    // remains. Only the matching profession has its special resource filled.
    if (_current_path_index >= _paths.size()) {
        if (is_profession_match(battle)) {
            SkillState& k = battle.state().skills;
            k._special_resource_current = k._special_resource_max;
        }
        battle._add_battle_message(strf("[color=gold]剑道完成！共完成%lld道剑斩！[/color]",
                                        static_cast<long long>(_paths_completed)));
        _current_path_index = 0;
    }
    // The completed bar stays in view for a moment of real time, then the next one shows.
    _awaiting_next_path = true;
    // Each completion, and the end of the mode, raises the serial. A callback from a mode that was
    // ended and reopened within the delay finds another number and leaves the new path alone.
    const std::int64_t serial = ++_next_path_serial;
    battle.real_time().after(NEXT_PATH_DELAY, [this, serial] {
        if (serial == _next_path_serial && _active) _show_current_path();
    });
}

void SwordHeartEffect::_end_sword_path(BattleEngine& battle) {
    if (!_active) return;
    _active = false;
    is_active = false;
    _stop_vibration();
    _glow_built = false;
    _awaiting_next_path = false;
    _is_sliding = false;
    // Voids a next-path callback that is still waiting.
    ++_next_path_serial;
    // Needs the matching profession and at least one finished path, and adds one stack however
    // many were done. The count is therefore read before it is zeroed below.
    if (is_profession_match(battle) && _paths_completed >= 1) {
        BuffList& buffs = battle.state()._player_buffs;
        const BuffRecord* heart = buffs.find("剑心");
        buffs.set_stacks("剑心", heart ? heart->stacks + 1 : 1);
        battle._add_battle_message("[color=cyan]剑道结束！获得「剑心」×1！[/color]");
    }
    _paths_completed = 0;
    hide_skill_buttons(battle, false);
    battle._setup_ui();
}

void SwordHeartEffect::_stop_vibration() {
    _is_vibrating = false;
    _vibration_timer = 0.0;
}

// Pulses grow longer and closer as the slide goes on.
void SwordHeartEffect::_advance_vibration(BattleEngine& battle, double delta) {
    if (!_is_vibrating || !_is_sliding) return;
    // Asked at each step, so turning the setting off stops the pulses in the middle of a slide.
    if (!battle.services().hero.is_parry_vibration_enabled()) {
        _stop_vibration();
        return;
    }
    _vibration_timer += delta;
    // The gap shrinks from 0.15 s at the start to 0.10 s halfway and 0.05 s at full progress,
    // while the pulse argument grows from 20 to 60.
    if (_vibration_timer >= std::max(0.05, 0.15 - 0.1 * _slide_progress)) {
        _vibration_timer = 0.0;
        battle.vibrate_parry(static_cast<int>(20 + 40 * _slide_progress));
    }
}

void SwordHeartEffect::process(BattleEngine& battle, double delta) {
    _take_clock(battle);
    if (_active) {
        // The end is tested before the pulses, so the call that reaches the time limit closes the
        // mode and sends none.
        if (battle_time::reached(_battle_timer, _end_time))
            _end_sword_path(battle);
        else
            _advance_vibration(battle, delta);
    }
    _flash.step(_battle_timer);
    update_ui(battle);
}

void SwordHeartEffect::update_ui(BattleEngine& battle) {
    _view.take(battle);
    // Repeated on each update so the skill buttons stay hidden for as long as the mode runs.
    if (_active) hide_skill_buttons(battle, true);
}

// A rebuild keeps a running mode and shows its path again, without the red glow.
void SwordHeartEffect::create_ui(BattleEngine& battle) {
    _ui_built = true;
    _glow_built = false;
    _flash.hide();
    if (_active) {
        is_active = true;
        _show_current_path();
    }
    _view.take(battle);
    if (!is_profession_match(battle))
        battle._add_battle_message("[color=yellow]剑随我心为武士专属残响，当前职业效果欠佳[/color]");
}

void SwordHeartEffect::cleanup_ui(BattleEngine&) {
    _ui_built = false;
    _glow_built = false;
    // Only display state is dropped; a running mode, its end time and its count are kept for the
    // next create_ui.
    _flash.hide();
}

// Read only by the hero's attribute popup; the paths' damage does not use it.
std::optional<double> SwordHeartEffect::get_damage_bonus_modifier() const {
    if (!_active) return 1.0;
    const SwordPath* path = _path_shown();
    return path ? path->damage : 2.0;
}

json SwordHeartEffect::get_ui_elements() const {
    const BattleLayout& l = _view.layout;
    const double left = std::max(0.0, _cooldown_end_time - _battle_timer);
    json main = relic_main_button(l, 140.0, "剑道", _ui_built && !_active, _view.popup_up, left);
    const bool shown = _ui_built && _active && !_view.popup_up;
    json status = {
        {"visible", shown},
        {"text", strf("剑道：%lld / 4    剩余时间：%.1fs", static_cast<long long>(_paths_completed),
                      std::max(0.0, _end_time - _battle_timer))},
        {"rect", rect_view(20.0, l.skill_row_top + 5.0, BASE_WIDTH - 40.0, 30.0)}};
    const SwordPath* path = _path_shown();
    // The bar in view: the completed one until the next shows.
    std::size_t index = _current_path_index;
    // Completion has already moved the index on, so this steps back one with wrap-around: with
    // four paths, index 0 gives (0 + 4 - 1) % 4 = 3, the last path.
    if (_awaiting_next_path) index = (index + _paths.size() - 1) % _paths.size();
    const SwordPath& drawn = path && !_awaiting_next_path ? *path : _paths[index];
    const Direction d = direction_of(drawn.direction);
    const double cx = bar_centre_x(), cy = bar_centre_y();
    // The start lies 380 / 2 - 25 = 165 pixels behind the centre along the direction; the
    // completion burst appears the same distance ahead of it.
    const double sx = cx - (BAR_W / 2.0 - 25.0) * d.ux, sy = cy - (BAR_W / 2.0 - 25.0) * d.uy;
    const double run = SLIDE_LENGTH * _slide_progress;
    json container = {
        {"visible", shown && (path || _awaiting_next_path)},
        {"name", strf("「%s」", path_name(index).c_str())},
        {"damage_text", strf("伤害%.0f%%", drawn.damage * 100.0)},
        {"centre", {cx, cy}},
        {"angle", d.angle},
        {"size", {BAR_W, BAR_H}},
        {"border", _border},
        {"start_marker", {sx, sy}},
        {"slide_marker", {{"visible", _is_sliding}, {"pos", {sx + run * d.ux, sy + run * d.uy}}}}};
    // Fades with the share of the duration gone by: 0.5 at the start, 0.325 halfway and 0.15 at
    // the end.
    const double glow_alpha =
        0.5 * (1.0 - 0.7 * std::clamp(share_of(_battle_timer - _glow_start, _duration), 0.0, 1.0));
    return {{"main_btn", main},
            {"status_label", status},
            {"path_container", container},
            {"red_glow", {{"visible", _glow_built && _active}, {"alpha", glow_alpha}}},
            {"flash", _flash.view()}};
}

} // namespace sy

/*
 * Turns display time into fixed rule steps and runs the battle's timed effects in each of them.
 * step() collects real time, and _process_frame advances the battle clock and then calls the
 * effects in a fixed order while the gate stays open. The effects compare their end times with
 * _battle_timer and change the _target_ values, which hold the true life and shields. Near the end
 * of the frame the shown values glide towards those targets, and the parry display, relic display
 * and charge vibration are updated last.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

namespace sy {

namespace {
// A display frame longer than this (the app was in the background) is not caught up.
constexpr double MAX_CATCH_UP = 0.25;
// A hero tick: whole points, rounded up in every step and at least 1 while it runs.
std::int64_t hero_tick(double amount) {
    // Written as a negated comparison so that NaN also yields 0.
    if (!(amount > 0.0)) return 0;
    // 60 points a second over a 1/60 s step is one point, not two from a rounding hair.
    return std::max<std::int64_t>(1, saturate_to_int(std::ceil(amount - battle_time::SLACK)));
}
} // namespace

void BattleEngine::step(double real_dt) {
    // A negative or non-finite frame time counts as no time, since one NaN in _step_leftover would
    // stay there for good.
    if (!std::isfinite(real_dt) || real_dt < 0.0) real_dt = 0.0;
    _step_leftover += std::min(real_dt, MAX_CATCH_UP);
    // Sums of display frames land a hair off whole rule steps too.
    while (battle_time::reached(_step_leftover, RULE_STEP)) {
        // The comparison allows a small slack, so the leftover may be a hair shorter than
        // RULE_STEP; clamping keeps it from going negative.
        _step_leftover = std::max(0.0, _step_leftover - RULE_STEP);
        // Real time advances even while the gate is closed, whereas the battle clock moves only
        // inside _process_frame.
        _real_time.step(RULE_STEP);
        if (gate_open()) _process_frame(RULE_STEP);
    }
}

// The frame, in its fixed order. A step that stops the battle or raises a clock-stopping
// popup ends the frame's work: the gate is tested again before every step.
void BattleEngine::_process_frame(double dt) {
    using Step = void (*)(BattleEngine&, double);
    // The size must match the list: a larger number would leave null pointers at the end for the
    // loop to call. Damage, healing and the monster's attack come before the tween step, so the
    // shown values already chase this frame's results.
    static constexpr std::array<Step, 18> STEPS = {
        [](BattleEngine& e, double) { e._update_buffs(); },
        [](BattleEngine& e, double d) { e._process_bleed_damage(d); },
        [](BattleEngine& e, double d) { e._process_monster_bleed_damage(d); },
        [](BattleEngine& e, double d) { e._process_whip_damage(d); },
        [](BattleEngine& e, double d) { e._process_no_self_life_drain(d); },
        [](BattleEngine& e, double d) { e._process_special_resource_recovery(d); },
        [](BattleEngine& e, double d) { e._process_poison_damage(d); },
        [](BattleEngine& e, double d) { e._process_plague_damage(d); },
        [](BattleEngine& e, double d) { e._process_blood_rage(d); },
        [](BattleEngine& e, double d) { e._process_summon_attack(d); },
        [](BattleEngine& e, double d) { e._process_battle_recovery(d); },
        [](BattleEngine& e, double d) { e._process_sword_haori_recovery(d); },
        [](BattleEngine& e, double d) { e._process_skill2_pending_damages(d); },
        [](BattleEngine& e, double d) { e._process_monster_attack(d); },
        [](BattleEngine& e, double) { e._process_screen_shake(); },
        [](BattleEngine& e, double d) { e._update_tween_values(d); },
        [](BattleEngine& e, double d) { e._process_relic_effect(d); },
        [](BattleEngine& e, double) { e._update_ui(); },
    };
    // The clock moves before the steps run, so an effect that ends at 5.0 is already over in the
    // frame that brings the timer to 5.0.
    s_._battle_timer += dt;
    for (const Step step : STEPS) {
        if (!gate_open()) return;
        step(*this, dt);
    }
}

// End times start at 0 and count as reached, so whoever grants one of these buffs must set its end
// time along with its value, or the next frame removes it.
void BattleEngine::_update_buffs() {
    BattleState& s = s_;
    const double t = s._battle_timer;
    s._player_buffs.expire(t);
    if (battle_time::reached(t, s._sub_weapon_crit_buff_end_time)) s._sub_weapon_crit_buff = 0.0;
    if (battle_time::reached(t, s._sub_weapon_bone_nail_crit_damage_buff_end_time))
        s._sub_weapon_bone_nail_crit_damage_buff = 0.0;
    if (battle_time::reached(t, s._player_invincible_end_time)) s._player_invincible = false;
    if (battle_time::reached(t, s._home_buff_end_time)) s._home_buff_active = false;
}

// Takes from the true life directly, without looking at the shield. On a kill the shown life is
// set to 0 as well, because the tween would otherwise still be gliding down when the defeat is
// handled.
void BattleEngine::_damage_monster_over_time(double amount) {
    s_._target_monster_hp -= amount;
    if (s_._target_monster_hp <= 0.0) {
        s_._target_monster_hp = 0.0;
        s_._monster_hp = 0.0;
        _on_monster_defeated();
    }
}

void BattleEngine::_process_bleed_damage(double dt) {
    BattleState& s = s_;
    if (s._bleed_damage_percent <= 0.0) return;
    if (battle_time::before(s._battle_timer, s._bleed_end_time)) {
        // The rate is in percent points: 5 on a monster with 1200 maximum life is 60 a second, or
        // 1 in a step of 1/60 s. The monster's life is a double, so no rounding is needed here.
        _damage_monster_over_time(s._monster_max_hp * s._bleed_damage_percent / 100.0 * dt);
    } else {
        s._bleed_damage_percent = 0.0;
        s._bleed_end_time = 0.0;
    }
}

void BattleEngine::_process_monster_bleed_damage(double dt) {
    BattleState& s = s_;
    if (s._monster_bleed_damage_percent <= 0.0) return;
    if (battle_time::before(s._battle_timer, s._monster_bleed_end_time)) {
        // This rate is a fraction, not percent points: 0.05 of 1200 maximum life gives 60 a
        // second.
        _damage_monster_over_time(s._monster_max_hp * s._monster_bleed_damage_percent * dt);
    } else {
        // Logged once, because the rate is cleared right after and the next frame returns early.
        _add_battle_message("[color=gray]流血效果结束[/color]");
        s._monster_bleed_damage_percent = 0.0;
        s._monster_bleed_end_time = 0.0;
    }
}

void BattleEngine::_process_whip_damage(double dt) {
    BattleState& s = s_;
    if (s._monster_whip_damage_percent <= 0.0) return;
    if (battle_time::before(s._battle_timer, s._monster_whip_end_time)) {
        // Percent points again, as in _process_bleed_damage.
        _damage_monster_over_time(s._monster_max_hp * s._monster_whip_damage_percent / 100.0 * dt);
    } else {
        s._monster_whip_damage_percent = 0.0;
        s._monster_whip_end_time = 0.0;
    }
}

void BattleEngine::_process_no_self_life_drain(double dt) {
    BattleState& s = s_;
    if (s._no_self_life_drain_percent <= 0.0) return;
    if (battle_time::before(s._battle_timer, s._no_self_end_time)) {
        // The hero loses whole points: with 1000 maximum life and 9 percent the step's share is
        // 1.5, which hero_tick rounds up to 2. Shares below 1 cost 1.
        _apply_damage_to_player(hero_tick(s._player_max_hp * s._no_self_life_drain_percent / 100.0 * dt));
    } else {
        s._no_self_life_drain_percent = 0.0; // the end time stays
    }
}

// Two independent timers feed one resource, and raise() caps both at the maximum. With the blade
// worn and no pause, five seconds bring 2 points from the first timer and 2.5 from the second.
void BattleEngine::_process_special_resource_recovery(double dt) {
    if (profession() != "锦衣卫") return;
    SkillState& k = s_.skills;
    auto raise = [&k](double by) {
        k._special_resource_current = std::min(k._special_resource_max, k._special_resource_current + by);
    };
    // While the pause runs the timer keeps the time it had gathered and goes on from there
    // afterwards.
    if (battle_time::reached(s_._battle_timer, k._no_regen_until)) {
        k._special_resource_regen_timer += dt;
        if (battle_time::reached(k._special_resource_regen_timer, 2.5)) {
            raise(1.0);
            k._special_resource_regen_timer = 0.0;
        }
    }
    // This gain does not look at _no_regen_until; its timer stands still while the blade is off or
    // has no durability left.
    if (equipped_first("主武器") == "绣春刀" && equipment_durability("绣春刀", 0) > 0) {
        k._xiuchun_regen_timer += dt;
        if (battle_time::reached(k._xiuchun_regen_timer, 1.0)) {
            raise(0.5);
            k._xiuchun_regen_timer = 0.0;
        }
    }
}

// The two poisons on the hero are in points a second and go through hero_tick; the one on the
// monster is a fraction of its maximum life.
void BattleEngine::_process_poison_damage(double dt) {
    BattleState& s = s_;
    if (s._player_poison_damage_per_second > 0) {
        if (battle_time::before(s._battle_timer, s._player_poison_end_time)) {
            _apply_damage_to_player(hero_tick(static_cast<double>(s._player_poison_damage_per_second) * dt));
        } else {
            s._player_poison_damage_per_second = 0;
            s._player_poison_end_time = 0.0;
        }
    }
    // A fall to the first poison ends the frame before the next one.
    if (!gate_open()) return;
    if (s._player_poison_arrow_damage_per_second > 0) {
        if (battle_time::before(s._battle_timer, s._player_poison_arrow_end_time)) {
            _apply_damage_to_player(
                hero_tick(static_cast<double>(s._player_poison_arrow_damage_per_second) * dt));
        } else {
            s._player_poison_arrow_damage_per_second = 0;
            s._player_poison_arrow_end_time = 0.0;
        }
    }
    // The arrow poison may have ended the fight too, and then the monster must not take another
    // tick.
    if (!gate_open()) return;
    if (s._monster_poison_damage_percent > 0.0) {
        if (battle_time::before(s._battle_timer, s._monster_poison_end_time)) {
            _damage_monster_over_time(s._monster_max_hp * s._monster_poison_damage_percent * dt);
        } else {
            s._monster_poison_damage_percent = 0.0;
            s._monster_poison_end_time = 0.0;
        }
    }
}

// The plague mark deals nothing by itself; the blows of 疫鬼 read it.
void BattleEngine::_process_plague_damage(double) {}

// Each stack has its own end time and the count is taken from the list's size, so adding a stack
// means adding an end time. With ends at 3, 5 and 8 and the clock jumping from 2 to 5, two stacks
// drop and one remains.
void BattleEngine::_process_blood_rage(double) {
    BattleState& s = s_;
    if (s._blood_rage_stacks <= 0) return;
    const double t = s._battle_timer;
    const auto before = s._blood_rage_end_times.size();
    std::erase_if(s._blood_rage_end_times, [t](double end) { return battle_time::reached(t, end); });
    const auto dropped = before - s._blood_rage_end_times.size();
    if (dropped > 0) _add_battle_message(strf("[color=gray]血怒消失%zu层[/color]", dropped));
    s._blood_rage_stacks = static_cast<std::int64_t>(s._blood_rage_end_times.size());
}

// 战斗恢复 of the attribute sheet heals in battle: once a second the true life rises by
// that many points, never above the maximum, except while 蛇毒 or 无我 runs or at full life.
void BattleEngine::_process_battle_recovery(double dt) {
    BattleState& s = s_;
    s._battle_recovery_timer += dt;
    if (!battle_time::reached(s._battle_recovery_timer, 1.0)) return;
    // Reset before the checks below, so a second in which healing is refused is lost and not saved
    // up.
    s._battle_recovery_timer = 0.0;
    const double t = s._battle_timer;
    const bool snake =
        s._player_poison_damage_per_second > 0 && battle_time::before(t, s._player_poison_end_time);
    const bool no_self = battle_time::before(t, s._no_self_end_time);
    // A life of 0 is refused so that recovery cannot bring back a fallen hero.
    if (snake || no_self || s._target_player_hp >= s._player_max_hp || s._target_player_hp <= 0.0) return;
    if (!(s._battle_recovery > 0.0)) return;
    s._target_player_hp = std::min(s._player_max_hp, s._target_player_hp + s._battle_recovery);
}

// Works in two parts: a trigger opens a window of 2 seconds, and inside it a heal of half the
// maximum life may happen, with a second between heals. With 1000 maximum life, a hero at 80 goes
// to 580.
void BattleEngine::_process_sword_haori_recovery(double) {
    BattleState& s = s_;
    if (profession() != "武士" || equipped_first("服饰") != "剑豪阵羽织" || player_level() < 30) return;
    // Tested again in every frame, so after a heal the window gives nothing more unless life falls
    // under a tenth once again.
    if (!(s._target_player_hp > 0.0 && s._target_player_hp < s._player_max_hp * 0.1)) return;
    const double t = s._battle_timer;
    if (battle_time::reached(t, s._sword_haori_recovery_end_time) &&
        battle_time::reached(t, s._sword_haori_recovery_cooldown_end_time)) {
        s._sword_haori_recovery_end_time = t + 2.0;
        // The cooldown counts from the trigger, not from the end of the window, which leaves 8
        // seconds between one window and the next trigger.
        s._sword_haori_recovery_cooldown_end_time = t + 10.0;
        _add_battle_message("剑豪阵羽织特效触发！");
    }
    // The last heal time starts at 0, so a trigger in the battle's first second has to wait until
    // the clock reaches 1 before it heals.
    if (battle_time::before(t, s._sword_haori_recovery_end_time) &&
        battle_time::elapsed(t, s._last_sword_haori_recovery_time, 1.0)) {
        const double before = s._target_player_hp;
        s._target_player_hp = std::min(s._player_max_hp, s._target_player_hp + s._player_max_hp * 0.5);
        s._last_sword_haori_recovery_time = t;
        _add_battle_message(strf("剑豪阵羽织恢复：%.0f生命值", s._target_player_hp - before));
    }
}

void BattleEngine::_process_screen_shake() {
    BattleState& s = s_;
    if (battle_time::before(s._battle_timer, s._screen_shake_end_time) && s._screen_shake_intensity > 0) {
        const std::int64_t a = s._screen_shake_intensity;
        // Both offsets are drawn anew in each frame, between -a and a, from _cosmetic_rng and not
        // from the _svc.rng that rolls the distance.
        _shake_x = static_cast<int>(_cosmetic_rng.randi_range(-a, a));
        _shake_y = static_cast<int>(_cosmetic_rng.randi_range(-a, a));
    } else {
        _shake_x = _shake_y = 0;
        s._screen_shake_intensity = 0;
    }
}

double BattleEngine::_lerp_value(double current, double target, double dt) {
    // An exponential approach never quite arrives, so the last half point is jumped: 99.6 on its
    // way to 100 becomes 100.
    if (std::abs(current - target) < 0.5) return target;
    // The exponential makes the glide independent of the step length: two half steps end where one
    // whole step does.
    return current + (target - current) * (1.0 - std::exp(-TWEEN_SPEED * dt));
}

// Only the shown values move here; the targets are left alone, so this step cannot change the
// outcome of a fight.
void BattleEngine::_update_tween_values(double dt) {
    BattleState& s = s_;
    s._player_hp = _lerp_value(s._player_hp, s._target_player_hp, dt);
    s._player_shield = _lerp_value(s._player_shield, s._target_player_shield, dt);
    s._player_barrier = _lerp_value(s._player_barrier, s._target_player_barrier, dt);
    s._monster_hp = _lerp_value(s._monster_hp, s._target_monster_hp, dt);
    s._monster_shield = _lerp_value(s._monster_shield, s._target_monster_shield, dt);
}

void BattleEngine::_process_relic_effect(double dt) {
    if (_current_relic_effect) _current_relic_effect->process(*this, dt);
}

void BattleEngine::_update_ui() {
    _update_parry_ui();
    if (_current_relic_effect) _current_relic_effect->update_ui(*this);
    _check_charge_vibration();
}

bool BattleEngine::_is_relic_skill_free() const {
    // With no effect, or an effect that gives no answer, the skill is not free.
    return _current_relic_effect && _current_relic_effect->is_skill_free().value_or(false);
}

} // namespace sy

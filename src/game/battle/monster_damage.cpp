/*
 * Works out what a monster blow is worth and carries damage to the hero. The formula takes its
 * numbers from the battle state and rolls the crit; applying the result is a separate step, so a
 * blow can wait on a parry in between. Applying runs in a fixed order: invincibility, relic hooks,
 * barrier, shield, life, then reflection, wear and the low-life warning. Timed effects are
 * compared with the battle timer.
 */
#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

// The monster's damage formula and the one road of all damage to the hero.
namespace sy {

// Attack 100 against defense 40 at multiplier 1.5, with no effects, gives a base of 60 and a blow
// of 90. Against defense 95 the base is the tenth of the attack, 10, and the blow is 15.
DamageResult BattleEngine::_calculate_monster_damage(double multiplier) {
    const BattleState& s = s_;
    const double now = s._battle_timer;
    const bool fear_realm = battle_time::before(now, s._fear_realm_end_time);

    double attack = static_cast<double>(s._monster_attack);
    // The angry bonus goes in before the percentage cuts, so they shrink it too. The cuts compound
    // with a truncation after each: 99 becomes 79 under the first and 63 under the second.
    if (s._monster_angry) attack += static_cast<double>(s._monster_angry_attack_bonus);
    if (fear_realm) attack = std::trunc(attack * 0.8);
    if (battle_time::before(now, s._curse_end_time)) attack = std::trunc(attack * 0.8);
    if (battle_time::before(now, s._monster_attack_debuff_end_time))
        attack = std::trunc(attack * (1.0 - s._monster_attack_debuff));

    double defense = static_cast<double>(s._player_defense);
    if (const RelicEffect* relic = relic_effect())
        if (const auto factor = relic->get_defense_modifier()) defense = std::trunc(defense * *factor);
    if (fear_realm) defense = std::trunc(defense * 1.5);

    // The tenth of the attack is kept whole, not rounded.
    const double base = std::max(attack - defense, attack * 0.1);
    double factor = multiplier;
    const std::string name = s._monster ? s._monster->name : std::string();
    if ((name == "疫鬼" || name == "鸟嘴医生") && battle_time::before(now, s._player_plague_end_time))
        factor *= 1.3;
    if (s._monster_damage_bonus > 0.0) factor *= 1.0 + s._monster_damage_bonus / 100.0;

    const bool is_crit = rng().randf() < s._monster_crit_rate / 100.0;
    double damage = base * factor;
    if (is_crit) damage *= 1.0 + s._monster_crit_damage / 100.0;
    // Reduction divides instead of subtracting: at 50 a blow of 90 becomes 60, and no value brings
    // it to nothing.
    if (s._player_damage_reduction > 0.0) damage /= 1.0 + s._player_damage_reduction / 100.0;
    return {saturate_to_int(std::trunc(std::max(damage, 1.0))), is_crit};
}

void BattleEngine::_apply_damage_to_player(std::int64_t damage) {
    BattleState& s = s_;
    // Flag and end time must both hold, so a flag still set after its time has run out protects no
    // longer.
    if (s._player_invincible && battle_time::before(s._battle_timer, s._player_invincible_end_time)) {
        _add_battle_message("无敌状态，免疫伤害！");
        return;
    }
    // A blow the relic takes over leaves no trace here: no wear, no warning.
    RelicEffect* relic = relic_effect();
    if (relic && relic->check_fatal_damage(*this, damage).value_or(false)) return;
    if (relic) damage = relic->on_player_damage(*this, damage);

    // Barrier, then shield, then life; a layer that empties passes on the blow less its
    // whole part.
    double remaining = static_cast<double>(std::max<std::int64_t>(0, damage));
    // A blow of 50 on a layer of 30.5 empties it, passes on 20 and returns 30.5; on a layer of 80
    // it leaves 30 and passes on nothing.
    auto absorb = [&remaining](double& layer) {
        if (layer <= 0.0 || remaining <= 0.0) return 0.0;
        const double lost = std::min(layer, remaining);
        if (remaining >= layer) {
            remaining -= std::trunc(layer);
            layer = 0.0;
        } else {
            layer -= remaining;
            remaining = 0.0;
        }
        return lost;
    };
    _add_blood_rage_stacks(absorb(s._target_player_barrier));
    absorb(s._target_player_shield);
    _consume_shield_durability();
    s._target_player_hp = std::max(0.0, s._target_player_hp - remaining);
    // Reflection counts the blow after the relic hook but before the layers, so what the barrier
    // and shield soaked up is returned as well.
    _reflect_damage(damage);
    _consume_clothing_durability();
    _warn_low_life();

    const double life_share = s._player_max_hp > 0.0 ? s._target_player_hp / s._player_max_hp : 0.0;
    if (_can_trigger_pigeon_end() && life_share < 0.2) _trigger_pigeon_end();
    if (s._target_player_hp <= 0.0) _on_player_defeated();
}

// 铁血禁卫铠: one stack of 血怒 per full 5 % of the maximum barrier lost in one blow.
void BattleEngine::_add_blood_rage_stacks(double barrier_lost) {
    BattleState& s = s_;
    if (!(barrier_lost > 0.0) || !(s._player_max_barrier > 0.0)) return;
    if (profession() != "特辖军" || player_level() < 30 || equipped_first("服饰") != "铁血禁卫铠" ||
        equipment_durability("铁血禁卫铠", 500) <= 0)
        return;
    // With a maximum barrier of 200, losing 35 is 17.5 percent and gives 3 stacks.
    const std::int64_t stacks =
        saturate_to_int(std::trunc(barrier_lost / s._player_max_barrier * 100.0 / 5.0));
    if (stacks <= 0) return;
    // A stack added here gets its own end time, and the count stops at 999.
    for (std::int64_t i = 0; i < stacks && s._blood_rage_stacks < 999; ++i) {
        ++s._blood_rage_stacks;
        s._blood_rage_end_times.push_back(s._battle_timer + 5.0);
    }
    _add_battle_message(
        strf("[color=red]铁血禁卫铠血怒！获得%lld层[/color]", static_cast<long long>(stacks)));
}

// 裁决·轻语 returns a twentieth of the blow taken, past the monster's shield and invincibility.
void BattleEngine::_reflect_damage(std::int64_t taken) {
    BattleState& s = s_;
    if (taken <= 0 || equipped_first("主武器") != "裁决·轻语" || equipment_durability("裁决·轻语", 0) <= 0)
        return;
    // Truncation means a blow under 20 returns nothing; 39 returns 1.
    const std::int64_t reflect = saturate_to_int(std::trunc(static_cast<double>(taken) * 0.05));
    if (reflect <= 0 || !(s._target_monster_hp > 0.0)) return;
    s._target_monster_hp -= static_cast<double>(reflect);
    _add_battle_message(strf("[color=green]归乡人，反伤%lld伤害[/color]", static_cast<long long>(reflect)));
    if (s._target_monster_hp <= 0.0) {
        s._target_monster_hp = 0.0;
        s._monster_hp = 0.0;
        _on_monster_defeated();
    }
}

void BattleEngine::_warn_low_life() {
    BattleState& s = s_;
    if (!(s._player_max_hp > 0.0)) return;
    const double share = s._target_player_hp / s._player_max_hp;
    // A share of exactly zero is left out: a fallen hero gets no warning.
    if (!(share > 0.0 && share < 0.2) || battle_time::before(s._battle_timer, s._low_hp_warning_cooldown))
        return;
    s._low_hp_warning_cooldown = s._battle_timer + 5.0;
    vibrate_direct(200);
    s._screen_shake_intensity = 10;
    s._screen_shake_end_time = s._battle_timer + 0.3;
    static const char* const CRIES[] = {"要被击败了！", "快不行了！", "要死了要死了！"};
    _add_battle_message(strf("[color=red]%s[/color]", CRIES[rng().randi_range(0, 2)]));
}

} // namespace sy

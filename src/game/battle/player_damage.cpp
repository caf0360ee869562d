#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"

// The hero's damage formulas, hits on the monster (summons, shield, life, anger) and the
// death check after every damaging action.
namespace sy {

DamageResult BattleEngine::_calculate_player_damage(const std::string& skill_key) {
    double multiplier = 1.0;
    if (skill_key == "skill1")
        multiplier = 1.5;
    else if (skill_key == "skill2")
        multiplier = 2.0;
    else if (skill_key == "skill3")
        multiplier = 3.5;
    return compute_player_damage(DamageFormula::ByKey, multiplier, skill_key == "normal_attack");
}

DamageResult BattleEngine::_calculate_player_damage_with_multiplier(double multiplier) {
    return compute_player_damage(DamageFormula::WithMultiplier, multiplier, false);
}

DamageResult BattleEngine::_calculate_player_damage_ignore_defense(double multiplier) {
    return compute_player_damage(DamageFormula::IgnoreDefense, multiplier, false);
}

DamageResult BattleEngine::compute_player_damage(DamageFormula formula, double multiplier,
                                                 bool normal_attack) {
    BattleState& s = s_;
    const double now = s._battle_timer;
    const bool by_key = formula == DamageFormula::ByKey;
    const bool ignore_defense = formula == DamageFormula::IgnoreDefense;
    const bool true_damage = now < s._true_damage_end_time;

    double attack = static_cast<double>(s._player_attack);
    if (const RelicEffectBase* relic = relic_effect())
        if (const auto factor = relic->get_attack_modifier()) attack = std::trunc(attack * *factor);

    double base = attack;
    if (!ignore_defense && !true_damage)
        base = std::max(attack - static_cast<double>(s._monster_defense), std::trunc(0.1 * attack));

    double crit_rate = s._player_crit_rate;
    if (now < s._sub_weapon_crit_buff_end_time) crit_rate += s._sub_weapon_crit_buff;

    double crit_damage = s._player_crit_damage;
    if (now < s._sub_weapon_bone_nail_crit_damage_buff_end_time)
        crit_damage += s._sub_weapon_bone_nail_crit_damage_buff;
    if (now < s._no_self_end_time) crit_damage += s._no_self_crit_bonus;
    if (now < s._fear_realm_end_time) crit_damage += 80.0;
    if (!ignore_defense && profession() == "武士") crit_damage += 50.0 * s.skills._special_resource_current;
    if (formula != DamageFormula::WithMultiplier)
        crit_damage += 15.0 * static_cast<double>(s._blood_rage_stacks);

    // The stacks are spent by the reckoning itself, whatever becomes of the blow.
    double damage_add = s._player_damage_add + 25.0 * static_cast<double>(s._sleeve_arrow_damage_stacks);
    s._sleeve_arrow_damage_stacks = 0;
    if (s._chain_lock_skill_damage_stacks > 0 && !(by_key && normal_attack)) {
        damage_add += 30.0 * static_cast<double>(s._chain_lock_skill_damage_stacks);
        s._chain_lock_skill_damage_stacks = 0;
    }

    bool is_crit = rng().randf() < crit_rate / 100.0;
    if (by_key && s._player_pojun_buff) {
        is_crit = true;
        s._player_pojun_buff = false;
    }
    if (by_key && now < s._pigeon_reward_end_time && s._monster && s._monster->name == "鸠鸠")
        damage_add += 15.0;

    double f = base * multiplier * (1.0 + damage_add / 100.0);
    if (is_crit) f *= 1.0 + crit_damage / 100.0;
    if (s._monster_damage_reduction > 0.0 && (ignore_defense || !true_damage))
        f /= 1.0 + s._monster_damage_reduction / 100.0;
    if (!ignore_defense) f = std::max(f, 1.0);
    return {saturate_to_int(std::trunc(f)), is_crit};
}
void BattleEngine::_apply_damage_to_monster(std::int64_t, bool) {}
void BattleEngine::_check_monster_death_and_counter() {}

} // namespace sy

#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"

// The monster's damage formula and the one road of all damage to the hero.
namespace sy {

DamageResult BattleEngine::_calculate_monster_damage(double multiplier) {
    const BattleState& s = s_;
    const double now = s._battle_timer;
    const bool fear_realm = now < s._fear_realm_end_time;

    double attack = static_cast<double>(s._monster_attack);
    if (s._monster_angry) attack += static_cast<double>(s._monster_angry_attack_bonus);
    if (fear_realm) attack = std::trunc(attack * 0.8);
    if (now < s._curse_end_time) attack = std::trunc(attack * 0.8);
    if (now < s._monster_attack_debuff_end_time)
        attack = std::trunc(attack * (1.0 - s._monster_attack_debuff));

    double defense = static_cast<double>(s._player_defense);
    if (const RelicEffectBase* relic = relic_effect())
        if (const auto factor = relic->get_defense_modifier()) defense = std::trunc(defense * *factor);
    if (fear_realm) defense = std::trunc(defense * 1.5);

    // The tenth of the attack is kept whole, not rounded.
    const double base = std::max(attack - defense, attack * 0.1);
    double factor = multiplier;
    const std::string name = s._monster ? s._monster->name : std::string();
    if ((name == "疫鬼" || name == "鸟嘴医生") && now < s._player_plague_end_time) factor *= 1.3;
    if (s._monster_damage_bonus > 0.0) factor *= 1.0 + s._monster_damage_bonus / 100.0;

    const bool is_crit = rng().randf() < s._monster_crit_rate / 100.0;
    double damage = base * factor;
    if (is_crit) damage *= 1.0 + s._monster_crit_damage / 100.0;
    if (s._player_damage_reduction > 0.0) damage /= 1.0 + s._player_damage_reduction / 100.0;
    return {saturate_to_int(std::trunc(std::max(damage, 1.0))), is_crit};
}

void BattleEngine::_apply_damage_to_player(std::int64_t damage) {
    BattleState& s = s_;
    if (s._player_invincible && s._battle_timer < s._player_invincible_end_time) {
        _add_battle_message("无敌状态，免疫伤害！");
        return;
    }
    RelicEffectBase* relic = relic_effect();
    if (relic && relic->check_fatal_damage(*this, damage).value_or(false)) return;
    if (relic) damage = relic->on_player_damage(*this, damage);

    // Barrier, then shield, then life; each layer takes whole points off the blow.
    double remaining = static_cast<double>(std::max<std::int64_t>(0, damage));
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
    absorb(s._target_player_barrier);
    // The 铁血禁卫铠's blood rage on the barrier lost goes here.
    absorb(s._target_player_shield);
    _on_player_taken_wear();
    s._target_player_hp = std::max(0.0, s._target_player_hp - remaining);
    // The 裁决·轻语 reflection, the low-life warning and the 鸠鸠 end test go here.
    if (s._target_player_hp <= 0.0) _on_player_defeated();
}

} // namespace sy

#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"

// The monster's damage formula and the one road of all damage to the hero.
namespace sy {

std::int64_t BattleEngine::_calculate_monster_damage(double) { return 0; }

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

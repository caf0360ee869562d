/*
 * Holds one monster through a fight, keeping the entry's base numbers apart from the changing
 * fight state. The constructor reads the entry and ends in reset, which copies the base life,
 * shield and attack into the current values. From then on take_damage and apply_angry_buff change
 * only those current values and maxima, so another reset restores the opening state.
 */
#include "game/core/monster.h"

#include <cmath>

namespace sy {

Monster::Monster(const json& data) {
    // Returning before reset leaves current_hp at 0, so is_alive is false for such a monster until
    // reset is called.
    if (!data.is_object() || data.empty()) return;
    // The member initializers have already run, so passing each field as its own fallback keeps
    // the header's defaults as the single place where they are set.
    id = get_text(data, "id", id);
    name = get_text(data, "name", name);
    type = get_text(data, "type", type);
    level = get_int(data, "level", level);
    hp = get_int(data, "hp", hp);
    attack = get_int(data, "attack", attack);
    defense = get_int(data, "defense", defense);
    shield = get_int(data, "shield", shield);
    crit_rate = get_real(data, "crit_rate", crit_rate);
    crit_damage = get_real(data, "crit_damage", crit_damage);
    damage_reduction = get_real(data, "damage_reduction", damage_reduction);
    damage_bonus = get_real(data, "damage_bonus", damage_bonus);
    stun_chance = get_real(data, "stun_chance", stun_chance);
    base_hit = get_real(data, "base_hit", base_hit);
    hit = get_real(data, "hit", hit);
    base_evasion = get_real(data, "base_evasion", base_evasion);
    evasion = get_real(data, "evasion", evasion);
    skill = get_text(data, "skill", skill);
    skill1 = get_text(data, "skill1", skill1);
    skill2 = get_text(data, "skill2", skill2);
    skill3 = get_text(data, "skill3", skill3);
    normal_attack = get_text(data, "normal_attack", normal_attack);
    drop = get_text(data, "drop", drop);
    mechanism = get_text(data, "mechanism", mechanism);
    intro = get_text(data, "intro", intro);
    env_desc = get_text(data, "env_desc", env_desc);
    angry_buff = get_object(data, "angry_buff");
    special_mechanism = get_object(data, "special_mechanism");
    level_scaling = get_object(data, "level_scaling");
    attack_messages = get_object(data, "attack_messages");
    // Must come after the reads, since it copies hp, shield and attack.
    reset();
}

void Monster::reset() {
    current_hp = hp;
    max_hp = hp;
    current_shield = shield;
    max_shield = shield;
    current_attack = attack;
    is_dead = false;
}

// Only computes the bonus; apply_angry_buff puts it into the fight state.
json Monster::get_angry_buff_bonus() const {
    if (angry_buff.empty()) return {{"attack_bonus", 0}, {"hp_bonus", 0}};
    double attack_factor = 0.2;
    double hp_factor = 0.3;
    // Only "percentage" takes the entry's own factors, as fractions where 0.5 means half, and a
    // missing one adds nothing. Any other type keeps 0.2 and 0.3: base attack 10 and life 100 give
    // 2 and 30.
    if (get_text(angry_buff, "type", "fixed") == "percentage") {
        attack_factor = get_real(angry_buff, "attack_bonus", 0.0);
        hp_factor = get_real(angry_buff, "hp_bonus", 0.0);
    }
    return {{"attack_bonus", saturate_to_int(static_cast<double>(attack) * attack_factor)},
            {"hp_bonus", saturate_to_int(static_cast<double>(hp) * hp_factor)}};
}

void Monster::apply_angry_buff() {
    const json bonus = get_angry_buff_bonus();
    const std::int64_t hp_bonus = get_int(bonus, "hp_bonus");
    // The maximum and the attack are built from the base values, while current life grows by the
    // same bonus and so keeps its wounds: 40 of 100 with a bonus of 30 becomes 70 of 130.
    max_hp = saturating_add(hp, hp_bonus);
    current_hp = saturating_add(current_hp, hp_bonus);
    current_attack = saturating_add(attack, get_int(bonus, "attack_bonus"));
}

double Monster::take_damage(double damage, bool is_true_damage) {
    // A negative or undefined blow would heal; it counts as no blow at all.
    if (!(damage > 0.0)) damage = 0.0;
    double to_life = damage;
    // True damage skips the shield and leaves it as it was.
    if (!is_true_damage && current_shield > 0) {
        // A blow equal to the shield is fully absorbed. With 30 shield, a blow of 30 returns 0,
        // and one of 50 empties the shield and passes 20 on to life.
        if (damage <= static_cast<double>(current_shield)) {
            current_shield -= saturate_to_int(damage);
            to_life = 0.0;
        } else {
            to_life = damage - static_cast<double>(current_shield);
            current_shield = 0;
        }
    }
    if (to_life > 0.0) current_hp = saturating_add(current_hp, -saturate_to_int(to_life));
    if (current_hp < 0) {
        current_hp = 0;
        is_dead = true;
    }
    // This is the blow after the shield, not capped by the life that was left: 50 against 10 life
    // still returns 50.
    return to_life;
}

double Monster::get_hp_ratio() const {
    // The test avoids dividing by zero on a monster whose fight state was never set.
    return max_hp > 0 ? static_cast<double>(current_hp) / static_cast<double>(max_hp) : 0.0;
}

double Monster::get_shield_ratio() const {
    return max_shield > 0 ? static_cast<double>(current_shield) / static_cast<double>(max_shield) : 0.0;
}

// Uses the keys the constructor reads, so the result can build the monster again with a fresh
// fight state. A new entry field has to be added in both places or it is lost on the way.
json Monster::to_dict() const {
    return {{"id", id},
            {"name", name},
            {"type", type},
            {"level", level},
            {"hp", hp},
            {"attack", attack},
            {"defense", defense},
            {"shield", shield},
            {"crit_rate", crit_rate},
            {"crit_damage", crit_damage},
            {"damage_reduction", damage_reduction},
            {"damage_bonus", damage_bonus},
            {"stun_chance", stun_chance},
            {"base_hit", base_hit},
            {"hit", hit},
            {"base_evasion", base_evasion},
            {"evasion", evasion},
            {"skill", skill},
            {"skill1", skill1},
            {"skill2", skill2},
            {"skill3", skill3},
            {"normal_attack", normal_attack},
            {"drop", drop},
            {"mechanism", mechanism},
            {"intro", intro},
            {"env_desc", env_desc},
            {"angry_buff", angry_buff},
            {"special_mechanism", special_mechanism},
            {"level_scaling", level_scaling},
            {"attack_messages", attack_messages}};
}

} // namespace sy

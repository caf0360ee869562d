#pragma once
#include <cstdint>
#include <string>

#include "platform/json.h"

namespace sy {

// The monster of one fight, built from a monster entry or a level-scaled record.
class Monster {
public:
    Monster() = default;
    // Every field takes the record's value or its default, then the fight state is reset.
    // An empty record keeps every default and leaves the fight state at 0.
    explicit Monster(const json& data);

    void reset();
    // {"attack_bonus", "hp_bonus"} from the base attack and life.
    json get_angry_buff_bonus() const;
    void apply_angry_buff();
    // Returns the damage that reached life.
    double take_damage(double damage, bool is_true_damage = false);
    double get_hp_ratio() const;
    double get_shield_ratio() const;
    bool is_alive() const { return !is_dead && current_hp > 0; }
    // The thirty entry fields under the entry's keys, without the fight state.
    json to_dict() const;

    std::string id;
    std::string name;
    std::string type = "未知";
    std::int64_t level = 1;
    std::int64_t hp = 100;
    std::int64_t attack = 10;
    std::int64_t defense = 5;
    std::int64_t shield = 0;
    double crit_rate = 0.0;
    double crit_damage = 0.0;
    double damage_reduction = 0.0;
    double damage_bonus = 0.0;
    double stun_chance = 0.0;
    double base_hit = 70.0;
    double hit = 70.0;
    double base_evasion = 0.0;
    double evasion = 0.0;
    std::string skill;
    std::string skill1;
    std::string skill2;
    std::string skill3;
    std::string normal_attack;
    std::string drop;
    std::string mechanism = "无特殊机制";
    std::string intro;
    std::string env_desc;
    json angry_buff = json::object();
    json special_mechanism = json::object();
    json level_scaling = json::object();
    json attack_messages = json::object();

    std::int64_t current_hp = 0;
    std::int64_t max_hp = 0;
    std::int64_t current_shield = 0;
    std::int64_t max_shield = 0;
    std::int64_t current_attack = 0;
    bool is_dead = false;
};

} // namespace sy

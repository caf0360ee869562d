#pragma once
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

// A ghost summoned by 希; the hero's blows strike it first (monster_ai.cpp).
struct Summon {
    std::string name;
    double hp = 0.0;
    double max_hp = 0.0;
    double shield = 0.0;
    json data = json::object(); // the rest of the ghost record
};

// The monster's action clocks and mechanisms (monster_ai.cpp).
struct MonsterAiState {
    double _monster_last_attack_time = 0.0;
    double _monster_last_skill1_time = 0.0;
    double _monster_last_skill2_time = 0.0;
    double _monster_last_skill3_time = 0.0;
    double _monster_last_mechanism_time = 0.0;
    double _penguin_last_stone_throw_time = 0.0;
    double _penguin_hunger_last_damage_time = 0.0;
    bool _pigeon_end_triggered = false;
    std::vector<Summon> _summons;
};

} // namespace sy

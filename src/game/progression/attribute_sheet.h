#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/progression/bonus_tables.h"
#include "platform/json.h"

namespace sy {

// Gear: the first record of that name in a stem's array of the equipment tables
// (DataManager::equipment_data), or an empty object.
const json& equipment_record(const json& equipment_data, std::string_view stem, std::string_view array,
                             std::string_view name);

// The worn main weapon, shield, clothing and accessories of a player record.
BonusTable equipment_bonuses(const json& player, const json& equipment_data);

// The hero's final numbers for one level.
struct AttributeSheet {
    std::int64_t level = 1;
    std::int64_t life = 0;
    std::int64_t attack = 0;
    double defense = 0.0;
    double damage_reduce = 0.0;
    double damage_add = 0.0;
    double crit_rate = 0.0;
    double crit_damage = 0.0;
    double speed = 0.0;
    double evasion = 0.0;
    double hit = 0.0;
    double stun_chance = 0.0;
    double attack_speed = 1.0; // an interval in seconds: smaller is faster
    double battle_recovery = 0.0;
    double attack_range = 1.0;
    double normal_attack_cd_reduce = 0.0;
    std::int64_t aura = 0;
    double zhao_ling_limit_bonus = 0.0;
};

AttributeSheet compute_attribute_sheet(std::int64_t level, const json& player, const json& equipment_data);
AttributeSheet compute_attribute_sheet(std::int64_t level, const json& player, const BonusTable& technique,
                                       const BonusTable& potential, const BonusTable& gear);
// The 27-entry record the rest of the game reads.
json attribute_sheet_to_json(const AttributeSheet& sheet);
// That record's "闪避" entry alone.
std::string evasion_text(const AttributeSheet& sheet);
// The level-only part: thirteen display strings.
json base_attribute_strings(std::int64_t level, const json& player);

// Rounded to the nearest multiple of step, halves upward.
double snap_to(double value, double step);

} // namespace sy

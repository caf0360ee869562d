#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sy {

// What a throw leaves behind besides its damage.
enum class SubWeaponEffect {
    CritBuff,        // crit rate + value points for duration seconds
    Poison,          // the monster loses value x its maximum life a second
    DamageStacks,    // one more stack on the hero's next blow
    Heal,            // the hero heals value x maximum life
    Bleed,           // as poison
    SkillDamageBuff, // one more stack on the next skill blow
    Invincible,      // value seconds of invincibility
    CritDamageBuff,  // crit damage + value points for duration seconds
};

// A row of the sub-weapon catalogue.
struct SubWeaponData {
    std::string_view name;
    std::int64_t attack;       // the damage of a throw
    double cooldown;           // battle seconds between throws
    std::int64_t max_quantity; // the stock of one battle
    SubWeaponEffect effect;
    double effect_value;
    double effect_duration;
};
extern const std::array<SubWeaponData, 8> SUB_WEAPON_DATA;
// The row of a name, or nullptr: such a sub-weapon has no stock and cannot be thrown.
const SubWeaponData* find_sub_weapon(std::string_view name);

// Stock and last throws of one battle, and the fold-out panel (sub_weapons.cpp).
struct SubWeaponState {
    std::map<std::string, std::int64_t, std::less<>> _sub_weapon_quantities;
    std::map<std::string, double, std::less<>> _sub_weapon_cooldowns; // the clock of the last throw
    bool _sub_weapon_expanded = false;
};

} // namespace sy

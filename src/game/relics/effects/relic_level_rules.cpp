/*
 * Works out a relic's tuning value at a given level from its stored value. The entry is looked up
 * in the mechanic table, with the default standing in when it is absent, and then goes one of
 * three ways: returned as stored, scaled as a stance table, or scaled as a number by a rule row.
 * The input json is left unchanged, so scaling always starts from the stored value and never
 * compounds.
 */
#include "game/relics/effects/relic_level_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace sy {

namespace {
constexpr double NO_FLOOR = -std::numeric_limits<double>::infinity();

// value + per_level x (L - 1), never below floor; whole rules work on the whole part and
// answer a whole number.
struct LevelRule {
    std::string_view relic; // "" for the general rules
    std::string_view key;
    double per_level;
    double floor;
    bool whole;
};

constexpr std::array<LevelRule, 12> RULES = {{
    {"phoenix", "revive_health_percent", 0.02, NO_FLOOR, false},
    {"phoenix", "cooldown", -5.0, 5.0, false},
    {"remove_armor", "barrier_multiplier", 0.5, NO_FLOOR, false},
    {"remove_armor", "barrier_hold_multiplier", 1.0, NO_FLOOR, false},
    {"remove_armor", "cooldown", -2.0, 2.0, false},
    {"cherry_blossom", "warrior_heal_percent", 2.0, NO_FLOOR, false},
    {"dragon_soul", "max_stacks", -1.0, 5.0, true},
    {"dragon_soul", "base_duration", 1.0, NO_FLOOR, false},
    {"", "cooldown", -2.0, 5.0, false},
    {"", "duration", 1.0, NO_FLOOR, false},
    {"", "damage_reduction", 0.05, NO_FLOOR, false},
    {"", "heal_per_combo", 1.0, NO_FLOOR, true},
}};

// The relic's own row beats the general one, wherever the two stand in the table: phoenix
// "cooldown" loses 5 per level, not the general 2.
const LevelRule* find_rule(std::string_view relic, std::string_view key) {
    for (const LevelRule& r : RULES)
        if (r.relic == relic && r.key == key) return &r;
    for (const LevelRule& r : RULES)
        if (r.relic.empty() && r.key == key) return &r;
    return nullptr;
}

json scale_number(std::string_view relic, std::string_view key, double v, double steps) {
    const LevelRule* rule = find_rule(relic, key);
    if (!rule) return v * (1.0 + 0.1 * steps); // any other key: the general factor
    if (rule->whole) {
        // For example dragon_soul max_stacks 10 at level 4 gives 10 - 3 = 7; at level 9 it would
        // give 2, so the floor answers 5.
        const double whole = std::trunc(v) + rule->per_level * steps;
        return saturate_to_int(std::max(whole, rule->floor));
    }
    return std::max(v + rule->per_level * steps, rule->floor);
}

// The iron wall's stance tables: a copy of the stored table with two values scaled.
json scale_stance(std::string_view key, const json& stored, double steps) {
    // Anything but an object becomes an empty table, and the defaults below then fill in both
    // values.
    json out = stored.is_object() ? stored : json::object();
    if (key == "iron_wall") {
        out["defense_bonus"] = get_real(out, "defense_bonus", 0.3) + 0.02 * steps;
        out["attack_penalty"] = std::max(0.1, get_real(out, "attack_penalty", 0.4) - 0.02 * steps);
    } else {
        out["attack_bonus"] = get_real(out, "attack_bonus", 0.6) + 0.02 * steps;
        out["defense_penalty"] = std::max(0.2, get_real(out, "defense_penalty", 0.5) - 0.02 * steps);
    }
    return out;
}
} // namespace

json level_scaled_mechanic(std::string_view relic_id, std::string_view key, const json& mechanic,
                           const json& def, std::int64_t level) {
    const json* entry = nullptr;
    if (mechanic.is_object()) {
        const auto it = mechanic.find(std::string(key));
        if (it != mechanic.end()) entry = &*it;
    }
    const json& stored = entry ? *entry : def;
    if (level <= 1) return stored;
    const double steps = static_cast<double>(level - 1);
    // Must come before the number test, which would hand these tables back unscaled. The caller's
    // default is not used here.
    if (relic_id == "iron_wall_berserk" && (key == "iron_wall" || key == "berserk"))
        return scale_stance(key, entry ? *entry : json::object(), steps);
    if (!stored.is_number()) return stored;
    return scale_number(relic_id, key, stored.get<double>(), steps);
}

} // namespace sy

#pragma once
#include <cstdint>

namespace sy {

// The power rating that matches monsters to the hero: the whole part of
// life + 2 attack + 1.5 defense + the crit, bonus and reduction terms (rates in percent).
// Each caller decides which numbers go in; how they are scaled is each rule's own.
struct AuraInputs {
    double life = 0.0;
    double attack = 0.0;
    double defense = 0.0;
    double crit_rate = 0.0;
    double crit_damage = 0.0;
    double damage_bonus = 0.0;
    double damage_reduction = 0.0;
};
std::int64_t aura_rating(const AuraInputs& in);

} // namespace sy

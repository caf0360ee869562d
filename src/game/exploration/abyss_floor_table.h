#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sy {

// One row of the floor table: who may guard the floors of a range, and how much
// stronger than the hero they are meant to be.
struct FloorConfig {
    std::vector<std::string> monster_types;
    double aura_multiplier = 1.0;
    std::string excluded_name;
    std::string fixed_name; // when set, the floors always meet this monster
};

// The row of floor n; outside 1..200 no types, multiplier 1.0 and no names.
FloorConfig floor_config(std::int64_t n);

} // namespace sy

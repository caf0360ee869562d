#pragma once
#include <cstdint>

namespace sy {

// Gear wear counters (gear_wear.cpp).
struct WearState {
    std::int64_t main_weapon = 0;
    std::int64_t sub_weapon = 0;
    std::int64_t shield = 0;
    std::int64_t clothing = 0;
};

} // namespace sy

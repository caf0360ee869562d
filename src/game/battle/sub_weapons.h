#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sy {

// Sub-weapon stock, cooldowns and the panel (sub_weapons.cpp).
struct SubWeaponSlot {
    std::string name;
    std::int64_t stock = 0;
    double last_use = -999.0;
};

struct SubWeaponState {
    std::vector<SubWeaponSlot> _sub_weapons;
    bool _sub_weapon_panel_folded = false;
};

} // namespace sy

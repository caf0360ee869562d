/*
 * Builds the starting accessory as a fresh JSON record, taking its id, type, name and description
 * from the header's constants.
 */
#include "game/core/default_accessory.h"

namespace sy {

json default_accessory() {
    // 5.0 rather than 5 stores floating-point JSON numbers; value starts equal to initial_value.
    auto attr = [](const char* id, const char* name) {
        return json{{"id", id}, {"name", name}, {"value", 5.0}, {"initial_value", 5.0}, {"unit", "%"}};
    };
    return {{"id", DEFAULT_ACCESSORY_ID},
            {"type", DEFAULT_ACCESSORY_TYPE},
            {"name", DEFAULT_ACCESSORY_NAME},
            {"level", 1},
            {"attributes", json::array({attr("crit_damage", "暴击伤害"), attr("damage_add", "伤害加成"),
                                        attr("damage_reduce", "伤害减免")})},
            {"upgrade_history", json::array()},
            {"desc", DEFAULT_ACCESSORY_DESC}};
}

} // namespace sy

/*
 * Reads and writes the zone name in the player record, replacing a non-object record with an empty
 * object first.
 */
#include "game/exploration/zones.h"

namespace sy {

std::string current_zone(const json& player) { return get_text(player, "current_zone", DEFAULT_ZONE); }

void set_current_zone(PlayerRecord& player, const std::string& zone) {
    if (!player.is_object()) player = json::object();
    player.set("current_zone", zone);
}

} // namespace sy

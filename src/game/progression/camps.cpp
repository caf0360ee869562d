/*
 * Reads and changes the camp text in a player record. Joining is checked against the profession's
 * list, while leaving writes FREE_CAMP whatever the profession.
 */
#include "game/progression/camps.h"

#include <algorithm>

#include "game/progression/character_creation_rules.h"

namespace sy {

std::string current_camp(const json& player) { return get_text(player, "camp", FREE_CAMP); }

bool join_camp(PlayerRecord& player, const std::string& camp) {
    const std::vector<std::string> open = camps_of(get_text(player, "profession"));
    // FREE_CAMP passes this test for any profession, because each list contains it.
    if (std::find(open.begin(), open.end(), camp) == open.end()) return false;
    if (!player.is_object()) player = json::object();
    player.set("camp", camp);
    return true;
}

void leave_camp(PlayerRecord& player) {
    if (!player.is_object()) player = json::object();
    player.set("camp", FREE_CAMP);
}

} // namespace sy

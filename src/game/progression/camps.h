#pragma once
#include <string>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The hero's camp ("camp" of the player record, "只求自由" when absent), as the archive
// changes it after character creation.

// The camp in the record.
std::string current_camp(const json& player);
// Joins one of the camps open to the hero's profession (camps_of); false and nothing
// written for any other.
bool join_camp(PlayerRecord& player, const std::string& camp);
// Back to "只求自由" at once, with no confirmation.
void leave_camp(PlayerRecord& player);

} // namespace sy

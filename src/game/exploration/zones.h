#pragma once
#include <string>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The zone the exploration screen shows: "current_zone" of the player record, saved with
// the slot and read each time that screen opens.
inline constexpr const char* DEFAULT_ZONE = "霜雨城";
// Where leaving a story chapter puts the hero.
inline constexpr const char* STORY_EXIT_ZONE = "烟花村";

std::string current_zone(const json& player);
void set_current_zone(PlayerRecord& player, const std::string& zone);

} // namespace sy

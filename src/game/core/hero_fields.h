#pragma once
#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class Log;

// A loaded hero's record as the save file gave it: each field of the wrong type is logged
// with its key (the readers then take the field's default), and a level outside 1 to
// the level cap is brought inside it and logged.
void check_loaded_hero_fields(PlayerRecord& player_data, Log& log);

} // namespace sy

#include "game/battle/battle_engine.h"

// Drop strings and the rewards of a win; the drop list and "nothing dropped" popups.
namespace sy {} // namespace sy

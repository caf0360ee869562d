#pragma once
#include <cstdint>
#include <string>

#include "platform/json.h"

namespace sy {

// Whip mode and the drops of the win (outcome.cpp, drops.cpp).
struct OutcomeState {
    bool _whip_mode = false;
    std::int64_t _whip_kill_count = 0;
    std::int64_t _whip_total_damage = 0;
    json _drop_reward_items = json::array();
    bool _setup_failed = false;    // no monster could be made: nothing is written back
    bool _victory_reached = false; // the victory step ran (whip kills aside)
    std::string _leaving_to;       // the screen the fade goes back to, once an end is confirmed
};

} // namespace sy

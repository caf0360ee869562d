#pragma once
#include <cstdint>
#include <string_view>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The currency keys of the player record.
namespace currency {
inline constexpr const char* SILVER = "silver";
inline constexpr const char* FAME = "fame";
inline constexpr const char* FIGHT_QI = "fight_qi";
inline constexpr const char* SOUL_COPPER = "soul_copper";
inline constexpr const char* RIFT_PARTICLES = "rift_particles";
} // namespace currency

// The one way a balance of the player record is read and written. A balance is a whole
// number, 0 when absent or not a number; every change saturates at the 64-bit range.
std::int64_t currency_balance(const json& player, std::string_view key);
// Adds amount (a negative one lowers the balance, with no floor) and gives the new balance.
// A record that is not an object is made one.
std::int64_t add_to_balance(PlayerRecord& player, std::string_view key, std::int64_t amount);
// Takes amount when it is not negative and the balance covers it; otherwise changes nothing
// and answers false.
bool spend_from_balance(PlayerRecord& player, std::string_view key, std::int64_t amount);

} // namespace sy

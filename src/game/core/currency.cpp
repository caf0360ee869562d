/*
 * Keeps reads and changes of a balance on one path: spending checks that the balance covers the
 * amount, then adds it negated.
 */
#include "game/core/currency.h"

namespace sy {

std::int64_t currency_balance(const json& player, std::string_view key) { return get_int(player, key, 0); }

std::int64_t add_to_balance(PlayerRecord& player, std::string_view key, std::int64_t amount) {
    if (!player.is_object()) player = json::object();
    const std::int64_t value = saturating_add(currency_balance(player, key), amount);
    player.set(std::string(key), value);
    return value;
}

bool spend_from_balance(PlayerRecord& player, std::string_view key, std::int64_t amount) {
    // Refusing a negative amount first also keeps -amount below from overflowing.
    if (amount < 0 || currency_balance(player, key) < amount) return false;
    add_to_balance(player, key, -amount);
    return true;
}

} // namespace sy

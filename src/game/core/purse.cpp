/*
 * Changes and reads the currency balances in player_data through shared balance helpers; of the
 * three operations, only an addition writes a log line here.
 */
#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "platform/log.h"

namespace sy {

namespace {

// The %lld format needs exactly long long, while std::int64_t is plain long on some platforms.
long long as_ll(std::int64_t v) { return static_cast<long long>(v); }

} // namespace

// ---- currencies ----------------------------------------------------------------------------

void GameManager::add_currency(const std::string& currency_type, std::int64_t amount) {
    const std::int64_t value = add_to_balance(player_data, currency_type, amount);
    _log.info(strf("货币变更: %s +%lld (当前: %lld)", currency_type.c_str(), as_ll(amount), as_ll(value)));
}

std::int64_t GameManager::get_currency(const std::string& currency_type) const {
    return currency_balance(player_data, currency_type);
}

bool GameManager::spend_currency(const std::string& currency_type, std::int64_t amount) {
    return spend_from_balance(player_data, currency_type, amount);
}

} // namespace sy

/*
 * Keeps the daily counts of soul powder used and mini games played in the player record, and
 * clears each when its stored date is not today's. The other methods here do not look at the date,
 * so _check_daily_reset has to run before them for the counts to be today's. Each powder used adds
 * one mini game to the day's allowance.
 */
#include "game/core/game_manager.h"
#include "game/gear/inventory.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace sy {

namespace {

constexpr std::int64_t SOUL_POWDER_DAILY_LIMIT = 2;
constexpr std::int64_t MINI_GAMES_PER_DAY = 5;
constexpr const char* SOUL_POWDER = "聚魂散";

} // namespace

void GameManager::_check_daily_reset() {
    if (!player_data.is_object()) return;
    const std::string today = _clock.local_date_string();
    // Any difference resets, so a clock moved back a day does so too. The two counters carry
    // separate dates and reset independently.
    if (get_text(player_data, "soul_powder_last_reset") != today) {
        player_data.set("soul_powder_used_today", 0);
        player_data.set("soul_powder_bonus", 0);
        player_data.set("soul_powder_last_reset", today);
        _log.info(strf("聚魂散数据已重置，新日期: %s", today.c_str()));
    }
    if (get_text(player_data, "mini_games_last_reset") != today) {
        player_data.set("mini_games_played_today", 0);
        player_data.set("mini_games_last_reset", today);
        _log.info(strf("实战演练数据已重置，新日期: %s", today.c_str()));
    }
}

std::int64_t GameManager::get_max_mini_games_per_day() const {
    // With both daily powders used this gives 5 + 2 = 7.
    return saturating_add(MINI_GAMES_PER_DAY, get_int(player_data, "soul_powder_bonus", 0));
}

bool GameManager::use_soul_powder() {
    const std::int64_t used = get_int(player_data, "soul_powder_used_today", 0);
    if (used >= SOUL_POWDER_DAILY_LIMIT) return false;
    // Tested after the limit, so a refused use costs no item, and the counters below change only
    // once the item has been taken.
    if (!Inventory(player_data).take_one(SOUL_POWDER)) return false;
    const std::int64_t bonus = saturating_add(get_int(player_data, "soul_powder_bonus", 0), 1);
    player_data.set("soul_powder_used_today", used + 1);
    player_data.set("soul_powder_bonus", bonus);
    _log.info(strf("使用聚魂散成功，今日使用: %lld/2，奖励次数: +%lld", static_cast<long long>(used + 1),
                   static_cast<long long>(bonus)));
    return true;
}

bool GameManager::can_use_soul_powder() const {
    if (get_int(player_data, "soul_powder_used_today", 0) >= SOUL_POWDER_DAILY_LIMIT) return false;
    return InventoryView(player_data).holds(SOUL_POWDER);
}

json GameManager::get_soul_powder_status() const {
    return {{"used_today", get_int(player_data, "soul_powder_used_today", 0)},
            {"bonus", get_int(player_data, "soul_powder_bonus", 0)},
            {"can_use", can_use_soul_powder()}};
}

} // namespace sy

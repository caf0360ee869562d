#pragma once
#include <cstdint>
#include <string>

#include "game/farming/farming_system.h"

namespace sy {

class Clock;
class GameManager;
class Log;

// The amount typed on a keypad of 李大娘's shop: twelve keys, "0".."9", "C" and "←"; the
// cap is worked out afresh at every press.
struct DigitKeypad {
    static constexpr const char* KEYS[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "←"};
    // A digit d makes the amount d from 0, else amount × 10 + d, never above the cap;
    // "C" makes 0; "←" drops the last digit.
    static std::int64_t press(std::int64_t amount, const std::string& key, std::int64_t cap);
};

// 李大娘's shop in 烟花村: it sells seeds, fertilizers and lake water for the hero's silver
// and buys crops. Every stock is the farm service's; the shop only takes the silver.
class VillageShop {
public:
    // The sale list prices each quality at the normal price times its multiplier.
    static double list_multiplier(const std::string& quality_id);

    VillageShop(FarmingSystem& farm, GameManager& game_manager, Log& log, const Clock& clock);

    std::int64_t silver() const;
    // "未知" for a crop no season lists.
    std::string crop_name(const std::string& crop_id) const;
    // Seed price (10 when the crop is unknown).
    std::int64_t seed_price(const std::string& crop_id) const;
    // Sale list: the normal price (10 when missing) times the list multiplier, cut.
    std::int64_t list_price(const std::string& crop_id, const std::string& quality_id) const;
    // Sale keypad: the entry's price for the quality, 10 when it has none.
    std::int64_t keypad_price(const std::string& crop_id, const std::string& quality_id) const;
    std::int64_t fertilizer_price(const std::string& fertilizer_id) const;

    std::int64_t seed_cap(const std::string& crop_id) const;
    std::int64_t fertilizer_cap(const std::string& fertilizer_id) const;
    std::int64_t sale_cap(const std::string& crop_id, const std::string& quality_id) const;
    // Lake-water charges that can still be bought today (the limit less those bought).
    std::int64_t lake_water_left_today() const;

    // Each logs "银两不足" (or the day's limit) and changes nothing when refused.
    bool buy_seeds(const std::string& crop_id, std::int64_t amount);
    bool buy_fertilizer(const std::string& fertilizer_id, std::int64_t amount);
    bool buy_lake_water();
    bool sell(const std::string& crop_id, const std::string& quality_id, std::int64_t amount);

    // Seconds to the next local midnight by the wall clock: 86400 at 00:00:00, 1 at 23:59:59.
    std::int64_t daily_reset_seconds() const;
    // "%02d时:%02d分:%02d秒".
    static std::string format_reset_time(std::int64_t seconds);

private:
    bool spend(std::int64_t total);

    FarmingSystem& _farm;
    GameManager& _game_manager;
    Log& _log;
    const Clock& _clock;
};

} // namespace sy

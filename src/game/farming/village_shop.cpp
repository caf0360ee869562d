/*
 * Runs the village shop's trade: works out prices, limits what the keypad accepts, and moves
 * silver and goods. A purchase takes the silver from the player record first and only then adds to
 * the farm's stock, so a refused payment leaves both untouched. Sales are passed on to the farm.
 * The shop keeps no stock or balance of its own and reads both afresh on every call.
 */
#include "game/farming/village_shop.h"

#include <algorithm>
#include <cmath>

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace sy {

namespace {

constexpr std::int64_t DEFAULT_PRICE = 10;
constexpr std::int64_t DEFAULT_FERTILIZER_PRICE = 100;

// An overflowing total becomes INT64_MAX, which a smaller balance cannot cover, rather than
// wrapping to a small or negative cost that spend would accept.
std::int64_t times(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    return __builtin_mul_overflow(a, b, &out) ? INT64_MAX : out;
}

// How many units the silver buys, rounded down: 250 silver at 30 each gives 8. A price of 0 or
// less gives 0, which also avoids dividing by zero, and a negative balance counts as none.
std::int64_t cap_for(std::int64_t silver, std::int64_t price) {
    return price <= 0 ? 0 : std::max<std::int64_t>(0, silver) / price;
}

} // namespace

// Only digits are held to the cap: 12 then "5" makes 125, which a cap of 100 cuts to 100. Deleting
// leaves the cap unread, and an unknown key returns the amount unchanged.
std::int64_t DigitKeypad::press(std::int64_t amount, const std::string& key, std::int64_t cap) {
    if (key == "C") return 0;
    if (key == "←") return amount / 10;
    if (key.size() != 1 || key[0] < '0' || key[0] > '9') return amount;
    const std::int64_t d = key[0] - '0';
    std::int64_t next = d;
    // Each step stores its result in next, and after an overflow that value is wrapped, so it is
    // replaced before the cap is applied.
    if (amount != 0 && (__builtin_mul_overflow(amount, 10, &next) || __builtin_add_overflow(next, d, &next)))
        next = INT64_MAX;
    return std::min(next, cap);
}

double VillageShop::list_multiplier(const std::string& q) {
    if (q == "good") return 1.5;
    if (q == "rare") return 2.5;
    if (q == "legendary") return 5.0;
    return 1.0;
}

VillageShop::VillageShop(FarmingSystem& farm, GameManager& game_manager, Log& log, const Clock& clock)
    : _farm(farm), _game_manager(game_manager), _log(log), _clock(clock) {}

std::int64_t VillageShop::silver() const {
    return currency_balance(_game_manager.get_player_data(), currency::SILVER);
}

std::string VillageShop::crop_name(const std::string& crop_id) const {
    const CropEntry* c = _farm.get_crop_data(crop_id);
    // A listed crop with an empty name also reads 未知.
    return c && !c->name.empty() ? c->name : "未知";
}

std::int64_t VillageShop::seed_price(const std::string& crop_id) const {
    const CropEntry* c = _farm.get_crop_data(crop_id);
    return c ? c->seed_price : DEFAULT_PRICE;
}

// Reads just the normal price and scales it, so it can differ from keypad_price, which takes the
// entry's own price for the quality. A normal price of 15 in rare gives 15 × 2.5 = 37.5, cut to
// 37.
std::int64_t VillageShop::list_price(const std::string& crop_id, const std::string& quality_id) const {
    std::int64_t normal = DEFAULT_PRICE;
    if (const CropEntry* c = _farm.get_crop_data(crop_id))
        if (auto it = c->sell_prices.find("normal"); it != c->sell_prices.end()) normal = it->second;
    return saturate_to_int(std::trunc(static_cast<double>(normal) * list_multiplier(quality_id)));
}

std::int64_t VillageShop::keypad_price(const std::string& crop_id, const std::string& quality_id) const {
    if (const CropEntry* c = _farm.get_crop_data(crop_id))
        if (auto it = c->sell_prices.find(quality_id); it != c->sell_prices.end()) return it->second;
    return DEFAULT_PRICE;
}

std::int64_t VillageShop::fertilizer_price(const std::string& fertilizer_id) const {
    const FertilizerEntry* f = _farm.get_fertilizer_info(fertilizer_id);
    return f ? f->price : DEFAULT_FERTILIZER_PRICE;
}

std::int64_t VillageShop::seed_cap(const std::string& crop_id) const {
    return cap_for(silver(), seed_price(crop_id));
}

std::int64_t VillageShop::fertilizer_cap(const std::string& fertilizer_id) const {
    return cap_for(silver(), fertilizer_price(fertilizer_id));
}

std::int64_t VillageShop::sale_cap(const std::string& crop_id, const std::string& quality_id) const {
    return _farm.get_crop_inventory_count(crop_id, quality_id);
}

std::int64_t VillageShop::lake_water_left_today() const {
    // The maximum limits purchases only; the free daily charges are a separate setting and do not
    // count against it.
    return _farm.config().lake_water_daily_max - _farm.get_lake_water_bought_today();
}

// Tests the balance itself so that a shortage is logged before anything is taken.
bool VillageShop::spend(std::int64_t total) {
    if (silver() < total) {
        _log.info("银两不足");
        return false;
    }
    return spend_from_balance(_game_manager.get_player_data(), currency::SILVER, total);
}

bool VillageShop::buy_seeds(const std::string& crop_id, std::int64_t amount) {
    // The amount is tested first: a negative one would give a negative total, which passes the
    // balance test.
    if (amount <= 0 || !spend(times(amount, seed_price(crop_id)))) return false;
    _farm.add_seed(crop_id, amount);
    _farm.save_farming_data();
    return true;
}

bool VillageShop::buy_fertilizer(const std::string& fertilizer_id, std::int64_t amount) {
    if (amount <= 0 || !spend(times(amount, fertilizer_price(fertilizer_id)))) return false;
    // This call saves the farm and the player record, so the payment needs no save of its own.
    _farm.add_fertilizer(fertilizer_id, amount);
    return true;
}

bool VillageShop::buy_lake_water() {
    // Silver is tested before the day's limit.
    if (silver() < _farm.config().lake_water_buy_price) {
        _log.info("银两不足");
        return false;
    }
    if (_farm.get_lake_water_bought_today() >= _farm.config().lake_water_daily_max) {
        _log.info("今日购买次数已达上限");
        return false;
    }
    if (!spend(_farm.config().lake_water_buy_price)) return false;
    _farm.add_lake_water(1);
    _farm.count_lake_water_bought();
    // Neither of the two calls above saves, so without this the charge, the day's count and the
    // payment would wait for some later save.
    _farm.save_farming_data();
    return true;
}

bool VillageShop::sell(const std::string& crop_id, const std::string& quality_id, std::int64_t amount) {
    // No price is passed on: what the shop displays does not decide what the farm pays.
    return _farm.sell_crop(crop_id, quality_id, amount);
}

// Subtracts the seconds since midnight from a fixed 24-hour day: 18:30:15 is 66615 s, leaving
// 19785, which format_reset_time shows as 05时:29分:45秒.
std::int64_t VillageShop::daily_reset_seconds() const {
    const LocalDateTime t = _clock.local_now();
    return 86400 - (t.hour * 3600 + t.minute * 60 + t.second);
}

// Hours are not wrapped into days, so the full 86400 at midnight reads 24时:00分:00秒.
std::string VillageShop::format_reset_time(std::int64_t s) {
    return strf("%02lld时:%02lld分:%02lld秒", static_cast<long long>(s / 3600),
                static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
}

} // namespace sy

/*
 * Charges silver for accessory purchases, upgrades and reforges, and passes the gear work on to
 * Accessories. A purchase pays, marks the type as bought, creates the accessory, then uses the new
 * record's id for the owned list and its name for the codex. Balance and purchase list live in the
 * player data and are read anew at the checks, which come before the first write.
 */
#include "game/gear/pawnshop.h"

#include <algorithm>

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "game/gear/accessories.h"
#include "game/gear/gear_records.h"

namespace sy {

std::int64_t Pawnshop::silver() const { return currency_balance(_gm.get_player_data(), currency::SILVER); }

bool Pawnshop::is_purchased(std::string_view type_id) const {
    const json& bought = get_list(_gm.get_player_data(), "purchased_accessories");
    return std::any_of(bought.begin(), bought.end(), [&](const json& t) { return to_text(t) == type_id; });
}

// The amount is held between 0 and the balance: asked for 500 with 300 in hand, it takes 300 and
// reports nothing, so callers compare the price with silver() first.
void Pawnshop::_deduct_silver(std::int64_t amount) {
    const std::int64_t have = silver();
    add_to_balance(_gm.get_player_data(), currency::SILVER,
                   -std::min(std::max<std::int64_t>(amount, 0), have));
}

void Pawnshop::_add_purchased_accessory(std::string_view type_id) {
    if (is_purchased(type_id)) return;
    _gm.get_player_data().edit("purchased_accessories", [&](json& bought) {
        // A value that is not a list is replaced by an empty one, so the append has an array to
        // work on.
        if (!bought.is_array()) bought = json::array();
        bought.push_back(std::string(type_id));
    });
}

Pawnshop::Purchase Pawnshop::_on_confirm_buy(std::string_view type_id) {
    const AccessoryType* type = accessory_type(type_id);
    if (!type || is_purchased(type_id)) return {};
    if (silver() < type->price) return {Trade::ShortOfSilver, json::object()};
    _deduct_silver(type->price);
    _add_purchased_accessory(type_id);
    json record = Accessories(_gm.get_player_data(), _rng)._create_new_accessory(type_id);
    GearRecords(_gm.get_player_data()).add_owned(ACCESSORY, get_text(record, "id"));
    _gm.set_encyclopedia_got(codex_category(ACCESSORY), get_text(record, "name"));
    return {Trade::Done, std::move(record)};
}

Pawnshop::Trade Pawnshop::_on_confirm_upgrade(std::string_view acc_id) {
    Accessories accessories(_gm.get_player_data(), _rng);
    const json& record = accessories._get_accessory_by_id(acc_id);
    if (record.empty()) return Trade::Refused;
    const std::int64_t level = accessory_level(record);
    if (level >= ACCESSORY_MAX_LEVEL) return Trade::Refused;
    // The price belongs to the level being left, so it is fixed before the upgrade raises the
    // record.
    const std::int64_t cost = accessory_upgrade_cost(level);
    if (silver() < cost) return Trade::ShortOfSilver;
    _deduct_silver(cost);
    accessories._do_upgrade_accessory(acc_id);
    return Trade::Done;
}

Pawnshop::Trade Pawnshop::_on_confirm_reforge(std::string_view acc_id) {
    Accessories accessories(_gm.get_player_data(), _rng);
    if (accessories._get_accessory_by_id(acc_id).empty()) return Trade::Refused;
    if (silver() < ACCESSORY_REFORGE_COST) return Trade::ShortOfSilver;
    _deduct_silver(ACCESSORY_REFORGE_COST);
    accessories._do_reforge_accessory(acc_id);
    return Trade::Done;
}

} // namespace sy

/*
 * Runs the player's own shop: goods leave the bag for a slot, wait out a random time and are then
 * paid out in silver. Listing writes the slot and takes the goods, building the slot views fixes
 * the reward once the time is up, and claiming pays that stored reward and empties the slot. All
 * slot writes go through edit_slots, which guarantees that every slot index exists.
 */
#include "game/gear/own_shop.h"

#include <algorithm>

#include "game/core/currency.h"
#include "game/gear/inventory.h"
#include "platform/random.h"
#include "platform/text.h"

namespace sy {

// Built once on first use, so the returned reference stays valid between calls.
const std::vector<OwnShop::Item>& OwnShop::sellable_items() {
    static const std::vector<Item> items = {{"生肉", 5},        {"蛇皮", 8},          {"蛇毒腺", 8},
                                            {"熊爪", 6},        {"熊胆", 6},          {"熊皮", 6},
                                            {"企鹅持的石", 15}, {"鸠鸠的背带裤", 125}};
    return items;
}

// An unlisted item is worth 0, which also makes its slot total 0.
std::int64_t OwnShop::unit_price(const std::string& item_name) {
    for (const auto& i : sellable_items())
        if (item_name == i.name) return i.price;
    return 0;
}

bool OwnShop::needs_naming() const {
    return !get_bool(_player, "has_opened_shop", false) || get_text(_player, "shop_name").empty();
}

std::string OwnShop::title_name() const {
    const std::string name = get_text(_player, "shop_name");
    return name.empty() ? DEFAULT_NAME : name;
}

// The padding lets callers index any slot below SLOT_COUNT directly; null marks an empty slot, and
// a longer stored list is not cut.
void OwnShop::edit_slots(const std::function<void(json&)>& change) {
    if (!_player.is_object()) _player = json::object();
    _player.edit("shop_slots", [&](json& list) {
        if (!list.is_array()) list = json::array();
        while (list.size() < SLOT_COUNT)
            list.push_back(nullptr);
        change(list);
    });
}

// More than a read: the first call after a slot's time is up stores its pending_reward. A claim
// pays only that stored value, so the views must be built before the claim.
std::vector<OwnShop::SlotView> OwnShop::_get_shop_slot_views(double now) {
    std::vector<SlotView> out;
    // An absent list stays absent until the first listing or payout writes it.
    const bool stored = _player.is_object() && _player.contains("shop_slots");
    const auto now_s = saturate_to_int(now);
    const auto walk = [&](json& list) {
        for (int i = 0; i < SLOT_COUNT; ++i) {
            SlotView v;
            // The size check matters for the absent list, where indexing past the end would add
            // elements.
            const json* rec = i < static_cast<int>(list.size()) && list[i].is_object() ? &list[i] : nullptr;
            if (!rec || get_text(*rec, "item_name").empty()) {
                // Empty and unreadable slots still add a default view, so a view's position equals
                // its slot number.
                out.push_back(v);
                continue;
            }
            v.item_name = get_text(*rec, "item_name");
            v.quantity = get_int(*rec, "quantity", 0);
            v.unit_price = unit_price(v.item_name);
            // Multiplied as doubles and then saturated, so a huge stored quantity cannot overflow
            // the integer.
            v.total = saturate_to_int(double(v.unit_price) * double(v.quantity));
            // A sell_time of 1000 seen at 940 leaves 60 seconds; at exactly 1000 the slot counts
            // as sold.
            v.seconds_left = saturating_add(get_int(*rec, "sell_time", 0), -now_s);
            if (v.seconds_left > 0) {
                v.state = SlotState::CountingDown;
            } else {
                v.state = SlotState::Sold;
                v.seconds_left = 0;
                // A reward already stored is kept, so a later price change does not alter it.
                // Three 熊爪 at 6 store 18.
                if (get_int(*rec, "pending_reward", 0) == 0) list[i]["pending_reward"] = v.total;
                v.payout = get_int(list[i], "pending_reward", 0);
            }
            out.push_back(v);
        }
    };
    if (stored) {
        edit_slots(walk);
    } else {
        json absent = json::array();
        walk(absent);
    }
    return out;
}

std::int64_t OwnShop::_get_max_quantity(const std::string& item_name) const {
    return InventoryView(_player).count(item_name);
}

std::int64_t OwnShop::_list_item(int slot, const std::string& item_name, std::int64_t n, double now,
                                 Random& rng) {
    if (slot < 0 || slot >= SLOT_COUNT || n <= 0 || item_name.empty()) return 0;
    // Never list more than the bag holds.
    n = std::min(n, _get_max_quantity(item_name));
    if (n <= 0) return 0;
    std::int64_t added = 0;
    edit_slots([&](json& list) {
        json& rec = list[static_cast<std::size_t>(slot)];
        if (rec.is_object() && !get_text(rec, "item_name").empty()) {
            // A slot holding another item is left alone; added stays 0 and nothing leaves the bag.
            if (get_text(rec, "item_name") != item_name) return;
            const std::int64_t held = get_int(rec, "quantity", 0);
            // With room for 2 under the cap and n of 5, 2 are added; a slot at or past the cap
            // takes none. The cap bears on top-ups only, and clamp needs n above 0, which the
            // check before ensures.
            added = std::clamp<std::int64_t>(TOP_UP_CAP - held, 0, n);
            if (added == 0) return;
            rec["quantity"] = held + added;
        } else {
            // Drawn for a fresh listing only; a draw of 12 puts sell_time 720 seconds ahead, and a
            // top-up keeps the old time.
            const std::int64_t minutes = rng.randi_range(10, 30);
            const std::int64_t now_s = saturate_to_int(now);
            rec = {{"item_name", item_name},
                   {"quantity", n},
                   {"sell_time", now_s + minutes * 60},
                   {"start_time", now}};
            added = n;
        }
    });
    if (added == 0) return 0;
    // Takes what the slot accepted, not what was asked for, so goods that did not fit stay in the
    // bag.
    Inventory(_player).take(item_name, added);
    return added;
}

std::int64_t OwnShop::_on_claim_shop_reward(int slot) {
    if (slot < 0 || slot >= SLOT_COUNT) return 0;
    std::int64_t amount = 0;
    bool listed = false;
    edit_slots([&](json& list) {
        json& rec = list[static_cast<std::size_t>(slot)];
        if (!rec.is_object()) return;
        listed = true;
        amount = get_int(rec, "pending_reward", 0);
        // Emptied once the amount is read, so a second claim finds no record and pays nothing.
        rec = nullptr;
    });
    if (listed) add_to_balance(_player, currency::SILVER, amount);
    return amount;
}

OwnShop::Naming OwnShop::_on_confirm_name(const std::string& text,
                                          const std::function<bool(const std::string&)>& is_banned) {
    // Cut first, so the checks below judge exactly the text that gets stored.
    const std::string name = utf8_left(text, NAME_MAX_CHARS);
    if (name.empty()) return Naming::Ignored;
    // The same rule as the hero's nickname: control characters could slip a banned word past
    // the filter or turn the title round.
    if (!is_fit_for_a_name(name)) return Naming::Banned;
    // An empty std::function throws when called, so a missing filter is skipped.
    if (is_banned && is_banned(name)) return Naming::Banned;
    if (!_player.is_object()) _player = json::object();
    _player.set("shop_name", name);
    _player.set("has_opened_shop", true);
    return Naming::Named;
}

} // namespace sy

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class Random;

// The hero's own shop: eight sale slots on the real clock. A listing sells whole once its
// sale time (10 to 30 drawn minutes after it opened) has passed, and the silver waits in the
// slot until collected. Everything lasting lives in the player record ("shop_slots",
// "shop_name", "has_opened_shop"), so sales go on while the game is closed.
class OwnShop {
public:
    static constexpr int SLOT_COUNT = 8;
    static constexpr std::int64_t TOP_UP_CAP = 99;
    static constexpr std::size_t NAME_MAX_CHARS = 10;
    static constexpr const char* DEFAULT_NAME = "我的商铺";

    struct Item {
        const char* name;
        std::int64_t price;
    };
    // SHOP_SELLABLE_ITEMS with their SHOP_ITEM_PRICES, in the select list's order.
    static const std::vector<Item>& sellable_items();
    // 0 for a name the table lacks.
    static std::int64_t unit_price(const std::string& item_name);

    // A view of the live record: keep it no longer than the call that made it.
    explicit OwnShop(PlayerRecord& player) : _player(player) {}

    // The first visit (or one after a cancelled naming) asks for a name.
    bool needs_naming() const;
    std::string title_name() const;

    enum class SlotState { Empty, CountingDown, Sold };
    struct SlotView {
        SlotState state = SlotState::Empty;
        std::string item_name;
        std::int64_t quantity = 0;
        std::int64_t unit_price = 0;
        std::int64_t total = 0;
        std::int64_t seconds_left = 0;
        std::int64_t payout = 0;
    };
    // Every slot as the main page shows it at now. A sold slot's payout is fixed here, the
    // first time it is seen sold, and stored.
    std::vector<SlotView> _get_shop_slot_views(double now);

    // Lists n units of an item in a slot (a fresh listing, or a top-up of the same item up
    // to 99 a slot); the units leave the bag. Returns how many were added (0 when the slot
    // holds another item or is full).
    std::int64_t _list_item(int slot, const std::string& item_name, std::int64_t n, double now, Random& rng);
    // Pays a sold slot out and empties it; the silver paid (0 when the slot held nothing).
    std::int64_t _on_claim_shop_reward(int slot);

    enum class Naming { Ignored, Banned, Named };
    // An empty text is ignored; one with a banned word is refused and nothing stored. The
    // name is kept exactly as typed, cut to NAME_MAX_CHARS characters as the field does.
    Naming _on_confirm_name(const std::string& text,
                            const std::function<bool(const std::string&)>& is_banned);

    // Owned units of an item across its stacks.
    std::int64_t _get_max_quantity(const std::string& item_name) const;

private:
    // Calls change on the slot list, made a list of SLOT_COUNT entries first.
    void edit_slots(const std::function<void(json&)>& change);
    PlayerRecord& _player;
};

} // namespace sy

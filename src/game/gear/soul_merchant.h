#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class Storage;

// The soul-copper merchant: soul items handed in one unit a tap for 魂铜, and 聚魂散 sold
// for 500. It keeps no state of its own; it changes soul_copper and the bag.
class SoulMerchant {
public:
    static constexpr std::int64_t SOUL_POWDER_PRICE = 500;
    static constexpr const char* SOUL_POWDER = "聚魂散";

    struct SubmitItem {
        const char* id;
        const char* name;
        std::int64_t soul_copper_reward;
    };
    static const std::vector<SubmitItem>& _submit_items();
    // Built-in item info rows, the detail popup's fallback.
    static const json& _medicine_items();

    explicit SoulMerchant(PlayerRecord& player) : _player(player) {}

    std::int64_t soul_copper() const;
    bool can_afford_soul_powder() const { return soul_copper() >= SOUL_POWDER_PRICE; }

    enum class Purchase { Bought, ShortOfCopper, StackFull };
    // A full stack refuses the purchase without charging, rather than taking 500 for nothing.
    Purchase _on_confirm_buy();
    // Hands in one unit of the row's item from its first stack; false when none is held.
    bool _on_submit_item_from_popup(const SubmitItem& item);
    // The quantity of the first bag stack of the name (0 = "(无库存)").
    std::int64_t held(const std::string& name) const;

    // The detail popup's lines for an item: the content medicine table first, then the
    // built-in rows; {"物品不存在"} when neither knows it.
    static std::vector<std::string> item_detail_lines(const Storage& storage, const std::string& name);

private:
    PlayerRecord& _player;
};

} // namespace sy

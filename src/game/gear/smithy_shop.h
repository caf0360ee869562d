#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace sy {

class GameManager;
class DataManager;

// One offer of a smithy buy page.
struct SmithyOffer {
    std::string name;
    std::int64_t price = 0;      // silver
    std::int64_t durability = 0; // given when the item's data record has none; 0 = not listed
    std::string desc;
};

// The offers of a slot type (副武器, 护盾, 服饰, 主武器) in display order. Clothing and main
// weapons are made for the hero's own profession only; any other profession gets none.
std::vector<SmithyOffer> smithy_offers(std::string_view type, std::string_view profession);

// One line of the smithy's item detail popup.
struct DetailLine {
    enum class Kind { Title, Centred, Left, Wrapped, Gap };
    Kind kind;
    std::string text; // empty for a gap
    int gap = 0;      // pixels, for a gap
};
// The lines the popup shows for an equipment data record opened from a buy page of type:
// the record's own full values, each field only when present.
std::vector<DetailLine> smithy_detail_lines(const json& record, std::string_view type);

// The smithy's purchases: silver for a piece of gear, which goes to the owned list unworn
// with its durability and sturdiness set afresh and its codex mark.
class SmithyShop {
public:
    SmithyShop(GameManager& gm, const DataManager& data) : _gm(gm), _data(data) {}

    // Worn or owned under that type.
    bool _check_item_owned(std::string_view type, std::string_view name) const;
    // Pays and adds the item; false (and nothing changes) when silver is short or the item
    // is already owned.
    bool _on_buy_item(std::string_view type, const SmithyOffer& offer);

private:
    void _add_equipment(std::string_view type, const SmithyOffer& offer);

    GameManager& _gm;
    const DataManager& _data;
};

} // namespace sy

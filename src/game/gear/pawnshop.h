#pragma once
#include <cstdint>
#include <string_view>

#include "platform/json.h"

namespace sy {

class GameManager;
class Random;

// The pawnshop's three trades in silver: buying each accessory type once per save, upgrading
// a record one level and reforging its attributes. Each checks the balance again before it
// trades, so a shortfall charges nothing and changes nothing.
class Pawnshop {
public:
    Pawnshop(GameManager& gm, Random& rng) : _gm(gm), _rng(rng) {}

    enum class Trade { Done, ShortOfSilver, Refused };
    struct Purchase {
        Trade result = Trade::Refused;
        json record = json::object(); // the accessory made
    };

    std::int64_t silver() const;
    bool is_purchased(std::string_view type_id) const;

    // Pays the type's price, marks the type bought, makes the accessory, puts it among the
    // unworn 饰品 and marks the codex. A type already bought or unknown is refused.
    Purchase _on_confirm_buy(std::string_view type_id);
    // Pays the step of the record's level and upgrades it; refused at the level cap or for an
    // id no record has.
    Trade _on_confirm_upgrade(std::string_view acc_id);
    // Pays 1000 and reforges the record; refused for an id no record has.
    Trade _on_confirm_reforge(std::string_view acc_id);

private:
    void _deduct_silver(std::int64_t amount);
    void _add_purchased_accessory(std::string_view type_id);

    GameManager& _gm;
    Random& _rng;
};

} // namespace sy

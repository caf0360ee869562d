#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The hero's bag, the player-record list "inventory" of stacks {name, quantity} in the
// order they were first made. This is the one home of the rules every writer follows:
// battle drops, mail, the shops, gift codes and the console add through add(); the soul
// powder and the merchant's hand-ins take through take_one(); the own shop through take().
//
// Stacks are found by name; a stack holds at most MAX_STACK and what goes past it is
// dropped without a word. The bag has no capacity limit. A bare text in the list (an
// older form no writer stores) counts as one item of that name for reading and taking.
// A missing quantity counts 1.
//
// Like GearRecords, an Inventory is a short-lived view of the live player record;
// InventoryView reads a record it may not change.
class InventoryView {
public:
    struct Stack {
        std::string name;
        std::int64_t quantity = 0;
    };

    explicit InventoryView(const json& player) : _player(player) {}

    // The first element of that name as the bag shows it (a bare text counts 1); 0 when none.
    std::int64_t first_quantity(std::string_view name) const;
    // Whether some element of the name holds at least one.
    bool holds(std::string_view name) const;
    // All stacks of a name added up (stack records only).
    std::int64_t count(std::string_view name) const;
    // Every readable element in order (a record without a name is passed over), bare texts
    // as stacks of one; at most the first at_most of them.
    std::vector<Stack> stacks(std::size_t at_most = SIZE_MAX) const;
    // Elements in the list, readable or not (the bag's capacity line counts them all).
    std::size_t size() const;

protected:
    const json& items() const;

private:
    const json& _player;
};

class Inventory : public InventoryView {
public:
    static constexpr std::int64_t MAX_STACK = 9999;

    explicit Inventory(PlayerRecord& player);

    // Adds n of a name to the first stack of it (up to MAX_STACK), else appends a new stack
    // of min(n, MAX_STACK). Returns how many were kept; n of 0 or less adds nothing.
    std::int64_t add(const std::string& name, std::int64_t n);
    // Takes one from the first stack of the name that holds any; a stack of one (or a bare
    // text) leaves the list. False when the bag holds none.
    bool take_one(std::string_view name);
    // Takes n of a name across its stacks, from the last stack to the first: a stack no
    // larger than what is still wanted goes whole. Returns how many were taken.
    std::int64_t take(std::string_view name, std::int64_t n);

private:
    // Calls change on the bag, made a list first when it is none.
    template <class F> decltype(auto) edit_list(F&& change);

    PlayerRecord& _player;
};

} // namespace sy

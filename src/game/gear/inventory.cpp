/*
 * Reads and changes the stacks of the "inventory" list in the player record. Reading goes through
 * items(), and a stack is found by walking the list and comparing names, so no index is kept
 * between calls. Writing picks a route by its reach: add and take_one change a single stack
 * through element(), a new stack goes through append(), and whatever removes elements runs inside
 * edit_list.
 */
#include "game/gear/inventory.h"

#include <algorithm>

namespace sy {

namespace {

constexpr const char* KEY = "inventory";

// The type test has to come before get_ref, which throws when the value is not a string; a name
// stored as a number simply does not match.
bool is_record_of(const json& e, std::string_view name) {
    if (!e.is_object()) return false;
    const auto it = e.find("name");
    return it != e.end() && it->is_string() && it->get_ref<const std::string&>() == name;
}

bool is_bare_text_of(const json& e, std::string_view name) {
    return e.is_string() && e.get_ref<const std::string&>() == name;
}

// A stored 0 or negative quantity comes through as it is, which is why take_one, take, holds and
// count each test or clamp the result.
std::int64_t quantity_of(const json& e) { return e.is_object() ? get_int(e, "quantity", 1) : 1; }

} // namespace

Inventory::Inventory(PlayerRecord& player) : InventoryView(player), _player(player) {
    if (!_player.is_object()) _player = json::object();
}

template <class F> decltype(auto) Inventory::edit_list(F&& change) {
    return _player.edit(KEY, [&](json& v) {
        if (!v.is_array()) v = json::array();
        return change(v);
    });
}

const json& InventoryView::items() const { return get_list(_player, KEY); }

std::int64_t Inventory::add(const std::string& name, std::int64_t n) {
    if (n <= 0) return 0;
    // A change to one stack or a new one at the end marks only that element, so a long bag
    // costs the next save nothing. (append makes the list when there is none.)
    const json& bag = items();
    for (std::size_t i = 0; i < bag.size(); ++i) {
        const json& e = bag[i];
        // Bare texts are passed over here, since a string has no quantity field to raise; the new
        // items then go into a stack record.
        if (!is_record_of(e, name)) continue;
        // The return value counts what really fitted: a stack of 9990 given 20 ends at 9999 and
        // returns 9. Clamping before keeps an oversized stored stack from giving a negative
        // difference.
        const std::int64_t before = std::clamp<std::int64_t>(quantity_of(e), 0, MAX_STACK);
        const std::int64_t after = std::min(saturating_add(quantity_of(e), n), MAX_STACK);
        _player.element(KEY, i, [after](json& stack) { stack["quantity"] = after; });
        return std::max<std::int64_t>(0, after - before);
    }
    const std::int64_t kept = std::min(n, MAX_STACK);
    json stack = {{"name", name}, {"quantity", kept}};
    // A bag of the wrong type reads as empty, and the load kept its file as a damaged copy:
    // the new stack starts a bag of its own rather than being refused and lost.
    if (const json& present = _player[KEY]; !present.is_null() && !present.is_array()) {
        _player.set(KEY, json::array({std::move(stack)}));
        return kept;
    }
    return _player.append(KEY, std::move(stack)) ? kept : 0;
}

bool Inventory::take_one(std::string_view name) {
    if (items().empty()) return false; // and leaves a record without a bag as it is
    const json& bag = items();
    for (std::size_t i = 0; i < bag.size(); ++i) {
        const json& e = bag[i];
        if (!is_record_of(e, name) && !is_bare_text_of(e, name)) continue;
        const std::int64_t q = quantity_of(e);
        if (q <= 0) continue; // an empty stack holds nothing to take
        if (q > 1) {
            _player.element(KEY, i, [q](json& stack) { stack["quantity"] = q - 1; });
        } else {
            // Erasing shifts every later element, so this needs the whole list; i still fits
            // because nothing changed the bag since it was found.
            edit_list(
                [i](json& list_now) { list_now.erase(list_now.begin() + static_cast<std::ptrdiff_t>(i)); });
        }
        return true;
    }
    return false;
}

std::int64_t Inventory::take(std::string_view name, std::int64_t n) {
    if (n <= 0 || items().empty()) return 0;
    return edit_list([&](json& bag) {
        std::int64_t left = n;
        // Going from the end keeps the lower indexes valid after an erase. With stacks 3, 5, 4 and
        // n of 6, the 4 goes whole, the 5 drops to 3, and 6 is returned; n of 20 would empty all
        // three and return 12.
        for (std::size_t i = bag.size(); i-- > 0 && left > 0;) {
            json& e = bag[i];
            if (!is_record_of(e, name)) continue;
            const std::int64_t q = quantity_of(e);
            if (q <= 0) continue;
            if (q <= left) {
                left -= q;
                bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                e["quantity"] = q - left;
                left = 0;
            }
        }
        return n - left;
    });
}

// Stops at the first match even if it is an empty stack, so this can be 0 while holds() is true
// thanks to a later stack.
std::int64_t InventoryView::first_quantity(std::string_view name) const {
    for (const json& e : items()) {
        if (is_record_of(e, name) || is_bare_text_of(e, name)) return quantity_of(e);
    }
    return 0;
}

bool InventoryView::holds(std::string_view name) const {
    const json& bag = items();
    return std::any_of(bag.begin(), bag.end(), [&](const json& e) {
        return (is_record_of(e, name) || is_bare_text_of(e, name)) && quantity_of(e) > 0;
    });
}

// Skips bare texts just as take() does, so an amount up to this count can be taken in full.
std::int64_t InventoryView::count(std::string_view name) const {
    std::int64_t total = 0;
    for (const json& e : items()) {
        if (is_record_of(e, name)) total = saturating_add(total, std::max<std::int64_t>(0, quantity_of(e)));
    }
    return total;
}

std::vector<InventoryView::Stack> InventoryView::stacks(std::size_t at_most) const {
    std::vector<Stack> out;
    for (const json& e : items()) {
        if (out.size() >= at_most) break;
        if (e.is_string()) {
            out.push_back({e.get_ref<const std::string&>(), 1});
        } else if (e.is_object() && !get_text(e, "name").empty()) {
            out.push_back({get_text(e, "name"), quantity_of(e)});
        }
    }
    return out;
}

std::size_t InventoryView::size() const { return items().size(); }

} // namespace sy

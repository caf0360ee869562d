/*
 * Keeps named buff records in a plain vector searched from the front, with set() making sure that
 * a name occurs only once.
 */
#include "game/battle/battle_buff_list.h"

#include <algorithm>

#include "game/battle/battle_time.h"

namespace sy {

void BuffList::set(std::string_view name, BuffRecord record) {
    if (BuffRecord* r = find(name)) {
        *r = std::move(record);
        return;
    }
    _items.emplace_back(std::string(name), std::move(record));
}

void BuffList::set_stacks(std::string_view name, std::int64_t stacks, std::string type) {
    set(name, BuffRecord{true, stacks, 0.0, std::move(type)});
}

void BuffList::set_end_time(std::string_view name, double end_time, std::string type) {
    set(name, BuffRecord{false, 1, end_time, std::move(type)});
}

bool BuffList::erase(std::string_view name) {
    const auto before = _items.size();
    std::erase_if(_items, [name](const auto& kv) { return kv.first == name; });
    return _items.size() != before;
}

// The pointer leads into the vector, so adding a name, erase(), expire() or clear() can invalidate
// it; use it before any of these.
BuffRecord* BuffList::find(std::string_view name) {
    for (auto& [n, r] : _items)
        if (n == name) return &r;
    return nullptr;
}

const BuffRecord* BuffList::find(std::string_view name) const {
    for (const auto& [n, r] : _items)
        if (n == name) return &r;
    return nullptr;
}

void BuffList::expire(double clock) {
    std::erase_if(_items, [clock](const auto& kv) {
        // has_stacks is tested first because set_stacks() stores 0.0 as end time, which is no real
        // deadline.
        return !kv.second.has_stacks && battle_time::reached(clock, kv.second.end_time);
    });
}

} // namespace sy

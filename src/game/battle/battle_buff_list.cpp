#include "game/battle/battle_buff_list.h"

#include <algorithm>

#include "game/battle/battle_time.h"

namespace sy {

void BuffList::set(std::string_view name, BuffRecord record) {
    if (BuffRecord* r = find(name)) {
        *r = std::move(record);
        return;
    }
    items_.emplace_back(std::string(name), std::move(record));
}

void BuffList::set_stacks(std::string_view name, std::int64_t stacks, std::string type) {
    set(name, BuffRecord{true, stacks, 0.0, std::move(type)});
}

void BuffList::set_end_time(std::string_view name, double end_time, std::string type) {
    set(name, BuffRecord{false, 1, end_time, std::move(type)});
}

bool BuffList::erase(std::string_view name) {
    const auto before = items_.size();
    std::erase_if(items_, [name](const auto& kv) { return kv.first == name; });
    return items_.size() != before;
}

BuffRecord* BuffList::find(std::string_view name) {
    for (auto& [n, r] : items_)
        if (n == name) return &r;
    return nullptr;
}

const BuffRecord* BuffList::find(std::string_view name) const {
    for (const auto& [n, r] : items_)
        if (n == name) return &r;
    return nullptr;
}

void BuffList::expire(double clock) {
    std::erase_if(items_, [clock](const auto& kv) {
        return !kv.second.has_stacks && battle_time::reached(clock, kv.second.end_time);
    });
}

} // namespace sy

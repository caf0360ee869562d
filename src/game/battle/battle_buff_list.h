#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sy {

// One entry of a buff record list: either counted stacks (kept until its owner removes
// it) or an end time on the battle clock.
struct BuffRecord {
    bool has_stacks = false;
    std::int64_t stacks = 1;
    double end_time = 0.0;
    std::string type; // "buff" when a relic effect writes it; the lists go by the catalogue
};

// Buff records by name, in the order of insertion: replacing a record keeps its place, a
// name removed and added again goes last.
class BuffList {
public:
    void set(std::string_view name, BuffRecord record);
    void set_stacks(std::string_view name, std::int64_t stacks, std::string type = "buff");
    void set_end_time(std::string_view name, double end_time, std::string type = "buff");
    bool erase(std::string_view name);
    BuffRecord* find(std::string_view name);
    const BuffRecord* find(std::string_view name) const;
    void clear() { _items.clear(); }
    bool empty() const { return _items.empty(); }
    std::size_t size() const { return _items.size(); }

    // Removes every timed record whose end the clock has reached; counted ones stay.
    void expire(double clock);

    const std::vector<std::pair<std::string, BuffRecord>>& items() const { return _items; }

private:
    std::vector<std::pair<std::string, BuffRecord>> _items;
};

} // namespace sy

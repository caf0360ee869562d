/*
 * Creates, raises, reforges and resets accessory records kept as JSON in the player record, and
 * formats them for display. Changes to an existing accessory go through change, which finds it by
 * id and hands it to a callback; the small helpers above then work on its attribute list. Each
 * rolled attribute keeps initial_value beside value, and that number is both the step of a raise
 * and the value a reset returns to. Random numbers come from the Random passed in, so reordering
 * the draws changes what a seeded run produces.
 */
#include "game/gear/accessories.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <set>

#include "game/gear/gear_records.h"
#include "platform/log.h"
#include "platform/random.h"

namespace sy {

namespace {

constexpr std::string_view ID_PREFIX = "acc_";
// Stands in for a missing initial_value in level_up_plain and reset_plain; _do_upgrade_accessory
// uses 0.0 instead, and a reforge leaves such a value as it is.
constexpr double PLAIN_STEP_DEFAULT = 10.0;

// level is the level being left: {1, 100} is the price of going from 1 to 2.
struct CostStep {
    std::int64_t level;
    std::int64_t cost;
};
constexpr CostStep UPGRADE_COSTS[] = {{1, 100},  {2, 500},  {3, 1000}, {4, 1500},
                                      {5, 2000}, {6, 3000}, {7, 3500}, {8, 4500}};
constexpr std::int64_t LATE_STEP_COST = 5000; // levels 9 to 19

// The number of an "_acc" id; nothing for another prefix, a sign, stray characters or a
// number past the 64-bit range.
std::optional<std::int64_t> id_number(std::string_view id) {
    if (id.substr(0, ID_PREFIX.size()) != ID_PREFIX) return std::nullopt;
    const std::string_view digits = id.substr(ID_PREFIX.size());
    // from_chars would accept a leading minus, so "acc_-5" has to be turned away here.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Parsing must reach the last character: "acc_12x" stops at the x and is refused, while
    // "acc_007" gives 7.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

// The attribute list of a record when it holds any.
json* attribute_list(json& record) {
    // An empty list is reported as null too, so callers can draw an index from 0 to size - 1
    // without meeting an empty range.
    auto it = record.find("attributes");
    if (it == record.end() || !it->is_array() || it->empty()) return nullptr;
    return &*it;
}

// Every value back to its initial value; one without it takes missing, or keeps its value.
void reset_values(json& attributes, std::optional<double> missing) {
    // An attribute rolled at 7.5 and raised to 22.5 returns to 7.5. initial_value itself is not
    // filled in when missing, and entries that are not objects are passed over.
    for (json& attr : attributes) {
        if (attr.is_object())
            attr["value"] = get_real(attr, "initial_value", missing.value_or(get_real(attr, "value")));
    }
}

// Raises one attribute chosen uniformly by its initial value (step when it has none); the index.
std::int64_t raise_random_attribute(json& attributes, Random& rng, double step) {
    // The list must not be empty. Raises add the initial value and do not compound: 8.0 goes to
    // 16.0, then 24.0. An entry that is no object stays as it is, yet its index is still returned.
    const auto index = rng.randi_range(0, static_cast<std::int64_t>(attributes.size()) - 1);
    json& attr = attributes[static_cast<std::size_t>(index)];
    if (attr.is_object()) attr["value"] = get_real(attr, "value") + get_real(attr, "initial_value", step);
    return index;
}

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run; an unknown id
// gives null.
const AccessoryType* accessory_type(std::string_view id) {
    for (const AccessoryType& t : ACCESSORY_TYPES) {
        if (id == t.id) return &t;
    }
    return nullptr;
}

// Summed from the rows (30 + 25 + 20 + 15 + 10 = 100), so changing a weight also changes the range
// of the draw.
std::int64_t attribute_pool_weight() {
    std::int64_t total = 0;
    for (const AttributeRow& row : ATTRIBUTE_POOL)
        total += row.weight;
    return total;
}

// The running totals are 30, 55, 75, 90 and 100: a draw of 30 is still attack, 31 is defense and
// 100 is crit_damage. A number above the total falls back to the last row.
const AttributeRow& attribute_row_for_draw(std::int64_t drawn) {
    std::int64_t running = 0;
    for (const AttributeRow& row : ATTRIBUTE_POOL) {
        running += row.weight;
        if (running >= drawn) return row;
    }
    return ATTRIBUTE_POOL.back();
}

std::int64_t accessory_upgrade_cost(std::int64_t level) {
    for (const CostStep& step : UPGRADE_COSTS) {
        if (step.level == level) return step.cost;
    }
    // The table ends at level 8. Going from 1 to 20 costs 16100 for the table's steps plus 11
    // times 5000, or 71100 silver.
    if (level >= 9 && level < ACCESSORY_MAX_LEVEL) return LATE_STEP_COST;
    return 0;
}

std::string accessory_display_name(const json& record) { return get_text(record, "name", "未知配饰"); }

std::int64_t accessory_level(const json& record) { return get_int(record, "level", 1); }

std::string accessory_attribute_line(const json& attribute) {
    return strf("%s: %.1f%s", get_text(attribute, "name").c_str(), get_real(attribute, "value"),
                get_text(attribute, "unit").c_str());
}

std::string accessory_attribute_lines(const json& record, std::string_view sep) {
    std::string out;
    for (const json& attr : get_list(record, "attributes")) {
        // A formatted line holds at least ": ", so out is empty only before the first line and sep
        // never leads the text.
        if (!out.empty()) out += sep;
        out += accessory_attribute_line(attr);
    }
    return out;
}

json Accessories::_random_attribute() {
    // Two draws are made per attribute, the row first and then the value within that row.
    const AttributeRow& row = attribute_row_for_draw(_rng.randi_range(1, attribute_pool_weight()));
    const double value = _rng.randf_range(row.minimum, row.maximum);
    return {
        {"id", row.id}, {"name", row.name}, {"value", value}, {"initial_value", value}, {"unit", row.unit}};
}

json Accessories::_create_new_accessory(std::string_view type_id) {
    const AccessoryType* type = accessory_type(type_id);
    // Returns before any draw, so an unknown type leaves the random sequence untouched as well.
    if (!type) return json::object();
    json attributes = json::array();
    const std::int64_t count = _rng.randi_range(1, 3);
    // The draws are independent, so the same attribute can turn up twice on one accessory.
    for (std::int64_t i = 0; i < count; ++i)
        attributes.push_back(_random_attribute());
    json record = json{{"id", strf("acc_%lld", static_cast<long long>(_get_next_accessory_id_num()))},
                       {"type", type->id},
                       {"name", type->name},
                       {"level", 1},
                       {"attributes", std::move(attributes)},
                       {"upgrade_history", json::array()},
                       {"desc", type->desc}};
    _player.edit("accessories", [&](json& list) {
        if (!list.is_array()) list = json::array();
        // The list receives a copy; editing the record returned below does not change the hero's
        // accessory.
        list.push_back(record);
    });
    return record;
}

std::int64_t Accessories::_get_next_accessory_id_num() const {
    std::set<std::int64_t> taken;
    for (const json& rec : get_list(_player, "accessories")) {
        if (const auto n = id_number(get_text(rec, "id"))) taken.insert(*n);
    }
    // The set is sorted, so its last element is the highest number. Owning 10001 and 10007 gives
    // 10008, leaving the gap alone; owning just "acc_3" gives 10001.
    const std::int64_t highest =
        taken.empty() ? FIRST_ACCESSORY_ID_NUM : std::max(FIRST_ACCESSORY_ID_NUM, *taken.rbegin());
    // Adding one to the largest 64-bit number would overflow, which is undefined for signed
    // integers.
    if (highest < std::numeric_limits<std::int64_t>::max()) return highest + 1;
    // A tampered save already holds the largest number: take the first free one instead.
    std::int64_t n = FIRST_ACCESSORY_ID_NUM + 1;
    while (taken.count(n))
        ++n;
    return n;
}

// The callback runs for the first match at most. It may still decide to change nothing, so callers
// that care keep a flag of their own.
bool Accessories::change(std::string_view acc_id, const std::function<void(json&)>& fn) {
    // Only the accessory found is marked as changing, however many the hero owns.
    const json& list = _player["accessories"];
    if (!list.is_array()) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_object() && get_text(list[i], "id") == acc_id)
            return _player.element("accessories", i, fn);
    }
    return false;
}

// The reference can point into the hero's live list, so copy what has to outlast a later change to
// that list.
const json& Accessories::_get_accessory_by_id(std::string_view acc_id) const {
    for (const json& rec : get_list(_player, "accessories")) {
        if (rec.is_object() && get_text(rec, "id") == acc_id) return rec;
    }
    return empty_object();
}

void Accessories::_do_upgrade_accessory(std::string_view acc_id) {
    change(acc_id, [this](json& rec) {
        json* attributes = attribute_list(rec);
        if (!attributes) return;
        // With a step of 0.0, an attribute lacking initial_value keeps its value although the
        // level still rises.
        const std::int64_t index = raise_random_attribute(*attributes, _rng, 0.0);
        const std::string attribute_id = get_text((*attributes)[static_cast<std::size_t>(index)], "id");
        const std::int64_t level = accessory_level(rec) + 1;
        rec["level"] = level;
        json& history = rec["upgrade_history"];
        if (!history.is_array()) history = json::array();
        // The entry notes the level reached, not the one left: the first raise of a level 1
        // accessory on its first attribute stores level 2 and index 0.
        history.push_back({{"level", level}, {"attribute_index", index}, {"attribute_id", attribute_id}});
    });
}

void Accessories::_do_reforge_accessory(std::string_view acc_id) {
    change(acc_id, [this](json& rec) {
        json* attributes = attribute_list(rec);
        if (!attributes) return;
        // With three attributes the chance is not drawn at all and a replacement is certain.
        // Adding goes from 1 to 2 or 2 to 3, and replacing keeps the count, so the list stays
        // within 1 to 3.
        const bool adds = attributes->size() < 3 && _rng.randf() < 0.5;
        if (!adds) {
            const auto index = _rng.randi_range(0, static_cast<std::int64_t>(attributes->size()) - 1);
            attributes->erase(attributes->begin() + index);
        }
        attributes->push_back(_random_attribute());
        // The fresh roll has equal value and initial_value, so this affects just the survivors.
        // Their positions may have shifted, which is why the old history with its indexes goes
        // too.
        reset_values(*attributes, std::nullopt);
        rec["level"] = 1;
        rec["upgrade_history"] = json::array();
    });
}

bool Accessories::level_up_plain(std::string_view acc_id) {
    bool raised = false;
    change(acc_id, [&](json& rec) {
        const std::int64_t level = accessory_level(rec);
        if (level >= ACCESSORY_MAX_LEVEL) return;
        rec["level"] = level + 1;
        // An accessory without attributes still gains the level here and counts as raised, unlike
        // in _do_upgrade_accessory.
        if (json* attributes = attribute_list(rec))
            raise_random_attribute(*attributes, _rng, PLAIN_STEP_DEFAULT);
        raised = true;
    });
    return raised;
}

bool Accessories::reset_plain(std::string_view acc_id) {
    return change(acc_id, [](json& rec) {
        rec["level"] = 1;
        // Values come straight from initial_value instead of undoing steps, so it does not matter
        // how many raises went before.
        if (json* attributes = attribute_list(rec)) reset_values(*attributes, PLAIN_STEP_DEFAULT);
    });
}

bool Accessories::give_fallback_accessory() {
    // The key's presence decides, not its content: a hero with an empty list gets nothing.
    if (_player.contains("accessories")) return false;
    const AccessoryType& bracelet = ACCESSORY_TYPES.front();
    _player.set("accessories", json::array({json{{"id", "acc_10001"},
                                                 {"type", "bracelet"},
                                                 {"name", bracelet.name},
                                                 {"level", 1},
                                                 {"attributes", json::array({{{"id", "attack"},
                                                                              {"name", "攻击力"},
                                                                              {"value", 10.0},
                                                                              {"initial_value", 10.0},
                                                                              {"unit", ""}}})},
                                                 {"desc", "一条来历不明的手链，似乎蕴含着某种力量。"}}}));
    // Read before the edit below. A stored worn list is respected even if its slots are all empty;
    // the bracelet is then owned but not put on.
    const bool worn = GearRecords(_player).has_worn_list(ACCESSORY);
    _player.edit("equipment", [worn](json& equipment) {
        if (!equipment.is_object())
            equipment = {{"equipped", json::object()}, {"unequipped", json::object()}};
        if (!worn) {
            json& equipped = equipment["equipped"];
            if (!equipped.is_object()) equipped = json::object();
            equipped[ACCESSORY] = json::array({"acc_10001", EMPTY_SLOT, EMPTY_SLOT});
        }
    });
    return true;
}

} // namespace sy

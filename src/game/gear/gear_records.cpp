/*
 * Reads and edits the gear kept in the player record: a loadout with a worn and an owned list per
 * type, and maps from item name to durability, sturdiness and clothing level. In worn lists
 * EMPTY_SLOT marks a free place, and equipping or unequipping moves a name between the two lists.
 * Writes pass through edit_loadout or set_in_map, which replace a misshapen container before
 * changing it. Wear runs from wear_worn through wear to set_durability, and ends in remove_lost
 * when a main weapon, shield or piece of clothing breaks with its sturdiness spent.
 */
#include "game/gear/gear_records.h"

#include <algorithm>

namespace sy {

namespace {

// The record stores its gear under these keys, so changing one hides whatever is already stored
// under the old name.
constexpr const char* LOADOUT = "equipment";
constexpr const char* WORN = "equipped";
constexpr const char* OWNED = "unequipped";
constexpr const char* DURABILITY = "equipment_durability";
constexpr const char* STURDY = "equipment_sturdy";
constexpr const char* LEVELS = "clothing_levels";

bool text_is(const json& v, std::string_view want) {
    // The type test must come first, because get_ref throws when the value is not a string.
    return v.is_string() && v.get_ref<const std::string&>() == want;
}

// An entry as readers see it: a text, or an empty slot for anything else.
std::string entry_text(const json& v) {
    // An empty text counts as an empty slot, just like null or a number, so a damaged entry can be
    // filled again by equip.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) return EMPTY_SLOT;
    return v.get_ref<const std::string&>();
}

bool is_empty_entry(const json& v) { return entry_text(v) == EMPTY_SLOT; }

// Creates a missing key and replaces any value that is not an object, dropping what was there. Use
// it inside edits, not for reading.
template <class Parent> json& object_in(Parent& parent, const char* key) {
    json& v = parent[key];
    if (!v.is_object()) v = json::object();
    return v;
}

// The list of type on one side of the loadout, made fresh when it is no list.
json& list_in(json& loadout, const char* side, std::string_view type, const json& fresh) {
    json& v = object_in(loadout, side)[std::string(type)];
    // An existing array is kept even when empty or of the wrong length; fresh serves only when
    // there is no array.
    if (!v.is_array()) v = fresh;
    return v;
}

// Takes out one copy, since a list may hold the same name several times. It returns at once
// because erase invalidates the iterator.
void erase_first(json& list, std::string_view name) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (text_is(*it, name)) {
            list.erase(it);
            return;
        }
    }
}

// Other types stay in the loadout after breaking, whatever their sturdiness.
bool can_be_lost(std::string_view type) { return type == MAIN_WEAPON || type == SHIELD || type == CLOTHING; }

} // namespace

std::size_t slot_count(std::string_view type) {
    for (const SlotCountRow& row : SLOT_COUNTS) {
        if (type == row.type) return row.count;
    }
    // A type without a row in the table has a single slot.
    return 1;
}

const EquipmentFile* equipment_file(std::string_view type) {
    for (const EquipmentFile& f : EQUIPMENT_FILES) {
        if (type == f.type) return &f;
    }
    return nullptr;
}

// Records are tried in file order, each by name and then, if asked, by id, so an earlier id match
// wins over a later name match. The result refers into equipment_data, which must outlive it.
const json& find_equipment_record(const json& equipment_data, std::string_view type, std::string_view entry,
                                  MatchBy match) {
    const EquipmentFile* file = equipment_file(type);
    if (!file) return empty_object();
    for (const json& rec : get_list(get_object(equipment_data, file->stem), file->list)) {
        if (!rec.is_object()) continue;
        const auto name = rec.find("name");
        if (name != rec.end() && text_is(*name, entry)) return rec;
        if (match == MatchBy::IdOrName) {
            const auto id = rec.find("id");
            if (id != rec.end() && text_is(*id, entry)) return rec;
        }
    }
    return empty_object();
}

const char* codex_category(std::string_view type) {
    if (type == ACCESSORY) return "配饰";
    for (const char* t : EQUIPMENT_TYPES) {
        // Returns the table's own string rather than the argument, so the pointer outlives the
        // view passed in.
        if (type == t) return t;
    }
    return "";
}

GearRecords::GearRecords(PlayerRecord& player) : _player(player) {
    // The edits below need an object at the top; any other value is replaced by an empty one.
    if (!_player.is_object()) _player = json::object();
}

// ---- loadout ----------------------------------------------------------------------------

const json& GearRecords::list_of(const char* side, std::string_view type) const {
    return get_list(get_object(get_object(_player, LOADOUT), side), type);
}

// Whatever change returns is passed back to the caller, which lets equip and add_owned_once report
// their result from inside the edit. All steps in one callback belong to a single edit of the
// loadout.
template <class F> decltype(auto) GearRecords::edit_loadout(F&& change) {
    return _player.edit(LOADOUT, [&](json& loadout) {
        if (!loadout.is_object()) loadout = json::object();
        return change(loadout);
    });
}

// Tells a missing list from an empty one: an empty array still counts as stored.
bool GearRecords::has_worn_list(std::string_view type) const {
    const json& worn_map = get_object(get_object(_player, LOADOUT), WORN);
    const auto it = worn_map.find(type);
    return it != worn_map.end() && it->is_array();
}

std::vector<std::string> GearRecords::worn(std::string_view type) const {
    std::vector<std::string> out;
    if (!has_worn_list(type)) {
        // Without a stored list the full number of empty slots is returned. A stored list comes
        // back at its own length, so one entry in a three-slot type yields one until
        // shape_worn_list has padded it.
        out.assign(slot_count(type), EMPTY_SLOT);
        return out;
    }
    for (const json& e : list_of(WORN, type))
        out.push_back(entry_text(e));
    return out;
}

std::string GearRecords::first_worn(std::string_view type) const {
    const json& list = list_of(WORN, type);
    // Looks at the first slot alone: if that is empty the answer is EMPTY_SLOT, even when a later
    // slot is filled.
    return list.empty() ? std::string(EMPTY_SLOT) : entry_text(list.front());
}

bool GearRecords::is_worn(std::string_view type, std::string_view name) const {
    // The marker is itself stored as a text, so without this test asking for it would match any
    // free slot.
    if (name == EMPTY_SLOT) return false;
    const json& list = list_of(WORN, type);
    return std::any_of(list.begin(), list.end(), [&](const json& e) { return text_is(e, name); });
}

std::vector<std::string> GearRecords::owned(std::string_view type) const {
    std::vector<std::string> out;
    for (const json& e : list_of(OWNED, type)) {
        // Owned lists may hold EMPTY_SLOT placeholders, which are left out here and reused by
        // add_owned_once.
        if (!is_empty_entry(e)) out.push_back(entry_text(e));
    }
    return out;
}

ShapeResult GearRecords::shape_worn_list(std::string_view type) {
    ShapeResult result;
    // A missing list is not created; stored stays false so the caller can tell. ensure_worn_list
    // is the method that makes one.
    if (!has_worn_list(type)) return result;
    result.stored = true;
    edit_loadout([&](json& loadout) {
        json& worn_list = list_in(loadout, WORN, type, json::array());
        const std::size_t slots = slot_count(type);
        // With three slots, a list holding one name gains two empty entries, while a list of four
        // keeps its first three.
        while (worn_list.size() < slots)
            worn_list.push_back(EMPTY_SLOT);
        if (worn_list.size() > slots) {
            // Gear past the last slot goes back to the owned list rather than vanishing.
            for (std::size_t i = slots; i < worn_list.size(); ++i) {
                // Names are collected before the erase below removes their entries; surplus empty
                // slots are simply dropped.
                if (!is_empty_entry(worn_list[i])) result.moved_out.push_back(entry_text(worn_list[i]));
            }
            worn_list.erase(worn_list.begin() + static_cast<std::ptrdiff_t>(slots), worn_list.end());
            if (!result.moved_out.empty()) {
                json& owned_list = list_in(loadout, OWNED, type, json::array());
                for (const std::string& name : result.moved_out)
                    owned_list.push_back(name);
            }
        }
    });
    return result;
}

EquipResult GearRecords::equip(std::string_view type, const std::string& name) {
    return edit_loadout([&](json& loadout) {
        json& worn_list = list_in(loadout, WORN, type, json::array({EMPTY_SLOT}));
        const std::size_t slots = slot_count(type);
        while (worn_list.size() < slots)
            worn_list.push_back(EMPTY_SLOT);
        const auto filled = std::count_if(worn_list.begin(), worn_list.end(),
                                          [](const json& e) { return !is_empty_entry(e); });
        // Returns before the owned list is touched, so a refused item stays owned.
        if (static_cast<std::size_t>(filled) >= slots) return EquipResult::SlotFull;
        // The list has at least slots entries and fewer than that are filled, so a free one is
        // sure to be found; the lowest is taken.
        for (json& e : worn_list) {
            if (is_empty_entry(e)) {
                e = name;
                break;
            }
        }
        // One copy leaves the owned list; a second item of the same name remains there.
        erase_first(list_in(loadout, OWNED, type, json::array()), name);
        return EquipResult::Equipped;
    });
}

void GearRecords::unequip(std::string_view type, const std::string& name) {
    edit_loadout([&](json& loadout) {
        for (json& e : list_in(loadout, WORN, type, json::array({EMPTY_SLOT}))) {
            if (text_is(e, name)) {
                // The slot is blanked in place, not erased, so the other slots keep their
                // positions.
                e = EMPTY_SLOT;
                break;
            }
        }
        list_in(loadout, OWNED, type, json::array()).push_back(name);
    });
}

void GearRecords::ensure_worn_list(std::string_view type) {
    edit_loadout([&](json& loadout) {
        // Acts only when there is no list; one of the wrong length is left for shape_worn_list.
        list_in(loadout, WORN, type, json(std::vector<std::string>(slot_count(type), EMPTY_SLOT)));
    });
}

void GearRecords::add_owned(std::string_view type, const std::string& name) {
    // Duplicates are allowed here: adding the same name twice stores two entries.
    edit_loadout([&](json& loadout) { list_in(loadout, OWNED, type, json::array()).push_back(name); });
}

bool GearRecords::add_owned_once(std::string_view type, const std::string& name) {
    return edit_loadout([&](json& loadout) {
        json& list = list_in(loadout, OWNED, type, json::array());
        const auto holds = [&](const json& v) {
            return v.is_string() && v.get_ref<const std::string&>() == name;
        };
        if (std::any_of(list.begin(), list.end(), holds)) return false;
        // A placeholder is filled before the list grows: adding "b" to "a" and an empty entry
        // gives "a" and "b", still two long.
        const auto free_place = std::find(list.begin(), list.end(), json(EMPTY_SLOT));
        if (free_place != list.end())
            *free_place = name;
        else
            list.push_back(name);
        return true;
    });
}

// ---- durability, sturdiness, clothing levels -------------------------------------------

void GearRecords::set_in_map(const char* key, const std::string& name, json value) {
    // Values are keyed by item name, so two items of the same name share one entry.
    _player.edit(key, [&](json& map) {
        if (!map.is_object()) map = json::object();
        map[name] = std::move(value);
    });
}

std::optional<std::int64_t> GearRecords::durability(std::string_view name) const {
    const json& map = get_object(_player, DURABILITY);
    const auto it = map.find(name);
    // No entry, or one that is not a number, gives nothing, which differs from a stored 0 for a
    // broken item. Callers choose the fallback through durability_or.
    if (it == map.end() || !it->is_number()) return std::nullopt;
    return to_int(*it);
}

std::int64_t GearRecords::durability_or(std::string_view name, std::int64_t fallback) const {
    return durability(name).value_or(fallback);
}

void GearRecords::set_durability(const std::string& name, std::int64_t value) {
    // Stored durability has a floor of 0: setting -5 writes 0.
    set_in_map(DURABILITY, name, std::max<std::int64_t>(0, value));
}

// sturdiness returns UNTRACKED_STURDY for a missing entry, so this is how to learn whether a
// number is really stored.
bool GearRecords::has_sturdiness(std::string_view name) const {
    const json& map = get_object(_player, STURDY);
    const auto it = map.find(name);
    return it != map.end() && it->is_number();
}

std::int64_t GearRecords::sturdiness(std::string_view name) const {
    return get_int(get_object(_player, STURDY), name, UNTRACKED_STURDY);
}

void GearRecords::set_sturdiness(const std::string& name, std::int64_t value) {
    // Unlike durability, the number is stored as given, without a floor.
    set_in_map(STURDY, name, value);
}

std::int64_t GearRecords::clothing_level(std::string_view name) const {
    return get_int(get_object(_player, LEVELS), name, 1);
}

void GearRecords::set_clothing_level(const std::string& name, std::int64_t level) {
    set_in_map(LEVELS, name, level);
}

// ---- wear and loss ---------------------------------------------------------------------

bool GearRecords::is_wearable(std::string_view name) const { return durability_or(name, 0) > 0; }

std::optional<std::string> GearRecords::wearable_worn(std::string_view type) const {
    const std::string name = first_worn(type);
    // Broken gear and gear without a durability entry both read as 0 here, so neither takes wear.
    if (name == EMPTY_SLOT || !is_wearable(name)) return std::nullopt;
    return name;
}

WearOutcome GearRecords::wear(const std::string& name, std::int64_t loss) {
    WearOutcome out;
    out.name = name;
    out.before = durability_or(name, 0);
    out.after = out.before;
    // Nothing is written in this case, and worn and broke keep their defaults; an item already at
    // 0 does not break a second time.
    if (loss <= 0 || out.before <= 0) return out;
    // From 5, a loss of 2 leaves 3 and a loss of 8 leaves 0. Comparing first keeps the result from
    // going below zero.
    out.after = out.before > loss ? out.before - loss : 0;
    set_durability(name, out.after);
    out.worn = true;
    out.broke = out.after == 0;
    return out;
}

WearOutcome GearRecords::wear_worn(std::string_view type, std::int64_t loss) {
    const std::optional<std::string> name = wearable_worn(type);
    if (!name) return {};
    WearOutcome out = wear(*name, loss);
    // All three conditions are needed. A broken weapon with sturdiness left stays in its slot at
    // durability 0, and wearable_worn then passes it over.
    if (out.broke && can_be_lost(type) && is_spent(*name)) {
        remove_lost(type, *name);
        out.lost = true;
    }
    return out;
}

bool GearRecords::is_spent(std::string_view name) const {
    const std::int64_t s = sturdiness(name);
    // Wear lowers durability, not sturdiness, so this reads a number set elsewhere through
    // set_sturdiness. An item without an entry reads as UNTRACKED_STURDY, which the strict second
    // test does not count as spent.
    return s == 0 || s < UNTRACKED_STURDY;
}

void GearRecords::remove_lost(std::string_view type, const std::string& name) {
    edit_loadout([&](json& loadout) {
        json& worn_list = list_in(loadout, WORN, type, json::array({EMPTY_SLOT}));
        erase_first(worn_list, name);
        // Erasing the entry shortens the list, unlike unequip, so at least one empty slot is put
        // back; equip pads it to full length when next used.
        if (worn_list.empty()) worn_list.push_back(EMPTY_SLOT);
        erase_first(list_in(loadout, OWNED, type, json::array()), name);
    });
}

} // namespace sy

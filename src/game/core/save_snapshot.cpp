/*
 * Turns the hero record and the sections into shared copies a save can hold on to, and turns those
 * copies into a slot file's text. Each take compares the live JSON with the parts kept from the
 * last one, hands back the same pointer where nothing changed, and copies the rest. The kept lists
 * stay in key order, so one forward walk pairs them with the record's members. Marks on the record
 * let unmarked members skip the comparison, which holds only while the kept parts come from that
 * same record; taking a plain JSON object ends that trust.
 */
#include "game/core/save_snapshot.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace sy {

namespace {

// The parts as objects of the text writer; `store` keeps the nested ones alive.
void add_part(SaveObject& into, const SavedPart& part, std::deque<SaveObject>& store) {
    // The writer gets a pointer into the part, not a copy, so the part must outlive the text being
    // built.
    if (!part.split) {
        into.members.push_back({part.key, &part.value, nullptr});
        return;
    }
    // A deque keeps references to its elements valid as it grows at the end. The recursion below
    // adds more objects while this one is still being filled, and its parent will hold its
    // address.
    SaveObject& nested = store.emplace_back();
    nested.array = part.is_array;
    nested.members.reserve(part.children.size());
    for (const SavedPartPtr& child : part.children)
        add_part(nested, *child, store);
    into.members.push_back({part.key, nullptr, &nested});
}

} // namespace

std::string SavedDocument::text() const {
    std::deque<SaveObject> store;
    SaveObject player;
    player.members.reserve(player_data.size());
    for (const SavedPartPtr& p : player_data)
        add_part(player, *p, store);
    SaveObject file;
    file.members.reserve(sections.size() + 1);
    for (const SavedPartPtr& p : sections)
        add_part(file, *p, store);
    file.members.push_back({"player_data", nullptr, &player});
    return to_save_text(file);
}

namespace {

// Most texts in a record are short keys: compared in place rather than by a library call.
bool same_text(const std::string& x, const std::string& y) {
    // Unequal lengths settle most differences without reading a character; only texts over 32
    // bytes go to memcmp.
    const std::size_t n = x.size();
    if (n != y.size()) return false;
    const char* p = x.data();
    const char* q = y.data();
    if (n > 32) return std::memcmp(p, q, n) == 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return false;
    }
    return true;
}

// The caller must have checked the type first: get_ptr gives null for a type that does not match,
// and that null would be dereferenced here.
template <class T> const T& as(const json& v) { return *v.get_ptr<const T*>(); }

// An empty list or object is kept whole, so its own value still tells [] from {}.
bool splits(const json& value) { return (value.is_object() || value.is_array()) && !value.empty(); }

} // namespace

bool SaveSnapshot::same_value(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case json::value_t::object: {
        const auto& x = as<json::object_t>(a);
        const auto& y = as<json::object_t>(b);
        if (x.size() != y.size()) return false;
        // Objects iterate in key order, so two with the same members pair up step by step, and the
        // first differing key proves them unequal. The size check above keeps j in range.
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (!same_text(i->first, j->first) || !same_value(i->second, j->second)) return false;
        }
        return true;
    }
    case json::value_t::array: {
        const auto& x = as<json::array_t>(a);
        const auto& y = as<json::array_t>(b);
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!same_value(x[i], y[i])) return false;
        }
        return true;
    }
    case json::value_t::string:
        return same_text(as<json::string_t>(a), as<json::string_t>(b));
    case json::value_t::boolean:
        return as<json::boolean_t>(a) == as<json::boolean_t>(b);
    case json::value_t::number_integer:
        return as<json::number_integer_t>(a) == as<json::number_integer_t>(b);
    case json::value_t::number_unsigned:
        return as<json::number_unsigned_t>(a) == as<json::number_unsigned_t>(b);
    case json::value_t::number_float:
        // A NaN is never the same: it is copied again each time, which costs only time.
        return as<json::number_float_t>(a) == as<json::number_float_t>(b);
    case json::value_t::null:
        return true;
    default:
        return a == b;
    }
}

SavedPartPtr SaveSnapshot::fresh(std::string key, json value) {
    return std::make_shared<SavedPart>(SavedPart{std::move(key), std::move(value), false, false, {}});
}

bool SaveSnapshot::unchanged(const SavedPart& kept, const json& value) {
    // A part kept whole can match only a value that would still be kept whole: a list that was []
    // and now has one element counts as changed before any comparison.
    if (!kept.split) return !splits(value) && same_value(kept.value, value);
    if (!splits(value) || kept.is_array != value.is_array() || kept.children.size() != value.size())
        return false;
    if (kept.is_array) {
        const auto& arr = as<json::array_t>(value);
        for (std::size_t i = 0; i < arr.size(); ++i) {
            if (!same_value(kept.children[i]->value, arr[i])) return false;
        }
        return true;
    }
    // The children were made in the object's key order and the counts are equal by now, so the
    // index follows the iteration and stays in range.
    std::size_t i = 0;
    for (const auto& [k, v] : as<json::object_t>(value)) {
        const SavedPart& child = *kept.children[i++];
        if (!same_text(child.key, k) || !same_value(child.value, v)) return false;
    }
    return true;
}

SavedPartPtr SaveSnapshot::take(const std::string& key, const json& value, const SavedPartPtr& kept) {
    // Returning the same pointer shares the copy with earlier saves and allocates nothing.
    if (kept && unchanged(*kept, value)) return kept;
    if (!splits(value)) return fresh(key, value);
    // Split: the elements that are the same as last time keep their copies.
    const bool same_shape = kept && kept->split && kept->is_array == value.is_array();
    const std::vector<SavedPartPtr> none;
    const std::vector<SavedPartPtr>& old = same_shape ? kept->children : none;
    SavedPart part{key, json(), true, value.is_array(), {}};
    part.children.reserve(value.size());
    if (part.is_array) {
        const auto& arr = as<json::array_t>(value);
        for (std::size_t i = 0; i < arr.size(); ++i) {
            // List elements are matched by position. When [a, b, c] becomes [b, c], index 0
            // compares a with b and index 1 compares b with c, so both are copied again; an
            // element added at the end leaves those before it shared.
            const bool same = i < old.size() && same_value(old[i]->value, arr[i]);
            part.children.push_back(same ? old[i] : fresh(std::string(), arr[i]));
        }
    } else {
        // A merge of two key-ordered lists. With old keys a, b, d and new keys a, c, d: a pairs
        // up, c skips b and finds d, so it is copied, and d then still pairs with its old copy.
        std::size_t at = 0;
        for (const auto& [k, v] : as<json::object_t>(value)) {
            while (at < old.size() && old[at]->key < k)
                ++at; // a member since removed
            const bool same = at < old.size() && old[at]->key == k && same_value(old[at]->value, v);
            part.children.push_back(same ? old[at] : fresh(k, v));
            // Steps past the old child even when its value differed, as its key has been dealt
            // with.
            if (at < old.size() && old[at]->key == k) ++at;
        }
    }
    return std::make_shared<SavedPart>(std::move(part));
}

// The kept part for key when it still holds value, else a new copy in its place. `at` walks
// `kept` forward with the keys asked for, which come in ascending order.
bool SaveSnapshot::seek(std::vector<SavedPartPtr>& kept, std::size_t at, const std::string& key) {
    while (at < kept.size() && kept[at]->key < key)
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(at)); // a member since removed
    // When this is false, `at` is the place where a part for key must be inserted to keep the
    // order.
    return at < kept.size() && kept[at]->key == key;
}

SavedPartPtr SaveSnapshot::keep(std::vector<SavedPartPtr>& kept, std::size_t& at, const std::string& key,
                                const json& value) {
    if (seek(kept, at, key)) {
        kept[at] = take(key, value, kept[at]);
    } else {
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), take(key, value, nullptr));
    }
    // Moves past this part, so the next key's search cannot drop it.
    return kept[at++];
}

SavedPartPtr SaveSnapshot::take_elements(const std::string& key, const json& value, const SavedPartPtr& kept,
                                         const std::set<std::size_t>& marked) {
    // Marks speak for positions in the kept list, so they help only if that list exists and has
    // not shrunk. Otherwise the whole value is compared.
    if (!kept || !kept->split || !kept->is_array || !value.is_array() || value.size() < kept->children.size())
        return take(key, value, kept);
    const auto& arr = as<json::array_t>(value);
    auto update = [&](std::vector<SavedPartPtr>& children) {
        const std::size_t old_size = children.size();
        for (const std::size_t i : marked) {
            // The set is ascending, so the remaining marks are also past the old end, and the loop
            // below copies those elements. With 3 kept, 5 now and marks {1, 4}: 1 is compared, 4
            // stops the loop, then 3 and 4 are appended.
            if (i >= old_size) break;
            if (!same_value(children[i]->value, arr[i])) children[i] = fresh(std::string(), arr[i]);
        }
        children.reserve(arr.size());
        for (std::size_t i = old_size; i < arr.size(); ++i)
            children.push_back(fresh(std::string(), arr[i]));
    };
    // Once no save on its way holds the list's part, nothing else can see it: it changes in
    // place, so a long list costs what changed, not its length. (Parts are never made const.)
    if (kept.use_count() == 1) {
        // Elements are replaced here, never edited: an older copy of the list may still share them
        // with a save being written.
        update(const_cast<SavedPart&>(*kept).children);
        return kept;
    }
    // A save still holds the old part, so the list of pointers is copied and changed instead;
    // unchanged elements stay shared.
    SavedPart part{key, json(), true, true, kept->children};
    update(part.children);
    return std::make_shared<SavedPart>(std::move(part));
}

std::vector<SavedPartPtr> SaveSnapshot::members(const PlayerRecord& record) {
    const json& object = record.view();
    // Only the record last taken, and only while it can say what it changed since, is
    // trusted for its unmarked members.
    if (_taken_from != &record || record.all_marked() || !object.is_object()) {
        std::vector<SavedPartPtr> out = members(object);
        // Set after the call, because the overload for plain JSON clears it.
        _taken_from = object.is_object() ? &record : nullptr;
        return out;
    }
    std::vector<SavedPartPtr> out;
    out.reserve(object.size());
    std::size_t at = 0;
    for (const auto& [key, value] : object.get_ref<const json::object_t&>()) {
        // seek must run first: it drops removed members and puts `at` on this key, which the lines
        // below rely on. A key with no kept part is copied even if unmarked.
        if (!seek(_members, at, key) || record.marked(key)) {
            out.push_back(keep(_members, at, key, value));
            continue;
        }
        if (const auto& elements = record.marked_elements(key); !elements.empty())
            _members[at] = take_elements(key, value, _members[at], elements);
        out.push_back(_members[at++]);
    }
    // Drops kept parts beyond the record's last key. With a, b, c kept and only a, b in the
    // record, `at` ends at 2 and c goes.
    _members.resize(at);
    return out;
}

std::vector<SavedPartPtr> SaveSnapshot::members_settling(PlayerRecord& record) {
    std::vector<SavedPartPtr> out = members(record);
    // Only after the members are taken: with the marks cleared first, changed members would pass
    // as unchanged and their old copies would be saved.
    record.settle();
    return out;
}

std::vector<SavedPartPtr> SaveSnapshot::members(const json& object) {
    // These values may belong to a different record, so the next take from a marked record must
    // compare everything once.
    _taken_from = nullptr;
    std::vector<SavedPartPtr> out;
    if (!object.is_object()) {
        _members.clear();
        return out;
    }
    out.reserve(object.size());
    std::size_t at = 0;
    for (const auto& [key, value] : object.get_ref<const json::object_t&>())
        out.push_back(keep(_members, at, key, value));
    _members.resize(at);
    return out;
}

SavedPartPtr SaveSnapshot::section(const std::string& key, const json& value) {
    // Sections may be asked for in any order, so the place is searched for each time rather than
    // walked to. No key from there on comes before this one, so keep drops no other section.
    const auto it = std::lower_bound(_sections.begin(), _sections.end(), key,
                                     [](const SavedPartPtr& p, const std::string& k) { return p->key < k; });
    std::size_t at = static_cast<std::size_t>(it - _sections.begin());
    return keep(_sections, at, key, value);
}

} // namespace sy

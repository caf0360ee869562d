/*
 * Carries out changes to the hero's record while noting what they touched. A change marks a member
 * or a list element before writing, and raises the revision. Two separate sets of marks are kept:
 * one for saving, cleared by settle, and one for the test check, cleared by checkpoint. Neither
 * clearing disturbs the other, and the revision is not reset by either.
 */
#include "game/core/player_record.h"

#include <algorithm>

#include "platform/log.h"

namespace sy {

namespace {

// One reporter is shared by the whole program. As a function-local static it is constructed on
// first use, and while it is empty the check is off.
PlayerRecord::Reporter& reporter() {
    static PlayerRecord::Reporter r;
    return r;
}

// marked_elements returns a reference, so its empty answer needs a set that outlives the call.
const std::set<std::size_t>& no_elements() {
    static const std::set<std::size_t> none;
    return none;
}

} // namespace

PlayerRecord& PlayerRecord::replace(json whole) {
    _data = std::move(whole);
    ++_revision;
    _all = true;
    // With everything replaced there is nothing to compare, so the next checkpoint just takes a
    // new copy.
    _checked_all = true;
    return *this;
}

const json& PlayerRecord::operator[](std::string_view key) const {
    static const json null_value;
    if (!_data.is_object()) return null_value;
    const auto it = _data.find(key);
    return it == _data.end() ? null_value : *it;
}

void PlayerRecord::mark(std::string_view key) {
    ++_revision;
    // The check's mark is stored before the early return below, because _all concerns saving alone
    // and may hold while the check still needs the key.
    if (reporter() && !_checked_all) _checked_members.emplace(key);
    if (_all) return;
    if (_members.find(key) == _members.end()) _members.emplace(key);
}

void PlayerRecord::mark_element(std::string_view key, std::size_t i) {
    ++_revision;
    if (reporter() && !_checked_all) {
        auto checked = _checked_elements.find(key);
        if (checked == _checked_elements.end())
            checked = _checked_elements.emplace(std::string(key), std::set<std::size_t>{}).first;
        checked->second.insert(i);
    }
    // A mark on the whole member already covers its elements, so no index is added to the save
    // marks.
    if (_all || _members.find(key) != _members.end()) return;
    auto it = std::find_if(_elements.begin(), _elements.end(), [&](const auto& e) { return e.first == key; });
    if (it == _elements.end()) it = _elements.insert(_elements.end(), {std::string(key), {}});
    it->second.insert(i);
}

json& PlayerRecord::member_for_change(std::string_view key, bool& was_missing) {
    mark(key);
    if (!_data.is_object()) {
        // A record that was no object loses its old value here, so one member's mark would not
        // describe the change.
        _all = true;
        _data = json::object();
    }
    auto it = _data.find(key);
    was_missing = it == _data.end();
    if (was_missing) it = _data.emplace(std::string(key), json()).first;
    return *it;
}

// The initialisers run in the order the members are declared. was_missing must come before value,
// whose initialiser writes the real answer into it.
PlayerRecord::Member::Member(PlayerRecord& r, std::string_view k)
    : rec(r), key(k), was_missing(false), value(r.member_for_change(k, was_missing)) {}

PlayerRecord::Member::~Member() {
    // A member that existed before and was set to null stays as null; the removal applies to one
    // created for this change.
    if (was_missing && value.is_null()) {
        const auto it = rec._data.find(key);
        if (it != rec._data.end()) rec._data.erase(it);
    }
}

void PlayerRecord::set(std::string_view key, json value) {
    bool was_missing = false;
    member_for_change(key, was_missing) = std::move(value);
}

std::size_t PlayerRecord::erase(std::string_view key) {
    if (!_data.is_object()) return 0;
    // The mark comes before the search, so the revision grows even when the key turns out to be
    // absent.
    mark(key);
    const auto it = _data.find(key);
    if (it == _data.end()) return 0;
    _data.erase(it);
    return 1;
}

void PlayerRecord::update(const json& patch) {
    if (!patch.is_object()) return;
    // The merge is shallow: a nested object in patch replaces the old one whole, and a null is
    // stored rather than removing the member.
    for (const auto& [key, value] : patch.items())
        set(key, value);
}

void PlayerRecord::refuse(const std::string& why) const {
    if (_log) _log->error(why);
}

// The bounds are checked before marking, so a refused change leaves the revision and marks alone.
// The pointer is valid only until the list is next changed.
json* PlayerRecord::element_for_change(std::string_view key, std::size_t i) {
    if (_data.is_object()) {
        const auto it = _data.find(key);
        if (it != _data.end() && it->is_array() && i < it->size()) {
            mark_element(key, i);
            return &(*it)[i];
        }
    }
    refuse(strf("玩家数据 %s 没有第 %zu 项，未修改", std::string(key).c_str(), i));
    return nullptr;
}

bool PlayerRecord::append(std::string_view key, json value) {
    if (_data.is_object()) {
        const auto it = _data.find(key);
        if (it != _data.end() && it->is_array()) {
            // The size before the push is the index of the new element: appending to a list of 3
            // marks element 3.
            mark_element(key, it->size());
            it->push_back(std::move(value));
            return true;
        }
        if (it != _data.end() && !it->is_null()) {
            refuse(strf("玩家数据 %s 不是列表，未追加", std::string(key).c_str()));
            return false;
        }
    }
    set(key, json::array({std::move(value)}));
    return true;
}

bool PlayerRecord::marked(std::string_view key) const { return _all || _members.find(key) != _members.end(); }

const std::set<std::size_t>& PlayerRecord::marked_elements(std::string_view key) const {
    if (_all) return no_elements();
    for (const auto& [k, v] : _elements) {
        if (k == key) return v;
    }
    return no_elements();
}

void PlayerRecord::settle() {
    _all = false;
    _members.clear();
    _elements.clear();
}

void PlayerRecord::start_frame() {
    // Must follow the previous frame's changes, as later ones then make the two revisions differ.
    _frame_revision = _revision;
    checkpoint();
}

void PlayerRecord::set_reporter(Reporter r) { reporter() = std::move(r); }

bool PlayerRecord::checking() { return static_cast<bool>(reporter()); }

void PlayerRecord::report_unmarked(const std::string& what) {
    if (reporter()) reporter()(what);
}

namespace {

// Whether a list of which only the elements in marked may have changed did change elsewhere.
bool changed_beside(const json& was, const json& now, const std::set<std::size_t>& marked) {
    if (!was.is_array() || !now.is_array()) return true;
    // Going to the longer length makes growth and shrinkage count. From 3 to 4 elements with 3
    // marked is no unmarked change; with nothing marked it is.
    const std::size_t longest = std::max(was.size(), now.size());
    for (std::size_t i = 0; i < longest; ++i) {
        if (marked.count(i)) continue;
        if (i >= was.size() || i >= now.size() || was[i] != now[i]) return true;
    }
    return false;
}

} // namespace

void PlayerRecord::checkpoint() const {
    if (!reporter()) return;
    // _checked_all is true at the start, so the first checkpoint with a reporter makes a copy and
    // reports nothing.
    if (!_checked_all && _checked_copy.is_object() && _data.is_object()) {
        for (const auto& [key, value] : _data.items()) {
            if (_checked_members.count(key)) continue;
            const auto was = _checked_copy.find(key);
            if (was == _checked_copy.end()) {
                reporter()(key);
                continue;
            }
            const auto elements = _checked_elements.find(key);
            const bool changed = elements == _checked_elements.end()
                                     ? *was != value
                                     : changed_beside(*was, value, elements->second);
            if (changed) reporter()(key);
        }
        // The loop above walks the present members and cannot see removed ones; this one finds
        // them in the old copy.
        for (const auto& [key, value] : _checked_copy.items()) {
            if (!_checked_members.count(key) && !_data.contains(key)) reporter()(key);
        }
    }
    _checked_copy = _data;
    _checked_all = false;
    _checked_members.clear();
    _checked_elements.clear();
}

} // namespace sy

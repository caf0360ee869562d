#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace sy {

class Log;
class SaveSnapshot;

// A change lent one member of the record: it may answer with a value, never with a way back
// into the record.
template <class F>
concept MemberChange = std::invocable<F&, json&> && !std::is_reference_v<std::invoke_result_t<F&, json&>> &&
                       !std::is_pointer_v<std::invoke_result_t<F&, json&>>;

// The hero's record. Reading it is free and changes nothing; every change is a call of its
// own that first notes which member may change (or, for a long list, which of its elements),
// so the auto-save compares and copies only those, however long the hero has played.
//
// A change inside a member goes through a function that gets the member for the length of
// the call only: no reference into the record outlives the call that marked it.
class PlayerRecord {
public:
    PlayerRecord() = default;
    explicit PlayerRecord(json whole) : _data(std::move(whole)) {}
    // Braces around one value would make a list of it, as they do for json itself: write
    // PlayerRecord r(value) or r = value.
    PlayerRecord(json::initializer_list_t) = delete;
    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;
    // The record replaced whole: every member is marked. Only a json value is taken, never a
    // brace list, which one compiler reads as the value and another as a list holding it.
    template <class Whole>
    requires std::same_as<std::remove_cvref_t<Whole>, json> PlayerRecord& operator=(Whole&& whole) {
        return replace(std::forward<Whole>(whole));
    }

    // A change that cannot be made (see element and append) is logged here.
    void set_log(Log* log) { _log = log; }

    // ---- reading (creates and marks nothing) ---------------------------------------------
    // No begin() or end(): the json library would take a record with them for a list of its
    // members' values. Iterate over view().
    const json& view() const { return _data; }
    operator const json&() const { return _data; }
    // The member, or null when the record has none.
    const json& operator[](std::string_view key) const;
    bool contains(std::string_view key) const { return _data.contains(key); }
    bool is_object() const { return _data.is_object(); }
    bool empty() const { return _data.empty(); }
    std::size_t size() const { return _data.size(); }
    std::string dump(int indent = -1) const { return _data.dump(indent); }

    // ---- changing -----------------------------------------------------------------------
    // The member under key becomes value (the record becomes an object if it is none).
    void set(std::string_view key, json value);
    // Calls change(member) on the member under key and returns what it returns (a value,
    // never a reference into the record). A missing member is handed over as null, and stays
    // missing when change leaves it null.
    template <MemberChange F> decltype(auto) edit(std::string_view key, F&& change) {
        using R = std::invoke_result_t<F&, json&>;
        Member m(*this, key);
        if constexpr (std::is_void_v<R>) {
            change(m.value);
        } else {
            return R(change(m.value));
        }
    }
    std::size_t erase(std::string_view key);
    // Sets each member of patch (an object) over the record's.
    void update(const json& patch);
    // Calls change(element) on element i of the list under key, for a change that keeps the
    // list's length: only that element is marked. Refused (logged, nothing changes, false)
    // when the member is no list with an element i.
    template <MemberChange F> bool element(std::string_view key, std::size_t i, F&& change) {
        json* e = element_for_change(key, i);
        if (e) change(*e);
        return e != nullptr;
    }
    // Appends value to the list under key, made when the member is missing or null; marks the
    // new element only. Refused (logged, nothing changes, false) when the member is no list.
    bool append(std::string_view key, json value);

    // ---- for the auto-save --------------------------------------------------------------
    bool all_marked() const { return _all; }
    bool marked(std::string_view key) const;
    // The marked elements of the list under key (empty when none or the whole is marked).
    const std::set<std::size_t>& marked_elements(std::string_view key) const;

    // ---- for what shows the record ------------------------------------------------------
    // Grows with every call above that may change the record, so an unchanged revision
    // means an unchanged record.
    std::uint64_t revision() const { return _revision; }
    bool untouched_this_frame() const { return _revision == _frame_revision; }
    // The frame loop's edge: the test suite's checkpoint, and the start of a new frame for
    // untouched_this_frame().
    void start_frame();

    // ---- a check for the test suite -----------------------------------------------------
    // While a reporter is set, every record keeps a copy at each checkpoint and, at the next,
    // names to the reporter each member that changed without a mark since (for a list of
    // which only elements were marked, any other element that changed).
    using Reporter = std::function<void(const std::string& member)>;
    static void set_reporter(Reporter reporter);
    static bool checking();
    // For what keeps its own marks beside the record (the story's and the farm's revisions).
    static void report_unmarked(const std::string& what);
    void checkpoint() const;

private:
    PlayerRecord& replace(json whole);
    // Only the auto-save's snapshot starts the marks afresh, in the call that takes every
    // member as it stands.
    friend class SaveSnapshot;
    void settle();

    // The member under key for one change: marked when made, dropped again if it was missing
    // and is left null.
    struct Member {
        Member(PlayerRecord& rec, std::string_view key);
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;
        PlayerRecord& rec;
        std::string_view key;
        bool was_missing;
        json& value;
    };
    json& member_for_change(std::string_view key, bool& was_missing);
    json* element_for_change(std::string_view key, std::size_t i);
    void refuse(const std::string& why) const;
    void mark(std::string_view key);
    void mark_element(std::string_view key, std::size_t i);

    json _data = json::object();
    Log* _log = nullptr;
    std::uint64_t _revision = 0;
    std::uint64_t _frame_revision = 0;
    bool _all = true; // a new record has not been taken yet
    std::set<std::string, std::less<>> _members;
    std::vector<std::pair<std::string, std::set<std::size_t>>> _elements;

    // The test suite's check: a copy at the last checkpoint and what was marked since.
    mutable json _checked_copy;
    mutable bool _checked_all = true;
    mutable std::set<std::string, std::less<>> _checked_members;
    mutable std::map<std::string, std::set<std::size_t>, std::less<>> _checked_elements;
};

} // namespace sy

#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace sy {

// The hero's record. Reading it is free; every way to change it first notes which member
// may change (or, for a long list, which of its elements), so the auto-save compares and
// copies only those, however long the hero has played.
//
// A mark holds until settle(), which the auto-save calls in the frame once it has taken
// every member as it stands. A json& into the record is therefore good for changes until the
// end of the frame it was taken in: keep the record, never such a reference, from one frame
// to the next.
class PlayerRecord {
public:
    PlayerRecord() = default;
    // From a json value write PlayerRecord r(value): braces around one value make a list of
    // it, as they do for json itself.
    explicit PlayerRecord(json whole) : data_(std::move(whole)) {}
    PlayerRecord(json::initializer_list_t init) : data_(init) {}
    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;
    // The record replaced whole: every member is marked.
    PlayerRecord& operator=(json whole);
    PlayerRecord& operator=(json::initializer_list_t init) { return *this = json(init); }

    // ---- reading (marks nothing) --------------------------------------------------------
    // No begin() or end(): the json library would take a record with them for a list of its
    // members' values. Iterate over view().
    const json& view() const { return data_; }
    operator const json&() const { return data_; }
    // The member, or null when the record has none.
    const json& operator[](std::string_view key) const;
    bool contains(std::string_view key) const { return data_.contains(key); }
    bool is_object() const { return data_.is_object(); }
    bool empty() const { return data_.empty(); }
    std::size_t size() const { return data_.size(); }
    const json& at(std::string_view key) const { return data_.at(key); }
    template <class T> T value(std::string_view key, const T& def) const {
        return data_.is_object() ? data_.value(key, def) : def;
    }
    std::string value(std::string_view key, const char* def) const { return value(key, std::string(def)); }
    std::string dump(int indent = -1) const { return data_.dump(indent); }

    // ---- changing -----------------------------------------------------------------------
    // The member under key, made when missing (the record becomes an object if it is none).
    json& operator[](std::string_view key);
    json& operator[](const char* key) { return (*this)[std::string_view(key)]; }
    json& operator[](const std::string& key) { return (*this)[std::string_view(key)]; }
    std::size_t erase(std::string_view key);
    // Sets each member of patch (an object) over the record's.
    void update(const json& patch);
    // Element i of the list under key, for a change that keeps the list's length: only that
    // element is marked. When the member is no list that long it is made one, marked whole.
    json& element(std::string_view key, std::size_t i);
    // Appends to the list under key (made when it is no list); marks the new element only.
    json& append(std::string_view key, json value);
    // The record itself, for a change that may touch any member: everything is marked.
    json& edit_all();

    // ---- for the auto-save --------------------------------------------------------------
    bool all_marked() const { return all_; }
    bool marked(std::string_view key) const;
    // The marked elements of the list under key (empty when none or the whole is marked).
    const std::set<std::size_t>& marked_elements(std::string_view key) const;
    // Every member as it stands has been taken: the marks start afresh.
    void settle();

    // ---- for what shows the record ------------------------------------------------------
    // Grows with every call above that may change the record, so an unchanged revision
    // means an unchanged record, as long as no such call came earlier in the same frame (a
    // reference taken then may still be written through): see untouched_this_frame().
    std::uint64_t revision() const { return revision_; }
    bool untouched_this_frame() const { return revision_ == frame_revision_; }
    // The frame loop's edge, where no reference into the record is held: the test suite's
    // checkpoint, and the start of a new frame for untouched_this_frame().
    void start_frame();

    // ---- a check for the test suite -----------------------------------------------------
    // While a reporter is set, every record keeps a copy at each checkpoint and, at the next,
    // names to the reporter each member that changed without a mark since.
    using Reporter = std::function<void(const std::string& member)>;
    static void set_reporter(Reporter reporter);
    static bool checking();
    // For what keeps its own marks beside the record (the story's and the farm's revisions).
    static void report_unmarked(const std::string& what);
    void checkpoint() const;

private:
    void mark(std::string_view key);
    void mark_element(std::string_view key, std::size_t i);
    void check_mark(std::string_view key);

    json data_ = json::object();
    std::uint64_t revision_ = 0;
    std::uint64_t frame_revision_ = 0;
    bool all_ = true; // a new record has not been taken yet
    std::set<std::string, std::less<>> members_;
    std::vector<std::pair<std::string, std::set<std::size_t>>> elements_;

    // The test suite's check: a copy at the last checkpoint and what was marked since.
    mutable json checked_copy_;
    mutable bool checked_all_ = true;
    mutable std::set<std::string, std::less<>> checked_members_;
};

} // namespace sy

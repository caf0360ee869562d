#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/save_text.h"
#include "platform/json.h"

namespace sy {

// One member of a slot file as it was when its save was made. Never changed once made, so
// the writer thread may read it while the frame goes on with the live record.
struct SavedPart;
using SavedPartPtr = std::shared_ptr<const SavedPart>;
struct SavedPart {
    std::string key; // empty for an element of a list
    json value;      // the copy, unless the part is split
    // A record member that is a list or an object is kept element by element, so a change in
    // one bag stack or one mail copies that element, not the whole list.
    bool split = false;
    bool is_array = false;
    std::vector<SavedPartPtr> children;
};

// Everything one slot file is written from, none of it shared with the live game.
struct SavedDocument {
    std::vector<SavedPartPtr> sections;    // the file's members but player_data
    std::vector<SavedPartPtr> player_data; // the record's members
    std::string text() const;
};

// Copies of what the last save took, member by member. A save taken on the frame compares
// the live record with them (cheap: nothing is allocated) and copies only the members that
// changed since, so an auto-save costs the frame little whatever the record's size.
class SaveSnapshot {
public:
    // The members of `object` as they are now, in the record's order.
    std::vector<SavedPartPtr> members(const json& object);
    // A section kept between saves; one built fresh for each save is better moved in.
    SavedPartPtr section(const std::string& key, const json& value);
    static SavedPartPtr fresh(std::string key, json value);

    // Same type and same value throughout, so the saved text of the two is the same too
    // (the library's own comparison takes 1 and 1.0, or two big numbers one real rounds
    // to, as equal).
    static bool same_value(const json& a, const json& b);

private:
    static SavedPartPtr keep(std::vector<SavedPartPtr>& kept, std::size_t& at, const std::string& key,
                             const json& value);
    // The part for key as value stands now; `kept` (may be null) is the part taken last time.
    static SavedPartPtr take(const std::string& key, const json& value, const SavedPartPtr& kept);
    static bool unchanged(const SavedPart& kept, const json& value);

    std::vector<SavedPartPtr> members_;  // in key order
    std::vector<SavedPartPtr> sections_; // in key order
};

} // namespace sy

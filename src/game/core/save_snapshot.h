#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/player_record.h"
#include "game/core/save_text.h"
#include "platform/json.h"

namespace sy {

// One member of a slot file as it was when its save was made. Never changed while a save on
// its way holds it, so the writer thread may read it while the frame goes on with the live
// record.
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

// Copies of what the last save took, member by member. A save taken on the frame looks only
// at the members the hero record marked since (comparing them with the copies, which
// allocates nothing) and copies only what changed, so an auto-save costs the frame little
// whatever the record's size.
class SaveSnapshot {
public:
    // The members of the record as they are now, in the record's order.
    std::vector<SavedPartPtr> members(const PlayerRecord& record);
    // As members(record), for the auto-save: every member is taken as it stands, so the
    // record's marks start afresh in the same call.
    std::vector<SavedPartPtr> members_settling(PlayerRecord& record);
    // The same for a record that keeps no marks: every member is compared.
    std::vector<SavedPartPtr> members(const json& object);
    // A section kept between saves; one built fresh for each save is better moved in.
    SavedPartPtr section(const std::string& key, const json& value);
    static SavedPartPtr fresh(std::string key, json value);

    // Same type and same value throughout, so the saved text of the two is the same too
    // (the library's own comparison takes 1 and 1.0, or two big numbers one real rounds
    // to, as equal).
    static bool same_value(const json& a, const json& b);

private:
    // Drops the parts in `kept` from `at` on whose keys come before key (members since
    // removed); true when kept[at] is key's part.
    static bool seek(std::vector<SavedPartPtr>& kept, std::size_t at, const std::string& key);
    static SavedPartPtr keep(std::vector<SavedPartPtr>& kept, std::size_t& at, const std::string& key,
                             const json& value);
    // The part for key as value stands now; `kept` (may be null) is the part taken last time.
    static SavedPartPtr take(const std::string& key, const json& value, const SavedPartPtr& kept);
    // As take, for a list of which only the elements marked (or added at its end) changed.
    static SavedPartPtr take_elements(const std::string& key, const json& value, const SavedPartPtr& kept,
                                      const std::set<std::size_t>& marked);
    static bool unchanged(const SavedPart& kept, const json& value);

    std::vector<SavedPartPtr> _members; // in key order
    // The record _members was last taken from; its unmarked members equal their copies.
    const PlayerRecord* _taken_from = nullptr;
    std::vector<SavedPartPtr> _sections; // in key order
};

} // namespace sy

#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/core/hero_fields.h"
#include "game/core/save_snapshot.h"
#include "platform/json.h"

namespace sy {

// A member of a section that its load reads with a type of its own; one of another type
// is dropped (and logged) before the section's load sees it.
struct SectionMember {
    const char* key;
    SavedKind kind;
};

// What a section's save may build on: the hero record as it is saved, and the copies this
// save has just taken of its members (a section made of a record member shares that copy).
struct SavingRecord {
    const json& player_data;
    std::span<const SavedPartPtr> members;
};

// The state of a service that a slot file carries beside the hero record, under a key of
// its own. The service's folder implements it and Game registers it with SaveManager; the
// saves gather the sections, and the loads hand them back, in the order of registration
// (after the game data, before the settings take effect).
class SaveSection {
public:
    virtual ~SaveSection() = default;

    // The file's key for the section, and what the player is told when it cannot be read.
    virtual std::string_view key() const = 0;
    virtual std::string_view label() const = 0;
    virtual std::span<const SectionMember> members() const { return {}; }

    // Moves whenever what save() gives may have changed, so an unchanged section is written
    // from the copy taken last time; nullopt when the service keeps no such mark, and each
    // save compares the section with that copy instead.
    virtual std::optional<std::uint64_t> revision() const { return std::nullopt; }
    // The section's JSON for the file.
    virtual json save() const = 0;
    // The same made from the live state, past any cache of the service: under the test
    // suite's check the copy of an unchanged revision is compared with it.
    virtual json fresh_save() const { return save(); }
    // A section built around the record's copies instead of save(); null to use save().
    virtual SavedPartPtr save_part(const SavingRecord&) const { return nullptr; }

    // section: the file's, or null when the file has none or it is no object (logged);
    // the player record is the loaded one by then.
    virtual void load(const json* section) = 0;
};

} // namespace sy

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The hero's gear as the player record keeps it:
//   equipment             {"equipped": {slot type: [entry...]}, "unequipped": {slot type: [entry...]}}
//   equipment_durability  {item name: current durability, 0 = broken}
//   equipment_sturdy      {item name: durability repairs may still restore; no entry = not tracked}
//   clothing_levels       {clothing name: level 1..30}
// Entries are display names, accessories their record id; "无" is an empty worn slot. The
// three maps are keyed by name, so copies of a name share them.
//
// GearRecords is the one set of accessors over these keys. The loadout screen, the smithy,
// the shops, gift codes and the battle's wear all read and write the gear through it, so
// the defaults (a missing worn list is ["无"], a missing sturdiness is -1, a missing level
// is 1) and the loss of worn-out gear are spelled once.
//
// A GearRecords is a short-lived view of the live player record: build it where it is used
// and never keep it across a load or a new game, which replace the record.
//
// The battle's wear, one event of a one-slot type (主武器, 护盾, 服饰):
//     GearRecords gear(player);
//     if (!gear.wearable_worn(MAIN_WEAPON)) return;         // nothing worn, no entry or at 0
//     const WearOutcome w = gear.wear_worn(MAIN_WEAPON, loss); // lowers, and takes a spent
//                                                             // piece out of the lists
// and of a sub-weapon, worn or not:
//     if (gear.is_wearable(name)) { if (gear.wear(name, loss).broke) ...log it... }

inline constexpr const char* EMPTY_SLOT = "无";
inline constexpr const char* MAIN_WEAPON = "主武器";
inline constexpr const char* SUB_WEAPON = "副武器";
inline constexpr const char* SHIELD = "护盾";
inline constexpr const char* CLOTHING = "服饰";
inline constexpr const char* ACCESSORY = "饰品";

// The five slot types in the order the game lists them.
inline constexpr std::array<const char*, 5> EQUIPMENT_TYPES = {MAIN_WEAPON, SUB_WEAPON, SHIELD, CLOTHING,
                                                               ACCESSORY};

struct SlotCountRow {
    const char* type;
    std::size_t count;
};
// Worn slots per type; a type outside the table has one.
inline constexpr std::array<SlotCountRow, 5> SLOT_COUNTS = {
    {{MAIN_WEAPON, 1}, {SUB_WEAPON, 3}, {SHIELD, 1}, {CLOTHING, 1}, {ACCESSORY, 3}}};
std::size_t slot_count(std::string_view type);

// The durability of an item no equipment data record describes.
inline constexpr std::int64_t DEFAULT_DURABILITY = 100;
// What a missing sturdiness entry reads as.
inline constexpr std::int64_t UNTRACKED_STURDY = -1;
inline constexpr std::int64_t MAX_CLOTHING_LEVEL = 30;

// Where a slot type's equipment data records live in DataManager::equipment_data.
struct EquipmentFile {
    const char* type;
    const char* stem; // data/items/<stem>.json
    const char* list; // the list inside the file
};
// 主武器, 副武器, 护盾 and 服饰; accessories are the player's own records instead.
inline constexpr std::array<EquipmentFile, 4> EQUIPMENT_FILES = {{{MAIN_WEAPON, "zhuwuqi", "main_weapons"},
                                                                  {SUB_WEAPON, "fuwuqi", "sub_weapons"},
                                                                  {SHIELD, "hudun", "shields"},
                                                                  {CLOTHING, "fushi", "clothing"}}};
const EquipmentFile* equipment_file(std::string_view type);

enum class MatchBy { IdOrName, Name };
// The first equipment data record of the type's list whose id or name (or name only)
// equals entry; an empty object for another type, a missing file or no match.
const json& find_equipment_record(const json& equipment_data, std::string_view type, std::string_view entry,
                                  MatchBy match = MatchBy::IdOrName);

// The codex category under which an item of the slot type is marked as obtained.
const char* codex_category(std::string_view type);

// What a stored worn list had to give up or gain to match its slot count.
struct ShapeResult {
    bool stored = false;                // a stored list exists (and was shaped in place)
    std::vector<std::string> moved_out; // worn entries past the slots, now at the end of the owned list
};

enum class EquipResult { Equipped, SlotFull };

struct WearOutcome {
    bool worn = false; // the event lowered something
    std::string name;
    std::int64_t before = 0;
    std::int64_t after = 0;
    bool broke = false; // this event brought it to 0
    bool lost = false;  // and it left the worn and owned lists
};

class GearRecords {
public:
    explicit GearRecords(PlayerRecord& player);

    // ---- loadout ------------------------------------------------------------------------
    // The worn list of a type as stored ("无" for empty or unreadable entries); ["无"]
    // padded to the slot count when the record has none. Not shaped.
    std::vector<std::string> worn(std::string_view type) const;
    bool has_worn_list(std::string_view type) const;
    // The first worn entry of a type, "无" when none.
    std::string first_worn(std::string_view type) const;
    bool is_worn(std::string_view type, std::string_view name) const;
    // The owned, unworn entries of a type in the order obtained, "无" and unreadable ones left out.
    std::vector<std::string> owned(std::string_view type) const;

    // Brings a stored worn list to its slot count: pads with "无", and moves entries past
    // the last slot to the end of the owned list so no gear is lost. A type without a
    // stored list is left alone.
    ShapeResult shape_worn_list(std::string_view type);
    // Puts an owned entry on in the lowest free slot (the stored worn list is padded first)
    // and takes its first copy out of the owned list. Full slots refuse and change nothing else.
    EquipResult equip(std::string_view type, const std::string& name);
    // Empties the first worn slot holding the entry and appends it to the owned list.
    void unequip(std::string_view type, const std::string& name);
    // Creates a missing worn list as empty slots; a stored one stays as it is.
    void ensure_worn_list(std::string_view type);
    // Appends an entry to the owned list of its type (purchases, gifts, the starter kit).
    void add_owned(std::string_view type, const std::string& name);
    // A gift of one piece: nothing when an owned copy is already there; else it takes the
    // first "无" left in the owned list, or goes at the end. True when it was added.
    bool add_owned_once(std::string_view type, const std::string& name);

    // ---- durability, sturdiness, clothing levels ---------------------------------------
    std::optional<std::int64_t> durability(std::string_view name) const;
    // The entry, or fallback when there is none.
    std::int64_t durability_or(std::string_view name, std::int64_t fallback) const;
    // Stores a durability, never below 0.
    void set_durability(const std::string& name, std::int64_t value);
    // The sturdiness entry, UNTRACKED_STURDY when there is none.
    std::int64_t sturdiness(std::string_view name) const;
    bool has_sturdiness(std::string_view name) const;
    void set_sturdiness(const std::string& name, std::int64_t value);
    // The clothing level, 1 when there is none.
    std::int64_t clothing_level(std::string_view name) const;
    void set_clothing_level(const std::string& name, std::int64_t level);

    // ---- wear and loss -----------------------------------------------------------------
    // True when the item has a durability entry above 0: only such items wear.
    bool is_wearable(std::string_view name) const;
    // The first worn entry of a type when it is wearable.
    std::optional<std::string> wearable_worn(std::string_view type) const;
    // Lowers a wearable item's durability by loss (never below 0). A loss of 0 or less, or
    // an item that is not wearable, changes nothing.
    WearOutcome wear(const std::string& name, std::int64_t loss);
    // One wear event of the first worn piece of a one-slot type; a main weapon, shield or
    // clothing brought to 0 with its sturdiness spent is lost at once.
    WearOutcome wear_worn(std::string_view type, std::int64_t loss);
    // True when a broken piece has no sturdiness left to keep it: an entry of 0, or one
    // below 0 other than the untracked -1.
    bool is_spent(std::string_view name) const;
    // Takes a lost piece out of the worn list (["无"] when that leaves it empty) and its
    // first copy out of the owned list; its durability, sturdiness and level entries stay.
    void remove_lost(std::string_view type, const std::string& name);

private:
    void set_in_map(const char* key, const std::string& name, json value);
    const json& list_of(const char* side, std::string_view type) const;
    // Calls change on the loadout, made an object first when it is none.
    template <class F> decltype(auto) edit_loadout(F&& change);

    PlayerRecord& _player;
};

} // namespace sy

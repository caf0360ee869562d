#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class Log;

// The type a saved value must have for its readers to read it.
enum class SavedKind { Text, Number, Bool, List, Object };

// What a load does with a member as the file gives it.
enum class OnLoad {
    Read,     // kept for its readers, who take their default when it is of the wrong type
    Reset,    // of the wrong type, put back empty by the load itself (with a log of its own)
    Replaced, // set by the load whatever the file says, so the file's value is never read
};

// A member of the hero record that some rule reads: its type, and what the game calls it
// when it tells the player that part of a save could not be read.
struct HeroField {
    const char* key;
    SavedKind kind;
    const char* label;
    OnLoad on_load = OnLoad::Read;
};

// Every member of the hero record that a rule reads, in one table: the load checks them,
// skipped_sections names them, and the save list tells them by their labels.
std::span<const HeroField> hero_fields();
const HeroField* find_hero_field(std::string_view key);
bool has_saved_kind(const json& value, SavedKind kind);

// What the player is told for a part of a save that skipped_sections names
// ("player_data.inventory", "game_data" ...); a service's section is told by its own label
// (SaveManager::saved_part_label).
std::string saved_part_label(std::string_view part);

// The members of a loaded hero record of the wrong type, as "player_data.<key>", in the
// table's order.
std::vector<std::string> mistyped_hero_fields(const json& player_data);

// A loaded hero's record as the save file gave it: each field of the wrong type is logged
// with its key (the readers then take the field's default), and a level outside 1 to
// the level cap is brought inside it and logged.
void check_loaded_hero_fields(PlayerRecord& player_data, Log& log);

} // namespace sy

#pragma once
#include <array>
#include <string_view>

#include "platform/json.h"

namespace sy {

class Storage;

// Where the bag looks an item up, in this order: the optional copies in the user data
// folder first, then the game's own tables. The paths are fixed; nothing the player holds
// ever becomes part of a path, and the game never writes these files.
struct ItemTableSource {
    bool user_folder;
    const char* path;
    const char* list_key;
};
inline constexpr std::array<ItemTableSource, 4> ITEM_TABLES = {{
    {true, "data/items/medicine.json", "medicines"},
    {true, "data/items/items.json", "items"},
    {false, "data/items/medicine.json", "medicines"},
    {false, "data/items/items.json", "items"},
}};

// The first record named name in the item tables, read afresh; an empty object when none
// has it. A table that is missing, unreadable, not JSON or without its list is passed
// over without a word.
json load_item_data_from_files(const Storage& storage, std::string_view name);

// The currency an item's price is shown in: 魂铜 unless the record says silver or gold.
const char* item_currency_name(const json& info);

} // namespace sy

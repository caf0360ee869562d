/*
 * Looks an item's record up by name in the table files and picks the currency word for its price.
 * Files are read and parsed one after another, and the search ends at the first match, so a user
 * copy hides the game's record of the same name.
 */
#include "game/gear/item_tables.h"

#include "platform/storage.h"

namespace sy {

json load_item_data_from_files(const Storage& storage, std::string_view name) {
    for (const ItemTableSource& table : ITEM_TABLES) {
        const auto text = table.user_folder ? storage.read(table.path) : storage.read_content(table.path);
        if (!text) continue;
        const auto parsed = parse_json(*text);
        if (!parsed || !parsed->is_object()) continue;
        const auto list = parsed->find(table.list_key);
        if (list == parsed->end() || !list->is_array()) continue;
        for (const json& rec : *list) {
            if (!rec.is_object()) continue;
            const auto n = rec.find("name");
            // Returned as a copy, because parsed lives only for this pass of the loop.
            if (n != rec.end() && n->is_string() && n->get_ref<const std::string&>() == name) return rec;
        }
    }
    return json::object();
}

const char* item_currency_name(const json& info) {
    const std::string currency = get_text(info, "currency");
    if (currency == "silver") return "银两";
    if (currency == "gold") return "金币";
    return "魂铜";
}

} // namespace sy

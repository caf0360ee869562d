/*
 * Records unlocked names as one list per category under "encyclopedia_got", holding each name at
 * most once through set_encyclopedia_got, and answers whether a name is there.
 */
#include "game/core/game_manager.h"
#include "platform/log.h"

namespace sy {

void GameManager::set_encyclopedia_got(const std::string& category, const std::string& name) {
    const bool added = player_data.edit("encyclopedia_got", [&](json& got) {
        if (!got.is_object()) got = json::object();
        // A new category starts as null here, and the next line turns it into an array; without
        // that, a value of another type would make push_back throw.
        json& list = got[category];
        if (!list.is_array()) list = json::array();
        for (const auto& n : list) {
            if (n.is_string() && n.get_ref<const std::string&>() == name) return false;
        }
        list.push_back(name);
        return true;
    });
    if (!added) return;
    _log.info(strf("图鉴解锁: [%s] %s", category.c_str(), name.c_str()));
}

bool GameManager::is_encyclopedia_got(const std::string& category, const std::string& item_name) const {
    for (const auto& n : get_list(get_object(player_data, "encyclopedia_got"), category)) {
        if (n.is_string() && n.get_ref<const std::string&>() == item_name) return true;
    }
    return false;
}

} // namespace sy

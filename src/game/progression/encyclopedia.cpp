#include "game/core/game_manager.h"
#include "game/game.h"

namespace sy {

void GameManager::set_encyclopedia_got(const std::string& category, const std::string& name) {
    json& got = player_data["encyclopedia_got"];
    if (!got.is_object()) got = json::object();
    json& list = got[category];
    if (!list.is_array()) list = json::array();
    for (const auto& n : list) {
        if (n.is_string() && n.get<std::string>() == name) return;
    }
    list.push_back(name);
}

} // namespace sy

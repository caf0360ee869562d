#include "game/core/data_manager.h"

#include "game/game.h"

namespace sy {

// Placeholder until the content tables land.
void DataManager::load_all_data() {
    _data_loaded = true;
    data_loaded.emit();
    game_.log().info("DataManager: 所有数据加载完成");
}

json DataManager::load_json_file(const std::string&) { return json::object(); }

const json& DataManager::get_encyclopedia_item(const std::string&, const std::string&) const {
    return empty_object();
}

std::int64_t DataManager::get_equipment_durability(const std::string&, const std::string&) const { return 100; }
json DataManager::get_class_data(const std::string&) const { return json::object(); }
json DataManager::get_monster_data(const std::string&) const { return json::object(); }
json DataManager::get_item_data(const std::string&) const { return json::object(); }

} // namespace sy

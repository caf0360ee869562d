#pragma once
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class Game;

// Every content table, loaded once at start-up and never written.
class DataManager {
public:
    explicit DataManager(Game& game) : game_(game) {}
    void load_all_data();
    void init_systems() { load_all_data(); }
    json load_json_file(const std::string& file_path);

    // The row itself (first match), or an empty object.
    const json& get_encyclopedia_item(const std::string& category, const std::string& item_name) const;
    std::int64_t get_equipment_durability(const std::string& equipment_type, const std::string& item_name) const;
    json get_class_data(const std::string& class_id) const;
    json get_monster_data(const std::string& monster_id) const;
    json get_item_data(const std::string& item_id) const;
    const json& get_all_classes() const { return classes_data; }
    const json& get_all_monsters() const { return monsters_data; }
    const json& get_all_items() const { return items_data; }
    // Monster ids in the order of the monster file (json objects sort their keys).
    const std::vector<std::string>& monster_ids_in_file_order() const { return monster_order_; }

    json classes_data = json::object();
    json monsters_data = json::object();
    json items_data = json::object();
    json equipment_data = json::object();
    json weather_data = json::object();
    json abyss_data = json::object();
    json bounty_data = json::object();
    json encounter_data = json::object();
    json map_data = json::object();
    json martial_arts_data = json::object();
    json stroll_data = json::object();
    json collectibles_data = json::object();
    json farming_data = json::object();
    json encyclopedia_data = json::object();
    bool _data_loaded = false;

    Signal<> data_loaded;

private:
    Game& game_;
    std::vector<std::string> monster_order_;
};

} // namespace sy

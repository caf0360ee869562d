#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// The farm of 烟花村: the crop table of the content and the slot's farm state.
class FarmingSystem {
public:
    explicit FarmingSystem(Game& game) : game_(game) {}
    void init_systems();
    void load_farming_data(const json& data);
    // The live farm state as its save record.
    json get_save_data() const;
    // Takes the farm state from the record's "farming_data", or starts a fresh farm.
    void initialize_player_data();
    // Copies the state into the record and writes the slot.
    void save_farming_data();

    const json& crop_table() const { return crop_table_; }
    const json& config() const { return config_; }
    const json& fertilizers() const { return fertilizers_; }
    json fresh_farm() const;

private:
    Game& game_;
    json crop_table_ = json::object();
    json config_ = json::object();
    json fertilizers_ = json::array();
    json state_ = nullptr; // null until a slot's farm is taken up
};

} // namespace sy

#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// The farm: plots, crops on the real clock, water, fertilizers and harvests.
class FarmingSystem {
public:
    explicit FarmingSystem(Game& game) : game_(game) {}
    void init_systems();
    void load_farming_data(const json& data);
    json get_save_data() const;
    void initialize_player_data();
    void save_farming_data();

private:
    Game& game_;
};

} // namespace sy

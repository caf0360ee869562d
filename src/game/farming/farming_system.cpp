#include "game/farming/farming_system.h"

#include "game/game.h"

namespace sy {

void FarmingSystem::init_systems() { game_.log().info("FarmingSystem initialized"); }
void FarmingSystem::load_farming_data(const json&) {}
json FarmingSystem::get_save_data() const { return json::object(); }
void FarmingSystem::initialize_player_data() {}
void FarmingSystem::save_farming_data() {}

} // namespace sy

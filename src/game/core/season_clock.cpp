#include "game/core/game_manager.h"
#include "game/game.h"

namespace sy {

// Placeholder until the season and weather clock lands.
void GameManager::init_season_system() {}
void GameManager::_update_season_system(double) {}
void GameManager::_update_weather_system(double) {}
void GameManager::_update_season_change_animation(double) {}
std::string GameManager::_get_current_weather_name() const { return get_text(player_data, "current_weather", "晴天"); }
std::string GameManager::get_current_season_name() const { return get_text(player_data, "current_season", "春季"); }
std::string GameManager::get_current_weather_id() const { return get_text(player_data, "current_weather_id", "sunny"); }

} // namespace sy

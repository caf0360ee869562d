#include "game/core/save_manager.h"

#include "game/game.h"

namespace sy {

void SaveManager::init_systems() { game_.storage().make_dir("saves"); }
bool SaveManager::save_game(int, const json&) { return false; }
json SaveManager::load_game(int) { return json::object(); }
bool SaveManager::has_save(int) const { return false; }
json SaveManager::load_story_progress(int) { return json::object(); }
bool SaveManager::save_story_progress(int, const json&) { return false; }

} // namespace sy

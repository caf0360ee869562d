#include "game/story/story_manager.h"

#include "game/game.h"

namespace sy {

void StoryManager::init_systems() { (void)game_; }
json StoryManager::get_save_data() const { return story_state_; }
void StoryManager::load_save_data(const json& data) {
    for (const char* key : {"story_flags", "completed_chapters", "current_chapter", "current_scene_index"}) {
        if (data.is_object() && data.contains(key)) story_state_[key] = data[key];
    }
}
bool StoryManager::load_progress() { return false; }
void StoryManager::save_progress() {}

} // namespace sy
